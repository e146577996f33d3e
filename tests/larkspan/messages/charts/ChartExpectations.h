#pragma once

#include "tests/larkspan/messages/WireExpectations.h"

#include <QList>
#include <QStringList>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace larkspan::test {

// A Long array on the wire: the element count, then 4 bytes per element, little-endian.
inline QByteArray Longs(std::initializer_list<int32_t> values)
{
    QByteArray bytes(4 + 4 * values.size(), '\0');
    qToLittleEndian<qint32>(static_cast<int32_t>(values.size()), bytes.data());
    int offset = 4;
    for (int32_t value : values) {
        qToLittleEndian<qint32>(value, bytes.data() + offset);
        offset += 4;
    }
    return bytes;
}

// The ToString lines of an array field: one per element, or the single "Empty Array" line.
inline QStringList ArrayLines(const char* label, const char* name, std::initializer_list<int> values)
{
    if (values.size() == 0)
        return {Line(label, name, QStringLiteral("Empty Array"))};
    QStringList lines;
    int index = 0;
    for (int value : values) {
        const QString indexed = QLatin1String(name) + u'(' + QString::number(index++) + u')';
        lines << Line(label, indexed.toLatin1().constData(), QString::number(value));
    }
    return lines;
}

// The four price arrays of a chart reply as text: opening, high, low and closing.
inline QStringList PriceLines(std::initializer_list<int> yori, std::initializer_list<int> taka,
                              std::initializer_list<int> yasu, std::initializer_list<int> owari)
{
    return ArrayLines("寄付", "Yori", yori) + ArrayLines("高値", "Taka", taka) + ArrayLines("安値", "Yasu", yasu)
        + ArrayLines("終値", "Owari", owari);
}

// The head of a bar push as text: its range, then high, low, opening and closing prices.
inline QStringList BarLines(int range, std::initializer_list<int> high, std::initializer_list<int> low,
                            std::initializer_list<int> start, std::initializer_list<int> end)
{
    return QStringList{Line("範囲", "Range", QString::number(range))} + ArrayLines("高値", "HighNedan", high)
        + ArrayLines("安値", "LowNedan", low) + ArrayLines("始値", "StartNedan", start)
        + ArrayLines("終値", "EndNedan", end);
}

const QStringList kUnitKeyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen", "Unit"});
const QStringList kFxUnitKeyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Unit"});
const QStringList kPriceNames{"Yori", "Taka", "Yasu", "Owari"};
const QStringList kBarNames{"Range", "HighNedan", "LowNedan", "StartNedan", "EndNedan"};

inline QString UnitLine(int32_t unit)
{
    return Line("単位", "Unit", QString::number(unit));
}

// The contract of the examples, 10 / 1 / 1301 / 202612, with the unit where the message has one.
template <typename T>
void SetContract(T& m, int32_t unit = 1)
{
    SetCodes(m, "10", "1", "1301", "202612");
    if constexpr (requires { m.SetUnit(unit); })
        m.SetUnit(unit);
}

// The FX product of the examples, 99 / 1 / USDJPY, with the unit where the message has one.
template <typename T>
void SetFxProduct(T& m, int32_t unit = 1)
{
    SetCodes(m, "99", "1", "USDJPY");
    if constexpr (requires { m.SetUnit(unit); })
        m.SetUnit(unit);
}

// DataType and key of the example contract or FX product, on the wire and as text lines; the unit follows
// where the message has one.
inline ExpectedBody ContractBody(int32_t dataType)
{
    return std::move(ExpectedBody(dataType).Str("10").Str("1").Str("1301").Str("202612"));
}

inline ExpectedBody ContractBody(int32_t dataType, int32_t unit)
{
    return std::move(ContractBody(dataType).Long(unit));
}

inline ExpectedBody FxBody(int32_t dataType)
{
    return std::move(ExpectedBody(dataType).Str("99").Str("1").Str("USDJPY"));
}

inline ExpectedBody FxBody(int32_t dataType, int32_t unit)
{
    return std::move(FxBody(dataType).Long(unit));
}

inline QStringList ContractLines(int32_t dataType)
{
    return QStringList{DataTypeLine(dataType)} + CodeLines("10", "1", "1301", "202612");
}

inline QStringList ContractLines(int32_t dataType, int32_t unit)
{
    return ContractLines(dataType) << UnitLine(unit);
}

inline QStringList FxLines(int32_t dataType)
{
    return QStringList{DataTypeLine(dataType)} + CodeLines("99", "1", "USDJPY");
}

inline QStringList FxLines(int32_t dataType, int32_t unit)
{
    return FxLines(dataType) << UnitLine(unit);
}

} // namespace larkspan::test
