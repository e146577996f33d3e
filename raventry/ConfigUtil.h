#pragma once

#include "larkspan/foundation/IniControl.h"
#include "platform/core/KeyedCollection.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace raventry {

// The reporter's settings store: the properties an object names through ConfigTarget, one key each in the
// section named by the object, in "Raventry.exe.dat" of the reporter's folder (or "<stem>.dat" there once
// Path is set). Every call reads or writes the file at once.
class ConfigUtil {
public:
    explicit ConfigUtil(const QString& folder);

    // Writes every listed property in its text form, an empty one as "key=". Other objects are ignored, and
    // a property that cannot be read or written is passed over.
    void Save(QObject* target);
    // Reads every listed property, its current value standing for a missing key or file.
    void Load(QObject* target);

    // Replaces the section, in one write, by the items that are a key and a value joined by exactly one
    // TAB; other items are skipped. Raises 75 when the file cannot be written.
    void SaveList(const QString& section, const QStringList& list);
    // The section's values keyed by their keys, in file order; a key twice (in any letter case) raises 457.
    platform::KeyedCollection<QString> LoadList(const QString& section);
    // The section's keys, each keyed by itself; a key twice raises 457.
    platform::KeyedCollection<QString> EnumKey(const QString& section);
    // Raises 75 when the file cannot be written.
    void RemoveKey(const QString& section, const QString& key);

    QString Path() const;
    // Switches to "<stem>.dat" in the reporter's folder.
    void SetPath(const QString& stem);

private:
    void ReadSection(const QString& section, QStringList& keys, QStringList& values);

    QString folder_;
    larkspan::IniControl ini_;
};

} // namespace raventry
