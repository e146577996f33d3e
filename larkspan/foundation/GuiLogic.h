#pragma once

#include "larkspan/foundation/GdiRect.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <cstdint>

class QMdiArea;
class QPlainTextEdit;
class QWidget;

namespace larkspan {

class DeviceContext;

// Helpers every window uses: owner and always-on-top, placement rules, tiling, log text boxes, text placed
// by its top-left corner in CP932 (the chart axes' labels included), textured backgrounds, the clock, and
// the display form of an empty contract month. Stateless; fractions round half to even.
class GuiLogic {
public:
    // ---- Owner, always-on-top, placement (positions and sizes in twips) ----
    // Changes the window's owner only when it has another one, so a timer may call it on every tick.
    static void SetOwnerWindow(uint64_t ownerHandle, QWidget* window);
    static void SetTopMost(QWidget* window, bool topMost);
    // Width and Height at least 10; a window on no screen goes to (300, 320); Top 0..319 becomes 320 and
    // Left 0..99 becomes 100; negative positions (screens left of or above the primary one) stay. Then the
    // window is made no larger than the desktop of all screens and moved back within its right and bottom
    // edges.
    static void NormalizeFormPosition(QWidget* window);
    // Size of a maximised window on the primary screen, in pixels.
    static void GetMaximizedSize(int32_t& width, int32_t& height);
    // Outer size less client size, in twips; 0 while the window manager has not framed the window.
    static int32_t GetBorderWidth(const QWidget* window);
    static int32_t GetBorderHeight(const QWidget* window);
    static void GetBorderSize(const QWidget* window, int32_t& width, int32_t& height);

    // ---- Sharing a rectangle among windows ----
    // Mode 0 stacks when the rectangle is at least as high as wide, else works as mode 1; mode 1 puts them
    // side by side; other modes do nothing. Outer rectangles are placed, then each window is raised in
    // list order. An empty list raises error 11.
    static void TileWindows(int32_t mode, const QList<QWidget*>& windows);
    static void TileWindowsInRect(int32_t mode, const GdiRect& rect, const QList<QWidget*>& windows);

    // ---- Log text boxes ----
    // Appends the text and a line break; when maxLines > 0 and the box already counts maxLines lines (the
    // empty line after the last break included), first removes the first line. Scrolls to the end.
    static void AppendLine(QPlainTextEdit* box, const QString& text, int32_t maxLines);

    // ---- Text in CP932 (characters it cannot hold show as "?") ----
    static void GetTextExtent(const QString& text, DeviceContext& dc, int32_t& width, int32_t& height);
    static void TextOutAnsi(const QString& text, int32_t x, int32_t y, DeviceContext& dc);
    static GdiRect DrawTextCentered(const QString& text, int32_t x, int32_t y, DeviceContext& dc);
    // Draws nothing and returns avoid when the text would overlap it; else draws and returns its rectangle.
    static GdiRect DrawTextCenteredAvoid(const QString& text, int32_t x, int32_t y, DeviceContext& dc,
                                         const GdiRect& avoid);
    static GdiRect DrawTextLeftMiddle(const QString& text, int32_t x, int32_t y, DeviceContext& dc);
    static GdiRect DrawTextLeftMiddleAvoid(const QString& text, int32_t x, int32_t y, DeviceContext& dc,
                                           const GdiRect& avoid);
    static uint32_t InvertColor(uint32_t color) { return color ^ 0xFFFFFFu; }

    // ---- Textured backgrounds and pictures ----
    static constexpr int32_t MdiBackgroundBitmap = 201;   // 300 x 150
    static constexpr int32_t FormBackgroundBitmap = 202;  // 64 x 64
    static constexpr uint32_t TransparentColor = 0xFF00FF;
    // The program's bitmap resources; a null image for other numbers.
    static QImage BitmapResource(int32_t resourceId);
    static void TileMdiBackground(QMdiArea* area);
    static void TileFormBackground(QWidget* window);
    // The window's client area as it shows now, covered with tiles of the bitmap laid over its top-left
    // corner (magenta see-through). A bitmap that does not exist leaves the current appearance.
    static void TileBitmap(QWidget* window, QPixmap& picture, int32_t resourceId);
    // Copies the source area onto the destination area, leaving pixels of the transparent colour out.
    // The source stays as it is.
    static void BlitTransparent(QImage& destination, const GdiRect& destinationRect, const QImage& source,
                                const GdiRect& sourceRect, uint32_t transparentColor);
    static QPixmap CaptureDC(const QImage& source, int32_t x, int32_t y, int32_t width, int32_t height);

    // ---- Clock: milliseconds with four decimals, held as the value times 10000 ----
    // Wall clock, since 1970-01-01 00:00:00 UTC.
    static int64_t NowEpochMillis();
    // 1970-01-01 00:00:00 as a file time (100 ns since 1601), 116444736000000000.
    static int64_t EpochFileTime();
    // A monotonic stamp of the same form, for measuring intervals; its origin is arbitrary.
    static int64_t NowMonotonicMillis();

    // ---- Words and contract months ----
    static void SplitLong(int32_t value, int16_t& high, int16_t& low);
    static QString ZerosToDashes(const QString& text);
    static QString DashesToZeros(const QString& text);
};

} // namespace larkspan
