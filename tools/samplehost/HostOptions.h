#pragma once

#include "platform/automation/AutomationMember.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace larkspan {

// One facade call given on the command line: the method and its arguments converted to their types.
struct HostCall {
    const platform::AutomationMember* Method = nullptr;
    QVariantList Args;
};

// The sample host's command line:
// samplehost --client PATH --config DIR --cust C --auth A [--call "Method arg…"]… [--frame] [--exit-after-load]
//            [--answer Event=Value]… [--answer-delay Event=ms]… [--dde-take-delay ms] [--unload-in Event]…
//            [--call-delay ms] [--exit-delay ms] [--release-delay ms]
class HostOptions {
public:
    // Parses `arguments` (the program name first). False with Error() set when something is missing or wrong;
    // every --call and --answer is checked against the facade's table before the client starts.
    bool Parse(const QStringList& arguments);

    const QString& Error() const noexcept { return error_; }
    static QString Usage();

    QString ClientPath;
    QString ConfigPath;
    QString CustCD;
    QString AuthCD;
    QList<HostCall> Calls;
    bool Frame = false;
    // The host unloads and releases the client once loading has ended and its calls have returned. A LoadMain
    // among the calls with no session loaded (after an UnloadMain, or an end of the client's own) loads the client
    // anew, and that load's end is waited for too; one while a session is loaded loads nothing and is not waited
    // for. A session that ends by itself before its load did (its connection or login refused, the server's close)
    // ends the host within a second or so, after the same unload and release, with status SampleHost::SessionEnded.
    bool ExitAfterLoad = false;
    // How long after loading has ended the host waits before it makes its calls, so that what the client does
    // meanwhile by itself (an end the server caused, and its box) comes first.
    int CallDelay = 0;
    // How long after its calls (and the load they started) the host that exits after loading waits before it
    // unloads the client.
    int ExitDelay = 0;
    // How long the host that exits keeps the client after its UnloadMain returned before it releases it, so that
    // what the client still shows (an end's box) can be seen and answered.
    int ReleaseDelay = 0;
    // By-reference values the sink answers, per event name, in parameter order.
    QHash<QString, QVariantList> Answers;
    // How long the sink waits before it answers an event, per event name, in milliseconds.
    QHash<QString, int> AnswerDelays;
    // How long a poked order line stays in the mailbox's item before the host takes it, in milliseconds.
    int DdeTakeDelay = 0;
    // Events in whose handling the host unloads the client's main window before it answers: InfoLoadEnd, or
    // another event raised once loading has ended (a book's load events, CheckParentAlive).
    QSet<QString> UnloadIn;

    // The answer table before any --answer: the host is alive, allows orders, and gives plain quantities.
    static QHash<QString, QVariantList> DefaultAnswers();

    // Parses "Method arg…" (arguments split like a shell, quotes kept together). Trailing by-reference
    // arguments may be left out; they start empty. False with `error` set when it does not fit the table.
    static bool ParseCall(const QString& text, HostCall& call, QString& error);
    // Converts a command-line text to an automation value of `type`.
    static bool ParseValue(platform::AutomationType type, const QString& text, QVariant& value);

private:
    bool ParseAnswer(const QString& text);
    bool ParseAnswerDelay(const QString& text);

    QString error_;
};

} // namespace larkspan
