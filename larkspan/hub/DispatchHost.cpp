#include "larkspan/hub/DispatchHost.h"

namespace larkspan {

DispatchHost::~DispatchHost() = default;

} // namespace larkspan
