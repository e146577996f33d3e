#include "larkspan/hub/FacadeArguments.h"

#include "larkspan/foundation/Common.h"
#include "platform/automation/AutomationError.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

std::optional<CodeText::Kind> FacadeArguments::KindOf(QStringView parameter)
{
    using Kind = CodeText::Kind;
    static constexpr struct {
        QStringView name;
        Kind kind;
    } kinds[] = {
        {u"ToriCD", Kind::Code}, {u"ShiCD", Kind::Code},   {u"ShnCD", Kind::Code},    {u"SCOCD", Kind::Code},
        {u"Gen", Kind::Code},    {u"ShnMei", Kind::Name}, {u"CustCD", Kind::Login}, {u"AuthCD", Kind::Login},
    };
    for (const auto& entry : kinds) {
        if (entry.name == parameter)
            return entry.kind;
    }
    return std::nullopt;
}

void FacadeArguments::Check(const platform::AutomationMember& member, const QVariantList& args)
{
    for (qsizetype i = 0; i < member.Parameters.size() && i < args.size(); ++i) {
        const platform::AutomationParameter& parameter = member.Parameters[i];
        const auto kind = KindOf(parameter.Name);
        if (!kind || parameter.Type != platform::AutomationType::String)
            continue;
        const QString fault = CodeText::Fault(*kind, args[i].toString());
        if (fault.isEmpty())
            continue;
        Common::WriteErrorLog(QStringLiteral("InfoFacade.") + member.Name + QStringLiteral(": argument ")
                              + parameter.Name + QStringLiteral(" refused: ") + fault);
        throw platform::NumberedError(platform::AutomationError::TypeMismatch,
                                      QStringLiteral("Argument %1 (%2) of %3 is refused: %4")
                                          .arg(i + 1)
                                          .arg(parameter.Name, member.Name, fault),
                                      QStringLiteral("InfoFacade"));
    }
}

} // namespace larkspan
