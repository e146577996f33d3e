/*
 * Splits the launcher text at each comma into four fields, turns backslashes in the path fields
 * into slashes and fills a CommandLine, reading any missing field as empty.
 */
#include "tidewell/CommandLine.h"

namespace tidewell {

CommandLine CommandLine::Parse(const QString& text)
{
    CommandLine line;
    const QStringList fields = text.isEmpty() ? QStringList{} : text.split(QLatin1Char(','));
    // Example: list.dat,NOLOG,"C:\cfg" gives list "list.dat", NoLog set, settings folder "C:/cfg"
    // and no cancel marker, since field 3 is absent.
    const auto field = [&](qsizetype index) { return index < fields.size() ? fields[index] : QString(); };
    const auto unquoted = [&](qsizetype index) { return PathField(field(index)).remove(QLatin1Char('"')); };
    line.ListName = PathField(field(0));
    if (line.ListName.isEmpty())
        line.ListName = QStringLiteral("renew.dat");
    line.NoLog = field(1) == QLatin1String("NOLOG");
    line.SettingsFolder = unquoted(2);
    line.CancelMarker = unquoted(3);
    return line;
}

CommandLine CommandLine::FromArguments(const QStringList& arguments)
{
    return Parse(arguments.join(QLatin1Char(' ')));
}

QString CommandLine::PathField(const QString& field)
{
    QString path = field;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace tidewell
