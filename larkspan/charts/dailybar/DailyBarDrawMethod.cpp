/*
 * Draws a daily-bar chart onto ChartPicture surfaces and converts between pixels and (slot,
 * price). SetParamContext reads the parameters. RecalcBase then derives the pixel scales from the
 * picture size and the pool's price and volume ranges. DrawFrame clears the picture, resets the
 * column map and paints the frame and captions. DrawValue and RedrawDays paint volume bars and
 * candles, recording each candle's column span in columns_, which GetDataFromX reads for the
 * pointer read-out. DrawUserLine paints pen lines and the cross-hair and refreshes lineValue_.
 * Until RecalcBase has run, both scales are zero and RecalcBase throws while RANGE is zero.
 */
#include "larkspan/charts/dailybar/DailyBarDrawMethod.h"

#include "larkspan/charts/common/ChartClip.h"
#include "larkspan/charts/common/ChartCrossHair.h"
#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/ValuePool.h"
#include "platform/core/NumberedError.h"

#include <algorithm>

namespace larkspan {

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t NedanCaptionColor = 0x006600;
constexpr uint32_t DekiCaptionColor = 0x0000FF;
constexpr uint32_t RisingColor = 0x0000FF;   // red
constexpr uint32_t FallingColor = 0xFF0000;  // blue
// The volume band's share of the plot height: the largest volume reaches 30% of it, and
// DrawDekiCaption puts its top caption on that row.
constexpr double DekiShare = 30.0 / 100;
constexpr int32_t DekiBands = 3;
// The axis starts HiddenMonths - range_ months before the first shown slot; those slots fall left
// of the plot and are clipped away.
constexpr int32_t HiddenMonths = DailyBarKind::Months;
// Pixels kept clear between the newest close's text and the picture's right edge when the text is moved.
constexpr int32_t EdgeGap = 2;

using Pen = ChartPicture::Pen;
using PenStyle = ChartPicture::PenStyle;

// Precondition: value is non-null and holds a DailyBar; the cast checks neither.
const DailyBar& BarOf(const std::shared_ptr<Value>& value)
{
    return static_cast<const DailyBar&>(*value);
}

} // namespace

// kind_ is held by reference, so the kind must outlive the draw method; the kinds DailyBarKind's
// accessors return here are function-local statics.
DailyBarDrawMethod::DailyBarDrawMethod(const DailyBarKind& kind) : kind_(kind), reader_(kind.DrawTraceName) {}

void DailyBarDrawMethod::SetParamContext(const ParamContext& Context)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_SetParamContext");
    unit_ = reader_.Int16(Context.Item(u"UNIT"));
    range_ = reader_.Int16(Context.Item(u"RANGE"));
    // The number of day slots the plot width is divided into; RANGE 0 leaves it 0, which
    // RecalcBase rejects.
    slotCount_ = range_ * DailyBarKind::MonthSlots;
    nedanLineColor_ = reader_.Color(Context.Item(u"NEDANLINECOLOR"));
    dekiLineColor_ = reader_.Color(Context.Item(u"DEKILINECOLOR"));
    penLineColor_ = reader_.Color(Context.Item(u"PENLINECOLOR"));
    nedanShow_ = reader_.Flag(Context.Item(u"NEDANSHOW"));
    // A kind without volume draws none, whatever the flag says: its days carry none.
    dekiShow_ = reader_.Flag(Context.Item(u"DEKISHOW")) && kind_.HasVolume;
    penShow_ = reader_.Flag(Context.Item(u"PENSHOW"));
    nedanLineWidth_ = reader_.Int16(Context.Item(u"NEDANLINEWIDTH"));
    dekiLineWidth_ = reader_.Int16(Context.Item(u"DEKILINEWIDTH"));
    penLineWidth_ = reader_.Int16(Context.Item(u"PENLINEWIDTH"));
    // The class is a number here: "01" draws as class 1.
    nedanKbn_ = QString::number(reader_.Nearest(reader_.Number(Context.Item(u"NEDANKBN"))));
}

void DailyBarDrawMethod::SetMousePosition(int32_t X, int32_t Y)
{
    // Only stored; PointerInside, DrawUserLine and RedrawDays read them on their next call.
    mouseX_ = X;
    mouseY_ = Y;
}

