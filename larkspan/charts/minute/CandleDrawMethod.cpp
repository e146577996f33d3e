/*
 * Draws an N-minute candle chart into the window's ChartPicture surfaces from the values in a
 * ValuePool. SetParamContext fills the unit, range, colour, width and show fields. RecalcBase
 * turns picture size, axis margins and the pool's ranges into three scales (pixels per axis
 * minute, per price step, per volume unit); every draw and conversion call uses them, and they are
 * zero until it runs. DrawFrame wipes the plot, resets the pixel-column map and the settled-candle
 * list, and paints the grids and captions. Each DrawValue then adds the pool's last-appended
 * candles and bars, redrawing any earlier candles those bars overlap. DrawUserLine paints pen
 * lines, the cross-hair and the read-out taken from the column map.
 */
#include "larkspan/charts/minute/CandleDrawMethod.h"

#include "larkspan/charts/common/ChartCrossHair.h"
#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/common/ChartClip.h"
#include "larkspan/charts/common/ColumnBars.h"
#include "larkspan/charts/common/HourGrid.h"
#include "larkspan/charts/common/ParamValues.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/ValuePool.h"
#include "platform/core/NumberedError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspan {

namespace {

constexpr const char* Name = "CandleDrawMethod";
constexpr uint32_t Black = 0x000000;
constexpr uint32_t FrameFill = ChartPicture::FrameColor;
constexpr uint32_t NedanCaptionColor = 0x006600;
constexpr uint32_t DekiCaptionColor = 0x0000FF;
constexpr uint32_t OwarineColor = 0x22AAAA;
constexpr uint32_t RisingColor = 0x0000FF;
constexpr uint32_t FallingColor = 0xFF0000;
constexpr uint32_t MaskLineColor = 0xFFFFFF00;
constexpr int32_t OwarineWidth = 3;
// Volume bars and their captions use the bottom 30 percent of the plot height.
constexpr int32_t DekiAreaPercent = 30;
// The volume caption area is cut into three bands, with captions at one third, two thirds and the
// top.
constexpr int32_t DekiBands = 3;

using Pen = ChartPicture::Pen;
using PenStyle = ChartPicture::PenStyle;

// Every pixel and number rounding here goes through ParamValues::Nearest, tagged with this draw
// method's name.
int32_t Nearest(double value)
{
    return ParamValues::Nearest(value, Name);
}

platform::NumberedError TypeMismatch()
{
    // Error 13 is raised for any parameter text that does not convert.
    return platform::NumberedError(13, QStringLiteral("型が一致しません。"), QString::fromLatin1(Name));
}

double NumberOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw TypeMismatch();
    return value;
}

// The range check comes after rounding: 32767 passes, while 32768 or -32769 raises the overflow
// error instead of being cut to 16 bits.
int32_t Int16Of(const QString& text)
{
    const int32_t value = Nearest(NumberOf(text));
    if (value < INT16_MIN || value > INT16_MAX)
        throw platform::NumberedError::Overflow(QString::fromLatin1(Name));
    return value;
}

// "&HFF0000" (any case of "&h") reads as hex 0xFF0000. Other text is read as a decimal number and
// truncated through int64 into 32 bits, so "255.9" gives 255 and "-1" gives 0xFFFFFFFF.
uint32_t ColorOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint32_t value = trimmed.mid(2).toUInt(&ok, 16);
        if (!ok)
            throw TypeMismatch();
        return value;
    }
    return uint32_t(int64_t(NumberOf(trimmed)));
}

// Only "True" or "False" in any letter case are accepted. The text is not trimmed, so " True"
// raises 13.
bool BoolOf(const QString& text)
{
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw TypeMismatch();
}

} // namespace

// Only a reference to the axis is kept, so the axis must outlive this draw method.
CandleDrawMethod::CandleDrawMethod(const CandleAxis& axis) : axis_(axis) {}

