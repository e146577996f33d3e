#pragma once

#include "larkspan/foundation/IniControl.h"
#include "platform/core/KeyedCollection.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace larkspan {

class ConfigTarget;

// The settings store of the windows: saves and loads the properties an object names through ConfigTarget,
// one key per property in the section "<config name>" or "<config name>.<key>", in "Larkspan_.exe.dat" of
// the configuration folder, or in "<name>.dat" once Path is set. Every call reads or writes the file at
// once, so several stores on one file see each other's changes.
//
// A store made while no configuration folder is set reads defaults and writes nothing.
class ConfigUtil {
public:
    ConfigUtil();

    // Switches to "<configuration folder>/<NewValue>.dat".
    void SetPath(const QString& NewValue);
    // The full path of the current settings file; "" while no configuration folder is set.
    QString Path() const;

    // Writes every listed property of Target (a QObject implementing ConfigTarget) in its text form;
    // properties that cannot be read or converted are skipped, and one whose text the file cannot hold (a line
    // break) is refused alone, with a line in the error log. Does nothing for other objects.
    void Save(QObject* Target, const QString& SectionParam = {});
    // Assigns every listed property again, from the file or, when the file has no value for it, its own
    // current value. A property whose stored text does not convert is skipped without a call of its setter;
    // one whose setter refuses the value keeps its value.
    void Load(QObject* Target, const QString& SectionParam = {});

    // Replaces the section by the items in one write of the file: an item "key<TAB>value" (exactly one tab)
    // goes under its key, any other item under "Key<position>", positions counting from 1. Items whose key
    // the file cannot hold are left out.
    void SaveList(const QString& Section, const QStringList& colTargets);
    void SaveList(const QString& Section, const platform::KeyedCollection<QString>& colTargets);
    // The section's values in file order keyed by their keys. Lines without a key are skipped; of a key
    // that repeats (in any letter case) the first counts, and the others are noted in the error log.
    platform::KeyedCollection<QString> LoadList(const QString& strSection);
    // The section's keys in file order, each keyed by itself, skipped as by LoadList.
    platform::KeyedCollection<QString> EnumKey(const QString& strSection);
    void EnumKeyAndValue(const QString& strSection, QStringList& strKeys, QStringList& strValues);
    int32_t EnumSections(QStringList& lpstrSection);

    bool RemoveSection(const QString& sectionName);
    void RemoveKey(const QString& strSection, const QString& strKey);
    // A value the file refuses is noted in the error log.
    void SaveKeyProperty(const QString& Value, const QString& PropName, const QString& strSection);
    QString GetKeyProperty(const QString& PropName, const QString& strSection);

    // Text forms of property values: numbers in decimal, Booleans "True"/"False", texts as they are.
    // ToText fails (returns false) for values of other kinds; FromText converts as the original did
    // (Booleans in any letter case or as numbers, integers rounding a fraction half to even) and fails
    // for text that does not convert or a number outside the type's range.
    static bool ToText(const QVariant& value, QString& text);
    static bool FromText(const QString& text, QMetaType type, QVariant& value);

private:
    static QString SectionOf(ConfigTarget& target, const QString& sectionParam);

    IniControl ini_;
};

} // namespace larkspan
