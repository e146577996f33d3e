#pragma once

#include "brindle/BrindleExport.h"

#include <QEvent>
#include <cstdint>
#include <optional>

namespace brindle {

// A Qt input event told as the window message the grid would have received: the mouse buttons, mouse moves
// and the vertical wheel, with their parameters packed as the message carries them. Other events have no
// message and pass a hooked window untouched.
struct BRINDLE_EXPORT EventMessage {
    static constexpr int32_t MouseMove = 512;
    static constexpr int32_t LButtonDown = 513;
    static constexpr int32_t LButtonUp = 514;
    static constexpr int32_t LButtonDblClk = 515;
    static constexpr int32_t RButtonDown = 516;
    static constexpr int32_t RButtonUp = 517;
    static constexpr int32_t RButtonDblClk = 518;
    static constexpr int32_t MButtonDown = 519;
    static constexpr int32_t MButtonUp = 520;
    static constexpr int32_t MButtonDblClk = 521;
    static constexpr int32_t MouseWheel = 522;
    static constexpr int32_t XButtonDown = 523;
    static constexpr int32_t XButtonUp = 524;
    static constexpr int32_t XButtonDblClk = 525;

    // Key and button flags of the low word of wParam.
    static constexpr int32_t MkLButton = 0x0001;
    static constexpr int32_t MkRButton = 0x0002;
    static constexpr int32_t MkShift = 0x0004;
    static constexpr int32_t MkControl = 0x0008;
    static constexpr int32_t MkMButton = 0x0010;
    static constexpr int32_t MkXButton1 = 0x0020;
    static constexpr int32_t MkXButton2 = 0x0040;

    int32_t uMsg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;

    // Mouse messages carry the point relative to the receiving widget; the wheel carries it on the screen
    // and its delta (120 per notch, positive away from the user) in the signed high word of wParam.
    static std::optional<EventMessage> From(const QEvent& event);

    // Two signed 16-bit halves in one 32-bit value, low word first.
    static int32_t MakeLong(int32_t low, int32_t high);
};

} // namespace brindle
