/*
 * Holds one interface's member table, indexed by name and by dispatch identifier, with a parallel
 * list of handlers in the same order. Bind and Unbind fill or clear a handler slot. Handler,
 * IsBound and MethodsXml treat a member as exposed only while its slot holds a callable. The
 * static helpers describe members as introspection XML and convert incoming variants to a member's
 * declared types, strictly by type and range. For a value that does not convert, they give the
 * type's zero value.
 */
#include "platform/automation/AutomationInterface.h"

#include "platform/core/NumberedError.h"

#include <limits>

namespace platform {

AutomationInterface::AutomationInterface(QString name, QString errorDomain, QList<AutomationMember> members)
    : name_(std::move(name)), errorDomain_(std::move(errorDomain)), members_(std::move(members)),
      handlers_(members_.size())
{
    byName_.reserve(members_.size());
    byDispId_.reserve(members_.size());
    for (int i = 0; i < members_.size(); ++i) {
        // Both indices must be unique, since a repeated name or identifier would hide one member;
        // construction throws DuplicateKey instead.
        if (byName_.contains(members_[i].Name) || byDispId_.contains(members_[i].DispId))
            throw NumberedError::DuplicateKey(QStringLiteral("AutomationInterface"));
        byName_.insert(members_[i].Name, i);
        byDispId_.insert(members_[i].DispId, i);
    }
}

int AutomationInterface::IndexOf(QStringView name) const
{
    // Every caller treats -1 as "no such member".
    return byName_.value(name.toString(), -1);
}

const AutomationMember* AutomationInterface::Find(QStringView name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &members_[index];
}

const AutomationMember* AutomationInterface::FindByDispId(uint32_t dispId) const
{
    const int index = byDispId_.value(dispId, -1);
    return index < 0 ? nullptr : &members_[index];
}

void AutomationInterface::Bind(QStringView name, AutomationHandler handler)
{
    const int index = IndexOf(name);
    if (index < 0)
        throw NumberedError::InvalidCall(QStringLiteral("AutomationInterface"));
    handlers_[index] = std::move(handler);
}

void AutomationInterface::Unbind(QStringView name)
{
    const int index = IndexOf(name);
    if (index >= 0)
        handlers_[index] = nullptr;
}

bool AutomationInterface::IsBound(QStringView name) const
{
    const int index = IndexOf(name);
    return index >= 0 && handlers_[index];
}

const AutomationHandler* AutomationInterface::Handler(const AutomationMember& member) const
{
    // The lookup goes by name rather than by address, so a member obtained from Members(), Find or
    // FindByDispId reaches the same slot.
    const int index = IndexOf(member.Name);
    if (index < 0 || !handlers_[index])
        return nullptr;
    return &handlers_[index];
}

QString AutomationInterface::MethodXml(const AutomationMember& member, const QString& dispIdAnnotation)
{
    QString xml = QStringLiteral("    <method name=\"%1\">\n").arg(member.Name);
    // The in arguments list every parameter, by-reference ones included. The outs that follow give
    // the result first and then each by-reference parameter again, matching InSignature and
    // OutSignature; each type code is the enum's char value.
    for (const AutomationParameter& parameter : member.Parameters) {
        xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                   .arg(parameter.Name, QChar(char(parameter.Type)));
    }
    if (member.Result != AutomationType::None) {
        xml += QStringLiteral("      <arg name=\"Result\" type=\"%1\" direction=\"out\"/>\n")
                   .arg(QChar(char(member.Result)));
    }
    for (const AutomationParameter& parameter : member.Parameters) {
        if (parameter.ByRef) {
            xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"out\"/>\n")
                       .arg(parameter.Name, QChar(char(parameter.Type)));
        }
    }
    if (!dispIdAnnotation.isEmpty()) {
        // Identifier 42 is written as value="0x0000002A": eight upper-case hex digits.
        xml += QStringLiteral("      <annotation name=\"%1\" value=\"0x%2\"/>\n")
                   .arg(dispIdAnnotation)
                   .arg(QStringLiteral("%1").arg(member.DispId, 8, 16, QChar(u'0')).toUpper());
    }
    xml += QStringLiteral("    </method>\n");
    return xml;
}

QString AutomationInterface::MethodsXml(bool boundOnly) const
{
    const QString annotation = errorDomain_ + QStringLiteral(".DispId");
    QString xml;
    for (int i = 0; i < members_.size(); ++i) {
        // With boundOnly false, unbound members are listed too.
        if (handlers_[i] || !boundOnly)
            xml += MethodXml(members_[i], annotation);
    }
    return xml;
}

namespace {

bool IsIntegral(const QVariant& value)
{
    switch (value.typeId()) {
    // Only integer types count, so a double or a numeric string is refused for both Long and
    // Handle.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool AutomationInterface::Convert(AutomationType type, const QVariant& value, QVariant& converted)
{
    switch (type) {
    case AutomationType::String:
        if (value.typeId() != QMetaType::QString)
            return false;
        converted = value;
        return true;
    case AutomationType::Boolean:
        if (value.typeId() != QMetaType::Bool)
            return false;
        converted = value;
        return true;
    case AutomationType::Long: {
        if (!IsIntegral(value))
            return false;
        // Unsigned values are checked before toLongLong. Otherwise 0xFFFFFFFFFFFFFFFF would wrap
        // to -1 and pass the signed range check below.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
            if (value.toULongLong() > uint64_t(std::numeric_limits<int32_t>::max()))
                return false;
        }
        const qlonglong number = value.toLongLong();
        // For example, 3000000000 is refused here, while -5 passes as int -5.
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return false;
        converted = QVariant::fromValue(int(number));
        return true;
    }
    case AutomationType::Handle:
        if (!IsIntegral(value))
            return false;
        // The same unsigned guard applies here, at the signed 64-bit limit, because a Handle is
        // carried as qlonglong.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
            if (value.toULongLong() > uint64_t(std::numeric_limits<qlonglong>::max()))
                return false;
        }
        converted = QVariant::fromValue(value.toLongLong());
        return true;
    case AutomationType::None:
        break;
    }
    return false;
}

qsizetype AutomationInterface::ConvertArguments(const AutomationMember& member, const QVariantList& args,
                                                QVariantList& converted)
{
    // Parameters are indexed by argument position, so args must not be longer than the parameter
    // list; Invoke checks the count first.
    QVariantList values(args.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!Convert(member.Parameters[i].Type, args[i], values[i]))
            return i;
    }
    // converted is written only when every argument fits, so when args is also the output it stays
    // untouched on failure.
    converted = std::move(values);
    return -1;
}

QVariant AutomationInterface::Empty(AutomationType type)
{
    switch (type) {
    case AutomationType::String: return QVariant::fromValue(QString());
    case AutomationType::Long: return QVariant::fromValue(int(0));
    case AutomationType::Boolean: return QVariant::fromValue(false);
    case AutomationType::Handle: return QVariant::fromValue(qlonglong(0));
    case AutomationType::None: break;
    }
    // None has no value: an invalid QVariant.
    return {};
}

} // namespace platform
