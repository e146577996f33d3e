/*
 * A fixed store that messages are built into and read from. Append methods write little-endian
 * fields at the write end (curSize_) under the allocSize_ limit. Read methods consume fields from
 * Offset and see only the bytes written so far. Byte arrays, strings, lists and nested objects
 * each start with a four-byte count. The list, byte-array and object readers are wrapped in
 * OffsetGuard, so a read that throws leaves Offset where it began. Clear resets both positions so
 * the same store can be reused.
 */
#include "brindle/codec/FixByteArray.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/StandardData.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <new>

namespace brindle {

namespace {

const QString kSource = QStringLiteral("Brindle");

platform::NumberedError MaxSizeExceeded()
{
    return {static_cast<int32_t>(0x80040201u), QStringLiteral("最大サイズを超えました。"),
            QStringLiteral("FixByteArray")};
}

platform::NumberedError ObjectNotSet()
{
    return {91, QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"), kSource};
}

char* AllocateStore()
{
    // calloc hands out fresh zero pages without touching them, so a new buffer costs no 1 MiB memset.
    auto* store = static_cast<char*>(std::calloc(FixByteArray::StoreSize, 1));
    if (!store)
        throw std::bad_alloc();
    return store;
}

// Restores the read position unless the read it guards completes.
class OffsetGuard {
public:
    // Captures Offset at construction. The destructor puts it back unless Done was called, so
    // nested guards each restore their own start.
    explicit OffsetGuard(FixByteArray& buffer) : buffer_(buffer), start_(buffer.Offset()) {}
    ~OffsetGuard()
    {
        if (!done_)
            buffer_.SetOffset(start_);
    }
    void Done() { done_ = true; }

private:
    FixByteArray& buffer_;
    int32_t start_;
    bool done_ = false;
};

} // namespace

// store_ owns the store and releases it with free, which matches the calloc in AllocateStore.
FixByteArray::FixByteArray() : store_(AllocateStore(), &std::free) {}

FixByteArray::~FixByteArray() = default;

void FixByteArray::SetAllocSize(int32_t value)
{
    // Only an upper bound is checked here. Room compares each write against this limit.
    if (value > DefaultAllocSize)
        throw platform::NumberedError::Overflow(kSource);
    allocSize_ = value;
}

void FixByteArray::SetCurSize(int32_t value)
{
    if (value < 0 || value > DefaultAllocSize)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    curSize_ = value;
}

void FixByteArray::Clear() noexcept
{
    // The bytes stay in the store. Only the positions, and so what reads can see, are reset. The
    // write limit is kept.
    offset_ = 0;
    curSize_ = 0;
}

QByteArrayView FixByteArray::Written() const noexcept
{
    // Readers check against this view, so a read never passes curSize_, even where the store still
    // holds older bytes beyond it.
    return {store_.get(), curSize_};
}

// Raises error 9 unless size bytes have been written from Offset on.
void FixByteArray::Require(int64_t size) const
{
    // Written as a subtraction so that a large size cannot overflow a sum.
    if (offset_ < 0 || size > static_cast<int64_t>(curSize_) - offset_)
        throw platform::NumberedError::IndexOutOfRange(kSource);
}

// Space for size more bytes at the write end; 0x80040201 when the write limit would be passed.
char* FixByteArray::Room(int64_t size)
{
    if (static_cast<int64_t>(curSize_) + size > allocSize_)
        throw MaxSizeExceeded();
    return store_.get() + curSize_;
}

void FixByteArray::Union(QByteArrayView Target)
{
    if (Target.isEmpty())
        return;
    std::memcpy(Room(Target.size()), Target.data(), static_cast<size_t>(Target.size()));
    curSize_ += static_cast<int32_t>(Target.size());
}

QByteArray FixByteArray::ToArray() const
{
    // An empty buffer raises error 9 rather than returning an empty array.
    if (curSize_ <= 0)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    return {store_.get(), curSize_};
}

void FixByteArray::AppendCount(qsizetype count)
{
    if (count > INT32_MAX)
        throw platform::NumberedError::Overflow(kSource);
    AppendLong(static_cast<int32_t>(count));
}

void FixByteArray::AppendByte(int32_t val)
{
    if (val < 0 || val > 0xFF)
        throw platform::NumberedError::Overflow(kSource);
    *Room(1) = static_cast<char>(val);
    curSize_ += 1;
}

void FixByteArray::AppendBoolean(bool val)
{
    *Room(1) = val ? 0x00 : 0x01;
    curSize_ += 1;
}

void FixByteArray::AppendInteger(int32_t val)
{
    if (val < 0 || val > INT16_MAX)
        throw platform::NumberedError::Overflow(kSource);
    qToLittleEndian<quint16>(static_cast<quint16>(val), Room(2));
    curSize_ += 2;
}

void FixByteArray::AppendLong(int32_t val)
{
    if (val < 0)
        throw platform::NumberedError::Overflow(kSource);
    qToLittleEndian<quint32>(static_cast<quint32>(val), Room(4));
    curSize_ += 4;
}

void FixByteArray::AppendCurrency(int64_t val)
{
    // Eight bytes go out, and the last is always 0 from WireCurrency. ReadCurrency requires all
    // eight but converts only the first seven.
    qToLittleEndian<quint64>(ByteDataConverter::WireCurrency(val), Room(8));
    curSize_ += 8;
}

void FixByteArray::AppendByteArray(QByteArrayView val)
{
    // Reserves room for the count and the body together first, so a body that would pass the limit
    // raises before the count is written.
    Room(4 + val.size());
    AppendCount(val.size());
    Union(val);
}

void FixByteArray::AppendString(const QString& val)
{
    // Codes and most texts are ASCII: their CP932 bytes are the UTF-16 units, written without a temporary.
    const QChar* in = val.constData();
    const qsizetype n = val.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A single non-ASCII unit sends the whole string through the CP932 encoder, whose byte
        // count may differ from the number of units.
        if (in[i].unicode() >= 0x80) {
            AppendByteArray(platform::Cp932Codec::Encode(val));
            return;
        }
    }
    // The characters go four bytes past the write end. AppendCount then writes the count into that
    // gap, because Room still points at the old curSize_, and curSize_ grows by n afterwards. Room
    // has already checked the full 4 + n.
    char* out = Room(4 + n) + 4;
    for (qsizetype i = 0; i < n; ++i)
        out[i] = static_cast<char>(in[i].unicode());
    AppendCount(n);
    curSize_ += static_cast<int32_t>(n);
}

void FixByteArray::AppendObject(const std::shared_ptr<StandardData>& val)
{
    if (!val) {
        // A null object travels as a zero count. ReadObject turns an empty body back into null.
        AppendLong(0);
        return;
    }
    val->Build();
    AppendByteArray(val->GetSource());
}

template <typename List, typename AppendOne>
void FixByteArray::AppendList(const List& values, AppendOne appendOne)
{
    AppendCount(values.size());
    for (const auto& value : values)
        appendOne(value);
}

void FixByteArray::AppendBooleanArray(const QList<bool>& val)
{
    AppendList(val, [this](bool v) { AppendBoolean(v); });
}

void FixByteArray::AppendIntegerArray(const QList<int16_t>& val)
{
    AppendList(val, [this](int16_t v) { AppendInteger(v); });
}

void FixByteArray::AppendLongArray(const QList<int32_t>& val)
{
    AppendList(val, [this](int32_t v) { AppendLong(v); });
}

void FixByteArray::AppendCurrencyArray(const QList<int64_t>& val)
{
    AppendList(val, [this](int64_t v) { AppendCurrency(v); });
}

void FixByteArray::AppendStringArray(const QStringList& val)
{
    AppendList(val, [this](const QString& v) { AppendString(v); });
}

void FixByteArray::AppendObjectArray(const QList<std::shared_ptr<StandardData>>& val)
{
    AppendList(val, [this](const std::shared_ptr<StandardData>& v) { AppendObject(v); });
}

uint8_t FixByteArray::ReadByte()
{
    Require(1);
    const auto value = static_cast<uint8_t>(store_.get()[offset_]);
    offset_ += 1;
    return value;
}

bool FixByteArray::ReadBoolean()
{
    return ReadByte() == 0x00;
}

int16_t FixByteArray::ReadInteger()
{
    // BytesToInteger checks the range against Written, so no Require is needed here.
    const int16_t value = ByteDataConverter::BytesToInteger(Written(), offset_);
    offset_ += 2;
    return value;
}

int32_t FixByteArray::ReadLong()
{
    const int32_t value = ByteDataConverter::BytesToLong(Written(), offset_);
    offset_ += 4;
    return value;
}

int64_t FixByteArray::ReadCurrency()
{
    // The field is eight bytes although the value comes from seven, so the eighth byte is required
    // and then skipped.
    Require(8);
    const int64_t value = ByteDataConverter::BytesToCurrency(Written(), offset_);
    offset_ += 8;
    return value;
}

// Reads an element count and moves past it, after checking that that many elements of at least
// minElementSize bytes each can follow in what was written: a count from the wire allocates nothing
// before it has been checked.
int32_t FixByteArray::ReadCount(int64_t minElementSize)
{
    // ReadLong's checks, written out: every text field of a received message comes through here.
    if (offset_ < 0 || static_cast<int64_t>(offset_) + 4 > curSize_)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    const quint32 raw = qFromLittleEndian<quint32>(store_.get() + offset_);
    if (raw > static_cast<quint32>(INT32_MAX))
        throw platform::NumberedError::Overflow(kSource);
    const auto count = static_cast<int32_t>(raw);
    // The product is taken in 64 bits. A count of 1000 Currency elements needs 8000 bytes after
    // the count field, and a count the written bytes cannot hold is refused before any list
    // reserves memory.
    if (static_cast<int64_t>(count) * minElementSize > static_cast<int64_t>(curSize_) - offset_ - 4)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    // Offset moves only after every check passes, so a failing count leaves it unchanged.
    offset_ += 4;
    return count;
}

template <typename T, typename ReadOne>
QList<T> FixByteArray::ReadList(int64_t minElementSize, ReadOne readOne)
{
    OffsetGuard guard(*this);
    const int32_t count = ReadCount(minElementSize);
    QList<T> values;
    // ReadCount has already bounded the count, so this reservation is limited by the bytes
    // written.
    values.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        values.append(readOne());
    guard.Done();
    return values;
}

QByteArray FixByteArray::ReadByteArray()
{
    OffsetGuard guard(*this);
    const int32_t count = ReadCount(1);
    // ReadCount(1) has shown that count bytes follow, so the copy stays within the written data. A
    // count of 0 gives an empty array.
    QByteArray values(store_.get() + offset_, count);
    offset_ += count;
    guard.Done();
    return values;
}

QString FixByteArray::ReadString()
{
    const QByteArrayView bytes = ReadStringBytes();
    // An empty field becomes a null QString without a call to the codec.
    return bytes.isEmpty() ? QString() : platform::Cp932Codec::Decode(bytes);
}

QByteArrayView FixByteArray::ReadStringBytesChecked()
{
    const int32_t count = ReadCount(1); // checks before it moves Offset; nothing can fail after it
    // The view points into the store itself, and nothing is copied.
    const QByteArrayView bytes(store_.get() + offset_, count);
    offset_ += count;
    return bytes;
}

std::shared_ptr<StandardData> FixByteArray::ReadObject(const StandardData& clazz)
{
    OffsetGuard guard(*this);
    const QByteArray body = ReadByteArray();
    std::shared_ptr<StandardData> object;
    // An empty body, sent as a zero count, yields a null object, and no instance is created.
    if (!body.isEmpty()) {
        object = clazz.CreateInstance();
        // A prototype that makes no instance raises error 91.
        if (!object)
            throw ObjectNotSet();
        object->SetSource(body);
        object->Analize();
    }
    guard.Done();
    return object;
}

QList<bool> FixByteArray::ReadBooleanArray()
{
    return ReadList<bool>(1, [this] { return ReadBoolean(); });
}

QList<int16_t> FixByteArray::ReadIntegerArray()
{
    return ReadList<int16_t>(2, [this] { return ReadInteger(); });
}

QList<int32_t> FixByteArray::ReadLongArray()
{
    return ReadList<int32_t>(4, [this] { return ReadLong(); });
}

QList<int64_t> FixByteArray::ReadCurrencyArray()
{
    return ReadList<int64_t>(8, [this] { return ReadCurrency(); });
}

QStringList FixByteArray::ReadStringArray()
{
    // Each string needs at least its own four-byte count, hence the minimum of 4. The object
    // reader below uses the same bound.
    return ReadList<QString>(4, [this] { return ReadString(); });
}

QList<std::shared_ptr<StandardData>> FixByteArray::ReadObjectArray(const StandardData& clazz)
{
    return ReadList<std::shared_ptr<StandardData>>(4, [this, &clazz] { return ReadObject(clazz); });
}

} // namespace brindle
