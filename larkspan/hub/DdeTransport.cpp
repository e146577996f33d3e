/*
 * Holds the interface's defaulted virtual destructor, defined out of line.
 */
#include "larkspan/hub/DdeTransport.h"

namespace larkspan {

DdeTransport::~DdeTransport() = default;

} // namespace larkspan