void DailyBarDrawMethod::RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_RecalcBase");
    if (slotCount_ == 0)
        throw platform::NumberedError::DivisionByZero(QString::fromLatin1(kind_.DrawTraceName));
    // Width 580 leaves 580 - 140 = 440 pixels; with 44 slots, scaleX_ is 10 pixels per slot.
    const double plotWidth = Picture.Width() - LeftMargin - RightMargin - LeftPadding - RightPadding;
    const double plotHeight = Picture.Height() - TopMargin - BottomMargin - TopPadding - BottomPadding;
    scaleX_ = plotWidth / slotCount_;
    // Widened to 64 bits so that max minus min cannot overflow.
    const int64_t span = int64_t(Pool.GetAdjustMaxNedan()) - Pool.GetAdjustMinNedan();
    // A zero or negative span gives scaleY_ 0, so every price lands on the plot's bottom row and
    // GetNedanFromY returns 0.
    scaleY_ = span > 0 ? plotHeight / double(span) : 0;
    // Height 460 gives plotHeight 400 and a 120-pixel band; with max volume 6000, scaleDeki_ is
    // 0.02 pixels per unit.
    scaleDeki_ = Pool.GetMaxDeki() > 0 ? plotHeight * DekiShare / Pool.GetMaxDeki() : 0;
}

void DailyBarDrawMethod::DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_DrawFrame");
    const int32_t width = Picture.Width();
    const int32_t height = Picture.Height();
    Picture.Clear();
    {
        TraceGuard init(kind_.InitDrawTraceName, "InitDrawData");
        // One buffer for the life of the draw method: it is reallocated only when the picture grows.
        columns_.Reset(width);
    }
    Picture.SetForeColor(Black);
    const Pen pen = Picture.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = Picture.SelectBrush({ChartPicture::FrameColor, false});
    // The frame spans the margins, not the paddings, so the plot's rows and columns sit inside it
    // with a gap.
    Picture.Rectangle(LeftMargin, TopMargin, width - RightMargin, height - BottomMargin);
    Picture.SelectBrush(brush);
    Picture.SelectPen(pen);
    // The captions come after the frame so that their dotted grid lines lie over the frame's fill.
    DrawNedanCaption(Picture, Pool);
    DrawDekiCaption(Picture, Pool);
    DrawTimeCaption(Picture, Pool);
}

// Height 460, adjustMin 1000, price 1050, scaleY_ 2: (1000 - 1050) × 2 = -100, so the row is 460 -
// 100 - 30 - 10 = 320; the minimum price sits on row 420.
int32_t DailyBarDrawMethod::PriceRow(int32_t height, int32_t adjustMin, int64_t price) const
{
    return reader_.Nearest(height + reader_.Nearest(double(adjustMin - price) * scaleY_) - BottomMargin
                           - BottomPadding);
}

void DailyBarDrawMethod::DrawNedanCaption(ChartPicture& picture, ValuePool& pool)
{
    if (pool.GetCurSize() == 0 || !nedanShow_)
        return;
    TraceGuard trace(kind_.DrawTraceName, "DrawNedanCaption");
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(NedanCaptionColor);
    const Pen pen = picture.SelectPen({NedanCaptionColor, 0, PenStyle::Dot});
    int32_t w = 0;
    int32_t h = 0;
    // The width of the widest expected price text puts the texts' left edge that far left of the
    // frame.
    GuiLogic::GetTextExtent(QStringLiteral("0000.00"), picture, w, h);
    const int32_t adjustMin = pool.GetAdjustMinNedan();
    PriceLadder::Frame frame;
    frame.TextLeft = LeftMargin - w;
    frame.LineLeft = LeftMargin;
    frame.LineRight = width - RightMargin;
    frame.TopRow = TopPadding + TopMargin;
    frame.BottomRow = height - BottomMargin - BottomPadding;
    // The text range is inset by half a text height at each end so that the end captions stay
    // inside the plot.
    frame.Top = TopMargin + TopPadding + h / 2.0;
    frame.Bottom = height - BottomMargin - BottomPadding - h / 2.0;
    kind_.Ladder.Paint(
        picture, frame, kind_.Prices.ClassOf(nedanKbn_).GridUnit, adjustMin, pool.GetAdjustMaxNedan(),
        [&](int64_t price) { return PriceRow(height, adjustMin, price); },
        [this](int64_t price) { return GetNedanText(price); });
    picture.SelectPen(pen);
}

