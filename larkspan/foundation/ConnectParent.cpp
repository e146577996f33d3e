/*
 * Gives the connect window's parent interface its out-of-line virtual destructor.
 */
#include "larkspan/foundation/ConnectParent.h"

namespace larkspan {

ConnectParent::~ConnectParent() = default;

} // namespace larkspan
