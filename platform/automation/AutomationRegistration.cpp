/*
 * Writes and removes the two registration files of an Entry below DataDirectory(): a D-Bus
 * introspection document wrapping the entry's interface elements, and a key file that names the
 * program, its arguments, object paths and interfaces. Register writes the description first and
 * stops at the first failure; Unregister attempts both removals.
 */
#include "platform/automation/AutomationRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

// Empty means the standard writable data location; SetDataDirectory fills it.
QString dataDirectory;

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
// leaves any earlier file untouched; missing parent folders are created first.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("Cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool RemoveFile(const QString& path, QString& error)
{
    // A file that is already missing counts as removed.
    if (!QFile::exists(path) || QFile::remove(path))
        return true;
    error = QStringLiteral("Cannot remove %1").arg(path);
    return false;
}

} // namespace

QString AutomationRegistration::DataDirectory()
{
    if (!dataDirectory.isEmpty())
        return dataDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void AutomationRegistration::SetDataDirectory(const QString& directory)
{
    dataDirectory = directory;
}

QString AutomationRegistration::DescriptionPath(const Entry& entry)
{
    // With data directory D and interface "a.b.C" the path is "D/dbus-1/interfaces/a.b.C.xml".
    return DataDirectory() + QStringLiteral("/dbus-1/interfaces/") + entry.Interface + QStringLiteral(".xml");
}

QString AutomationRegistration::LocatorPath(const Entry& entry)
{
    // With library "L" and class "C" the path is "D/L/C.locator".
    return DataDirectory() + u'/' + entry.Library + u'/' + entry.ClassName + QStringLiteral(".locator");
}

bool AutomationRegistration::Register(const Entry& entry, QString& error)
{
    const QString description =
        QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n")
        + entry.DescriptionXml + QStringLiteral("</node>\n");
    // "<address>" is literal text, matching the arguments that StartClient appends before the real
    // address.
    const QString locator = QStringLiteral("[%1.%2]\nProgram=%3\nArguments=--automation --peer <address>\n"
                                           "ObjectPath=%4\nInterface=%5\nEventObjectPath=%6\nEventInterface=%7\n")
                                .arg(entry.Library, entry.ClassName, entry.Program, entry.ObjectPath,
                                     entry.Interface, entry.EventObjectPath, entry.EventInterface);
    return WriteWhole(DescriptionPath(entry), description.toUtf8(), error)
           && WriteWhole(LocatorPath(entry), locator.toUtf8(), error);
}

bool AutomationRegistration::Unregister(const Entry& entry, QString& error)
{
    // Both are computed before combining, so the locator's removal is still tried when the
    // description's fails; `error` then holds the later failure.
    const bool description = RemoveFile(DescriptionPath(entry), error);
    const bool locator = RemoveFile(LocatorPath(entry), error);
    return description && locator;
}

} // namespace platform
