/*
 * Refuses only when a main window exists and reports that the session is ending; with no main
 * window found, nothing is refused.
 */
#include "larkspan/hub/WindowOpening.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/HubWindow.h"

namespace larkspan {

bool WindowOpening::Refused()
{
    const HubWindow* main = Common::FindMainWindow();
    return main && main->IsEnding();
}

} // namespace larkspan
