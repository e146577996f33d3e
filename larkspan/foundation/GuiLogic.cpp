/*
 * Implements the stateless window helpers. Placement works in twips through Twips and checks the
 * result against the screens' pixel geometry. All text drawing first passes the text through
 * AnsiText, so measured and drawn strings match. The two background textures are generated once
 * and tiled over a copy of the window's palette background. The clock values come from
 * clock_gettime in 100-nanosecond units.
 */
#include "larkspan/foundation/GuiLogic.h"

#include "larkspan/foundation/DeviceContext.h"
#include "larkspan/foundation/OleColor.h"
#include "larkspan/foundation/Twips.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"
#include "platform/core/Rounding.h"
#include "platform/windowing/WindowSystem.h"

#include <QBrush>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace larkspan {

namespace {

// What the text becomes on its way through CP932: characters the code page lacks turn into "?".
// Plain ASCII (every axis label) goes through unchanged without a conversion.
QString AnsiText(const QString& text)
{
    // Stops at the first non-ASCII character; a text without one is returned as it is and never
    // encoded.
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return platform::Cp932Codec::Decode(platform::Cp932Codec::Encode(text));
    }
    return text;
}

// The rectangle of the converted text: centred on (x, y), or with its left edge at x and centred on y.
GdiRect PlaceText(const QString& ansi, int32_t x, int32_t y, DeviceContext& dc, bool centred)
{
    const QSize extent = dc.TextExtent(ansi);
    // Centred: x 100 with a text 30 wide gives left 85. The top is always centred on y.
    const int32_t left = centred ? platform::Rounding::ToInteger<int32_t>(x - extent.width() / 2.0) : x;
    const int32_t top = platform::Rounding::ToInteger<int32_t>(y - extent.height() / 2.0);
    return GdiRect{left, top, left + extent.width(), top + extent.height()};
}

GdiRect DrawText(const QString& text, int32_t x, int32_t y, DeviceContext& dc, bool centred,
                 const GdiRect* avoid)
{
    const QString ansi = AnsiText(text);
    const GdiRect rect = PlaceText(ansi, x, y, dc, centred);
    // The overlap test uses the measured rectangle, so a label that would overlap is neither drawn
    // nor measured again.
    if (avoid && rect.Intersects(*avoid))
        return *avoid;
    dc.TextOut(rect.Left, rect.Top, ansi);
    return rect;
}

int64_t StampOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    // Seconds times 10^7 plus nanoseconds / 100: 2 s and 500000 ns give 20005000, which is 2000.5
    // ms times 10000.
    return static_cast<int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
}

QRgb Shade(int base, int delta)
{
    // Red and green are always equal, so a shade can never be the magenta key. Base 253 with delta
    // 2 clamps to (255, 255, 255).
    const int v = qBound(0, base + delta, 255);
    return qRgb(v, v, qBound(0, v + 4, 255));
}

// Placements come from settings files anyone can edit: a window is never larger than the desktop (all
// screens together) and does not reach past its right or bottom edge. A negative Left or Top stays, as
// screens left of or above the primary one have negative positions.
void KeepInsideDesktop(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The virtual geometry spans all screens together, so a window may sit on any of them.
    const QRect desktop = screen->virtualGeometry();
    if (Twips::ToPixels(Twips::Width(window)) > desktop.width())
        Twips::SetWidth(window, Twips::FromPixels(desktop.width()));
    if (Twips::ToPixels(Twips::Height(window)) > desktop.height())
        Twips::SetHeight(window, Twips::FromPixels(desktop.height()));
    const int width = Twips::ToPixels(Twips::Width(window));
    const int height = Twips::ToPixels(Twips::Height(window));
    // Only moves left or up. A window at x 1900, 400 px wide, on a desktop ending at 1920 goes to
    // x 1520.
    const int x = std::min(window->x(), desktop.x() + desktop.width() - width);
    const int y = std::min(window->y(), desktop.y() + desktop.height() - height);
    if (x != window->x() || y != window->y())
        window->move(x, y);
}

} // namespace

// ---- Owner, always-on-top, placement ----

