/*
 * Gives the property-copy interface its out-of-line virtual destructor.
 */
#include "larkspan/foundation/CopyStrategy.h"

namespace larkspan {

CopyStrategy::~CopyStrategy() = default;

} // namespace larkspan