void DailyBarDrawMethod::DrawDekiCaption(ChartPicture& picture, ValuePool& pool)
{
    if (pool.GetCurSize() == 0 || !dekiShow_)
        return;
    TraceGuard trace(kind_.DrawTraceName, "DrawDekiCaption");
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(DekiCaptionColor);
    const Pen pen = picture.SelectPen({DekiCaptionColor, 0, PenStyle::Dot});
    const int32_t x = width - RightMargin;
    const double base = height - BottomMargin - BottomPadding;
    const double band = double(height - TopMargin - BottomMargin - TopPadding - BottomPadding) * DekiShare;
    const int32_t maxDeki = pool.GetMaxDeki();
    // Each volume caption is written left-aligned in the right margin and ruled across the frame
    // at its row.
    const auto caption = [&](int64_t volume, int32_t y) {
        GuiLogic::DrawTextLeftMiddle(GetDekiText(volume), x, y, picture);
        picture.Line(LeftMargin, y, x, y);
    };
    // Max volume 1000 gives third 333, so 333 and 666 are drawn one and two thirds up the band.
    // Max volume 1 rounds third to 0, and both middle captions are skipped.
    const int32_t third = reader_.Nearest(maxDeki / double(DekiBands));
    for (int32_t i = 1; i < DekiBands; ++i) {
        const int64_t volume = int64_t(i) * third;
        if (volume != maxDeki && volume != 0)
            caption(volume, reader_.Nearest(base - i * band / DekiBands));
    }
    // The top caption only when there is some volume; the 0 caption on the band's base is always
    // drawn.
    if (maxDeki != 0)
        caption(maxDeki, reader_.Nearest(base - band));
    caption(0, reader_.Nearest(base));
    picture.SelectPen(pen);
}

void DailyBarDrawMethod::DrawTimeCaption(ChartPicture& picture, ValuePool& pool)
{
    TraceGuard trace(kind_.DrawTraceName, "DrawTimeCaption");
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(Black);
    const Pen pen = picture.SelectPen({Black, 0, PenStyle::Dot});
    int32_t w = 0;
    int32_t h = 0;
    GuiLogic::GetTextExtent(QStringLiteral("00/00"), picture, w, h);
    // One text height below the frame's bottom edge, inside the bottom margin.
    const int32_t row = height - BottomMargin + h;
    const int32_t size = pool.GetCurSize();
    GdiRect shown;
    const DailyBar* newer = nullptr;
    // Newest first, from the empty position after the newest day: the newest captions win an overlap.
    for (int32_t position = size; size > 0 && position >= 0; --position) {
        const std::shared_ptr<Value> value = pool.GetValue(position);
        const DailyBar* bar = value ? &BarOf(value) : nullptr;
        if (bar) {
            const int32_t x = PlotLeft() + GetXFromJikan(bar->Time);
            shown = GuiLogic::DrawTextCenteredAvoid(u' ' + DayText(bar->Hiduke) + u' ', x, row, picture, shown);
            // Hiduke / 100 is the month (1231 → 12). The line is drawn at the older day's x when
            // the next newer day starts another month.
            if (kind_.MonthLines && newer && newer->Hiduke / 100 != bar->Hiduke / 100)
                picture.Line(x, height - BottomMargin, x, TopMargin);
        }
        // Set even when the value is null, so a missing day suppresses the month line for the day
        // before it.
        newer = bar;
    }
    picture.SelectPen(pen);
}

void DailyBarDrawMethod::DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_DrawValue");
    // Only the values the pool reports as last appended, over the whole frame.
    DrawBars(Picture, Pool, Pool.GetLastAppendValues(), TempPicture, std::nullopt);
}

GdiRect DailyBarDrawMethod::DayColumns(ChartPicture& Picture, const DailyBar& bar)
{
    const int32_t x = PlotLeft() + GetXFromJikan(bar.Time);
    const double half = unit_ * scaleX_ / 2;
    // The candle spans its rounded half widths, the volume bar the pen's width around the column left of x.
    const int32_t reach = std::max(dekiLineWidth_, 1);
    // x 200, unit_ 1, scaleX_ 10, volume width 3: half 5, reach 3; left = min(195, 196) = 195,
    // right = max(205, 202) + 1 = 206.
    const int32_t left = std::min(reader_.Nearest(x - half), x - 1 - reach);
    const int32_t right = std::max(reader_.Nearest(x + half), x - 1 + reach) + 1;
    return {left, 0, right, Picture.Height()};
}

