/*
 * Every request is dropped and every query answers with nothing: no owner, not above, and window
 * id 0 from any search.
 */
#include "platform/windowing/NullWindowSystem.h"

namespace platform {

NativeWindowId NullWindowSystem::Owner(const QWidget*) const { return 0; }
void NullWindowSystem::SetOwner(QWidget*, NativeWindowId) {}
bool NullWindowSystem::IsAbove(const QWidget*) const { return false; }
void NullWindowSystem::SetAbove(QWidget*, bool) {}
void NullWindowSystem::SetOpacity(QWidget*, double) {}
NativeWindowId NullWindowSystem::FindTopLevelWindow(const QString&) const { return 0; }

} // namespace platform
