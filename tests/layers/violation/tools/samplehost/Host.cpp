// A sample host may share the contracts with the client, but not reach its hub, nor the hub's tests.
#include "larkspan/contracts/ConnectionKey.h"
#include <larkspan/hub/InfoFacade.h>
#include "tests/larkspan/hub/HubTestSupport.h"