// Keys are read in this order, and a failing key throws after the earlier fields were already
// overwritten.
void CandleDrawMethod::SetParamContext(const ParamContext& Context)
{
    TraceGuard trace(Name, "SetParamContext");
    unit_ = Int16Of(Context.Item(u"UNIT"));
    range_ = Int16Of(Context.Item(u"RANGE"));
    nedanLineColor_ = ColorOf(Context.Item(u"NEDANLINECOLOR"));
    dekiLineColor_ = ColorOf(Context.Item(u"DEKILINECOLOR"));
    penLineColor_ = ColorOf(Context.Item(u"PENLINECOLOR"));
    nedanShow_ = BoolOf(Context.Item(u"NEDANSHOW"));
    dekiShow_ = BoolOf(Context.Item(u"DEKISHOW"));
    penShow_ = BoolOf(Context.Item(u"PENSHOW"));
    nedanLineWidth_ = Int16Of(Context.Item(u"NEDANLINEWIDTH"));
    dekiLineWidth_ = Int16Of(Context.Item(u"DEKILINEWIDTH"));
    penLineWidth_ = Int16Of(Context.Item(u"PENLINEWIDTH"));
    // The class is a number to the draw method: "01" is class 1.
    nedanKbn_ = QString::number(Nearest(NumberOf(Context.Item(u"NEDANKBN"))));
}

void CandleDrawMethod::SetMousePosition(int32_t X, int32_t Y)
{
    mouseX_ = X;
    mouseY_ = Y;
}

// A zero range throws before any scale changes. A price span that is not positive, or a maximum
// volume that is not positive, gives a zero scale, which puts every price on the bottom row or
// flattens every bar.
void CandleDrawMethod::RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(Name, "RecalcBase");
    if (range_ == 0)
        throw platform::NumberedError::DivisionByZero(QString::fromLatin1(Name));
    const double plotWidth = Picture.Width() - axis_.LeftMargin - axis_.RightMargin - 2 * axis_.Padding;
    const double plotHeight = Picture.Height() - axis_.TopMargin - axis_.BottomMargin - 2 * axis_.Padding;
    // Pixels per axis minute over the shown days. For example, a 600-pixel plot with range 2 and
    // 300 minutes per day gives 1.0.
    scaleX_ = plotWidth / (double(range_) * axis_.MinutesPerDay);
    // The span is taken in 64 bits so that subtracting two extreme 32-bit prices cannot overflow.
    const int64_t span = int64_t(Pool.GetAdjustMaxNedan()) - Pool.GetAdjustMinNedan();
    scaleNedan_ = span > 0 ? plotHeight / double(span) : 0;
    // For example, a 400-pixel plot height and a maximum volume of 1200 give 400 * 30 / 100 / 1200
    // = 0.1 pixel per unit.
    scaleDeki_ = Pool.GetMaxDeki() > 0 ? plotHeight * DekiAreaPercent / 100 / Pool.GetMaxDeki() : 0;
}

// The column map and the settled list describe candles on the picture, so both are emptied here
// along with the frame area they lived in.
void CandleDrawMethod::DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(Name, "DrawFrame");
    const int32_t width = Picture.Width();
    const int32_t height = Picture.Height();
    const GdiRect frame{axis_.LeftMargin, axis_.TopMargin, width - axis_.RightMargin, height - axis_.BottomMargin};
    Picture.ClearBeforeFilling(frame);
    columns_.Reset(width);
    settled_.clear();
    Picture.SetForeColor(Black);
    const Pen pen = Picture.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = Picture.SelectBrush({FrameFill, false});
    Picture.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
    // Puts back the brush and pen that the selections returned, in reverse order.
    Picture.SelectBrush(brush);
    Picture.SelectPen(pen);
    DrawNedanCaption(Picture, Pool);
    DrawDekiCaption(Picture, Pool);
    DrawTimeCaption(Picture);
    DrawOwarineLine(Picture, Pool);
}

