#pragma once

// A message reaching up into the hub: refused.
#include "larkspan/hub/MainWindow.h"
// Downward and within the layer: allowed.
#include "brindle/contract/StandardData.h"
#include "larkspan/messages/Message.h"
#include "platform/core/Cp932Codec.h"
#include <QString>
