#pragma once

#include <functional>

class QEventLoop;
class QObject;

namespace platform {

// The event loops the GUI thread runs on top of other code: a host call's wait, a modal box, a pass over the
// pending events. Whatever such a loop runs (a socket close, a host call, a timer, a window's close button)
// must leave the code below it on the stack with everything it holds. So while any nested loop runs:
// - work that ends the session or frees objects is posted, and runs from the main loop once the outermost
//   nested loop has returned, never on top of its caller;
// - objects handed to DeleteLater stay alive;
// - a window's close asked for by the window system waits likewise, but for the window a modal loop runs for.
// An end of the session posted meanwhile also ends the waits for another program's answer that are running
// then: such an answer may itself wait for the end (a host that unloads the client from inside an event's
// handler waits for the unload, which waits for the handler's answer).
// A loop whose caller has done its work (the box a session shows once it has ended) holds nothing back: inside
// it, posted work runs and the window system's closes go through as from the main loop, so that the box holds
// nothing of a later session. Objects freed meanwhile still wait until no nested loop runs, the caller's own
// among them.
class NestedLoop {
public:
    // What the code that runs a nested loop does once the loop has returned.
    enum class Caller {
        Busy,   // it goes on with what it holds
        Done,   // it only returns: it has let go of everything but itself
    };

    // Marks a nested loop running for its lifetime. Every nested loop of the client runs inside one.
    class Scope {
    public:
        Scope();
        // A wait for another program's answer: `wait` is quit when an end of the session is posted while it
        // runs; no other posted work quits it. The code that waits goes on without the answer.
        explicit Scope(QEventLoop& wait);
        // A modal window's own loop: the window system's closes of `modal` go through at once, as closing the
        // window is how its loop ends.
        explicit Scope(const QObject* modal, Caller caller = Caller::Busy);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void Enter();

        QEventLoop* wait_ = nullptr;
        const QObject* modal_ = nullptr;
        bool holds_ = true;
    };

    // What posted work does: Plain work runs in its turn; an End of the session also ends the waits that run
    // when it is posted (Scope(QEventLoop&)).
    enum class Work { Plain, End };

    // How many nested loops are on the stack now.
    static int Depth() noexcept;

    // Runs `action` from the main loop, or from a loop whose caller is done, with no other nested loop running,
    // after the work posted before it.
    static void Post(std::function<void()> action, Work work = Work::Plain);
    // Runs `action` now when no nested loop runs but those whose callers are done, else as Post does. For
    // callers that run straight from such a loop (a host call, a timer), which have nothing of their own on the
    // stack.
    static void RunOrPost(std::function<void()> action, Work work = Work::Plain);
    // True from the posting of an end of the session until the first posted end starts to run.
    static bool EndWaiting() noexcept;
    // Ends the waits for another program's answer that run now, as posting an end would, without posting
    // anything: for a call that joins an end already under way, whose caller may be waiting for that end from
    // inside the handler such a wait waits on.
    static void EndRunningWaits();
    // Frees `object` from the main loop, never while a nested loop runs.
    static void DeleteLater(QObject* object);
    // Runs the posted work that is still waiting; the process calls it once its main loop has returned.
    static void RunPending();
    // How many posted actions wait.
    static int PendingCount() noexcept;
};

} // namespace platform
