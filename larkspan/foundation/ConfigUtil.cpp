/*
 * Stores window properties in a keyed text settings file through IniControl and converts property
 * values to and from their text forms. Save and Load find a ConfigTarget's named Q_PROPERTYs
 * through the Qt meta-object system, also case-insensitively, and pass each value through ToText
 * and FromText. All number parsing goes through one C locale that rejects group separators. Save
 * and Load select the section on ini_ before any read or write, while the list and key calls pass
 * their section with each call. SaveList replaces a whole section in one write, and LoadList and
 * EnumKey rebuild keyed collections from the section's lines, dropping keyless and repeated keys.
 */
#include "larkspan/foundation/ConfigUtil.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "platform/core/NumberedError.h"
#include "platform/core/Rounding.h"

#include <QLocale>
#include <QMetaProperty>
#include <QVariant>
#include <cmath>
#include <exception>
#include <limits>

namespace larkspan {

namespace {

// Default file name, used until SetPath names another; Common::ConfigFilePath places it inside the
// configuration folder.
const QString CommonFileName = QStringLiteral("Larkspan_.exe.dat");

// An exact name lookup comes first; only when it fails are all properties, inherited ones
// included, scanned for a case-insensitive match, and the first in meta-object order wins. No
// match yields an invalid QMetaProperty, which reports itself unreadable, so callers drop it
// without a separate check.
QMetaProperty FindProperty(const QObject* target, const QString& name)
{
    const QMetaObject* meta = target->metaObject();
    const QByteArray latin = name.toLatin1();
    int index = meta->indexOfProperty(latin.constData());
    if (index < 0) {
        // Names in settings were never case-sensitive.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            if (qstricmp(meta->property(i).name(), latin.constData()) == 0) {
                index = i;
                break;
            }
        }
    }
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// A carriage return or a line feed alone is enough, so "a\rb" and "a\nb" both count as texts the
// file cannot hold.
bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Numbers in the C locale, as they are written; "1,000" is no number.
const QLocale& NumberLocale()
{
    // Built once on first use; the C locale fixes '.' as the decimal point whatever the user's
    // system locale is.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

// Surrounding whitespace is ignored, and infinities and NaN are refused even when the locale
// parses them, so " inf " fails while " 2.5 " gives 2.5.
bool ParseNumber(const QString& text, double& number)
{
    bool ok = false;
    number = NumberLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(number);
}

// Tries an exact integer first, so large 64-bit values keep every digit; only text that is not a
// plain integer, such as "2.5" or "1e3", goes through double and rounding. An exact integer
// outside T's range fails at once: "300" for unsigned char returns false without trying the double
// path. For char, which branch runs follows the platform's char signedness.
template <typename T>
bool ToInteger(const QString& text, QVariant& value)
{
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        const qlonglong whole = NumberLocale().toLongLong(text.trimmed(), &ok);
        if (ok) {
            if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
                return false;
            value = QVariant::fromValue(static_cast<T>(whole));
            return true;
        }
    } else {
        const qulonglong whole = NumberLocale().toULongLong(text.trimmed(), &ok);
        if (ok) {
            if (whole > std::numeric_limits<T>::max())
                return false;
            value = QVariant::fromValue(static_cast<T>(whole));
            return true;
        }
    }
    double number = 0;
    if (!ParseNumber(text, number))
        return false;
    // Rounding decides the fraction and the range of the double path: with half-to-even rounding
    // "2.5" gives 2 and "3.5" gives 4 for int, and an empty result fails the conversion.
    const std::optional<T> rounded = platform::Rounding::TryToInteger<T>(number);
    if (!rounded)
        return false;
    value = QVariant::fromValue(*rounded);
    return true;
}

// Words match case-insensitively after trimming, so "TRUE" and " false " work; anything else must
// be a finite number with nonzero meaning true, so "-1" gives true, "0.0" false and "yes" fails.
bool ToBoolean(const QString& text, QVariant& value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    double number = 0;
    if (!ParseNumber(trimmed, number))
        return false;
    value = number != 0;
    return true;
}

// Reads, converts and writes one property; false when any step fails or the setter raises.
bool Assign(QObject* target, const QMetaProperty& property, const QString& text)
{
    QVariant value;
    // A failed conversion returns before the setter, so a stored text that does not convert never
    // reaches the property.
    if (!ConfigUtil::FromText(text, property.metaType(), value))
        return false;
    // write returns false when the property refuses the value; a setter's exception is caught here
    // so one failing property cannot end Load's loop.
    try {
        return property.write(target, value);
    } catch (const std::exception&) {
        return false;
    }
}

// The first count keys, each paired with its item, in the section's order. Lines without a key (a comment
// or a stray word in a hand-edited file) are skipped, and of keys that repeat the first one counts: a
// settings file must not end the client.
platform::KeyedCollection<QString> KeyedList(const QStringList& keys, const QStringList& items, int32_t count,
                                             const QString& file, const QString& section)
{
    // Precondition: keys and items each hold at least count entries, since each index below count
    // is read from both.
    platform::KeyedCollection<QString> list;
    list.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        const QString& key = keys.at(i);
        if (key.isEmpty())
            continue;
        if (list.Contains(key)) {
            Common::WriteErrorLog(QStringLiteral("Settings file ") + file + QStringLiteral(", section [") + section
                                  + QStringLiteral("]: repeated key \"") + key + QStringLiteral("\" skipped"));
            continue;
        }
        list.Add(key, items.at(i));
    }
    return list;
}

} // namespace

