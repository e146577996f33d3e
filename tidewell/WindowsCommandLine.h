#pragma once

#include <QString>
#include <QStringList>

namespace tidewell {

// Cuts a command line into the program and its arguments by the quoting rules the lists are written for:
// the program runs to the first blank, or between double quotes when it starts with one; an argument is cut
// at blanks outside double quotes, 2n backslashes before a quote give n backslashes and a quote that opens
// or closes, 2n + 1 give n backslashes and a literal quote, "" inside quotes is a literal quote, and other
// backslashes stay as they are. Nothing is run through a shell.
class WindowsCommandLine {
public:
    static QStringList Split(const QString& commandLine);

private:
    static QString TakeProgram(const QString& text, qsizetype& at);
    static QString TakeArgument(const QString& text, qsizetype& at);
};

} // namespace tidewell
