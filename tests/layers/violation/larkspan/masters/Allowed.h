#pragma once

// Two layers down, through the messages, and a test helper.
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/boards/NedanData.h"
#include "tests/larkspan/messages/MessageTestSupport.h"
#include "tests/support/EventLoopWait.h"