// Enumerations are tested before the type-id switch because an enum property has its own meta-type
// id and would otherwise fall to the failing default; they are written as their integer value.
bool ConfigUtil::ToText(const QVariant& value, QString& text)
{
    const QMetaType type = value.metaType();
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        text = QString::number(value.toLongLong());
        return true;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        // FromText accepts these two words in any letter case, and numbers as well.
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        text = QString::number(value.toLongLong());
        return true;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        text = QString::number(value.toULongLong());
        return true;
    // A Float is widened to double before formatting, so 0.1f is written as 0.100000001490116;
    // toUpper turns an exponent such as 1e+20 into 1E+20.
    case QMetaType::Float:
    case QMetaType::Double:
        // Up to 15 significant digits, as the original's text form of a Double.
        text = QString::number(value.toDouble(), 'g', 15).toUpper();
        return true;
    case QMetaType::QString:
        text = value.toString();
        return true;
    // Any other type fails, and Save and Load then skip that property.
    default:
        return false;
    }
}

// Each case produces exactly the property's own meta-type so that QMetaProperty::write receives a
// matching value; an enumeration goes through int and is held as an int.
bool ConfigUtil::FromText(const QString& text, QMetaType type, QVariant& value)
{
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        QVariant number;
        if (!ToInteger<int>(text, number))
            return false;
        value = number;
        return true;
    }
    switch (type.id()) {
    case QMetaType::Bool: return ToBoolean(text, value);
    case QMetaType::Char: return ToInteger<char>(text, value);
    case QMetaType::SChar: return ToInteger<signed char>(text, value);
    case QMetaType::UChar: return ToInteger<unsigned char>(text, value);
    case QMetaType::Short: return ToInteger<short>(text, value);
    case QMetaType::UShort: return ToInteger<unsigned short>(text, value);
    case QMetaType::Int: return ToInteger<int>(text, value);
    case QMetaType::UInt: return ToInteger<unsigned int>(text, value);
    case QMetaType::Long: return ToInteger<long>(text, value);
    case QMetaType::ULong: return ToInteger<unsigned long>(text, value);
    case QMetaType::LongLong: return ToInteger<qlonglong>(text, value);
    case QMetaType::ULongLong: return ToInteger<qulonglong>(text, value);
    case QMetaType::Float: {
        double number = 0;
        // The magnitude is checked against float's maximum before the cast, so "1e39" fails
        // instead of becoming infinity; values that merely lose precision pass.
        if (!ParseNumber(text, number) || std::fabs(number) > std::numeric_limits<float>::max())
            return false;
        value = static_cast<float>(number);
        return true;
    }
    case QMetaType::Double: {
        double number = 0;
        if (!ParseNumber(text, number))
            return false;
        value = number;
        return true;
    }
    // Texts are taken unchanged, whitespace included; only the number and Boolean paths trim.
    case QMetaType::QString:
        value = text;
        return true;
    default:
        return false;
    }
}

