/*
 * Turns the end signals into a Qt signal. The handler writes the signal number as one byte into
 * one end of a socket pair, and a read notifier on the other end emits EndRequested on the event
 * loop. The pair and the former handlers are file-level statics shared by every instance.
 */
#include "larkspan/hub/EndSignalNotifier.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace larkspan {

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP};

int Pipe[2] = {-1, -1};
struct sigaction Former[std::size(EndSignals)];

// Only write is called and errno is restored, so the code the signal interrupted sees its own
// errno. On a full non-blocking socket the byte is dropped.
void OnSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignalNotifier::EndSignalNotifier(QObject* parent) : QObject(parent)
{
    // When the pair cannot be made, no handler is installed and notifier_ stays null, so the
    // destructor restores nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pipe) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignalNotifier::OnReadable);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts are restarted instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(EndSignals); ++i)
        ::sigaction(EndSignals[i], &action, &Former[i]);
}

EndSignalNotifier::~EndSignalNotifier()
{
    if (!notifier_)
        return;
    for (size_t i = 0; i < std::size(EndSignals); ++i)
        ::sigaction(EndSignals[i], &Former[i], nullptr);
    notifier_.reset();
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

void EndSignalNotifier::OnReadable()
{
    unsigned char byte = 0;
    // The socket is non-blocking, so this drains every pending byte and stops when read fails; two
    // signals give two emits.
    while (::read(Pipe[0], &byte, 1) == 1)
        emit EndRequested(byte);
}

} // namespace larkspan
