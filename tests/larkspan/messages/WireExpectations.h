#pragma once

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/InfoDataParser.h"
#include "platform/core/Cp932Codec.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

namespace larkspan::test {

// Writes an expected body field by field, independently of the message template: Long as 4 bytes
// little-endian, String as its CP932 byte count and bytes, Byte as itself.
class ExpectedBody {
public:
    explicit ExpectedBody(int32_t dataType) { Long(dataType); }

    ExpectedBody& Long(int32_t value)
    {
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        bytes_.append(bytes, 4);
        return *this;
    }
    ExpectedBody& Str(const char* utf8)
    {
        const QByteArray text = platform::Cp932Codec::Encode(QString::fromUtf8(utf8));
        Long(static_cast<int32_t>(text.size()));
        bytes_.append(text);
        return *this;
    }
    ExpectedBody& Byte(uint8_t value)
    {
        bytes_.append(static_cast<char>(value));
        return *this;
    }
    ExpectedBody& Raw(const QByteArray& bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// One ToString line: (label) Name = "value".
inline QString Line(const char* label, const char* name, const QString& value)
{
    return u'(' + QString::fromUtf8(label) + QStringLiteral(") ") + QLatin1String(name) + QStringLiteral(" = \"")
        + value + u'"';
}

// Bytes as spaced hexadecimal text, so that a failed comparison prints readably.
inline QString HexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The key lines: three codes, and the contract month when the message has one.
inline QStringList CodeLines(const QString& tori, const QString& shi, const QString& shn)
{
    return {Line("取引所コード", "ToriCD", tori), Line("市場コード", "ShiCD", shi), Line("商品コード", "ShnCD", shn)};
}

inline QStringList CodeLines(const QString& tori, const QString& shi, const QString& shn, const QString& gen)
{
    return CodeLines(tori, shi, shn) << Line("限月", "Gen", gen);
}

// Sets the key of a message: three codes, and the contract month when the message has one.
template <typename T>
void SetCodes(T& m, const QString& tori, const QString& shi, const QString& shn)
{
    m.SetToriCD(tori);
    m.SetShiCD(shi);
    m.SetShnCD(shn);
}

template <typename T>
void SetCodes(T& m, const QString& tori, const QString& shi, const QString& shn, const QString& gen)
{
    SetCodes(m, tori, shi, shn);
    m.SetGen(gen);
}

// Property names: DataType, then the given ones.
inline QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list{QStringLiteral("DataType")};
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

inline QString DataTypeLine(int32_t dataType)
{
    return QStringLiteral("DataType = \"") + QString::number(dataType) + u'"';
}

// What every message of the wire must do with its example: build exactly the body, parse from it to an
// object of the same class with exactly the text, rebuild the same body, read the same with trailing bytes,
// and give no object for any shorter prefix (no read beyond the received body).
inline void ExpectWireForm(brindle::StandardData& message, const QByteArray& body, const QString& text)
{
    message.Build();
    EXPECT_EQ(HexText(message.GetSource()), HexText(body));
    EXPECT_EQ(message.ToString(), text);

    InfoDataParser parser;
    std::shared_ptr<brindle::StandardData> parsed = parser.Parse(body);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(typeid(*parsed), typeid(message));
    EXPECT_EQ(parsed->ToString(), text);
    parsed->Build();
    EXPECT_EQ(HexText(parsed->GetSource()), HexText(body));

    std::shared_ptr<brindle::StandardData> padded = parser.Parse(body + QByteArray("\x01\x02\x03", 3));
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->ToString(), text);

    for (qsizetype length = 0; length < body.size(); ++length)
        EXPECT_FALSE(parser.Parse(body.left(length))) << "prefix of " << length << " bytes";
}

// One example of a message: how to make it, its exact body, its ToString text and property names.
struct WireCase {
    const char* name;
    Factory make;
    QByteArray body;
    QString text;
    QStringList propertyNames;
};

template <typename T, typename Setup>
Factory Made(Setup setup)
{
    return [setup] {
        auto message = std::make_shared<T>();
        setup(*message);
        return message;
    };
}

inline void ExpectWireCases(const std::vector<WireCase>& cases)
{
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<brindle::StandardData> message = c.make();
        EXPECT_EQ(message->GetPropertyNames(), c.propertyNames);
        ExpectWireForm(*message, c.body, c.text);
    }
}

} // namespace larkspan::test
