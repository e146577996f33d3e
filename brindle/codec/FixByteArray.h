#pragma once

#include "brindle/BrindleExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <memory>

namespace brindle {

class StandardData;

// Fixed-capacity byte buffer that carries one message body at a time: appends write at the write end
// (`CurSize`), reads take fields at the read position (`Offset`). The store is allocated once and reused
// through `Clear`, so building and reading messages allocates no large block in the steady state.
//
// Reads are bounded by the bytes written (`CurSize`): a read past them raises error 9 and leaves `Offset`
// where it was, so a reused buffer never hands out bytes of an earlier message. Element counts and string
// lengths read from the wire are checked against the bytes left before anything is allocated.
class BRINDLE_EXPORT FixByteArray {
public:
    static constexpr int32_t StoreSize = 1048577;        // indices 0 to 1048576
    static constexpr int32_t DefaultAllocSize = 1048576; // the write limit, and the largest one accepted

    FixByteArray();
    ~FixByteArray();
    FixByteArray(const FixByteArray&) = delete;
    FixByteArray& operator=(const FixByteArray&) = delete;

    int32_t Offset() const noexcept { return offset_; }
    void SetOffset(int32_t value) noexcept { offset_ = value; }
    int32_t AllocSize() const noexcept { return allocSize_; }
    // Refuses a limit above DefaultAllocSize with error 6: the store cannot hold more.
    void SetAllocSize(int32_t value);
    int32_t CurSize() const noexcept { return curSize_; }
    // Refuses a value outside 0..DefaultAllocSize with error 9: it would point outside the store.
    void SetCurSize(int32_t value);

    void Clear() noexcept;
    // Appends the bytes raw (no count); 0x80040201 when CurSize would pass AllocSize.
    void Union(QByteArrayView Target);
    // Copy of the first CurSize bytes; error 9 when nothing has been written.
    QByteArray ToArray() const;

    void AppendByte(int32_t val);
    void AppendByteArray(QByteArrayView val);
    void AppendInteger(int32_t val);
    void AppendIntegerArray(const QList<int16_t>& val);
    void AppendLong(int32_t val);
    void AppendLongArray(const QList<int32_t>& val);
    void AppendCurrency(int64_t val);
    void AppendCurrencyArray(const QList<int64_t>& val);
    void AppendString(const QString& val);
    void AppendStringArray(const QStringList& val);
    void AppendObject(const std::shared_ptr<StandardData>& val);
    void AppendObjectArray(const QList<std::shared_ptr<StandardData>>& val);

    uint8_t ReadByte();
    QByteArray ReadByteArray();
    int16_t ReadInteger();
    QList<int16_t> ReadIntegerArray();
    int32_t ReadLong();
    QList<int32_t> ReadLongArray();
    int64_t ReadCurrency();
    QList<int64_t> ReadCurrencyArray();
    QString ReadString();
    // The CP932 bytes of the next string, undecoded: a view into the store, valid until the next write.
    // Inline, as every text field of a received message is read here; a count that does not fit goes
    // to the checked read, which raises its error.
    Q_ALWAYS_INLINE QByteArrayView ReadStringBytes()
    {
        if (offset_ >= 0 && static_cast<int64_t>(offset_) + 4 <= curSize_) {
            const quint32 count = qFromLittleEndian<quint32>(store_.get() + offset_);
            if (count <= static_cast<quint32>(curSize_ - offset_ - 4)) {
                const QByteArrayView bytes(store_.get() + offset_ + 4, count);
                offset_ += 4 + static_cast<int32_t>(count);
                return bytes;
            }
        }
        return ReadStringBytesChecked();
    }
    QStringList ReadStringArray();
    // A fresh object made by the prototype's CreateInstance, or null for a count of 0.
    std::shared_ptr<StandardData> ReadObject(const StandardData& clazz);
    QList<std::shared_ptr<StandardData>> ReadObjectArray(const StandardData& clazz);

    void AppendBoolean(bool val);
    bool ReadBoolean();
    QList<bool> ReadBooleanArray();
    void AppendBooleanArray(const QList<bool>& val);

private:
    QByteArrayView Written() const noexcept;
    void Require(int64_t size) const;
    int32_t ReadCount(int64_t minElementSize);
    QByteArrayView ReadStringBytesChecked();
    char* Room(int64_t size);
    void AppendCount(qsizetype count);
    template <typename List, typename AppendOne>
    void AppendList(const List& values, AppendOne appendOne);
    template <typename T, typename ReadOne>
    QList<T> ReadList(int64_t minElementSize, ReadOne readOne);

    std::unique_ptr<char, void (*)(void*)> store_;
    int32_t offset_ = 0;
    int32_t allocSize_ = DefaultAllocSize;
    int32_t curSize_ = 0;
};

} // namespace brindle
