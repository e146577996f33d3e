/*
 * Defines the interface's default answers, every key code 0 and no function-key buttons, for
 * owners that override nothing.
 */
#include "larkspan/foundation/CommonShortCutKeyParent.h"

namespace larkspan {

CommonShortCutKeyParent::~CommonShortCutKeyParent() = default;

int32_t CommonShortCutKeyParent::GetItaKeyUri() { return 0; }
int32_t CommonShortCutKeyParent::GetItaKeyKai() { return 0; }
int32_t CommonShortCutKeyParent::GetItaKeyZen() { return 0; }
int32_t CommonShortCutKeyParent::GetReLoadKey() { return 0; }
int32_t CommonShortCutKeyParent::GetShnLoadKey() { return 0; }
bool CommonShortCutKeyParent::UseFunctionKey() { return false; }

} // namespace larkspan