void DailyBarDrawMethod::RedrawDays(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture,
                                    const GdiRect& area)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_DrawValue");
    // The pool's read position is cleared before its appended values are taken for the redraw.
    Pool.ClearLastGetPosition();
    DrawBars(Picture, Pool, Pool.GetLastAppendValues(), TempPicture, area);
    // The day under the pointer may be one of those replaced.
    if (PointerInside(Picture.Width(), Picture.Height()))
        lineValue_ = GetDataFromX(mouseX_);
}

void DailyBarDrawMethod::DrawBars(ChartPicture& Picture, ValuePool& Pool, const ValuePool::Values& bars,
                                  ChartPicture* TempPicture, const std::optional<GdiRect>& area)
{
    // With no candles to draw, the temporary picture is emptied so that no stale live candle stays
    // on it.
    if (bars.isEmpty() || !nedanShow_) {
        if (TempPicture)
            TempPicture->Clear();
    }
    if (bars.isEmpty())
        return;
    const int32_t height = Picture.Height();
    const int32_t right = Picture.Width() - RightMargin;
    // Both pictures are clipped to the frame; the clip read back next is what the area, if any, is
    // intersected with.
    const ChartClip clip(&Picture, LeftMargin, TopMargin, right, height - BottomMargin);
    const ChartClip tempClip(TempPicture, LeftMargin, TopMargin, right, height - BottomMargin);
    const std::optional<GdiRect> frame = Picture.CurrentClip();
    if (area)
        Picture.SelectClip(GdiRect{std::max(frame->Left, area->Left), std::max(frame->Top, area->Top),
                                   std::min(frame->Right, area->Right), std::min(frame->Bottom, area->Bottom)});
    if (dekiShow_) {
        const Pen pen = Picture.SelectPen({dekiLineColor_, dekiLineWidth_, PenStyle::Solid});
        const int32_t base = height - BottomMargin - BottomPadding;
        for (const auto& value : bars) {
            const DailyBar& bar = BarOf(value);
            // Volume bars stand one column left of the candle's centre and are all drawn on
            // Picture, the newest included.
            const int32_t column = PlotLeft() + GetXFromJikan(bar.Time) - 1;
            // Deki 3000 with scaleDeki_ 0.02 gives -60, so the bar rises 60 pixels above the
            // band's base.
            Picture.Line(column, base, column, reader_.Nearest(double(height) + GetYFromDeki(-bar.Deki) - BottomMargin
                                                               - BottomPadding));
        }
        Picture.SelectPen(pen);
    }
    if (nedanShow_) {
        const int32_t adjustMin = Pool.GetAdjustMinNedan();
        for (qsizetype i = 0; i < bars.size(); ++i) {
            // Only the last day goes to the temporary picture, which is cleared first so that it
            // holds just that candle.
            const bool live = i == bars.size() - 1 && TempPicture;
            if (live)
                TempPicture->Clear();
            const DailyBar& bar = BarOf(bars[i]);
            const double x = PlotLeft() + GetXFromJikan(bar.Time);
            const double half = unit_ * scaleX_ / 2;
            DrawBar(live ? *TempPicture : Picture, bar, height, adjustMin, live);
            // Every candle's rounded span is recorded, the live one too, so the read-out finds the
            // newest day.
            columns_.Record(reader_.Nearest(x - half), reader_.Nearest(x + half), bars[i]);
        }
    }
    // Drops the area intersection and restores the frame clip read before drawing.
    Picture.SelectClip(frame);
}