// The adjusted minimum lands on the plot's bottom row, and higher prices land on smaller rows. For
// example, with height 500, bottom margin 40, padding 5 and scale 0.5, a price 100 above the
// minimum gives 455 - 50 = 405.
int32_t CandleDrawMethod::PriceRow(int32_t height, int32_t adjustMin, int64_t price)
{
    return Nearest(height - axis_.BottomMargin - axis_.Padding - std::rint(double(price - adjustMin) * scaleNedan_));
}

void CandleDrawMethod::DrawNedanCaption(ChartPicture& picture, ValuePool& pool)
{
    if (pool.GetCurSize() == 0 || !nedanShow_)
        return;
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(NedanCaptionColor);
    const Pen pen = picture.SelectPen({NedanCaptionColor, 1, PenStyle::Dot});
    int32_t w = 0;
    int32_t h = 0;
    // The width of "0000.00" decides where label text starts, so labels end at the left margin.
    GuiLogic::GetTextExtent(QStringLiteral("0000.00"), picture, w, h);
    const int32_t adjustMin = pool.GetAdjustMinNedan();
    PriceLadder::Frame frame;
    frame.TextLeft = axis_.LeftMargin - w;
    frame.LineLeft = axis_.LeftMargin;
    frame.LineRight = width - axis_.RightMargin;
    frame.TopRow = axis_.TopMargin + axis_.Padding;
    frame.BottomRow = height - axis_.BottomMargin - axis_.Padding;
    // Top and Bottom are inset by half a text height from TopRow and BottomRow.
    frame.Top = axis_.TopMargin + axis_.Padding + h / 2.0;
    frame.Bottom = height - axis_.BottomMargin - axis_.Padding - h / 2.0;
    axis_.Ladder.Paint(
        picture, frame, axis_.ClassOf(nedanKbn_).GridUnit, adjustMin, pool.GetAdjustMaxNedan(),
        [&](int64_t price) { return PriceRow(height, adjustMin, price); },
        [this](int64_t price) { return GetNedanText(price); });
    picture.SelectPen(pen);
}

void CandleDrawMethod::DrawDekiCaption(ChartPicture& picture, ValuePool& pool)
{
    if (pool.GetCurSize() == 0 || !dekiShow_)
        return;
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(DekiCaptionColor);
    const Pen pen = picture.SelectPen({DekiCaptionColor, 1, PenStyle::Dot});
    const int32_t x = width - axis_.RightMargin;
    const int32_t base = height - axis_.BottomMargin - axis_.Padding;
    const double area =
        double(height - axis_.TopMargin - axis_.BottomMargin - 2 * axis_.Padding) * DekiAreaPercent / 100;
    const double band = area / DekiBands;
    const int32_t maxDeki = pool.GetMaxDeki();
    const auto caption = [&](int64_t volume, int32_t y) {
        GuiLogic::DrawTextLeftMiddle(GetDekiText(volume), x, y, picture);
        picture.Line(axis_.LeftMargin, y, x, y);
    };
    // For maxDeki 1000, third is 333, and the captions are 333, 666, 1000 and 0. For maxDeki 2,
    // third is 1, and i = 2 yields 2, which equals the maximum and is skipped, so it is not
    // captioned twice.
    const int32_t third = Nearest(maxDeki / double(DekiBands));
    for (int32_t i = 1; i < DekiBands; ++i) {
        const int64_t volume = int64_t(i) * third;
        if (volume != maxDeki && volume != 0)
            caption(volume, Nearest(base - i * band));
    }
    if (maxDeki != 0)
        caption(maxDeki, Nearest(base - area));
    // Zero is always captioned at the base, even when the maximum is zero.
    caption(0, base);
    picture.SelectPen(pen);
}

