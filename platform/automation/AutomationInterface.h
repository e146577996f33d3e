#pragma once

#include "platform/automation/AutomationMember.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

// Serves one call. `args` holds every parameter in table order, converted to its declared type; the handler
// writes the by-reference ones in place and returns the result (an invalid QVariant when there is none).
// A NumberedError thrown by the handler becomes the caller's error.
using AutomationHandler = std::function<QVariant(QVariantList& args)>;

// A dispatch table of one D-Bus interface. A member is exposed only once a handler is bound to it.
class AutomationInterface {
public:
    // `errorDomain` prefixes the error names: "<domain>.Error.E<8 hex digits>".
    AutomationInterface(QString name, QString errorDomain, QList<AutomationMember> members);

    const QString& Name() const noexcept { return name_; }
    const QString& ErrorDomain() const noexcept { return errorDomain_; }
    const QList<AutomationMember>& Members() const noexcept { return members_; }

    // Null when the table has no such member.
    const AutomationMember* Find(QStringView name) const;
    const AutomationMember* FindByDispId(uint32_t dispId) const;

    // Throws InvalidCall for a name the table does not hold.
    void Bind(QStringView name, AutomationHandler handler);
    void Unbind(QStringView name);
    bool IsBound(QStringView name) const;
    // Null when the member is not exposed.
    const AutomationHandler* Handler(const AutomationMember& member) const;

    // <method> elements of every exposed member (or of every member), with the in and out arguments of its
    // signature and the dispatch identifier as an annotation.
    QString MethodsXml(bool boundOnly = true) const;
    static QString MethodXml(const AutomationMember& member, const QString& dispIdAnnotation);

    // Converts `value` to `type` as an automation caller would pass it: integers within range, booleans,
    // strings. False when the value does not fit.
    static bool Convert(AutomationType type, const QVariant& value, QVariant& converted);
    // Converts `args`, one for each parameter of `member`, to the parameters' types into `converted` (which may
    // be `args` itself). The position of the first argument that does not fit, or -1 when every one does.
    static qsizetype ConvertArguments(const AutomationMember& member, const QVariantList& args,
                                      QVariantList& converted);
    // The zero value of a type.
    static QVariant Empty(AutomationType type);

private:
    int IndexOf(QStringView name) const;

    QString name_;
    QString errorDomain_;
    QList<AutomationMember> members_;
    QList<AutomationHandler> handlers_;
    QHash<QString, int> byName_;
    QHash<uint32_t, int> byDispId_;
};

} // namespace platform
