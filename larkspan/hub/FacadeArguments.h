#pragma once

#include "larkspan/foundation/CodeText.h"
#include "platform/automation/AutomationMember.h"

#include <QStringView>
#include <QVariantList>
#include <optional>

namespace larkspan {

// The host's codes, months, names and login codes are checked before a facade method runs, by the names of
// their parameters in the interface table. One that CodeText refuses reaches the host as the automation error
// of an argument of the wrong type, with one line in the error log naming the method and the argument (never
// its text, which may be a login code); the method does not run, so nothing opens, is sent or is saved.
class FacadeArguments {
public:
    // The kind of the parameter of that name, or none for a parameter that is not checked.
    static std::optional<CodeText::Kind> KindOf(QStringView parameter);
    // Throws the refusal of the first argument of the call that its kind refuses.
    static void Check(const platform::AutomationMember& member, const QVariantList& args);
};

} // namespace larkspan