void CandleDrawMethod::DrawTimeCaption(ChartPicture& picture)
{
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(Black);
    int32_t w = 0;
    int32_t h = 0;
    GuiLogic::GetTextExtent(QStringLiteral("00:00"), picture, w, h);
    // Pixels per hour slot. For example, a 600-pixel plot with 6 hour slots and range 2 gives 50.
    const double hourWidth = double(picture.Width() - axis_.LeftMargin - axis_.RightMargin - 2 * axis_.Padding)
                             / axis_.HourSlots / range_;
    const HourGrid grid{axis_.HourSlots, axis_.StartHour(), axis_.EndHour()};
    grid.Paint(picture, {height - axis_.BottomMargin + h, height - axis_.BottomMargin, axis_.TopMargin}, range_, Black,
               [&](int32_t i) { return Nearest(i * hourWidth + axis_.PlotLeft()); });
}

void CandleDrawMethod::DrawOwarineLine(ChartPicture& picture, ValuePool& pool)
{
    const QList<int32_t> owarine = pool.GetOwarine();
    // Fewer than two previous closes draws no close line at all.
    if (owarine.size() < 2)
        return;
    const Pen pen = picture.SelectPen({OwarineColor, OwarineWidth, PenStyle::Solid});
    const int32_t adjustMax = pool.GetAdjustMaxNedan();
    const int32_t adjustMin = pool.GetAdjustMinNedan();
    // Only the days the array holds: a short array from the wire ends no line and reads nothing beyond it.
    for (int32_t day = axis_.Days - 1; day >= axis_.Days - range_; --day) {
        if (day < 0 || day >= owarine.size())
            continue;
        const int32_t price = owarine[day];
        // The test is strict, so a close exactly at the adjusted minimum or maximum gets no line.
        if (!(adjustMin < price && price < adjustMax))
            continue;
        // A day's start minute divided by the unit gives its bar slot, which GetXFromJikan
        // multiplies back. For example, with 300 minutes per day and unit 5, day 3 starts at slot
        // 180.
        const int32_t x1 = GetXFromJikan(Nearest(double(day) * axis_.MinutesPerDay / unit_));
        const int32_t x2 = GetXFromJikan(Nearest((double(day) * axis_.MinutesPerDay + axis_.MinutesPerDay) / unit_));
        const int32_t row = PriceRow(picture.Height(), adjustMin, price);
        picture.Line(x1 + axis_.PlotLeft(), row, x2 + axis_.PlotLeft(), row);
    }
    picture.SelectPen(pen);
}

