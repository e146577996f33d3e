/*
 * Tests GuiLogic's drawing, layout and conversion helpers without a real device. Text placement
 * goes through a fake device context that makes each character one pixel wide and ten pixels high
 * and records every TextOut, so returned rectangles can be checked against what was drawn. Form
 * geometry is held in twips at 15 per pixel and checked against the primary screen's virtual
 * desktop. Owner and topmost calls go through a recording window system. Tiling, bitmap, clock,
 * colour and contract-month helpers are checked with small worked values.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/DeviceContext.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/Twips.h"
#include "platform/core/NumberedError.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

using foundation_test::RecordingWindowSystem;
using foundation_test::WindowSystemScope;
using larkspan::GdiRect;
using larkspan::GuiLogic;
using larkspan::Twips;

namespace {

// One pixel per character, ten pixels high; records what is drawn where.
class FakeDeviceContext : public larkspan::DeviceContext {
public:
    // One TextOut call: where it was drawn and with what text.
    struct Drawn {
        int32_t x;
        int32_t y;
        QString text;
    };
    // Width is the number of UTF-16 units, which equals the character count for the strings used
    // here.
    QSize TextExtent(const QString& text) override { return QSize(static_cast<int>(text.size()), 10); }
    void TextOut(int32_t x, int32_t y, const QString& text) override { drawn.push_back({x, y, text}); }
    std::vector<Drawn> drawn;
};

} // namespace

TEST(GuiLogicTest, CentredTextRoundsHalfToEven)
{
    struct Case {
        int length;
        int32_t x;
        int32_t y;
        int32_t left;
        int32_t top;
    };
    // Ten pixels high: y - 5. Widths 5 and 7 land on halves: 7.5 -> 8, 6.5 -> 6, -2.5 -> -2.
    const Case cases[] = {{5, 10, 20, 8, 15}, {7, 10, 20, 6, 15}, {5, 0, 0, -2, -5}, {4, 10, 20, 8, 15}};
    // The returned rectangle must match where TextOut drew, with exclusive right and bottom edges
    // of left + length and top + 10; for example, width 4 is exactly 10 - 2 = 8.
    for (const Case& c : cases) {
        FakeDeviceContext dc;
        const GdiRect rect = GuiLogic::DrawTextCentered(QString(c.length, QLatin1Char('x')), c.x, c.y, dc);
        EXPECT_EQ(rect, (GdiRect{c.left, c.top, c.left + c.length, c.top + 10})) << c.length << " at " << c.x;
        ASSERT_EQ(dc.drawn.size(), 1u);
        EXPECT_EQ(dc.drawn[0].x, c.left);
        EXPECT_EQ(dc.drawn[0].y, c.top);
    }
}

TEST(GuiLogicTest, LeftMiddleKeepsLeftEdgeAndCentresVertically)
{
    FakeDeviceContext dc;
    // 10 high at y = 7: 7 - 5 = 2; the left edge stays at x.
    EXPECT_EQ(GuiLogic::DrawTextLeftMiddle(QStringLiteral("abc"), 11, 7, dc), (GdiRect{11, 2, 14, 12}));
}

TEST(GuiLogicTest, AvoidVariantsDrawOnlyClearOfTheAvoidRectangle)
{
    FakeDeviceContext dc;
    // "abcd" centred on (10, 5) occupies columns 8..11 (right edge 12), rows 0..9.
    const GdiRect touching{12, 0, 20, 10};
    // Right edge 12 equals the avoid rectangle's left edge, so they only touch; the text is drawn
    // and its own rectangle returned.
    EXPECT_EQ(GuiLogic::DrawTextCenteredAvoid(QStringLiteral("abcd"), 10, 5, dc, touching), (GdiRect{8, 0, 12, 10}));
    EXPECT_EQ(dc.drawn.size(), 1u);

    const GdiRect overlapping{11, 0, 20, 10};
    // On overlap nothing is drawn and the avoid rectangle comes back unchanged, so a caller that
    // chains the result keeps comparing against the last label drawn.
    EXPECT_EQ(GuiLogic::DrawTextCenteredAvoid(QStringLiteral("abcd"), 10, 5, dc, overlapping), overlapping);
    EXPECT_EQ(GuiLogic::DrawTextLeftMiddleAvoid(QStringLiteral("abcd"), 8, 5, dc, overlapping), overlapping);
    EXPECT_EQ(dc.drawn.size(), 1u);

    // An empty rectangle overlaps nothing, so the text is drawn.
    EXPECT_EQ(GuiLogic::DrawTextLeftMiddleAvoid(QStringLiteral("abcd"), 8, 5, dc, GdiRect{}), (GdiRect{8, 0, 12, 10}));
    EXPECT_EQ(dc.drawn.size(), 2u);
}

TEST(GuiLogicTest, AxisLabelRowSkipsLabelsTooCloseToTheLastDrawnOne)
{
    FakeDeviceContext dc;
    GdiRect last{};
    // Feeding back each result makes every label avoid only the last one actually drawn.
    for (int32_t x : {10, 13, 16, 19, 22})
        last = GuiLogic::DrawTextCenteredAvoid(QStringLiteral("00:00"), x, 5, dc, last);
    // 5 wide: drawn at 10 (8..12), 13 overlaps, 16 (14..18) clear, 19 overlaps, 22 (20..24) clear.
    ASSERT_EQ(dc.drawn.size(), 3u);
    // 16 - 2.5 = 13.5 rounds to even 14, and 22 - 2.5 = 19.5 rounds to 20.
    EXPECT_EQ(dc.drawn[1].x, 14);
    EXPECT_EQ(dc.drawn[2].x, 20);
}

TEST(GuiLogicTest, TextGoesThroughCp932)
{
    FakeDeviceContext dc;
    int32_t width = 0;
    int32_t height = 0;
    // "€" does not exist in CP932 and shows as "?"; Japanese text stays.
    GuiLogic::GetTextExtent(QStringLiteral("値€"), dc, width, height);
    EXPECT_EQ(width, 2);
    GuiLogic::TextOutAnsi(QStringLiteral("表€"), 1, 2, dc);
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].text, QStringLiteral("表?"));
}

TEST(GuiLogicTest, AppendLineKeepsTheLineLimit)
{
    QPlainTextEdit box;
    for (const char* text : {"first", "second", "third"})
        GuiLogic::AppendLine(&box, QString::fromLatin1(text), 3);
    // With a limit of 3, only two text lines remain, because the empty block after the final line
    // break counts toward the limit.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("second\nthird\n"));

    QPlainTextEdit unlimited;
    for (int i = 0; i < 50; ++i)
        GuiLogic::AppendLine(&unlimited, QString::number(i), 0);
    // A limit of 0 means no limit: 50 lines plus the trailing empty block make 51 blocks.
    EXPECT_EQ(unlimited.document()->blockCount(), 51);

    QPlainTextEdit thirty;
    for (int i = 0; i < 100; ++i) {
        GuiLogic::AppendLine(&thirty, QString::number(i), 30);
        // The bound must hold after every append, not only at the end.
        ASSERT_LE(thirty.document()->blockCount(), 30);
    }
    // 29 text lines, the newest last, and the empty line after the final break.
    EXPECT_TRUE(thirty.toPlainText().startsWith(QStringLiteral("71\n")));
    EXPECT_TRUE(thirty.toPlainText().endsWith(QStringLiteral("99\n")));
}

TEST(GuiLogicTest, AppendLineTakesCrLfAsOneBreakAndScrollsToTheEnd)
{
    QPlainTextEdit box;
    GuiLogic::AppendLine(&box, QStringLiteral("a\r\nb"), 0);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a\nb\n"));
    // characterCount includes the final paragraph separator, so the last cursor position is one
    // less.
    EXPECT_EQ(box.textCursor().position(), box.document()->characterCount() - 1);
}

TEST(GuiLogicTest, NormalizeFormPositionKeepsWindowsReachable)
{
    struct Case {
        int x;
        int y;
        int expectedX;
        int expectedY;
    };
    // Pixels; 100 twips = 7 px (6.67 rounded), 320 twips = 21 px, 300 twips = 20 px.
    const Case cases[] = {
        {3, 0, 7, 21},          // Left 45, Top 0
        {-33, 0, -33, 21},      // a screen to the left keeps its negative Left
        {50, 40, 50, 40},       // already placed well
        {100000, 100000, 20, 21}, // on no screen
    };
    // Each window is 200 by 100 px; the first case moves Left up to 100 twips and Top up to 320
    // twips.
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 100);
        window.move(c.x, c.y);
        GuiLogic::NormalizeFormPosition(&window);
        EXPECT_EQ(window.pos(), QPoint(c.expectedX, c.expectedY)) << c.x << "," << c.y;
    }
    // A zero size grows to 1 by 1; only the size is checked here.
    QWidget tiny;
    tiny.move(50, 40);
    tiny.resize(0, 0);
    GuiLogic::NormalizeFormPosition(&tiny);
    EXPECT_EQ(tiny.size(), QSize(1, 1));
}

TEST(GuiLogicTest, NormalizeFormPositionKeepsSavedPlacementsOnTheDesktop)
{
    // Expected rectangles follow the test machine's virtual desktop, which spans all screens.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const int32_t endX = desktop.x() + desktop.width();
    const int32_t endY = desktop.y() + desktop.height();
    struct Case {
        const char* what;
        int32_t left, top, width, height;  // twips, as a settings file holds them
        QRect expected;                    // pixels
    };
    const Case cases[] = {
        {"largest numbers", 750, 600, INT32_MAX, INT32_MAX, desktop},
        {"past the right and bottom edges", (endX - 50) * 15, (endY - 20) * 15, 3000, 1500,
         QRect(endX - 200, endY - 100, 200, 100)},
        {"wider than the desktop", 750, 600, (desktop.width() + 1) * 15, 1500,
         QRect(desktop.x(), 40, desktop.width(), 100)},
        {"inside", 750, 600, 3000, 1500, QRect(50, 40, 200, 100)},
    };
    for (const Case& c : cases) {
        QWidget window;
        // Sizes go in through Twips, so INT32_MAX twips must clamp to the desktop without
        // overflowing; 3000 by 1500 twips is 200 by 100 px, and 750 by 600 is 50 by 40.
        Twips::SetLeft(&window, c.left);
        Twips::SetTop(&window, c.top);
        Twips::SetWidth(&window, c.width);
        Twips::SetHeight(&window, c.height);
        GuiLogic::NormalizeFormPosition(&window);
        EXPECT_EQ(window.frameGeometry(), c.expected) << c.what;
    }
}

TEST(GuiLogicTest, TileWindowsInRectSharesTheRectangle)
{
    std::vector<std::unique_ptr<QWidget>> owned;
    QList<QWidget*> windows;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<QWidget>());
        windows.append(owned.back().get());
    }
    // A square 1000 by 1000 area stacks the three windows: 1000 / 3 = 333 px each, at y 0, 333 and
    // 666.
    GuiLogic::TileWindowsInRect(0, GdiRect{0, 0, 1000, 1000}, windows);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->geometry(), QRect(0, 333 * i, 1000, 333)) << i;

    // Wider than high: side by side, 333.67 -> 334.
    GuiLogic::TileWindowsInRect(0, GdiRect{10, 20, 1011, 1020}, windows);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->geometry(), QRect(10 + 334 * i, 20, 334, 1000)) << i;

    // With 2 as the first argument the windows keep their last geometry; with 1 and an empty list,
    // the division by the count fails.
    GuiLogic::TileWindowsInRect(2, GdiRect{0, 0, 50, 50}, windows);
    EXPECT_EQ(windows[0]->geometry(), QRect(10, 20, 334, 1000));

    try {
        GuiLogic::TileWindowsInRect(1, GdiRect{0, 0, 50, 50}, {});
        FAIL() << "an empty list divides by zero";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), platform::ErrorNumber::DivisionByZero);
    }
}

TEST(GuiLogicTest, OwnerChangesOnlyWhenDifferentAndTopMostFollowsTheFlag)
{
    RecordingWindowSystem fake;
    WindowSystemScope scope(fake);
    QWidget window;
    // Repeating the same owner must not call SetOwner again, while a change to 0 does and clears
    // the owner.
    GuiLogic::SetOwnerWindow(0x2a00003, &window);
    GuiLogic::SetOwnerWindow(0x2a00003, &window);
    EXPECT_EQ(fake.ownerChanges, 1);
    GuiLogic::SetOwnerWindow(0, &window);
    EXPECT_EQ(fake.ownerChanges, 2);
    EXPECT_EQ(fake.Owner(&window), 0u);

    GuiLogic::SetTopMost(&window, true);
    EXPECT_TRUE(fake.IsAbove(&window));
    GuiLogic::SetTopMost(&window, false);
    EXPECT_FALSE(fake.IsAbove(&window));
}

TEST(GuiLogicTest, WordsColoursAndContractMonths)
{
    struct Split {
        int32_t value;
        int16_t high;
        int16_t low;
    };
    // High is the upper 16 bits and low the lower 16 bits, both signed: 0xFFFF8000 gives -1 and
    // -32768. Starting at 99 proves the zero case is written.
    for (const Split& c : {Split{static_cast<int32_t>(0xFFFF8000u), -1, -32768}, Split{0x00010002, 1, 2},
                           Split{0x7FFFFFFF, 32767, -1}, Split{0, 0, 0}}) {
        int16_t high = 99;
        int16_t low = 99;
        GuiLogic::SplitLong(c.value, high, low);
        EXPECT_EQ(high, c.high) << c.value;
        EXPECT_EQ(low, c.low) << c.value;
    }
    // Each of the low three bytes is inverted: 0x12 gives 0xED, 0x34 gives 0xCB and 0x56 gives
    // 0xA9.
    EXPECT_EQ(GuiLogic::InvertColor(0x00123456), 0x00EDCBA9u);

    struct Month {
        const char* in;
        const char* dashes;
    };
    // Twelve zeros become twelve dashes, seven zeros lose only their first six, and five zeros or
    // a real month stay as they are.
    for (const Month& c : {Month{"000000000000", "------------"}, Month{"00000", "00000"},
                           Month{"0000000", "------0"}, Month{"200406", "200406"}}) {
        EXPECT_EQ(GuiLogic::ZerosToDashes(QString::fromLatin1(c.in)), QString::fromLatin1(c.dashes)) << c.in;
    }
    EXPECT_EQ(GuiLogic::DashesToZeros(QStringLiteral("------a------")), QStringLiteral("000000a000000"));
    EXPECT_EQ(GuiLogic::DashesToZeros(QStringLiteral("-----")), QStringLiteral("-----"));
}

TEST(GuiLogicTest, ClockStampsAreMillisecondsWithFourDecimals)
{
    const int64_t before = QDateTime::currentMSecsSinceEpoch();
    const int64_t stamp = GuiLogic::NowEpochMillis();
    const int64_t after = QDateTime::currentMSecsSinceEpoch();
    // The stamp carries four extra decimal digits, so dividing by 10000 gives epoch milliseconds
    // that lie between the two clock reads.
    EXPECT_GE(stamp / 10000, before);
    EXPECT_LE(stamp / 10000, after);
    EXPECT_EQ(GuiLogic::EpochFileTime(), 116444736000000000LL);

    // Two successive monotonic readings never go backwards.
    const int64_t first = GuiLogic::NowMonotonicMillis();
    EXPECT_LE(first, GuiLogic::NowMonotonicMillis());
}

TEST(GuiLogicTest, TransparentBlitLeavesKeyPixelsAndTheSourceAlone)
{
    QImage destination(4, 1, QImage::Format_RGB32);
    destination.fill(qRgb(1, 2, 3));
    QImage source(4, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 255));
    source.setPixel(1, 0, qRgb(10, 20, 30));
    source.setPixel(2, 0, qRgb(255, 0, 255));
    source.setPixel(3, 0, qRgb(40, 50, 60));
    const QImage original = source.copy();
    // Source pixels of the key colour, here 255,0,255, leave the destination pixel as it was,
    // while the others are copied; the source image must stay unmodified.
    GuiLogic::BlitTransparent(destination, GdiRect{0, 0, 4, 1}, source, GdiRect{0, 0, 4, 1},
                              GuiLogic::TransparentColor);
    EXPECT_EQ(destination.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(destination.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(destination.pixel(2, 0), qRgb(1, 2, 3));
    EXPECT_EQ(destination.pixel(3, 0), qRgb(40, 50, 60));
    EXPECT_EQ(source, original);
}

TEST(GuiLogicTest, TileBitmapCoversTheClientAreaWithTheBitmap)
{
    const QImage bitmap = GuiLogic::BitmapResource(GuiLogic::FormBackgroundBitmap);
    // The form background is 64 by 64, the MDI background 300 by 150, and the unknown id 7 gives a
    // null image.
    ASSERT_EQ(bitmap.size(), QSize(64, 64));
    EXPECT_EQ(GuiLogic::BitmapResource(GuiLogic::MdiBackgroundBitmap).size(), QSize(300, 150));
    EXPECT_TRUE(GuiLogic::BitmapResource(7).isNull());

    QWidget window;
    window.resize(150, 70);
    QPixmap picture;
    GuiLogic::TileBitmap(&window, picture, GuiLogic::FormBackgroundBitmap);
    const QImage tiled = picture.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(tiled.size(), QSize(150, 70));
    // The tiles repeat every 64 px, so for example (130, 66) must equal bitmap pixel (2, 2).
    for (QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(130, 66), QPoint(5, 69)})
        EXPECT_EQ(tiled.pixel(p) & 0xFFFFFFu, bitmap.pixel(p.x() % 64, p.y() % 64) & 0xFFFFFFu) << p.x() << "," << p.y();

    // An unknown bitmap leaves the window's own appearance.
    QPixmap plain;
    // Even with no bitmap, the picture is sized to the 150 by 70 client area.
    GuiLogic::TileBitmap(&window, plain, 7);
    EXPECT_EQ(plain.size(), QSize(150, 70));
}

namespace {

// A form that tiles its background on every resize, as the client's windows do; counts how deep the
// handler is entered so that a loop fails the test instead of overflowing the stack.
class TilingForm : public QWidget {
public:
    int entered = 0;
    int deepest = 0;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        ++entered;
        deepest = std::max(deepest, entered);
        // The cap stops a runaway loop at two nested tiling calls, so a re-entrant
        // TileFormBackground shows up as a deepest value above 1.
        if (entered < 3)
            GuiLogic::TileFormBackground(this);
        --entered;
    }
};

} // namespace

TEST(GuiLogicTest, TilingTheBackgroundOfAHiddenFormNeverReentersItsResizeHandler)
{
    TilingForm form;
    form.resize(150, 70); // hidden: the resize stays pending
    // On a hidden form the tiling must not dispatch the pending resize, so the handler is not
    // entered at all.
    GuiLogic::TileFormBackground(&form);
    EXPECT_EQ(form.deepest, 0);

    form.show();
    // A visible resize enters the handler once, and its own tiling call must not enter it again.
    form.resize(200, 90);
    EXPECT_EQ(form.deepest, 1);

    // The tiles still land on the form's background.
    const QImage bitmap = GuiLogic::BitmapResource(GuiLogic::FormBackgroundBitmap);
    const QImage shown = form.palette().brush(QPalette::Window).texture().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(200, 90));
    // x 70 wraps to 70 % 64 = 6 within the tile.
    EXPECT_EQ(shown.pixel(70, 10) & 0xFFFFFFu, bitmap.pixel(6, 10) & 0xFFFFFFu);
}
