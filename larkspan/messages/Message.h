#pragma once

#include "brindle/codec/FixByteArray.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/messages/BodyBuffer.h"
#include "larkspan/messages/MessageBodyStock.h"
#include "larkspan/messages/MessageBufferPool.h"
#include "larkspan/messages/MessageField.h"
#include "larkspan/messages/MessageRecycler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

// Declares one field of a message class: the property's getter `Name()`, its setter `SetName(value)` and
// the private member `Name_` that a MessageField in `Fields()` points at. Getters return copies; Qt's
// implicit sharing makes them cheap, and arrays of messages share their element objects. A QString
// property is kept as a MessageText, decoded from the received body when first read; `NameField()` gives
// the kept value itself, for readers that compare or copy received bytes without decoding them.
#define LARK_MESSAGE_PROPERTY(Type, Name)                                                                   \
public:                                                                                                    \
    Type Name() const { return ::larkspan::MessageFieldKind::Value(Name##_); }                            \
    void Set##Name(Type value) { Name##_ = std::move(value); }                                             \
    const ::larkspan::MessageFieldKind::Stored<Type>& Name##Field() const { return Name##_; }             \
                                                                                                           \
private:                                                                                                   \
    ::larkspan::MessageFieldKind::Stored<Type> Name##_{};

namespace larkspan {

// The one template of every message class. A class names its DataType and lists its fields in wire
// order in a public static `Fields()` returning a std::tuple of MessageField; Build, Analize, ToString,
// GetPropertyNames, Clear and CreateInstance come from here:
//
//   class PongInfo final : public Message<PongInfo, 0x11001> {
//   public:
//       static constexpr auto Fields() { return std::tuple<>{}; }
//   };
//
// Body: DataType as a Long, then the fields in order. Messages do not trace and handle no errors: what
// the codec raises leaves Build or Analize unchanged.
template <typename Derived, int32_t Type>
class Message : public brindle::StandardData {
public:
    static constexpr int32_t kDataType = Type;

    // Writes DataType and the fields; Source is replaced only once every field has been written.
    void Build() override
    {
        MessageBufferPool::Lease buffer;
        buffer->AppendLong(dataType_);
        std::apply([&](const auto&... field) { (field.Write(self(), *buffer), ...); }, Derived::Fields());
        source_ = buffer->ToArray();
        viewing_ = false; // writing read every text, so none views the old Source any more
    }

    // Reads DataType and then every field from Source. On a failure DataType and the fields read so far
    // keep their new values; bytes after the last field are ignored.
    // Texts are not decoded here: they keep views into Source, decoded when first read.
    void Analize() override
    {
        // Views need bytes the message owns; a body lent without a copy (fromRawData) is copied first.
        if (!source_.isEmpty() && !source_.data_ptr().isMutable())
            source_ = MessageBodyStock::Copy(source_);
        BodyBuffer buffer(source_);
        BodyCursor at{source_.constData(), static_cast<size_t>(source_.size()), 0};
        dataType_ = ReadDataType(buffer, at);
        viewing_ = true;
        std::apply([&](const auto&... field) { (field.Read(self(), buffer, at), ...); }, Derived::Fields());
        analized_ = true;
    }

    QByteArray GetSource() const override { return source_; }
    // A small body is copied into a buffer kept from released messages, so the caller's array stays
    // unshared and can be reused for the next body (the connection cuts every frame into one); a large
    // one is shared.
    void SetSource(const QByteArray& Bytes) override
    {
        SettleTexts();
        QByteArray body = Bytes.isEmpty() || Bytes.size() > MessageBodyStock::MaxCapacity
                              ? Bytes
                              : MessageBodyStock::Copy(Bytes);
        MessageBodyStock::Give(source_);
        source_ = std::move(body);
    }

    QString ToString() const override
    {
        QString text = QStringLiteral("DataType = \"") + QString::number(dataType_) + QStringLiteral("\"\r\n");
        std::apply([&](const auto&... field) { (field.AppendText(self(), text), ...); }, Derived::Fields());
        return text;
    }

    // Made through MessageRecycler: a received push costs no allocation for its object once the
    // previous objects of its class have been released.
    std::shared_ptr<brindle::StandardData> CreateInstance() const override
    {
        return std::allocate_shared<Derived>(MessageRecycler<Derived>());
    }

    QStringList GetPropertyNames() const override
    {
        QStringList names{QStringLiteral("DataType")};
        std::apply([&](const auto&... field) { (names.append(QLatin1String(field.name)), ...); }, Derived::Fields());
        return names;
    }

    // Empties Source and clears every field; DataType keeps its value.
    void Clear()
    {
        MessageBodyStock::Give(source_);
        viewing_ = false;
        analized_ = false;
        std::apply([&](const auto&... field) { (field.Clear(self()), ...); }, Derived::Fields());
    }

    // The first text field longer than maxBytes in CP932 bytes: its name and length, or a null name when
    // there is none. A received message's text lengths are known, and ORed together they pass a message
    // whose texts are all short with one compare; only a message past that, or with texts set in code,
    // has its texts measured one by one.
    std::pair<const char*, qsizetype> TextLongerThan(qsizetype maxBytes) const
    {
        uint32_t bound = 0;
        std::apply([&](const auto&... field) { ((bound |= field.TextLengthBound(self())), ...); }, Derived::Fields());
        if (bound <= static_cast<uint64_t>(maxBytes)) [[likely]]
            return {nullptr, 0};
        return FirstTextLongerThan(maxBytes);
    }

    int32_t DataType() const noexcept { return dataType_; }
    void SetDataType(int32_t value) noexcept { dataType_ = value; }

    // True once Analize has read a body into the object (and no Clear came after): a message received
    // from the server, as opposed to one made in code such as a chooser's empty placeholder reply.
    bool WasAnalized() const noexcept { return analized_; }

protected:
    Message() = default;
    // The texts of the derived class are gone by now, so nothing views the body any more.
    ~Message() override { MessageBodyStock::Give(source_); }
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    Message(Message&&) = default;
    Message& operator=(Message&&) = default;

private:
    Q_NEVER_INLINE std::pair<const char*, qsizetype> FirstTextLongerThan(qsizetype maxBytes) const
    {
        std::pair<const char*, qsizetype> found{nullptr, 0};
        const auto test = [&](const auto& field) {
            found = {field.name, field.TextLongerThan(self(), maxBytes)};
            return found.second > 0;
        };
        if (!std::apply([&](const auto&... field) { return (test(field) || ...); }, Derived::Fields()))
            found = {nullptr, 0};
        return found;
    }

    Derived& self() noexcept { return static_cast<Derived&>(*this); }
    const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }

    // The body's first Long; one that is missing or out of range is read by the buffer, which raises.
    static int32_t ReadDataType(BodyBuffer& buffer, BodyCursor& at)
    {
        if (at.size >= 4) {
            const quint32 word = qFromLittleEndian<quint32>(at.body);
            if (word <= static_cast<quint32>(INT32_MAX)) {
                at.offset = 4;
                return static_cast<int32_t>(word);
            }
        }
        brindle::FixByteArray& read = buffer.At(0);
        const int32_t value = read.ReadLong();
        at.offset = static_cast<size_t>(read.Offset());
        return value;
    }

    // Decodes the texts still viewing Source before Source is replaced.
    void SettleTexts()
    {
        if (!viewing_)
            return;
        std::apply([&](const auto&... field) { (field.Settle(self()), ...); }, Derived::Fields());
        viewing_ = false;
    }

    int32_t dataType_ = Type;
    QByteArray source_;
    bool viewing_ = false; // texts may still view source_
    bool analized_ = false;
};

} // namespace larkspan