// Only the pool's last-appended candles are drawn. Bars and settled candles go to the main
// picture. The newest candle goes to the temporary picture when one is given, and it is cleared
// first so it shows only that candle.
void CandleDrawMethod::DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture)
{
    TraceGuard trace(Name, "DrawValue");
    const ValuePool::Values candles = Pool.GetLastAppendValues();
    // The temporary picture is also cleared when prices are hidden, so a stale newest candle does
    // not stay on screen.
    if (candles.isEmpty() || !nedanShow_) {
        if (TempPicture)
            TempPicture->Clear();
    }
    if (candles.isEmpty())
        return;
    const int32_t height = Picture.Height();
    const int32_t base = height - axis_.BottomMargin - axis_.Padding;
    const int32_t right = Picture.Width() - axis_.RightMargin;
    const ChartClip clip(&Picture, axis_.LeftMargin, axis_.TopMargin, right, height - axis_.BottomMargin);
    const ChartClip tempClip(TempPicture, axis_.LeftMargin, axis_.TopMargin, right, height - axis_.BottomMargin);
    // This stays at the maximum when volume is hidden, so RedrawReached finds nothing reached.
    int32_t barsLeft = std::numeric_limits<int32_t>::max();
    if (dekiShow_) {
        const Pen pen = Picture.SelectPen({dekiLineColor_, dekiLineWidth_, PenStyle::Solid});
        // More bars than pixel columns paint each column once.
        ColumnBars bars(Picture, base);
        for (const auto& value : candles) {
            const auto& candle = static_cast<const Candle&>(*value);
            const int32_t x = GetXFromJikan(candle.CandleTime) - 1 + axis_.PlotLeft();
            // The volume is negated so that bars rise above the base. For example, volume 500 at
            // scale 0.1 ends 50 rows above it.
            bars.Add(x, base + GetYFromDeki(-candle.CandleDeki));
            // This is the leftmost column the pen can paint: for pen width 3, one column left of
            // x.
            barsLeft = std::min(barsLeft, x - (std::max<int32_t>(dekiLineWidth_, 1) - 1) / 2);
        }
        bars.Finish();
        Picture.SelectPen(pen);
    }
    if (!nedanShow_)
        return;
    const int32_t adjustMin = Pool.GetAdjustMinNedan();
    const Pen pen = Picture.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = Picture.SelectBrush({Black, false});
    RedrawReached(Picture, static_cast<const Candle&>(*candles.front()).CandleTime, barsLeft, height, adjustMin);
    for (qsizetype k = 0; k < candles.size(); ++k) {
        const auto& candle = static_cast<const Candle&>(*candles[k]);
        // Without a temporary picture, every candle, including the newest, goes to the main
        // picture and is settled.
        const bool live = k == candles.size() - 1 && TempPicture;
        ChartPicture& target = live ? *TempPicture : Picture;
        if (live)
            target.Clear();
        const CandleColumns columns = ColumnsOf(candle);
        // Every candle's body columns go into the column map, the newest included, so the read-out
        // covers it.
        columns_.Record(columns.Left, columns.Right, candles[k]);
        DrawCandle(target, candle, columns, height, adjustMin, live);
        if (!live)
            settled_.push_back(std::static_pointer_cast<Candle>(candles[k]));
    }
    KeepReach();
    Picture.SelectBrush(brush);
    Picture.SelectPen(pen);
}

CandleDrawMethod::CandleColumns CandleDrawMethod::ColumnsOf(const Candle& candle)
{
    const int32_t x = GetXFromJikan(candle.CandleTime) + axis_.PlotLeft();
    // Half of one bar's width in pixels. For example, unit 4 at scale 1.0 gives 2, so a wick at
    // column 100 spans columns 98 to 102.
    const double half = unit_ * scaleX_ / 2;
    return {x, Nearest(x - half), Nearest(x + half)};
}

int32_t CandleDrawMethod::RightOf(const Candle& candle)
{
    // Computed the same way as the Right that ColumnsOf returns.
    return Nearest(GetXFromJikan(candle.CandleTime) + axis_.PlotLeft() + unit_ * scaleX_ / 2);
}

// A full redraw draws every candle over every volume bar. A push's bars may reach candles drawn before it:
// those are drawn again, in their order, before the push's own candles, which gives the full redraw's
// pixels. Candles from the push's first on are its own.
void CandleDrawMethod::RedrawReached(ChartPicture& picture, int32_t firstTime, int32_t barsLeft, int32_t height,
                                     int32_t adjustMin)
{
    // Candles at or after the push's first time are dropped, so a candle the push sends again is
    // drawn only from the push.
    while (!settled_.empty() && settled_.back()->CandleTime >= firstTime)
        settled_.pop_back();
    // Only the newest kept candle is tested: older ones lie further left, so if it is clear of the
    // bars, all of them are.
    if (settled_.empty() || RightOf(*settled_.back()) < barsLeft)
        return;
    for (const auto& candle : settled_)
        DrawCandle(picture, *candle, ColumnsOf(*candle), height, adjustMin, false);
}