ConfigUtil::ConfigUtil()
{
    ini_.SetPath(Common::ConfigFilePath(CommonFileName));
}

// NewValue is a stem: SetPath("Chart") makes the store use "Chart.dat" in the configuration
// folder.
void ConfigUtil::SetPath(const QString& NewValue)
{
    ini_.SetPath(Common::ConfigFilePath(NewValue + QStringLiteral(".dat")));
}

QString ConfigUtil::Path() const
{
    return ini_.Path();
}

// A non-empty parameter makes a sub-section: config name "ConnectWindow" with "2" gives
// "ConnectWindow.2"; an empty one uses the name alone.
QString ConfigUtil::SectionOf(ConfigTarget& target, const QString& sectionParam)
{
    QString section = target.GetConfigName();
    if (!sectionParam.isEmpty())
        section += QLatin1Char('.') + sectionParam;
    return section;
}

void ConfigUtil::Save(QObject* Target, const QString& SectionParam)
{
    // Objects that are not ConfigTargets are ignored without touching the file.
    auto* configTarget = dynamic_cast<ConfigTarget*>(Target);
    if (!configTarget)
        return;
    // The section is selected before anything is gathered, and every later ini_ call in this
    // method writes into it.
    ini_.SetSection(SectionOf(*configTarget, SectionParam));
    QStringList keys;
    QStringList values;
    QStringList refusedKeys;
    QStringList refusedValues;
    try {
        const QStringList names = configTarget->GetConfigPropertyNames();
        for (const QString& name : names) {
            // Empty names skip the lookup; the resulting invalid property is unreadable and
            // dropped by the next check.
            const QMetaProperty property = name.isEmpty() ? QMetaProperty() : FindProperty(Target, name);
            QString text;
            if (!property.isReadable() || !ToText(property.read(Target), text))
                continue;
            // A text the file cannot hold would stop the batch write at its key.
            (HasLineBreak(text) ? refusedKeys : keys).append(name);
            (HasLineBreak(text) ? refusedValues : values).append(text);
        }
    } catch (const std::exception&) {
        // A failing list or getter ends the list here; what was read is still saved.
    }
    // Offered alone, each is refused by the file, which notes it in the error log; the others are written.
    for (qsizetype i = 0; i < refusedKeys.size(); ++i)
        ini_.SetValue(refusedValues.at(i), refusedKeys.at(i));
    // When every property was refused or unreadable, only the single refused writes above reach
    // the file.
    if (keys.isEmpty())
        return;
    // One write for all properties: windows save on every resize.
    ini_.SetArrayKey(static_cast<int16_t>(std::min<qsizetype>(keys.size(), INT16_MAX)), keys);
    ini_.SetArrayValue(static_cast<int16_t>(std::min<qsizetype>(values.size(), INT16_MAX)), values);
    // The empty SetValue is issued only once both arrays are set, and both arrays are emptied
    // right after it, so they hold this batch for that one call alone.
    ini_.SetValue({});
    ini_.SetArrayKey(0, {});
    ini_.SetArrayValue(0, {});
}

void ConfigUtil::Load(QObject* Target, const QString& SectionParam)
{
    auto* configTarget = dynamic_cast<ConfigTarget*>(Target);
    if (!configTarget)
        return;
    ini_.SetSection(SectionOf(*configTarget, SectionParam));
    QStringList names;
    // A failing name list loads nothing, whereas Save keeps and writes what it had read before the
    // failure.
    try {
        names = configTarget->GetConfigPropertyNames();
    } catch (const std::exception&) {
        return;
    }
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        try {
            const QMetaProperty property = FindProperty(Target, name);
            QString current;
            // The current value's text is the default for the lookup, so a property whose type
            // ToText cannot write is never loaded, and read-only properties are skipped as well.
            // For Top at 1500 twips with no stored key, GetValue returns "1500" and SetTop(1500)
            // runs again.
            if (!property.isReadable() || !property.isWritable() || !ToText(property.read(Target), current))
                continue;
            // A missing key assigns the current value again, so that setters with side effects run on
            // every load; a stored text that does not convert leaves the property alone.
            Assign(Target, property, ini_.GetValue(name, current));
        } catch (const std::exception&) {
            // An unreadable property is skipped; the others still load.
        }
    }
}

