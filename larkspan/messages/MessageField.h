#pragma once

#include "brindle/codec/FixByteArray.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/messages/BodyBuffer.h"
#include "larkspan/messages/MessageText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace larkspan {

namespace MessageFieldKind {

template <typename T>
struct IsObject : std::false_type {};
template <typename E>
struct IsObject<std::shared_ptr<E>> : std::is_base_of<brindle::StandardData, E> {};

template <typename T>
struct IsObjectList : std::false_type {};
template <typename E>
struct IsObjectList<QList<std::shared_ptr<E>>> : std::is_base_of<brindle::StandardData, E> {};

template <typename T>
inline constexpr bool IsScalar = std::is_same_v<T, uint8_t> || std::is_same_v<T, bool> || std::is_same_v<T, int16_t>
    || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, QString>
    || std::is_same_v<T, MessageText>;

// How a message keeps a field of property type T: text fields as MessageText, everything else as is.
template <typename T>
using Stored = std::conditional_t<std::is_same_v<T, QString>, MessageText, T>;

template <typename T>
const T& Value(const T& stored) noexcept
{
    return stored;
}

inline QString Value(const MessageText& stored)
{
    return stored.Text();
}

// Currency as the runtime shows it: the scaled value with the trailing zeros of the fraction dropped.
inline QString CurrencyText(int64_t scaled)
{
    const bool negative = scaled < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

template <typename T>
QString ValueText(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, MessageText>)
        return value.Text();
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    else if constexpr (std::is_same_v<T, int64_t>)
        return CurrencyText(value);
    else if constexpr (std::is_same_v<T, char>)
        return QString::number(static_cast<uint8_t>(value));
    else
        return QString::number(value);
}

template <typename T>
void Write(brindle::FixByteArray& buffer, const T& value)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        buffer.AppendByte(value);
    else if constexpr (std::is_same_v<T, bool>)
        buffer.AppendBoolean(value);
    else if constexpr (std::is_same_v<T, int16_t>)
        buffer.AppendInteger(value);
    else if constexpr (std::is_same_v<T, int32_t>)
        buffer.AppendLong(value);
    else if constexpr (std::is_same_v<T, int64_t>)
        buffer.AppendCurrency(value);
    else if constexpr (std::is_same_v<T, QString>)
        buffer.AppendString(value);
    else if constexpr (std::is_same_v<T, MessageText>)
        buffer.AppendString(value.Text());
    else if constexpr (std::is_same_v<T, QByteArray>)
        buffer.AppendByteArray(value);
    else if constexpr (std::is_same_v<T, QList<bool>>)
        buffer.AppendBooleanArray(value);
    else if constexpr (std::is_same_v<T, QList<int16_t>>)
        buffer.AppendIntegerArray(value);
    else if constexpr (std::is_same_v<T, QList<int32_t>>)
        buffer.AppendLongArray(value);
    else if constexpr (std::is_same_v<T, QList<int64_t>>)
        buffer.AppendCurrencyArray(value);
    else if constexpr (std::is_same_v<T, QStringList>)
        buffer.AppendStringArray(value);
    else if constexpr (IsObject<T>::value)
        buffer.AppendObject(value);
    else if constexpr (IsObjectList<T>::value)
        buffer.AppendObjectArray(QList<std::shared_ptr<brindle::StandardData>>(value.cbegin(), value.cend()));
    else
        static_assert(!sizeof(T), "no wire encoding for this field type");
}

template <typename T>
T Read(brindle::FixByteArray& buffer)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return buffer.ReadByte();
    else if constexpr (std::is_same_v<T, bool>)
        return buffer.ReadBoolean();
    else if constexpr (std::is_same_v<T, int16_t>)
        return buffer.ReadInteger();
    else if constexpr (std::is_same_v<T, int32_t>)
        return buffer.ReadLong();
    else if constexpr (std::is_same_v<T, int64_t>)
        return buffer.ReadCurrency();
    else if constexpr (std::is_same_v<T, QString>)
        return buffer.ReadString();
    else if constexpr (std::is_same_v<T, QByteArray>)
        return buffer.ReadByteArray();
    else if constexpr (std::is_same_v<T, QList<bool>>)
        return buffer.ReadBooleanArray();
    else if constexpr (std::is_same_v<T, QList<int16_t>>)
        return buffer.ReadIntegerArray();
    else if constexpr (std::is_same_v<T, QList<int32_t>>)
        return buffer.ReadLongArray();
    else if constexpr (std::is_same_v<T, QList<int64_t>>)
        return buffer.ReadCurrencyArray();
    else if constexpr (std::is_same_v<T, QStringList>)
        return buffer.ReadStringArray();
    else if constexpr (IsObject<T>::value) {
        using Element = typename T::element_type;
        const Element prototype;
        return std::static_pointer_cast<Element>(buffer.ReadObject(prototype));
    } else if constexpr (IsObjectList<T>::value) {
        using Element = typename T::value_type::element_type;
        const Element prototype;
        QList<std::shared_ptr<brindle::StandardData>> read = buffer.ReadObjectArray(prototype);
        T elements;
        elements.reserve(read.size());
        for (std::shared_ptr<brindle::StandardData>& element : read)
            elements.append(std::static_pointer_cast<Element>(std::move(element)));
        return elements;
    } else {
        static_assert(!sizeof(T), "no wire encoding for this field type");
    }
}

