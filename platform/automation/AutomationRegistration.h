#pragma once

#include <QString>

namespace platform {

// Registration of an automation class in the user's data directory (XDG), for hosts to find it:
// the interface description "dbus-1/interfaces/<interface>.xml" and the locator "<library>/<class>.locator"
// naming the program to start, the object path and the interfaces. Both files are written whole or not at all.
class AutomationRegistration {
public:
    struct Entry {
        QString Library;             // "z___"
        QString ClassName;           // "InfoFacade"
        QString Interface;           // the object's interface
        QString ObjectPath;
        QString EventInterface;      // the host's sink interface
        QString EventObjectPath;
        QString Program;             // absolute path of the program to start
        QString DescriptionXml;      // <interface> elements of both interfaces
    };

    // The folder the files go below; the user's data directory unless set (tests).
    static QString DataDirectory();
    static void SetDataDirectory(const QString& directory);

    static QString DescriptionPath(const Entry& entry);
    static QString LocatorPath(const Entry& entry);

    // False with `error` set when a file cannot be written.
    static bool Register(const Entry& entry, QString& error);
    // Removes both files; files already gone are no error.
    static bool Unregister(const Entry& entry, QString& error);
};

} // namespace platform
