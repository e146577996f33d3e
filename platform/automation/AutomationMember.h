#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// Automation value kinds and their D-Bus type codes.
enum class AutomationType : char {
    None = 0,       // no value (a method without result)
    String = 's',
    Long = 'i',
    Boolean = 'b',
    Handle = 'x',   // window handles: 64 bits on Linux
};

struct AutomationParameter {
    QString Name;
    AutomationType Type = AutomationType::String;
    bool ByRef = false;   // an in argument and an out argument of the same name
};

// One method or event of a dispatch table.
struct AutomationMember {
    QString Name;
    uint32_t DispId = 0;
    QList<AutomationParameter> Parameters;
    AutomationType Result = AutomationType::None;

    // Builds a member from a compact parameter list: names separated by blanks, each optionally followed by
    // ":i", ":b", ":x" or ":s" for its type (String when absent) and "&" when passed by reference,
    // e.g. "ToriCD ShiCD Maisu&" or "Major:i& Minor:i&". Throws InvalidCall on a malformed list.
    static AutomationMember Parse(uint32_t dispId, QStringView name, QStringView parameters,
                                     AutomationType result = AutomationType::None);

    // D-Bus signature of the in arguments: every parameter, by-reference ones included.
    QString InSignature() const;
    // D-Bus signature of the reply: the result first (when there is one), then each by-reference parameter.
    QString OutSignature() const;
};

} // namespace platform