void DailyBarDrawMethod::DrawBar(ChartPicture& target, const DailyBar& bar, int32_t height, int32_t adjustMin,
                                 bool live)
{
    const int32_t x = PlotLeft() + GetXFromJikan(bar.Time);
    const int32_t yOpen = PriceRow(height, adjustMin, bar.Start);
    const int32_t yClose = PriceRow(height, adjustMin, bar.End);
    const int32_t yHigh = PriceRow(height, adjustMin, bar.High);
    const int32_t yLow = PriceRow(height, adjustMin, bar.Low);
    const double half = unit_ * scaleX_ / 2;
    const int32_t left = reader_.Nearest(x - half);
    const int32_t right = reader_.Nearest(x + half);
    const Pen pen = target.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = target.SelectBrush({Black, false});
    // The wick runs from low to high, both rows taken one pixel up.
    target.Line(x, yLow - 1, x, yHigh - 1);
    // Open and close on one row draw a black bar across the candle's width instead of a body.
    if (yOpen == yClose) {
        target.Line(left, yOpen, right, yOpen);
    } else {
        // A rising day closes above its open, on a smaller row.
        const bool rising = yOpen > yClose;
        const uint32_t color = rising ? RisingColor : FallingColor;
        target.SelectPen({color, 1, PenStyle::Solid});
        target.SelectBrush({color, false});
        const int32_t top = std::min(yOpen, yClose);
        const int32_t bottom = std::max(yOpen, yClose);
        // A candle narrower than one pixel rounds to left == right and is drawn as a line between
        // open and close.
        if (left != right)
            target.Rectangle(left, bottom, right, top);
        else if (rising)
            target.Line(left, yOpen, left, yClose);
        else
            target.Line(left, yClose, left, yOpen);
    }
    if (live)
        PrintCurrentNedan(target, bar.End, x, yClose);
    // Restores the pen and brush selected before the black ones, not the coloured ones.
    target.SelectBrush(brush);
    target.SelectPen(pen);
}

// Our faces are wider than the ones the layout was made for: a text that would run past the picture's right
// edge is moved left to end a little before it, so that it touches neither the edge nor, in the right margin,
// the frame.
void DailyBarDrawMethod::PrintCurrentNedan(ChartPicture& target, int32_t price, int32_t x, int32_t y) const
{
    const QString text = GetNedanText(price);
    int32_t w = 0;
    int32_t h = 0;
    GuiLogic::GetTextExtent(text, target, w, h);
    // Width 580, text 40 wide: the limit is 580 - 40 - 2 = 538, so x 530 prints at 538 rather than
    // 555.
    GuiLogic::TextOutAnsi(text, std::min(x + 25, target.Width() - w - EdgeGap), y - 25, target);
}

void DailyBarDrawMethod::PrintUserLine(ChartPicture& picture, const TempLine& line, int32_t adjustMin)
{
    const int32_t height = picture.Height();
    const auto point = [&](int32_t jikan, int32_t nedan) {
        // jikan is divided by unit_ before GetXFromJikan multiplies by it again, which snaps each
        // end to a multiple of unit_: unit_ 5, jikan 12 → 2.4 → 2 → slot 10.
        const int32_t x = GetXFromJikan(reader_.Nearest(double(jikan) / unit_));
        const int32_t d = reader_.Nearest(double(int64_t(adjustMin) - nedan) * scaleY_);
        // The same row as PriceRow gives, computed with 64-bit subtraction.
        return QPoint(PlotLeft() + x, reader_.Nearest(double(height) + d - BottomMargin - BottomPadding));
    };
    const QPoint from = point(line.StartJikan(), line.StartNedan());
    const QPoint to = point(line.EndJikan(), line.EndNedan());
    picture.MoveTo(from.x(), from.y());
    picture.LineTo(to.x(), to.y());
}

void DailyBarDrawMethod::DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                                      const TempLine* CurrentTempLine, const TempLines& UserLines, ChartPicture*)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_DrawUserLine");
    Picture.SetBackColor(Black);
    PictureMask.SetBackColor(GuiLogic::InvertColor(Black));
    const int32_t adjustMin = Pool.GetAdjustMinNedan();
    // The chart shows the line layer keyed on its black background, so the mask stays blank: drawing on it
    // would cost a full-size pass per pointer tick for nothing.
    if (penShow_) {
        const Pen pen = Picture.SelectPen({penLineColor_, penLineWidth_, PenStyle::Solid});
        // The line being drawn comes first, then the saved lines, all with the pen-line pen.
        if (CurrentTempLine)
            PrintUserLine(Picture, *CurrentTempLine, adjustMin);
        for (const auto& line : UserLines)
            PrintUserLine(Picture, *line, adjustMin);
        Picture.SelectPen(pen);
    }
    const int32_t width = Picture.Width();
    const int32_t height = Picture.Height();
    // Outside the plot neither the cross-hair nor lineValue_ changes.
    if (!PointerInside(width, height))
        return;
    ChartCrossHair::Draw(Picture, nullptr, mouseX_, mouseY_, LeftMargin, TopMargin, width - RightMargin,
                         height - BottomMargin);
    lineValue_ = GetDataFromX(mouseX_);
}

