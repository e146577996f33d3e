#pragma once

#include "tests/larkspan/boards/WireExpectations.h"

#include <QList>
#include <QStringList>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>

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

const QStringList kUnitKeyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen", "Unit"});
const QStringList kFxUnitKeyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Unit"});
const QStringList kPriceNames{"Yori", "Taka", "Yasu", "Owari"};
const QStringList kBarNames{"Range", "HighNedan", "LowNedan", "StartNedan", "EndNedan"};

// The FX product of the examples, 99 / 1 / USDJPY, with the unit where the message has one.
template <typename T>
void SetFxProduct(T& m, int32_t unit = 1)
{
    SetCodes(m, "99", "1", "USDJPY");
    if constexpr (requires { m.SetUnit(unit); })
        m.SetUnit(unit);
}

} // namespace larkspan::test
