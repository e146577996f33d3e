#pragma once

#include <cstdint>

class QWidget;

namespace larkspan {

// Window positions and sizes as the settings keep them: twips, 15 to a pixel at 96 dots per inch.
// Left, Top, Width and Height are those of the outer window (frame included), as the forms runtime gave them;
// fractions of a pixel round half to even.
class Twips {
public:
    static constexpr int32_t PerPixel = 15;

    static int32_t FromPixels(int32_t pixels) { return pixels * PerPixel; }
    static int32_t ToPixels(int32_t twips);

    static int32_t Left(const QWidget* window);
    static int32_t Top(const QWidget* window);
    static int32_t Width(const QWidget* window);
    static int32_t Height(const QWidget* window);
    static void SetLeft(QWidget* window, int32_t twips);
    static void SetTop(QWidget* window, int32_t twips);
    // The client area takes the outer size less the frame the window manager added. Before the window is
    // framed the client takes the whole size and is fitted once the frame is known; until then Width and
    // Height read back what was set.
    static void SetWidth(QWidget* window, int32_t twips);
    static void SetHeight(QWidget* window, int32_t twips);
};

} // namespace larkspan
