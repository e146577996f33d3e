/*
 * Gives the abstract hook target its out-of-line virtual destructor.
 */
#include "brindle/subclass/SubClassTarget.h"

namespace brindle {

SubClassTarget::~SubClassTarget() = default;

} // namespace brindle