// Appends the ToString lines of one field: head is the caption, a blank and the field name.
template <typename T>
void AppendText(QString& out, const QString& head, const T& value)
{
    static const QString quoteLine = QStringLiteral("\"\r\n");
    if constexpr (IsScalar<T>) {
        out += head + QStringLiteral(" = \"") + ValueText(value) + quoteLine;
    } else if constexpr (IsObject<T>::value) {
        if (value)
            out += head + QStringLiteral(" = \"\r\n") + value->ToString() + quoteLine;
        else
            out += head + QStringLiteral(" = \"Nothing\"\r\n");
    } else {
        if (value.isEmpty()) {
            out += head + QStringLiteral(" = \"Empty Array\"\r\n");
            return;
        }
        for (qsizetype i = 0; i < value.size(); ++i) {
            out += head + u'(' + QString::number(i) + QStringLiteral(") = \"");
            if constexpr (IsObjectList<T>::value) {
                if (value[i])
                    out += QStringLiteral("\r\n") + value[i]->ToString() + quoteLine;
                else
                    out += QStringLiteral("Nothing\"\r\n");
            } else {
                out += ValueText(value[i]) + quoteLine;
            }
        }
    }
}

} // namespace MessageFieldKind

// Where Analize reads a body: its bytes, as the buffer holds them from its start, and the read position. Kept in
// Analize's own frame, so that reading a text field, most of what a push holds, stays in registers; other
// fields read through the buffer from the same position.
struct BodyCursor {
    const char* body;
    size_t size;
    size_t offset; // never past size
};

// One field of a message class: the member that holds it, its caption for ToString ("(委託者コード)") and
// its name as ToString and GetPropertyNames spell it ("custCD"). The member's type fixes the wire kind:
// uint8_t Byte, bool Boolean, int16_t Integer, int32_t Long, int64_t Currency, QString String (kept as a
// MessageText), QByteArray and QList of those the arrays, std::shared_ptr<Message> a nested object, QList of
// them an object array.
template <auto Member>
struct MessageField {
    const char* caption; // UTF-8
    const char* name;

    template <typename Object>
    void Write(const Object& object, brindle::FixByteArray& buffer) const
    {
        MessageFieldKind::Write(buffer, object.*Member);
    }

    // Reads the field at the cursor from buffer, which holds the cursor's body from its start, and moves the
    // cursor past it. A text keeps a view into the body, which the message owns, and is decoded when first
    // read; a text whose count does not fit is read by the buffer, which raises its error.
    template <typename Object>
    void Read(Object& object, BodyBuffer& buffer, BodyCursor& at) const
    {
        using Value = std::remove_cvref_t<decltype(object.*Member)>;
        if constexpr (std::is_same_v<Value, MessageText>) {
            const size_t left = at.size - at.offset;
            if (left >= 4) [[likely]] {
                const size_t count = qFromLittleEndian<quint32>(at.body + at.offset);
                if (count <= left - 4) [[likely]] {
                    (object.*Member).SetView({at.body + at.offset + 4, static_cast<qsizetype>(count)});
                    at.offset += 4 + count;
                    return;
                }
            }
            brindle::FixByteArray& read = buffer.At(static_cast<int32_t>(at.offset));
            const QByteArrayView bytes = read.ReadStringBytes();
            (object.*Member).SetView({at.body + (read.Offset() - bytes.size()), bytes.size()});
            at.offset = static_cast<size_t>(read.Offset());
        } else {
            brindle::FixByteArray& read = buffer.At(static_cast<int32_t>(at.offset));
            object.*Member = MessageFieldKind::Read<Value>(read);
            at.offset = static_cast<size_t>(read.Offset());
        }
    }

    template <typename Object>
    void Clear(Object& object) const
    {
        using Value = std::remove_cvref_t<decltype(object.*Member)>;
        object.*Member = Value{};
    }

    template <typename Object>
    void Settle(const Object& object) const
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(object.*Member)>, MessageText>)
            (object.*Member).Settle();
    }

    // The text's length in CP932 bytes when the field is a text longer than maxBytes; 0 otherwise.
    template <typename Object>
    qsizetype TextLongerThan(const Object& object, qsizetype maxBytes) const
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(object.*Member)>, MessageText>) {
            const qsizetype length = (object.*Member).ByteLength();
            return length > maxBytes ? length : 0;
        } else {
            return 0;
        }
    }
    // The text's MessageText::LengthBound; 0 for a field that is no text.
    template <typename Object>
    uint32_t TextLengthBound(const Object& object) const noexcept
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(object.*Member)>, MessageText>)
            return (object.*Member).LengthBound();
        else
            return 0;
    }

    template <typename Object>
    void AppendText(const Object& object, QString& out) const
    {
        MessageFieldKind::AppendText(out, QString::fromUtf8(caption) + u' ' + QLatin1String(name), object.*Member);
    }
};

} // namespace larkspan
