/*
 * Filters the client's error output line by line: Take buffers the bytes and passes on each
 * complete line unless it is a once-only notice already shown. The unfinished tail is kept for
 * Flush.
 */
#include "tools/samplehost/ClientOutput.h"

#include <array>
#include <utility>

namespace larkspan {

namespace {

// Notices that say the same thing every time: once is enough.
constexpr std::array<const char*, 1> kOnceOnly{"No audio device detected"};

const char* OnceOnlyNotice(const QByteArray& line)
{
    for (const char* notice : kOnceOnly) {
        if (line.contains(notice))
            return notice;
    }
    return nullptr;
}

} // namespace

QByteArray ClientOutput::Take(const QByteArray& bytes)
{
    pending_ += bytes;
    QByteArray out;
    qsizetype start = 0;
    // For example, Take("a\nb") returns "a\n" and keeps "b"; a later Take("c\n") returns "bc\n".
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
        const QByteArray line = pending_.mid(start, end + 1 - start);
        start = end + 1;
        if (const char* notice = OnceOnlyNotice(line)) {
            if (shown_.contains(notice))
                continue;
            shown_.insert(notice);
        }
        out += line;
    }
    pending_.remove(0, start);
    return out;
}

QByteArray ClientOutput::Flush()
{
    return std::exchange(pending_, {});
}

} // namespace larkspan