// Keeps the settled candles that the bars of a later push can reach: the next push starts from the last one
// settled (candles come in time order), its bars one column left of it and the pen's half width further.
void CandleDrawMethod::KeepReach()
{
    if (settled_.empty())
        return;
    const int32_t reach = GetXFromJikan(settled_.back()->CandleTime) + axis_.PlotLeft() - 2
                          - (std::max<int32_t>(dekiLineWidth_, 1) - 1) / 2;
    // The walk goes back from the last settled candle, which is always kept. For right edges 90,
    // 96 and 101 with reach 95, it keeps 96 and 101.
    size_t first = settled_.size() - 1;
    while (first > 0 && RightOf(*settled_[first - 1]) >= reach)
        --first;
    settled_.erase(settled_.begin(), settled_.begin() + qsizetype(first));
}

void CandleDrawMethod::DrawCandle(ChartPicture& target, const Candle& candle, const CandleColumns& columns,
                                  int32_t height, int32_t adjustMin, bool live)
{
    const auto [x, left, right] = columns;
    const int32_t yOpen = PriceRow(height, adjustMin, candle.CandleStart);
    const int32_t yClose = PriceRow(height, adjustMin, candle.CandleEnd);
    const int32_t yHigh = PriceRow(height, adjustMin, candle.CandleHigh);
    const int32_t yLow = PriceRow(height, adjustMin, candle.CandleLow);
    const Pen pen = target.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = target.SelectBrush({Black, false});
    // The wick is drawn in black beneath the body, one row above the price rows.
    target.Line(x, yLow - 1, x, yHigh - 1);
    // When open and close round to the same row, a black horizontal line replaces the body.
    if (yOpen == yClose) {
        target.Line(left, yOpen, right, yOpen);
    } else {
        // A rising candle closes above its open, on a smaller row.
        const uint32_t color = yOpen > yClose ? RisingColor : FallingColor;
        target.SelectPen({color, 1, PenStyle::Solid});
        target.SelectBrush({color, false});
        // A body one column wide is drawn as a vertical line.
        if (left == right)
            target.Line(left, std::max(yOpen, yClose), left, std::min(yOpen, yClose));
        else
            target.Rectangle(left, yOpen, right, yClose);
    }
    if (live)
        GuiLogic::TextOutAnsi(GetNedanText(candle.CandleEnd), x + 25, yClose - 25, target);
    target.SelectBrush(brush);
    target.SelectPen(pen);
}

void CandleDrawMethod::PrintUserLine(ChartPicture& picture, const TempLine& line, int32_t adjustMin)
{
    const int32_t height = picture.Height();
    const int32_t base = height - axis_.BottomMargin - axis_.Padding;
    // Pen line ends are axis minutes; dividing by the unit gives the bar slot that GetXFromJikan
    // expects.
    const int32_t x1 = GetXFromJikan(Nearest(double(line.StartJikan()) / unit_));
    // Subtracting the price from the adjusted minimum gives a negative offset for higher prices,
    // so they sit above the base.
    const int32_t y1 = GetYFromNedan(adjustMin - line.StartNedan());
    const int32_t x2 = GetXFromJikan(Nearest(double(line.EndJikan()) / unit_));
    const int32_t y2 = GetYFromNedan(adjustMin - line.EndNedan());
    picture.MoveTo(x1 + axis_.PlotLeft(), base + y1);
    picture.LineTo(x2 + axis_.PlotLeft(), base + y2);
}