void GuiLogic::SetOwnerWindow(uint64_t ownerHandle, QWidget* window)
{
    platform::WindowSystem& system = platform::WindowSystem::Instance();
    // Reading the owner first keeps repeated calls with the same handle from touching the window.
    if (system.Owner(window) != ownerHandle)
        system.SetOwner(window, ownerHandle);
}

void GuiLogic::SetTopMost(QWidget* window, bool topMost)
{
    platform::WindowSystem::Instance().SetAbove(window, topMost);
}

void GuiLogic::NormalizeFormPosition(QWidget* window)
{
    // Sizes are in twips, like every position below.
    if (Twips::Width(window) < 10)
        Twips::SetWidth(window, 10);
    if (Twips::Height(window) < 10)
        Twips::SetHeight(window, 10);
    bool onScreen = false;
    const QRect frame = window->frameGeometry();
    // Uses the frame geometry, so a window showing only its title bar on some screen still counts
    // as on screen.
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(frame);
    if (!onScreen) {
        Twips::SetLeft(window, 300);
        Twips::SetTop(window, 320);
    }
    const int32_t top = Twips::Top(window);
    // The rule applies only to 0..319, so negative Tops from screens above the primary one are
    // kept.
    if (top >= 0 && top < 320)
        Twips::SetTop(window, 320);
    const int32_t left = Twips::Left(window);
    if (left >= 0 && left < 100)
        Twips::SetLeft(window, 100);
    KeepInsideDesktop(window);
}

void GuiLogic::GetMaximizedSize(int32_t& width, int32_t& height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, QSize() reports -1 for both width and height.
    const QSize size = screen ? screen->availableGeometry().size() : QSize();
    width = size.width();
    height = size.height();
}

int32_t GuiLogic::GetBorderWidth(const QWidget* window)
{
    // The frame geometry includes the window manager's decorations; an unframed window gives 0.
    return Twips::FromPixels(window->frameGeometry().width() - window->width());
}

int32_t GuiLogic::GetBorderHeight(const QWidget* window)
{
    return Twips::FromPixels(window->frameGeometry().height() - window->height());
}

void GuiLogic::GetBorderSize(const QWidget* window, int32_t& width, int32_t& height)
{
    width = GetBorderWidth(window);
    height = GetBorderHeight(window);
}

// ---- Tiling ----

void GuiLogic::TileWindows(int32_t mode, const QList<QWidget*>& windows)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    TileWindowsInRect(mode, GdiRect::FromQRect(screen ? screen->geometry() : QRect()), windows);
}

void GuiLogic::TileWindowsInRect(int32_t mode, const GdiRect& rect, const QList<QWidget*>& windows)
{
    // Mode 0 picks itself: 800 wide by 600 high turns into mode 1, side by side.
    if (mode == 0)
        mode = rect.Height() >= rect.Width() ? 0 : 1;
    if (mode != 0 && mode != 1)
        return;
    // Thrown before the division below, so nothing has been moved yet.
    if (windows.isEmpty())
        throw platform::NumberedError::DivisionByZero(QStringLiteral("GuiLogic"));
    const double count = static_cast<double>(windows.size());
    // Height 1000 shared by 3 windows gives 333, so offsets are 0, 333 and 666, and the last pixel
    // row stays uncovered.
    const int32_t share = platform::Rounding::ToInteger<int32_t>((mode == 0 ? rect.Height() : rect.Width()) / count);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QWidget* window = windows[i];
        const int32_t offset = static_cast<int32_t>(i) * share;
        const QRect outer = mode == 0 ? QRect(rect.Left, rect.Top + offset, rect.Width(), share)
                                      : QRect(rect.Left + offset, rect.Top, share, rect.Height());
        // The decoration size is taken before the move, so the outer rectangle, frame included,
        // fills the share.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->move(outer.topLeft());
        // Clamped at 0 so a share narrower than the frame never gives a negative size.
        window->resize(qMax(0, outer.width() - frame.width()), qMax(0, outer.height() - frame.height()));
        window->raise();
        window->activateWindow();
    }
}

// ---- Log text boxes ----

