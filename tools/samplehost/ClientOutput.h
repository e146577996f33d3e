#pragma once

#include <QByteArray>
#include <QSet>

namespace larkspan {

// The client's error output on its way to the host's: passed on line by line, except that a notice Qt repeats at
// every use of a missing device ("No audio device detected" at every sound) is passed on the first time only.
class ClientOutput {
public:
    // What of `bytes` to pass on now; an unfinished last line waits for its end.
    QByteArray Take(const QByteArray& bytes);
    // The unfinished last line, at the end of the output.
    QByteArray Flush();

private:
    QByteArray pending_;
    QSet<QByteArray> shown_;  // the once-only notices already passed on
};

} // namespace larkspan
