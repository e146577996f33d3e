/*
 * Turns Qt mouse and wheel events into uMsg, wParam and lParam triples. From dispatches on the
 * event type. ButtonMessage picks each button's down message and offsets it for up or double
 * click. KeyFlags packs the held buttons and modifiers, and PointParam packs the rounded position.
 * MakeLong joins the two 16-bit halves of each parameter.
 */
#include "brindle/subclass/EventMessage.h"

#include "platform/core/Rounding.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace brindle {

namespace {

// Sets one Mk flag per held button plus Shift and Control; other modifiers add nothing. For
// example, the left button held with Shift gives 0x0001 | 0x0004 = 5.
int32_t KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= EventMessage::MkLButton;
    if (buttons & Qt::RightButton)
        flags |= EventMessage::MkRButton;
    if (buttons & Qt::MiddleButton)
        flags |= EventMessage::MkMButton;
    if (buttons & Qt::XButton1)
        flags |= EventMessage::MkXButton1;
    if (buttons & Qt::XButton2)
        flags |= EventMessage::MkXButton2;
    if (modifiers & Qt::ShiftModifier)
        flags |= EventMessage::MkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= EventMessage::MkControl;
    return flags;
}

// The rounded x goes in the low word and y in the high word. For example, the point (10, 20) gives
// 20 * 65536 + 10 = 1310730.
int32_t PointParam(const QPointF& point)
{
    return EventMessage::MakeLong(platform::Rounding::ToInteger<int32_t>(point.x()),
                                  platform::Rounding::ToInteger<int32_t>(point.y()));
}

// The message of a button press, release or double click: index 0 down, 1 up, 2 double click.
std::optional<EventMessage> ButtonMessage(const QMouseEvent& event, int index)
{
    // Each button's messages run down, up, double click in consecutive numbers, so first + index
    // selects one: a right-button release is 516 + 1 = 517.
    int32_t first = 0;
    int32_t xButton = 0;
    switch (event.button()) {
    case Qt::LeftButton: first = EventMessage::LButtonDown; break;
    case Qt::RightButton: first = EventMessage::RButtonDown; break;
    case Qt::MiddleButton: first = EventMessage::MButtonDown; break;
    // Both extra buttons share the X messages; the high word of wParam, 1 or 2, tells which one it
    // was.
    case Qt::XButton1: first = EventMessage::XButtonDown; xButton = 1; break;
    case Qt::XButton2: first = EventMessage::XButtonDown; xButton = 2; break;
    // Any other button has no message, so the event passes on.
    default: return std::nullopt;
    }
    // Qt's buttons() reports the state after the event, so for a release the flags no longer
    // include the released button.
    const int32_t flags = KeyFlags(event.buttons(), event.modifiers());
    return EventMessage{first + index, EventMessage::MakeLong(flags, xButton), PointParam(event.position())};
}

std::optional<EventMessage> WheelMessage(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    if (delta == 0)
        return std::nullopt; // a horizontal scroll is not this message
    // The delta is clamped to the signed 16-bit range so it fits the high word with its sign. A
    // delta of 40000 would be sent as 32767.
    const int32_t clamped = std::clamp(delta, -32768, 32767);
    const int32_t flags = KeyFlags(event.buttons(), event.modifiers());
    return EventMessage{EventMessage::MouseWheel, EventMessage::MakeLong(flags, clamped),
                        PointParam(event.globalPosition())};
}

} // namespace

std::optional<EventMessage> EventMessage::From(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // MouseMove's wParam is the flags alone, with a zero high word.
        return EventMessage{MouseMove, KeyFlags(mouse.buttons(), mouse.modifiers()), PointParam(mouse.position())};
    }
    case QEvent::MouseButtonPress:
        return ButtonMessage(static_cast<const QMouseEvent&>(event), 0);
    case QEvent::MouseButtonRelease:
        return ButtonMessage(static_cast<const QMouseEvent&>(event), 1);
    case QEvent::MouseButtonDblClick:
        return ButtonMessage(static_cast<const QMouseEvent&>(event), 2);
    case QEvent::Wheel:
        return WheelMessage(static_cast<const QWheelEvent&>(event));
    default:
        return std::nullopt;
    }
}

// The low value is masked to 16 bits so its sign bits cannot spill into the high word, and bits of
// the high value above 16 are shifted out. For example, MakeLong(-1, 2) = 0x0002FFFF = 196607.
int32_t EventMessage::MakeLong(int32_t low, int32_t high)
{
    return static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) | (static_cast<uint32_t>(high) << 16));
}

} // namespace brindle
