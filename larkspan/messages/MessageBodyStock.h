#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace larkspan {

// Bodies of received messages are copied into buffers kept from messages released earlier, so a push costs
// no heap allocation for its body once the first pushes have been released. Each thread keeps its own
// buffers, at most Keep of them and none larger than MaxCapacity, so the stock stays small whatever the
// server sends.
class MessageBodyStock {
public:
    static constexpr qsizetype Keep = 256;
    static constexpr qsizetype MaxCapacity = 4096;

    // A copy of bytes the result alone holds: in a kept buffer when one is there and bytes fit
    // MaxCapacity, else in a new one.
    static QByteArray Copy(QByteArrayView bytes);
    // Keeps body's storage for a later Copy when nothing else shares it and it is small enough; body is
    // left empty either way.
    static void Give(QByteArray& body) noexcept;
    // Buffers the calling thread keeps.
    static qsizetype Count() noexcept;
};

} // namespace larkspan
