/*
 * Checks a facade call's text arguments before the method runs. The constructor resolves each
 * checked name to its position in the member's parameter list once, and fails if the name is not a
 * text parameter. Check then tests the argument at each position in the order the rules were
 * given. The first refusal is logged and thrown as a type-mismatch automation error.
 */
#include "larkspan/hub/FacadeArguments.h"

#include "larkspan/foundation/Common.h"
#include "platform/automation/AutomationError.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

FacadeArguments::FacadeArguments(const platform::AutomationMember& member, std::initializer_list<Checked> checked)
    : method_(member.Name)
{
    for (const Checked& entry : checked) {
        qsizetype index = 0;
        // A linear search by exact name; with duplicate names the first match wins.
        while (index < member.Parameters.size() && member.Parameters[index].Name != entry.parameter)
            ++index;
        // A name that is absent and a name whose parameter is not a string are refused alike.
        if (index == member.Parameters.size() || member.Parameters[index].Type != platform::AutomationType::String)
            throw platform::NumberedError::InvalidCall(QStringLiteral("FacadeArguments: ") + member.Name
                                                       + QStringLiteral(" has no text parameter ")
                                                       + entry.parameter.toString());
        rules_.append({index, entry.parameter.toString(), entry.kind});
    }
}

void FacadeArguments::Check(const QVariantList& args) const
{
    for (const Rule& rule : rules_) {
        // value() gives an empty QVariant for a position past the call's list, so a missing
        // argument is checked as empty text.
        const QString fault = CodeText::Fault(rule.kind, args.value(rule.index).toString());
        if (fault.isEmpty())
            continue;
        Common::WriteErrorLog(QStringLiteral("InfoFacade.") + method_ + QStringLiteral(": argument ") + rule.parameter
                              + QStringLiteral(" refused: ") + fault);
        // The index is reported one-based, so the first parameter appears as argument 1.
        throw platform::NumberedError(platform::AutomationError::TypeMismatch,
                                      QStringLiteral("Argument %1 (%2) of %3 is refused: %4")
                                          .arg(rule.index + 1)
                                          .arg(rule.parameter, method_, fault),
                                      QStringLiteral("InfoFacade"));
    }
}

} // namespace larkspan
