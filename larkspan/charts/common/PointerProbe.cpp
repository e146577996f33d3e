/*
 * Gives the pointer probe interface its out-of-line virtual destructor.
 */
#include "larkspan/charts/common/PointerProbe.h"

namespace larkspan {

PointerProbe::~PointerProbe() = default;

} // namespace larkspan
