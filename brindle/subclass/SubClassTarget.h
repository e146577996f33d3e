#pragma once

#include "brindle/BrindleExport.h"

#include <cstdint>

namespace brindle {

// What the shared window procedure reaches a hooked object through: the hooked window's handle, the hook
// state and the callback that raises the object's WindowProc event.
class BRINDLE_EXPORT SubClassTarget {
public:
    virtual ~SubClassTarget();

    virtual int32_t TargethWnd() const = 0;
    virtual void SetTargethWnd(int32_t value) = 0;

    // Greater than 0 while the object is hooked, 0 otherwise.
    virtual int32_t OldWndProc() const = 0;
    virtual void SetOldWndProc(int32_t value) = 0;

    // Raises WindowProc; a handler answers the message by setting ProcResult to anything but -1.
    virtual void CallBack(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam, int32_t& ProcResult) = 0;
};

} // namespace brindle
