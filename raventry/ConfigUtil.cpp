/*
 * Maps an object's configured properties onto key=value lines of one settings file through
 * IniControl. Save and Load set ini_'s section to the object's configuration name and then, for
 * each property name, find the meta property and convert between QVariant and text with
 * larkspan::ConfigUtil. The list calls pass their section to IniControl directly and work on whole
 * sections. Writes that IniControl reports as failed become NumberedError 75 carrying the file's
 * path.
 */
#include "raventry/ConfigUtil.h"

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "platform/core/NumberedError.h"

#include <QMetaProperty>

namespace raventry {

namespace {

platform::NumberedError WriteFailed(const QString& path)
{
    return platform::NumberedError(75, QStringLiteral("パス名が無効です。: ") + path, {});
}

// The property's meta data, or an invalid one for a name the object does not have.
QMetaProperty PropertyOf(QObject* target, const QString& name)
{
    const QMetaObject* meta = target->metaObject();
    // indexOfProperty takes Latin-1. An unknown name gives -1 and so an invalid QMetaProperty,
    // which reports itself unreadable, so Save and Load pass over it.
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    return index < 0 ? QMetaProperty() : meta->property(index);
}

} // namespace

ConfigUtil::ConfigUtil(const QString& folder)
    : folder_(folder)
{
    // The default file until SetPath picks another stem.
    ini_.SetPath(folder_ + QStringLiteral("/Raventry.exe.dat"));
}

void ConfigUtil::Save(QObject* target)
{
    // Only objects that implement ConfigTarget have a section and property names.
    auto* config = dynamic_cast<larkspan::ConfigTarget*>(target);
    if (config == nullptr)
        return;
    ini_.SetSection(config->GetConfigName());
    for (const QString& name : config->GetConfigPropertyNames()) {
        const QMetaProperty property = PropertyOf(target, name);
        QString text;
        // A value that ToText cannot convert writes nothing, so any key already stored stays as it
        // was.
        if (property.isReadable() && larkspan::ConfigUtil::ToText(property.read(target), text))
            ini_.SetValue(text, name);
    }
}

void ConfigUtil::Load(QObject* target)
{
    auto* config = dynamic_cast<larkspan::ConfigTarget*>(target);
    if (config == nullptr)
        return;
    ini_.SetSection(config->GetConfigName());
    for (const QString& name : config->GetConfigPropertyNames()) {
        const QMetaProperty property = PropertyOf(target, name);
        QString current;
        // The current value in text form is the default GetValue returns for a missing key or
        // file; a property whose value cannot be converted is skipped entirely.
        if (!property.isReadable() || !property.isWritable()
            || !larkspan::ConfigUtil::ToText(property.read(target), current))
            continue;
        QVariant value;
        // When the stored text does not convert to the property's type, FromText fails and the
        // property keeps its current value.
        if (larkspan::ConfigUtil::FromText(ini_.GetValue(name, current), property.metaType(), value))
            property.write(target, value);
    }
}

void ConfigUtil::SaveList(const QString& section, const QStringList& list)
{
    QStringList keys;
    QStringList values;
    for (const QString& item : list) {
        // Splitting on every TAB: "a\tb\tc" gives three parts and is skipped, while "k\t" gives
        // key "k" with an empty value.
        const QStringList parts = item.split(QLatin1Char('\t'));
        if (parts.size() == 2) {
            keys += parts.at(0);
            values += parts.at(1);
        }
    }
    if (!ini_.ReplaceSection(keys, values, section))
        throw WriteFailed(ini_.Path());
}

void ConfigUtil::ReadSection(const QString& section, QStringList& keys, QStringList& values)
{
    keys.clear();
    values.clear();
    // EnumKeyAndValue takes the values list before the keys list.
    ini_.EnumKeyAndValue(values, keys, section);
}

platform::KeyedCollection<QString> ConfigUtil::LoadList(const QString& section)
{
    QStringList keys;
    QStringList values;
    ReadSection(section, keys, values);
    platform::KeyedCollection<QString> list;
    // Keys are added in the order the file gives them, so the collection keeps file order.
    for (qsizetype i = 0; i < keys.size(); ++i)
        list.Add(keys.at(i), values.at(i));
    return list;
}

platform::KeyedCollection<QString> ConfigUtil::EnumKey(const QString& section)
{
    QStringList keys;
    QStringList values;
    ReadSection(section, keys, values);
    platform::KeyedCollection<QString> list;
    for (const QString& key : keys)
        list.Add(key, key);
    return list;
}

void ConfigUtil::RemoveKey(const QString& section, const QString& key)
{
    if (!ini_.RemoveValue(key, section))
        throw WriteFailed(ini_.Path());
}

QString ConfigUtil::Path() const
{
    return ini_.Path();
}

void ConfigUtil::SetPath(const QString& stem)
{
    // SetPath("Other") points the store at "<folder>/Other.dat".
    ini_.SetPath(folder_ + QLatin1Char('/') + stem + QStringLiteral(".dat"));
}

} // namespace raventry
