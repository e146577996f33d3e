// Parses arbitrary bodies behind every DataType of the catalogue. Input: bytes 0 and 1 choose the catalogue
// entry (little-endian, modulo the number of entries), the rest follows its DataType as the body. A body
// yields an object or none, never a crash; an object rebuilds to a body that parses to the same object
// (same text as long as the text survives CP932, and always the same body when built again).
#include "brindle/contract/StandardData.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "platform/core/Cp932Codec.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray BuiltBody(brindle::StandardData& message)
{
    try {
        message.Build();
    } catch (...) {
        // What the codec read, it must be able to write back.
        std::abort();
    }
    return message.GetSource();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto entries = larkspan::MessageCatalogue::Entries();
    const size_t choice = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % entries.size();

    QByteArray body(4, '\0');
    qToLittleEndian<qint32>(entries[choice].dataType, body.data());
    body.append(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    larkspan::InfoDataParser parser;
    const std::shared_ptr<brindle::StandardData> first = parser.Parse(body);
    if (!first)
        return 0;
    const QString text = first->ToString();
    const QByteArray rebuilt = BuiltBody(*first);

    const std::shared_ptr<brindle::StandardData> second = parser.Parse(rebuilt);
    Check(second != nullptr);
    Check(typeid(*second) == typeid(*first));
    if (platform::Cp932Codec::CanHold(text))
        Check(second->ToString() == text);
    Check(BuiltBody(*second) == rebuilt);
    return 0;
}
