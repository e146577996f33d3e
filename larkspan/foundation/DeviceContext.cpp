/*
 * Gives the text drawing interface its out-of-line virtual destructor.
 */
#include "larkspan/foundation/DeviceContext.h"

namespace larkspan {

DeviceContext::~DeviceContext() = default;

} // namespace larkspan