void CandleDrawMethod::DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                                    const TempLine* CurrentTempLine, const TempLines& UserLines, ChartPicture*)
{
    TraceGuard trace(Name, "DrawUserLine");
    Picture.SetBackColor(Black);
    PictureMask.SetBackColor(GuiLogic::InvertColor(Black));
    const int32_t adjustMin = Pool.GetAdjustMinNedan();
    if (penShow_) {
        const Pen pen = Picture.SelectPen({penLineColor_, penLineWidth_, PenStyle::Solid});
        const Pen maskPen = PictureMask.SelectPen({MaskLineColor, penLineWidth_, PenStyle::Solid});
        const auto print = [&](const TempLine& line) {
            PrintUserLine(Picture, line, adjustMin);
            PrintUserLine(PictureMask, line, adjustMin);
        };
        // The line being drawn goes first, then the stored lines. Each line goes onto both the
        // picture and the mask with the same width.
        if (CurrentTempLine)
            print(*CurrentTempLine);
        for (const auto& line : UserLines)
            print(*line);
        PictureMask.SelectPen(maskPen);
        Picture.SelectPen(pen);
    }
    const int32_t width = Picture.Width();
    const int32_t height = Picture.Height();
    const double half = unit_ * scaleX_ / 2;
    // The accepted horizontal range reaches half a bar beyond the plot on each side, so edge
    // candles can be picked.
    const bool inside = axis_.PlotLeft() - half <= mouseX_ && mouseX_ <= width - axis_.PlotLeft() + half
                        && axis_.TopMargin + axis_.Padding <= mouseY_
                        && mouseY_ <= height - axis_.BottomMargin - axis_.Padding;
    if (!inside)
        return;
    ChartCrossHair::Draw(Picture, &PictureMask, mouseX_, mouseY_, axis_.LeftMargin, axis_.TopMargin,
                         width - axis_.RightMargin, height - axis_.BottomMargin);
    // The read-out changes only while the mouse is inside; outside, the last value stays.
    lineValue_ = GetDataFromX(mouseX_);
}

// This is the inverse of PriceRow without the minimum added back: it returns the offset above the
// adjusted minimum. It returns 0 before RecalcBase or when the price span is flat.
int32_t CandleDrawMethod::GetNedanFromY(ChartPicture& Picture, int32_t Y)
{
    if (scaleNedan_ <= 0)
        return 0;
    return Nearest((Picture.Height() - axis_.BottomMargin - axis_.Padding - Y) / scaleNedan_);
}

int32_t CandleDrawMethod::GetJikanFromX(ChartPicture&, int32_t X)
{
    if (scaleX_ <= 0)
        return 0;
    // The hidden minutes are added back. For example, 100 pixels right of the plot's left at scale
    // 0.5 with 600 hidden minutes gives 800.
    return Nearest((X - axis_.PlotLeft()) / scaleX_ + double(HiddenMinutes()));
}

int32_t CandleDrawMethod::GetXFromJikan(int32_t ValueTime)
{
    // For example, slot 180 at unit 5 is minute 900; less 600 hidden minutes that leaves 300,
    // which at scale 0.5 gives 150 pixels.
    return Nearest(double(int64_t(ValueTime) * unit_ - HiddenMinutes()) * scaleX_);
}

int32_t CandleDrawMethod::GetYFromNedan(int32_t ValueNedan)
{
    // This is a plain product; callers negate the value, or subtract it from the minimum, to get
    // an upward offset from the base.
    return Nearest(ValueNedan * scaleNedan_);
}

int32_t CandleDrawMethod::GetYFromDeki(int32_t ValueDeki)
{
    return Nearest(ValueDeki * scaleDeki_);
}

QList<int64_t> CandleDrawMethod::GetNedanCaption(ValuePool& Pool) const
{
    return axis_.Ladder.Prices(axis_.ClassOf(nedanKbn_).GridUnit, Pool.GetAdjustMinNedan(), Pool.GetAdjustMaxNedan());
}

QString CandleDrawMethod::GetNedanText(int64_t price) const
{
    return axis_.PriceText(nedanKbn_, price);
}

QString CandleDrawMethod::GetDekiText(int64_t volume)
{
    const QString digits = QString::number(volume);
    // One leading space is added below six digits: 1234 becomes " 1234", and 123456 is left as it
    // is.
    return digits.size() < 6 ? u' ' + digits : digits;
}

QString CandleDrawMethod::GetJikanText(int32_t hour) const
{
    return HourGrid::HourText(hour);
}

} // namespace larkspan
