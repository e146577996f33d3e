#pragma once

#include "brindle/contract/StandardData.h"
#include "tests/support/QStringPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace larkspan::test {

// "00 10 01 00" -> bytes.
inline QByteArray Hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Lines joined with CR LF, each line ended by one.
inline QString Lines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// A fresh object of one message class, for tables of cases over many classes.
using Factory = std::function<std::shared_ptr<brindle::StandardData>()>;

template <typename T>
Factory Maker()
{
    return [] { return std::make_shared<T>(); };
}

} // namespace larkspan::test
