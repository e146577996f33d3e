// Reads arbitrary bodies the way messages do. Input: byte 0 gives the number n of reads (n mod 32),
// bytes 1..n choose them, the rest is the body loaded with Union into a reused buffer. A read either
// succeeds within the written bytes or raises a numbered error without moving the read position; reads
// whose encoding is exact must write back to the bytes they consumed.
#include "brindle/codec/FixByteArray.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/messages/Message.h"
#include "larkspan/messages/MessageBufferPool.h"

#include "platform/core/NumberedError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

using brindle::FixByteArray;
using larkspan::MessageField;
// Buffers come from the messages' pool, so the stale bytes of earlier inputs sit behind every body.
using PooledBuffer = larkspan::MessageBufferPool::Lease;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A record: DataType, a Currency and a Boolean array.
class FuzzRecord final : public larkspan::Message<FuzzRecord, 0x20402> {
    LARK_MESSAGE_PROPERTY(int64_t, Price)
    LARK_MESSAGE_PROPERTY(QList<bool>, Flags)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&FuzzRecord::Price_>{"", "price"},
                          MessageField<&FuzzRecord::Flags_>{"", "flags"}};
    }
};

// A reply: DataType, a String and an array of records, one level of nesting as the master replies have.
class FuzzReply final : public larkspan::Message<FuzzReply, 0x20401> {
    LARK_MESSAGE_PROPERTY(QString, Name)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FuzzRecord>>, Records)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&FuzzReply::Name_>{"", "name"},
                          MessageField<&FuzzReply::Records_>{"", "records"}};
    }
};

// Writes the value back and checks that it gives the bytes the read consumed.
template <typename Append>
void CheckRewrite(const QByteArray& body, int32_t start, int32_t end, Append append)
{
    PooledBuffer rewritten;
    append(*rewritten);
    Check(rewritten->CurSize() == end - start);
    Check(rewritten->ToArray() == body.mid(start, end - start));
}

void ReadOne(FixByteArray& buffer, const QByteArray& body, uint8_t choice)
{
    const int32_t start = buffer.Offset();
    switch (choice % 17) {
    case 0: {
        const uint8_t v = buffer.ReadByte();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendByte(v); });
        break;
    }
    case 1:
        buffer.ReadBoolean();
        break;
    case 2: {
        const int16_t v = buffer.ReadInteger();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendInteger(v); });
        break;
    }
    case 3: {
        const int32_t v = buffer.ReadLong();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendLong(v); });
        break;
    }
    case 4: {
        const int64_t v = buffer.ReadCurrency();
        Check(v >= 0 && v % 10000 == 0);
        break;
    }
    case 5:
        buffer.ReadString();
        break;
    case 6: {
        const QByteArray v = buffer.ReadByteArray();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendByteArray(v); });
        break;
    }
    case 7:
        buffer.ReadBooleanArray();
        break;
    case 8: {
        const QList<int16_t> v = buffer.ReadIntegerArray();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendIntegerArray(v); });
        break;
    }
    case 9: {
        const QList<int32_t> v = buffer.ReadLongArray();
        CheckRewrite(body, start, buffer.Offset(), [&](FixByteArray& b) { b.AppendLongArray(v); });
        break;
    }
    case 10:
        buffer.ReadCurrencyArray();
        break;
    case 11:
        buffer.ReadStringArray();
        break;
    case 12:
        buffer.ReadObject(FuzzRecord());
        break;
    case 13:
        buffer.ReadObjectArray(FuzzRecord());
        break;
    case 14: {
        // Whatever was read back rebuilds without error.
        const auto reply = buffer.ReadObject(FuzzReply());
        if (reply) {
            PooledBuffer out;
            out->AppendObject(reply);
        }
        break;
    }
    case 15:
        buffer.ReadObjectArray(FuzzReply());
        break;
    case 16:
        buffer.SetOffset(static_cast<int32_t>(choice) - 0x80);
        return;
    }
    Check(buffer.Offset() > start && buffer.Offset() <= buffer.CurSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t reads = std::min<size_t>(data[0] % 32, size - 1);
    const uint8_t* choices = data + 1;
    const QByteArray body(reinterpret_cast<const char*>(data + 1 + reads), static_cast<qsizetype>(size - 1 - reads));

    PooledBuffer buffer;
    try {
        buffer->Union(body);
    } catch (const platform::NumberedError&) {
        return 0;
    }
    for (size_t k = 0; k < reads; ++k) {
        const int32_t before = buffer->Offset();
        try {
            ReadOne(*buffer, body, choices[k]);
        } catch (const platform::NumberedError&) {
            Check(buffer->Offset() == before);
        }
    }
    return 0;
}
