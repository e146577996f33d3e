/*
 * Splits a command line into the program and its arguments. Leading blanks are skipped, the
 * program is taken by its own rule, and then each blank-separated argument is taken by the quote
 * and backslash rules; a line of only blanks gives an empty list.
 */
#include "tidewell/WindowsCommandLine.h"

namespace tidewell {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringList WindowsCommandLine::Split(const QString& commandLine)
{
    QStringList parts;
    qsizetype at = 0;
    while (at < commandLine.size() && IsBlank(commandLine[at]))
        ++at;
    if (at >= commandLine.size())
        return parts;
    parts.append(TakeProgram(commandLine, at));
    for (;;) {
        while (at < commandLine.size() && IsBlank(commandLine[at]))
            ++at;
        if (at >= commandLine.size())
            return parts;
        parts.append(TakeArgument(commandLine, at));
    }
}

QString WindowsCommandLine::TakeProgram(const QString& text, qsizetype& at)
{
    QString program;
    // A quoted program runs to the next quote with no escapes, and with no closing quote it takes
    // the rest of the line. Text glued after the closing quote, as in "a"b, becomes a separate
    // argument.
    if (text[at] == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        program = text.mid(at + 1, end - at - 1);
        at = close < 0 ? end : end + 1;
        return program;
    }
    while (at < text.size() && !IsBlank(text[at]))
        program += text[at++];
    return program;
}

QString WindowsCommandLine::TakeArgument(const QString& text, qsizetype& at)
{
    QString argument;
    bool quoted = false;
    while (at < text.size() && (quoted || !IsBlank(text[at]))) {
        if (text[at] == QLatin1Char('\\')) {
            qsizetype backslashes = 0;
            while (at < text.size() && text[at] == QLatin1Char('\\')) {
                ++backslashes;
                ++at;
            }
            // Example: three backslashes and then a quote give one backslash and a literal quote;
            // two backslashes give one backslash and leave the quote to toggle quoting below.
            if (at < text.size() && text[at] == QLatin1Char('"')) {
                argument += QString(backslashes / 2, QLatin1Char('\\'));
                if (backslashes % 2 == 1) {
                    argument += QLatin1Char('"');
                    ++at;
                }
            } else {
                argument += QString(backslashes, QLatin1Char('\\'));
            }
            continue;
        }
        if (text[at] == QLatin1Char('"')) {
            // Example: "x""y" gives x"y, since the doubled quote inside quotes adds one quote and
            // keeps quoting on.
            if (quoted && at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
                argument += QLatin1Char('"');
                at += 2;
                continue;
            }
            quoted = !quoted;
            ++at;
            continue;
        }
        argument += text[at++];
    }
    return argument;
}

} // namespace tidewell
