#include "larkspan/boards/FavNedanEntry.h"

#include <QStringList>

namespace larkspan {

std::optional<FavNedanEntry> FavNedanEntry::Parse(const QString& value)
{
    const QStringList fields = value.split(u',');
    if (fields.size() < 6)
        return std::nullopt;
    const qsizetype nameFields = fields.size() - 5;
    return FavNedanEntry{fields[0], fields[1], fields[2], fields[3], fields.mid(4, nameFields).join(u','),
                         fields.last()};
}

QString FavNedanEntry::ToText() const
{
    QString name = ShnMei;
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(u'\r', u' ');
    name.replace(u'\n', u' ');
    return QStringList{ToriCD, ShiCD, ShnCD, Gen, name, Width}.join(u',');
}

} // namespace larkspan
