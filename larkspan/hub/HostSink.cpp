#include "larkspan/hub/HostSink.h"

namespace larkspan {

HostSink::~HostSink() = default;

} // namespace larkspan
