#include "larkspan/boards/FavNedanEntry.h"

#include "larkspan/boards/BoardCell.h"

#include <QStringList>

namespace larkspan {

namespace {

// The width's text: the leading decimal number of the stored text, in its shortest fixed form.
QString WidthText(const QString& stored)
{
    if (stored.isEmpty())
        return QString::fromUtf16(FavNedanEntry::DefaultWidth);
    return BoardCell::DecimalText(stored);
}

} // namespace

std::optional<FavNedanEntry> FavNedanEntry::Parse(const QString& value)
{
    const QStringList fields = value.split(u',');
    if (fields.size() < 5)
        return std::nullopt;
    if (fields.size() == 5)
        return FavNedanEntry{fields[0], fields[1], fields[2], fields[3], fields[4], QString::fromUtf16(DefaultWidth)};
    const qsizetype nameFields = fields.size() - 5;
    return FavNedanEntry{fields[0], fields[1], fields[2], fields[3], fields.mid(4, nameFields).join(u','),
                         WidthText(fields.last())};
}

QString FavNedanEntry::ToText() const
{
    QString name = ShnMei;
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(u'\r', u' ');
    name.replace(u'\n', u' ');
    // A tab would make the stored item a key of its own.
    name.replace(u'\t', u' ');
    return QStringList{ToriCD, ShiCD, ShnCD, Gen, name, Width}.join(u',');
}

} // namespace larkspan
