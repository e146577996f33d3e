#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/boards/NedanValueMessage.h"

namespace larkspan {

// The values the server pushes for one subscribed contract; the boards also make one holding only the
// four codes to start with empty columns.
class NedanData final : public NedanValueMessage<ContractKeyMessage<NedanData, 0x20405>> {};

} // namespace larkspan
