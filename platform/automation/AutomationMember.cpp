/*
 * Parses a member's compact parameter text into typed parameters and derives its D-Bus signatures.
 * Parse splits the text on blanks and hands each token to ParseParameter. ParseParameter strips a
 * trailing "&", then a ":<code>" suffix, and keeps the rest as the name; a malformed token throws
 * InvalidCall.
 */
#include "platform/automation/AutomationMember.h"

#include "platform/core/NumberedError.h"

namespace platform {

namespace {

AutomationType TypeFromCode(QChar code)
{
    switch (code.unicode()) {
    case 's': return AutomationType::String;
    case 'i': return AutomationType::Long;
    case 'b': return AutomationType::Boolean;
    case 'x': return AutomationType::Handle;
    default: throw NumberedError::InvalidCall(QStringLiteral("AutomationMember"));
    }
}

AutomationParameter ParseParameter(QStringView token)
{
    AutomationParameter parameter;
    // The "&" is taken off first, so the type code stands before it: "Major:i&" gives Major, Long,
    // by reference.
    if (token.endsWith(u'&')) {
        parameter.ByRef = true;
        token.chop(1);
    }
    const qsizetype colon = token.indexOf(u':');
    if (colon >= 0) {
        // The colon must be second-to-last, leaving exactly one code character, so "A:ii" and "A:"
        // both throw.
        if (colon != token.size() - 2)
            throw NumberedError::InvalidCall(QStringLiteral("AutomationMember"));
        parameter.Type = TypeFromCode(token.at(colon + 1));
        token.truncate(colon);
    }
    // A token with no name, such as "&" or ":i", throws.
    if (token.isEmpty())
        throw NumberedError::InvalidCall(QStringLiteral("AutomationMember"));
    parameter.Name = token.toString();
    return parameter;
}

} // namespace

AutomationMember AutomationMember::Parse(uint32_t dispId, QStringView name, QStringView parameters,
                                            AutomationType result)
{
    AutomationMember member;
    member.Name = name.toString();
    member.DispId = dispId;
    member.Result = result;
    for (QStringView token : parameters.split(u' ', Qt::SkipEmptyParts))
        member.Parameters.append(ParseParameter(token));
    return member;
}

QString AutomationMember::InSignature() const
{
    QString signature;
    signature.reserve(Parameters.size());
    // Each enum value is its type code, so "ToriCD Maisu:i&" gives "si" here and "i" as
    // OutSignature.
    for (const AutomationParameter& parameter : Parameters)
        signature.append(QChar(char(parameter.Type)));
    return signature;
}

QString AutomationMember::OutSignature() const
{
    QString signature;
    if (Result != AutomationType::None)
        signature.append(QChar(char(Result)));
    for (const AutomationParameter& parameter : Parameters) {
        if (parameter.ByRef)
            signature.append(QChar(char(parameter.Type)));
    }
    return signature;
}

} // namespace platform