// The horizontal bounds reach half a candle past the first and last slot columns: scaleX_ 10 and
// unit_ 1 allow x from 65 to width - 70 + 5.
bool DailyBarDrawMethod::PointerInside(int32_t width, int32_t height) const
{
    const double half = unit_ * scaleX_ / 2;
    return PlotLeft() - half <= mouseX_ && mouseX_ <= width - RightMargin - RightPadding + half
           && TopMargin + TopPadding <= mouseY_ && mouseY_ <= height - BottomMargin - BottomPadding;
}

int32_t DailyBarDrawMethod::GetNedanFromY(ChartPicture& Picture, int32_t Y)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_GetNedanFromY");
    if (scaleY_ <= 0)
        return 0;
    // Returns how many price units the row lies above the plot's bottom row, rounded; 0 before a
    // scale exists.
    return reader_.Nearest((Picture.Height() - BottomMargin - BottomPadding - Y) / scaleY_);
}

int32_t DailyBarDrawMethod::GetJikanFromX(ChartPicture&, int32_t X)
{
    TraceGuard trace(kind_.DrawTraceName, "ChartDrawMethod_GetJikanFromX");
    if (scaleX_ <= 0)
        return 0;
    // Returns a slot number, time × unit_ plus the hidden slots, the inverse of GetXFromJikan's
    // slot arithmetic; 0 before RecalcBase.
    return reader_.Nearest((X - PlotLeft()) / scaleX_ + double(HiddenMonths - range_) * DailyBarKind::MonthSlots);
}

int32_t DailyBarDrawMethod::GetXFromJikan(int32_t ValueTime)
{
    // The slot is the time times unit_, minus the slots of the hidden months; a negative slot lies
    // left of the plot.
    const int64_t slot = int64_t(ValueTime) * unit_ - int64_t(HiddenMonths - range_) * DailyBarKind::MonthSlots;
    return reader_.Nearest(double(slot) * scaleX_);
}

int32_t DailyBarDrawMethod::GetYFromNedan(int32_t ValueNedan)
{
    // A pixel distance, not a row; callers add it to a base row.
    return reader_.Nearest(ValueNedan * scaleY_);
}

int32_t DailyBarDrawMethod::GetYFromDeki(int32_t ValueDeki)
{
    // DrawBars passes the negated volume so that the bar grows upward from the band's base.
    return reader_.Nearest(ValueDeki * scaleDeki_);
}

std::shared_ptr<Value> DailyBarDrawMethod::GetLineValue()
{
    TraceGuard trace(kind_.DrawTraceName, "CartDrawMethod_GetLineValue");
    // The day last found under the pointer; null until one is found.
    return lineValue_;
}

QList<int64_t> DailyBarDrawMethod::GetNedanCaption(ValuePool& Pool) const
{
    // The prices the ladder would paint, from the same grid unit and range DrawNedanCaption uses.
    return kind_.Ladder.Prices(kind_.Prices.ClassOf(nedanKbn_).GridUnit, Pool.GetAdjustMinNedan(),
                               Pool.GetAdjustMaxNedan());
}

QString DailyBarDrawMethod::GetNedanText(int64_t price) const
{
    return kind_.Prices.Text(nedanKbn_, price, PriceClassTable::Padding::Padded);
}

QString DailyBarDrawMethod::GetDekiText(int64_t volume)
{
    const QString digits = QString::number(volume);
    // A number of up to five characters gets a leading space: 12345 → " 12345", while 123456 stays
    // as it is.
    return digits.size() <= 5 ? u' ' + digits : digits;
}

QString DailyBarDrawMethod::DayText(int32_t hiduke)
{
    // The month is unpadded and the day has two digits: 1231 → "12/31".
    return QString::number(hiduke / 100) + u'/' + QStringLiteral("%1").arg(hiduke % 100, 2, 10, QLatin1Char('0'));
}

} // namespace larkspan
