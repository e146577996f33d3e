#pragma once

#include <QString>
#include <QStringList>

namespace tidewell {

// What the launcher tells the updater, as one text "list,NOLOG,settings folder,cancel marker" cut at every
// comma. The program's arguments are joined by one blank into that text, so a launcher may pass it as one
// argument or several. A backslash in the list name and the two folders becomes "/".
class CommandLine {
public:
    static CommandLine Parse(const QString& text);
    static CommandLine FromArguments(const QStringList& arguments);   // without the program name

    QString ListName;         // relative to the own folder; "renew.dat" when empty; keeps its quotes
    bool NoLog = false;       // field 1 is exactly "NOLOG"
    QString SettingsFolder;   // quotes removed; empty: the current directory
    QString CancelMarker;     // quotes removed; empty: no marker file

    // A path field of the list or the command line in the form of this system: "\" becomes "/".
    static QString PathField(const QString& field);
};

} // namespace tidewell