void ConfigUtil::SaveList(const QString& Section, const QStringList& colTargets)
{
    QStringList keys;
    QStringList values;
    keys.reserve(colTargets.size());
    values.reserve(colTargets.size());
    for (qsizetype i = 0; i < colTargets.size(); ++i) {
        const QString& item = colTargets.at(i);
        const QStringList parts = item.split(QLatin1Char('\t'));
        // Only exactly one tab makes a key/value pair: "a\tb\tc" splits into three parts and is
        // stored whole under a positional key.
        if (parts.size() == 2) {
            // An empty key would name no key at all; such an item is not written.
            if (parts.at(0).isEmpty())
                continue;
            keys.append(parts.at(0));
            values.append(parts.at(1));
        } else {
            // Positions come from the item's index in the whole list, skipped items included:
            // ["\tv", "plain"] writes nothing for the first item and "plain" under "Key2".
            keys.append(QStringLiteral("Key") + QString::number(i + 1));
            values.append(item);
        }
    }
    // One write of the whole file: a list is never left half written.
    ini_.ReplaceSection(keys, values, Section);
}

// Only the values are used and the collection's own keys are dropped, so each value is split on
// its tab again: a value "k\tv" is stored under "k" whatever its entry key was.
void ConfigUtil::SaveList(const QString& Section, const platform::KeyedCollection<QString>& colTargets)
{
    QStringList items;
    items.reserve(colTargets.Count());
    for (const auto& entry : colTargets)
        items.append(entry.second);
    SaveList(Section, items);
}

platform::KeyedCollection<QString> ConfigUtil::LoadList(const QString& strSection)
{
    QStringList keys;
    QStringList values;
    // EnumKeyAndValue takes the values list before the keys, and its returned count, not the list
    // sizes, bounds what KeyedList reads.
    const int32_t count = ini_.EnumKeyAndValue(values, keys, strSection);
    return KeyedList(keys, values, count, ini_.Path(), ini_.Section());
}

platform::KeyedCollection<QString> ConfigUtil::EnumKey(const QString& strSection)
{
    QStringList keys;
    QStringList values;
    const int32_t count = ini_.EnumKeyAndValue(values, keys, strSection);
    // Passing the keys list as both keys and items is what makes each entry's item its own key;
    // the values are discarded.
    return KeyedList(keys, keys, count, ini_.Path(), ini_.Section());
}

void ConfigUtil::EnumKeyAndValue(const QString& strSection, QStringList& strKeys, QStringList& strValues)
{
    // KeyedList's skipping of keyless and repeated keys is not applied here; the lists come
    // straight from IniControl.
    ini_.EnumKeyAndValue(strValues, strKeys, strSection);
}

int32_t ConfigUtil::EnumSections(QStringList& lpstrSection)
{
    return ini_.EnumSections(lpstrSection);
}

bool ConfigUtil::RemoveSection(const QString& sectionName)
{
    return ini_.RemoveSection(sectionName);
}

void ConfigUtil::RemoveKey(const QString& strSection, const QString& strKey)
{
    // An empty key is ignored rather than passed to IniControl.
    if (!strKey.isEmpty())
        ini_.RemoveValue(strKey, strSection);
}

void ConfigUtil::SaveKeyProperty(const QString& Value, const QString& PropName, const QString& strSection)
{
    // An empty property name is ignored, so no keyless line is requested.
    if (!PropName.isEmpty())
        ini_.SetValue(Value, PropName, strSection);
}

QString ConfigUtil::GetKeyProperty(const QString& PropName, const QString& strSection)
{
    // A missing key yields the empty text as its default.
    return ini_.GetValue(PropName, {}, strSection);
}

} // namespace larkspan