void GuiLogic::AppendLine(QPlainTextEdit* box, const QString& text, int32_t maxLines)
{
    QTextDocument* document = box->document();
    QTextCursor cursor(document);
    // The line count includes the empty block after the last break, so a box of 3 lines with
    // maxLines 3 loses its first line first.
    if (maxLines > 0 && document->blockCount() >= maxLines) {
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    QString line = AnsiText(text);
    // CR LF becomes a single break, so a line never adds an empty block of its own.
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    line.append(QLatin1Char('\n'));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
    // Putting the cursor at the end makes ensureCursorVisible scroll to the new line.
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
}

// ---- Text ----

void GuiLogic::GetTextExtent(const QString& text, DeviceContext& dc, int32_t& width, int32_t& height)
{
    const QSize extent = dc.TextExtent(AnsiText(text));
    width = extent.width();
    height = extent.height();
}

void GuiLogic::TextOutAnsi(const QString& text, int32_t x, int32_t y, DeviceContext& dc)
{
    dc.TextOut(x, y, AnsiText(text));
}

GdiRect GuiLogic::DrawTextCentered(const QString& text, int32_t x, int32_t y, DeviceContext& dc)
{
    return DrawText(text, x, y, dc, true, nullptr);
}

GdiRect GuiLogic::DrawTextCenteredAvoid(const QString& text, int32_t x, int32_t y, DeviceContext& dc,
                                        const GdiRect& avoid)
{
    return DrawText(text, x, y, dc, true, &avoid);
}

GdiRect GuiLogic::DrawTextLeftMiddle(const QString& text, int32_t x, int32_t y, DeviceContext& dc)
{
    return DrawText(text, x, y, dc, false, nullptr);
}

GdiRect GuiLogic::DrawTextLeftMiddleAvoid(const QString& text, int32_t x, int32_t y, DeviceContext& dc,
                                          const GdiRect& avoid)
{
    return DrawText(text, x, y, dc, false, &avoid);
}

// ---- Backgrounds ----

QImage GuiLogic::BitmapResource(int32_t resourceId)
{
    // Quiet paper-like textures, drawn once; neither holds the transparent magenta.
    if (resourceId == FormBackgroundBitmap) {
        // Built on first request and kept for the life of the process.
        static const QImage form = [] {
            QImage image(64, 64, QImage::Format_RGB32);
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x)
                    image.setPixel(x, y, Shade(212, ((x * 7 + y * 13) % 11) - 5 + (((x ^ y) & 8) ? 2 : -2)));
            }
            return image;
        }();
        return form;
    }
    if (resourceId == MdiBackgroundBitmap) {
        static const QImage mdi = [] {
            QImage image(300, 150, QImage::Format_RGB32);
            for (int y = 0; y < 150; ++y) {
                for (int x = 0; x < 300; ++x)
                    image.setPixel(x, y, Shade(128 + (x + y) / 30, ((x * 5 + y * 3) % 7) - 3));
            }
            return image;
        }();
        return mdi;
    }
    return {};
}

void GuiLogic::TileFormBackground(QWidget* window)
{
    // The picture stays null when the window has no size, and then the palette is left alone.
    QPixmap picture;
    TileBitmap(window, picture, FormBackgroundBitmap);
    if (picture.isNull())
        return;
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    window->setPalette(palette);
    // Without auto-fill the widget would not paint the palette's Window brush.
    window->setAutoFillBackground(true);
    window->update();
}

void GuiLogic::TileMdiBackground(QMdiArea* area)
{
    QPixmap picture;
    TileBitmap(area->viewport(), picture, MdiBackgroundBitmap);
    if (!picture.isNull())
        area->setBackground(QBrush(picture));
}

