/*
 * Gives Value's virtual destructor an empty, defaulted body.
 */
#include "larkspan/foundation/Value.h"

namespace larkspan {

Value::~Value() = default;

} // namespace larkspan
