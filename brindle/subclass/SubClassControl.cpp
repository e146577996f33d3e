/*
 * Adds message naming to SubClassUtil: GetMsgDesc forwards to the shared registry's lookup, which
 * takes its text from WindowMessageNames.
 */
#include "brindle/subclass/SubClassControl.h"

#include "brindle/subclass/SubClassConstants.h"

namespace brindle {

SubClassControl::SubClassControl(QObject* parent)
    : SubClassUtil(parent)
{
}

SubClassControl::~SubClassControl() = default;

QString SubClassControl::GetMsgDesc(int32_t uMsg) const
{
    return SubClassConstants::GetWindowMessageName(uMsg);
}

} // namespace brindle
