#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

namespace larkspan {

// The text side of a drawing surface: measuring and placing text in the surface's current font, colours
// and background mode. The chart canvas and the windows' painters implement it; GuiLogic's text routines
// draw through it.
class DeviceContext {
public:
    virtual ~DeviceContext();

    // Width (advance) and height of the text in the current font, in pixels.
    virtual QSize TextExtent(const QString& text) = 0;
    // Draws the text with the top-left corner of its cell at (x, y).
    virtual void TextOut(int32_t x, int32_t y, const QString& text) = 0;
};

} // namespace larkspan
