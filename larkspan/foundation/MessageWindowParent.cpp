/*
 * Defines the message window parent's virtual destructor out of line.
 */
#include "larkspan/foundation/MessageWindowParent.h"

namespace larkspan {

MessageWindowParent::~MessageWindowParent() = default;

} // namespace larkspan