void GuiLogic::TileBitmap(QWidget* window, QPixmap& picture, int32_t resourceId)
{
    const QSize area = window->size();
    // Returns with the picture untouched, so callers test isNull.
    if (area.isEmpty())
        return;
    // What the window shows behind its children; the tiles cover it unless the bitmap has see-through pixels.
    // Painted from the palette rather than by rendering the window: a render first delivers a resize still
    // pending on a hidden window, and a resize handler that tiles its background would come straight back here.
    QImage work(area, QImage::Format_RGB32);
    // The plain fill covers the image where the brush has no colour of its own, such as a texture
    // brush.
    work.fill(window->palette().color(QPalette::Window));
    QPainter(&work).fillRect(work.rect(), window->palette().brush(QPalette::Window));
    const QImage bitmap = BitmapResource(resourceId);
    if (!bitmap.isNull()) {
        const GdiRect tileRect{0, 0, bitmap.width(), bitmap.height()};
        // The bitmap is blended onto the top-left corner. That corner, with the background showing
        // through the magenta pixels, then becomes the tile repeated below.
        BlitTransparent(work, tileRect, bitmap, tileRect, TransparentColor);
        const QImage tile = work.copy(tileRect.ToQRect());
        QPainter painter(&work);
        // Steps by the tile's own size; the last row and column are clipped at the window's edge.
        for (int y = 0; y < area.height(); y += tile.height()) {
            for (int x = 0; x < area.width(); x += tile.width())
                painter.drawImage(x, y, tile);
        }
    }
    picture = CaptureDC(work, 0, 0, work.width(), work.height());
}

void GuiLogic::BlitTransparent(QImage& destination, const GdiRect& destinationRect, const QImage& source,
                               const GdiRect& sourceRect, uint32_t transparentColor)
{
    // Both accepted formats store 32-bit pixels, so each scan line can be read as an array of
    // QRgb.
    if (destination.format() != QImage::Format_RGB32 && destination.format() != QImage::Format_ARGB32)
        destination = destination.convertToFormat(QImage::Format_RGB32);
    const QImage from = source.convertToFormat(QImage::Format_RGB32);
    // The alpha byte is masked off, so the key matches on colour alone.
    const QRgb key = OleColor::ToQColor(transparentColor).rgb() & 0xFFFFFFu;
    // The smaller of the two rectangles decides the size; pixels outside either image are skipped
    // one by one.
    const int width = qMin(sourceRect.Width(), destinationRect.Width());
    const int height = qMin(sourceRect.Height(), destinationRect.Height());
    for (int row = 0; row < height; ++row) {
        const int sy = sourceRect.Top + row;
        const int dy = destinationRect.Top + row;
        if (sy < 0 || sy >= from.height() || dy < 0 || dy >= destination.height())
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(dy));
        for (int column = 0; column < width; ++column) {
            const int sx = sourceRect.Left + column;
            const int dx = destinationRect.Left + column;
            if (sx < 0 || sx >= from.width() || dx < 0 || dx >= destination.width())
                continue;
            // Copied pixels are forced opaque, whatever alpha the source held.
            if ((in[sx] & 0xFFFFFFu) != key)
                out[dx] = in[sx] | 0xFF000000u;
        }
    }
}

QPixmap GuiLogic::CaptureDC(const QImage& source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A rectangle reaching past the image gives a pixmap of the full requested size.
    return QPixmap::fromImage(source.copy(x, y, width, height));
}

// ---- Clock ----

int64_t GuiLogic::NowEpochMillis()
{
    return StampOf(CLOCK_REALTIME);
}

int64_t GuiLogic::EpochFileTime()
{
    // 11644473600 seconds between 1601 and 1970, times 10^7.
    return 116444736000000000LL;
}

int64_t GuiLogic::NowMonotonicMillis()
{
    return StampOf(CLOCK_MONOTONIC);
}

// ---- Words and contract months ----

void GuiLogic::SplitLong(int32_t value, int16_t& high, int16_t& low)
{
    // The shift keeps the sign: 70000 gives high 1 and low 4464, and -1 gives -1 for both.
    high = static_cast<int16_t>(value >> 16);
    low = static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}

QString GuiLogic::ZerosToDashes(const QString& text)
{
    // Replaces non-overlapping runs from the left: seven zeros become six dashes and a zero. A
    // text that already held six dashes comes back from DashesToZeros with zeros.
    return QString(text).replace(QLatin1String("000000"), QLatin1String("------"));
}

QString GuiLogic::DashesToZeros(const QString& text)
{
    return QString(text).replace(QLatin1String("------"), QLatin1String("000000"));
}

} // namespace larkspan
