/*
 * Draws the intraday chart onto a picture: a framed area with price, volume and hour captions and
 * closing-price lines, then each push's price line and volume bars, then pen lines, the last price
 * and a cross-hair. SetParamContext reads the day count, colours, widths and margins. RecalcBase
 * turns the picture size and the pool's ranges into pixel scales, which every later drawing call
 * uses. DrawFrame forgets the last point and the kept line end, so the next DrawValue starts a new
 * line; later DrawValue calls join on from the last point. On a surface that writes only some
 * columns, bars and steps outside the reachable columns are skipped, and the line's end is kept so
 * it can be laid again over later bars.
 */
#include "larkspan/charts/intraday/DailyDrawMethod.h"

#include "larkspan/charts/common/ChartClip.h"
#include "larkspan/charts/common/ChartCrossHair.h"
#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/common/ColumnBars.h"
#include "larkspan/charts/common/ColumnPolyline.h"
#include "larkspan/charts/common/HourGrid.h"
#include "larkspan/charts/common/ParamValues.h"
#include "larkspan/charts/common/PriceLadder.h"
#include "larkspan/charts/intraday/PlotPool.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/ValuePool.h"
#include "platform/core/NumberedError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspan {

namespace {

constexpr const char* Name = "DailyDrawMethod";
constexpr uint32_t Black = 0x000000;
constexpr uint32_t NedanCaptionColor = 0x006600;
constexpr uint32_t DekiCaptionColor = 0x0000FF;
constexpr uint32_t OwarineColor = 0x22AAAA;
constexpr uint32_t MaskLineColor = 0xFFFFFF00;
constexpr int32_t OwarineWidth = 3;
// Volume bars and their captions take the lower 30 % of the inner height; RecalcBase scales the
// largest volume to that share.
constexpr double DekiShare = 30.0 / 100.0;
// The volume scale is split into three bands, so captions fall at a third and two thirds of the
// largest volume.
constexpr int32_t DekiBands = 3;

using Pen = ChartPicture::Pen;
using PenStyle = ChartPicture::PenStyle;

} // namespace

DailyDrawMethod::DailyDrawMethod(const IntradayKind& kind) : kind_(kind) {}

void DailyDrawMethod::SetParamContext(const ParamContext& Context)
{
    TraceGuard trace(Name, "ChartDrawMethod_SetParamContext");
    const ParamValues values(Context, Name);
    dayCount_ = values.Int16(u"NISSUU");
    // Seconds across the shown days, widened to 64 bits before the multiply; a day count of 0
    // gives a span RecalcBase refuses.
    span_ = int64_t(dayCount_) * kind_.SecondsPerDay;
    nedanLineColor_ = values.Color(u"NEDANLINECOLOR");
    dekiLineColor_ = values.Color(u"DEKILINECOLOR");
    penLineColor_ = values.Color(u"PENLINECOLOR");
    nedanShow_ = values.Bool(u"NEDANSHOW");
    dekiShow_ = values.Bool(u"DEKISHOW");
    penShow_ = values.Bool(u"PENSHOW");
    nedanLineWidth_ = values.Int16(u"NEDANLINEWIDTH");
    dekiLineWidth_ = values.Int16(u"DEKILINEWIDTH");
    penLineWidth_ = values.Int16(u"PENLINEWIDTH");
    // The class is a number here: "01" is class 1.
    nedanKbn_ = QString::number(values.Int32(u"NEDANKBN"));
    // Margins bound the frame rectangle; paddings lie inside it, between the frame and the plotted
    // data.
    m_.L = values.Int32(u"LEFTMARGIN");
    m_.T = values.Int32(u"TOPMARGIN");
    m_.R = values.Int32(u"RIGHTMARGIN");
    m_.B = values.Int32(u"BOTTOMMARGIN");
    m_.LP = values.Int32(u"LEFTPADDING");
    m_.RP = values.Int32(u"RIGHTPADDING");
    m_.TP = values.Int32(u"TOPPADDING");
    m_.BP = values.Int32(u"BOTTOMPADDING");
}

void DailyDrawMethod::SetMousePosition(int32_t X, int32_t Y)
{
    // Only stored: DrawUserLine tests the point against the padded area before drawing the
    // cross-hair.
    mouseX_ = X;
    mouseY_ = Y;
}

void DailyDrawMethod::RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(Name, "ChartDrawMethod_RecalcBase");
    // A zero span would make scaleX_ infinite, so it is raised before any scale changes.
    if (span_ == 0)
        throw platform::NumberedError::DivisionByZero(QString::fromLatin1(Name));
    // The inner area lies inside margins and paddings: an 800-wide picture with L and R of 60 and
    // LP and RP of 5 leaves 670 pixels, so one day of 86400 seconds gives about 0.00775 pixels a
    // second.
    const double innerWidth = double(Picture.Width()) - m_.L - m_.R - m_.LP - m_.RP;
    const double innerHeight = double(Picture.Height()) - m_.T - m_.B - m_.TP - m_.BP;
    scaleX_ = innerWidth / double(span_);
    // Taken in 64 bits so max minus min of two int32 prices cannot overflow; an empty or flat
    // range gives a zero scale.
    const int64_t range = int64_t(Pool.GetAdjustMaxNedan()) - Pool.GetAdjustMinNedan();
    scaleNedan_ = range > 0 ? innerHeight / double(range) : 0;
    // The largest volume reaches 30 % of the inner height: 1000 inner pixels and a largest volume
    // of 3000 give 0.1 pixel for each unit.
    scaleDeki_ = Pool.GetMaxDeki() > 0 ? innerHeight * DekiShare / Pool.GetMaxDeki() : 0;
}

void DailyDrawMethod::DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(Name, "ChartDrawMethod_DrawFrame");
    // Forgetting the last point and the kept tail makes the next DrawValue begin a new line rather
    // than join one this redraw erases.
    lastPlot_.reset();
    tail_ = {};
    const GdiRect frame{m_.L, m_.T, Picture.Width() - m_.R, Picture.Height() - m_.B};
    Picture.ClearBeforeFilling(frame);
    // The read-out's column records start over for the picture's width; DrawValue fills them
    // again.
    columns_.Reset(Picture.Width());
    Picture.SetForeColor(Black);
    // Each selection returns the previous pen or brush, which is put back after the rectangle so
    // the captions start from the caller's tools.
    const Pen pen = Picture.SelectPen({Black, 1, PenStyle::Solid});
    const ChartPicture::Brush brush = Picture.SelectBrush({ChartPicture::FrameColor, false});
    Picture.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
    Picture.SelectBrush(brush);
    Picture.SelectPen(pen);
    DrawNedanCaption(Picture, Pool);
    DrawDekiCaption(Picture, Pool);
    DrawTimeCaption(Picture);
    DrawOwarineLine(Picture, Pool);
}

void DailyDrawMethod::DrawNedanCaption(ChartPicture& picture, ValuePool& pool)
{
    // No price captions without points or when the price line is hidden.
    if (pool.GetCurSize() == 0 || !nedanShow_)
        return;
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(NedanCaptionColor);
    const Pen pen = picture.SelectPen({NedanCaptionColor, 1, PenStyle::Dot});
    int32_t cx = 0;
    int32_t cy = 0;
    // The width of a sample price places the caption text left of the frame, and half its height
    // keeps the top and bottom captions inside the padded area.
    GuiLogic::GetTextExtent(QStringLiteral("0000.00"), picture, cx, cy);
    const int32_t low = pool.GetAdjustMinNedan();
    PriceLadder::Frame frame;
    frame.TextLeft = m_.L - cx;
    frame.LineLeft = m_.L;
    frame.LineRight = picture.Width() - m_.R;
    frame.TopRow = m_.T + m_.TP;
    frame.BottomRow = height - m_.B - m_.BP;
    frame.Top = m_.T + m_.TP + cy / 2.0;
    frame.Bottom = height - m_.B - m_.BP - cy / 2.0;
    // Each grid price maps to a row counted up from the padded bottom with the same scale the
    // points use.
    PriceLadder::Long().Paint(
        picture, frame, kind_.Prices->ClassOf(nedanKbn_).GridUnit, low, pool.GetAdjustMaxNedan(),
        // The offset stays wide: a grid price of a full-width range lies further from the low than an int32.
        [&](int64_t price) { return Nearest(height - Nearest(double(price - low) * scaleNedan_) - m_.B - m_.BP); },
        [this](int64_t price) { return GetNedanText(price); });
    picture.SelectPen(pen);
}

void DailyDrawMethod::DrawDekiCaption(ChartPicture& picture, ValuePool& pool)
{
    if (pool.GetCurSize() == 0 || !dekiShow_)
        return;
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(DekiCaptionColor);
    const Pen pen = picture.SelectPen({DekiCaptionColor, 1, PenStyle::Dot});
    const int32_t x = picture.Width() - m_.R;
    const double base = height - m_.B - m_.BP;
    // The same 30 % share as scaleDeki_, so the top caption lines up with the tallest bar.
    const double area = (double(height) - m_.T - m_.B - m_.TP - m_.BP) * DekiShare;
    const int32_t maxDeki = pool.GetMaxDeki();
    const auto caption = [&](int64_t volume, int32_t y) {
        GuiLogic::DrawTextLeftMiddle(GetDekiText(volume), x, y, picture);
        picture.Line(m_.L, y, x, y);
    };
    // With a largest volume of 900 the bands are 300 and 600, drawn a third and two thirds up; a
    // band equal to the largest or to 0 is skipped, so a largest volume of 2 (third 1) shows only
    // 1, 2 and 0.
    const int32_t third = Nearest(maxDeki / double(DekiBands));
    for (int32_t i = 1; i < DekiBands; ++i) {
        const int64_t volume = int64_t(i) * third;
        if (volume != maxDeki && volume != 0)
            caption(volume, Nearest(base - i * area / DekiBands));
    }
    // With a largest volume of 0 only the 0 caption is drawn.
    if (maxDeki != 0)
        caption(maxDeki, Nearest(base - area));
    caption(0, Nearest(base));
    picture.SelectPen(pen);
}

void DailyDrawMethod::DrawTimeCaption(ChartPicture& picture)
{
    const int32_t height = picture.Height();
    picture.SetFont(captionFont_.Font());
    picture.SetForeColor(Black);
    int32_t cx = 0;
    int32_t cy = 0;
    GuiLogic::GetTextExtent(QStringLiteral("00:00"), picture, cx, cy);
    // Pixels per hour slot: the inner width shared over every slot of every shown day.
    const double slot = (double(picture.Width()) - m_.L - m_.R - m_.LP - m_.RP) / kind_.HourSlots / dayCount_;
    // The first hour is read now: an FX frame drawn after a day roll shows the new hours.
    const int32_t first = kind_.FirstHour();
    // The grid covers one day's slots from the first hour; Paint gets the day count and places
    // slot i at i slot widths right of the padded left edge.
    const HourGrid grid{kind_.HourSlots, first, first + kind_.HourSlots};
    grid.Paint(picture, {Nearest(double(height) - m_.B + cy), height - m_.B, m_.T}, dayCount_, Black,
               [&](int32_t i) { return Nearest(i * slot + m_.LP + m_.L); });
}

void DailyDrawMethod::DrawOwarineLine(ChartPicture& picture, ValuePool& pool)
{
    const QList<int32_t> owarine = pool.GetOwarine();
    // Fewer than two closing prices draw no lines.
    if (owarine.size() < 2)
        return;
    const Pen pen = picture.SelectPen({OwarineColor, OwarineWidth, PenStyle::Solid});
    const int32_t low = pool.GetAdjustMinNedan();
    const int32_t high = pool.GetAdjustMaxNedan();
    // A short array draws the days it holds and reads nothing beyond them.
    for (int32_t day = kind_.Days - 1; day >= kind_.Days - dayCount_; --day) {
        if (day < 0 || day >= owarine.size())
            continue;
        const int32_t price = owarine[day];
        // Only a price strictly inside the adjusted range is drawn; one on its edge or beyond is
        // left out.
        if (!(low < price && price < high))
            continue;
        const int32_t row = Nearest(picture.Height() - GetYFromNedan(price - low) - m_.B - m_.BP);
        // Each line spans its day, from the day's first second to the next day's first second.
        picture.Line(GetXFromJikan(day * kind_.SecondsPerDay) + m_.L + m_.LP, row,
                     GetXFromJikan((day + 1) * kind_.SecondsPerDay) + m_.L + m_.LP, row);
    }
    picture.SelectPen(pen);
}

QPoint DailyDrawMethod::PlotPoint(ChartPicture& picture, int32_t x, int32_t y) const
{
    // x counts from the padded left edge; Row turns the y offset into a picture row.
    return {m_.L + m_.LP + x, Row(picture.Height(), y)};
}

// Whole numbers need no rounding: only a row beyond an int32 goes through Nearest, which raises 6.
void DailyDrawMethod::DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture*)
{
    TraceGuard trace(Name, "ChartDrawMethod_DrawValue");
    // The intraday pool lends its points; another pool's are copied.
    ValuePool::Values copied;
    std::span<const std::shared_ptr<Value>> plots;
    if (auto* own = dynamic_cast<PlotPool*>(&Pool)) {
        plots = own->TakeLastAppended();
    } else {
        copied = Pool.GetLastAppendValues();
        plots = {copied.constData(), size_t(copied.size())};
    }
    // A push with no new points draws nothing and keeps the last point.
    if (plots.empty())
        return;
    // Drawing stays inside the frame rectangle for the rest of this call.
    const ChartClip clip(&Picture, m_.L, m_.T, Picture.Width() - m_.R, Picture.Height() - m_.B);
    PlacePlots(Picture.Height(), Pool.GetAdjustMinNedan(), plots);
    if (dekiShow_) {
        // DrawDeki returns the leftmost pixel the new bars reach, compared with the rightmost
        // pixel of the kept tail.
        const int32_t barsLeft = DrawDeki(Picture);
        // A full redraw lays the whole price line over every bar: where the new bars reach the line drawn
        // before them, its end goes over them again.
        if (nedanShow_ && lastPlot_ && barsLeft <= TailRight())
            DrawTail(Picture);
    }
    if (!nedanShow_)
        return;
    // Whether an earlier push left a point for the line to start from.
    const bool goesOn = lastPlot_ != nullptr;
    points_.clear();
    const int32_t height = Picture.Height();
    const int32_t low = Pool.GetAdjustMinNedan();
    // When joining, the line starts at the previous push's last point, placed anew with the
    // current scale; otherwise it starts on the first new point, so the first step has no length.
    points_.emplace_back(goesOn ? QPoint(m_.L + m_.LP + GetXFromJikan(lastPlot_->PlotTime), NedanRow(height, low, *lastPlot_))
                                : QPoint(columnsX_.front(), nedanRows_.front()));
    // The read-out answers the last point of a column; a point outside the days shown has no column.
    for (size_t i = 0; i < plots.size(); ++i) {
        const int32_t x = columnsX_[i];
        points_.emplace_back(x, nedanRows_[i]);
        // Points at columns 90, 90 and 91 record column 90 with the second point and 91 with the
        // third.
        if (i + 1 == plots.size() || columnsX_[i + 1] != x)
            columns_.Record(x, x, plots[i]);
    }
    DrawLine(Picture, points_);
    // The line's end is kept for the next push's bars, and the last point becomes where the next
    // push's line starts.
    KeepTail(goesOn);
    lastPlot_ = std::static_pointer_cast<Plot>(plots.back());
}

// Each point's column, price row and volume bar top, worked out in one pass over the points: a full redraw
// meets every point of the day. The values are rounded as Nearest and Row do, their range checked after the
// pass: a value beyond 32 bits raises 6 as it would there.
void DailyDrawMethod::PlacePlots(int32_t height, int32_t low, std::span<const std::shared_ptr<Value>> plots)
{
    // A hidden series gets no rows.
    columnsX_.resize(plots.size());
    nedanRows_.resize(nedanShow_ ? plots.size() : 0);
    dekiRows_.resize(dekiShow_ ? plots.size() : 0);
    // The time HiddenSeconds gives for the day count is taken off each point's time before
    // scaling.
    const double hidden = kind_.HiddenSeconds(dayCount_);
    const double left = double(m_.L) + m_.LP;
    const double bottom = double(height) - m_.B - m_.BP;
    bool fits = true;
    // offset + the nearest whole number to value, or 0 when either lies beyond 32 bits.
    const auto place = [&fits](double offset, double value) {
        const double rounded = ParamValues::RoundHalfEven(value);
        const double placed = offset + rounded;
        // Both the rounded value and the sum are checked, so either past 32 bits gives 0 and marks
        // the pass as failed.
        const bool in = rounded >= INT32_MIN && rounded <= INT32_MAX && placed >= INT32_MIN && placed <= INT32_MAX;
        fits = fits && in;
        return in ? int32_t(placed) : 0;
    };
    for (size_t i = 0; i < plots.size(); ++i) {
        const Plot& plot = static_cast<const Plot&>(*plots[i]);
        // A point at 3600 s with nothing hidden and 0.00775 pixels a second rounds 27.9 to 28 and
        // lands at 65 + 28 = 93 with L 60 and LP 5.
        columnsX_[i] = place(left, (double(plot.PlotTime) - hidden) * scaleX_);
        if (nedanShow_)
            nedanRows_[i] = place(bottom, (double(low) - plot.PlotNedan) * scaleNedan_);
        if (dekiShow_)
            dekiRows_[i] = place(bottom, -double(plot.PlotDeki) * scaleDeki_);
    }
    // The whole pass runs before raising, so any point past 32 bits fails the draw once all points
    // are placed.
    if (!fits)
        throw platform::NumberedError::Overflow(QString::fromLatin1(Name));
}

int32_t DailyDrawMethod::DrawDeki(ChartPicture& picture)
{
    const Pen pen = picture.SelectPen({dekiLineColor_, dekiLineWidth_, PenStyle::Solid});
    // Bars stand on the padded bottom row.
    const int32_t base = Nearest(double(picture.Height()) - m_.B - m_.BP);
    // A bar whose pen cannot reach a column that drawing may change is left out.
    const auto [first, last] = ReachedColumns(picture, dekiLineWidth_);
    ColumnBars bars(picture, base);
    // Bars in columns outside the reachable range are not added.
    for (size_t i = 0; i < dekiRows_.size(); ++i) {
        if (columnsX_[i] >= first && columnsX_[i] <= last)
            bars.Add(columnsX_[i], dekiRows_[i]);
    }
    bars.Finish();
    picture.SelectPen(pen);
    // columnsX_ is never empty here, since DrawValue returns on an empty push. A bar pen of width
    // 3 reaches one pixel left, so a leftmost column of 120 returns 119.
    const int32_t left = *std::min_element(columnsX_.begin(), columnsX_.end());
    return left - (std::max<int32_t>(dekiLineWidth_, 1) - 1) / 2;
}

int32_t DailyDrawMethod::TailRight() const
{
    // An empty tail returns INT32_MIN, which fails DrawValue's test for any bar left edge above
    // that value.
    int32_t right = std::numeric_limits<int32_t>::min();
    for (const auto& [from, to] : tail_.Steps)
        right = std::max({right, from.x(), to.x()});
    for (const ChartPicture::ColumnSpan& run : tail_.Runs)
        right = std::max(right, run.X);
    const int32_t width = std::max<int32_t>(nedanLineWidth_, 1);
    // A pen of width w reaches w-1-(w-1)/2 pixels right of its centre: width 4 reaches 2, width 1
    // none.
    return right == std::numeric_limits<int32_t>::min() ? right : right + width - 1 - (width - 1) / 2;
}

void DailyDrawMethod::DrawTail(ChartPicture& picture) const
{
    // Laid again with the price line's own pen, so it matches the line it covers.
    const Pen pen = picture.SelectPen({nedanLineColor_, nedanLineWidth_, PenStyle::Solid});
    for (const auto& [from, to] : tail_.Steps)
        picture.Line(from.x(), from.y(), to.x(), to.y());
    picture.PaintColumns(tail_.Runs);
    picture.SelectPen(pen);
}

// On a surface that keeps its drawing to some columns, a step that lies wholly outside them is left out, and the
// line is drawn in pieces between such steps: a step paints no pixel past its ends' columns, widened by the pen.
void DailyDrawMethod::DrawLine(ChartPicture& picture, const std::vector<QPoint>& points) const
{
    if (points.empty())
        return;
    const Pen pen = picture.SelectPen({nedanLineColor_, nedanLineWidth_, PenStyle::Solid});
    const std::pair<int32_t, int32_t> reached = ReachedColumns(picture, nedanLineWidth_);
    const auto reaches = [reached](QPoint from, QPoint to) {
        return std::max(from.x(), to.x()) >= reached.first && std::min(from.x(), to.x()) <= reached.second;
    };
    // Steps reaching no writable column are skipped; each run of reaching steps becomes one
    // ColumnPolyline starting at its first step's start.
    for (size_t i = 1; i < points.size();) {
        if (!reaches(points[i - 1], points[i])) {
            ++i;
            continue;
        }
        ColumnPolyline piece(picture, points[i - 1]);
        for (; i < points.size() && reaches(points[i - 1], points[i]); ++i)
            piece.LineTo(points[i]);
    }
    // The current position ends on the last point whether or not its step was drawn.
    picture.MoveTo(points.back().x(), points.back().y());
    picture.SelectPen(pen);
}

std::pair<int32_t, int32_t> DailyDrawMethod::ReachedColumns(const ChartPicture& picture, int32_t penWidth)
{
    const std::optional<std::pair<int32_t, int32_t>> writable = picture.WritableColumns();
    if (!writable)
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // An empty writable range is passed on unchanged, so no step or bar reaches it.
    if (writable->first > writable->second)
        return *writable;
    // The range is widened by the pen plus one pixel, stopping at the int32 limits: writable 100
    // to 200 with pen 2 gives 97 to 203.
    const int32_t reach = std::max<int32_t>(penWidth, 1) + 1;
    return {std::max(writable->first, std::numeric_limits<int32_t>::min() + reach) - reach,
            std::min(writable->second, std::numeric_limits<int32_t>::max() - reach) + reach};
}

// Keeps what the end of the line painted where the bars of later points can reach it: the steps between
// columns that end in or pass the first column in reach, and the rows each column's own steps painted, a
// column's rows joined over pushes as the line goes on through it. In reach lie the columns on which a bar's
// pen, reaching left of its column, meets a line pixel, reaching right of its point's column; later points lie
// at or right of the last, so a push keeps a few columns' pieces however many points they hold.
void DailyDrawMethod::KeepTail(bool goesOn)
{
    const int32_t lineWidth = std::max<int32_t>(nedanLineWidth_, 1);
    const int32_t barWidth = std::max<int32_t>(dekiLineWidth_, 1);
    const int32_t lineRight = lineWidth - 1 - (lineWidth - 1) / 2;
    const int32_t barLeft = -(barWidth - 1) / 2;
    // A line of width 3 reaches 1 right and a bar of width 5 reaches 2 left, so with the last
    // point at column 300 pieces from column 297 on are kept.
    const int32_t from = points_.back().x() + barLeft - lineRight;
    // A new line drops the old tail, which belongs to a line this redraw erased.
    if (!goesOn)
        tail_ = {};
    // Pieces left of the reach can no longer meet a later bar, since later points lie at or right
    // of the last.
    std::erase_if(tail_.Steps, [from](const auto& step) { return std::max(step.first.x(), step.second.x()) < from; });
    std::erase_if(tail_.Runs, [from](const ChartPicture::ColumnSpan& run) { return run.X < from; });
    size_t first = points_.size() - 1;
    // first ends at the earliest trailing point in reach; starting one step before it keeps the
    // step that comes into reach from the left.
    while (first > 0 && points_[first - 1].x() >= from)
        --first;
    for (size_t i = std::max<size_t>(first, 1); i < points_.size(); ++i) {
        const QPoint a = points_[i - 1];
        const QPoint b = points_[i];
        // A step between columns is kept whole, with both ends.
        if (a.x() != b.x()) {
            tail_.Steps.emplace_back(a, b);
            continue;
        }
        // A repeated point in one column paints nothing new.
        if (a.y() == b.y())
            continue;
        // A step within the column paints from its start up to, not including, its end.
        const int32_t top = b.y() > a.y() ? a.y() : b.y() + 1;
        const int32_t bottom = b.y() > a.y() ? b.y() - 1 : a.y();
        ChartPicture::ColumnSpan* run = tail_.Runs.empty() ? nullptr : &tail_.Runs.back();
        // A run in the same column that overlaps or touches the new span is widened instead: rows
        // 41 to 50 and 51 to 60 join as 41 to 60.
        if (run && run->X == a.x() && top <= run->Bottom + 1 && bottom >= run->Top - 1) {
            run->Top = std::min(run->Top, top);
            run->Bottom = std::max(run->Bottom, bottom);
        } else {
            tail_.Runs.push_back({a.x(), top, bottom});
        }
    }
}

void DailyDrawMethod::PrintCurrentNedan(ChartPicture& picture, int32_t price, QPoint at) const
{
    // The price is written 25 pixels right of and above its point.
    GuiLogic::TextOutAnsi(GetNedanText(price), at.x() + 25, at.y() - 25, picture);
}

void DailyDrawMethod::DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                                   const TempLine* CurrentTempLine, const TempLines& UserLines, ChartPicture*)
{
    TraceGuard trace(Name, "ChartDrawMethod_DrawUserLine");
    // Every mark is made on the picture and again on its mask, the mask with its own colours.
    Picture.SetBackColor(Black);
    PictureMask.SetBackColor(GuiLogic::InvertColor(Black));
    const int32_t low = Pool.GetAdjustMinNedan();
    if (penShow_) {
        const Pen pen = Picture.SelectPen({penLineColor_, penLineWidth_, PenStyle::Solid});
        const Pen maskPen = PictureMask.SelectPen({MaskLineColor, penLineWidth_, PenStyle::Solid});
        const auto print = [&](const TempLine& line) {
            for (ChartPicture* picture : {&Picture, &PictureMask}) {
                const QPoint from = PlotPoint(*picture, GetXFromJikan(line.StartJikan()),
                                              GetYFromNedan(low - line.StartNedan()));
                const QPoint to =
                    PlotPoint(*picture, GetXFromJikan(line.EndJikan()), GetYFromNedan(low - line.EndNedan()));
                picture->Line(from.x(), from.y(), to.x(), to.y());
            }
        };
        // The line being drawn now comes before the kept ones.
        if (CurrentTempLine)
            print(*CurrentTempLine);
        for (const auto& line : UserLines)
            print(*line);
        PictureMask.SelectPen(maskPen);
        Picture.SelectPen(pen);
    }
    // The last point's price goes on both layers, in black on the mask.
    if (lastPlot_) {
        const QPoint at =
            PlotPoint(Picture, GetXFromJikan(lastPlot_->PlotTime), GetYFromNedan(low - lastPlot_->PlotNedan));
        Picture.SetForeColor(nedanLineColor_);
        PrintCurrentNedan(Picture, lastPlot_->PlotNedan, at);
        PictureMask.SetForeColor(Black);
        PrintCurrentNedan(PictureMask, lastPlot_->PlotNedan, at);
    }
    const int32_t width = Picture.Width();
    const int32_t height = Picture.Height();
    // The cross-hair and the read-out value come only with the pointer inside the padded area,
    // edges included.
    const bool inside = m_.L + m_.LP <= mouseX_ && mouseX_ <= width - m_.R - m_.RP && m_.T + m_.TP <= mouseY_
                        && mouseY_ <= height - m_.B - m_.BP;
    if (!inside)
        return;
    ChartCrossHair::Draw(Picture, &PictureMask, mouseX_, mouseY_, m_.L, m_.T, width - m_.R, height - m_.B);
    lineValue_ = GetDataFromX(mouseX_);
}

int32_t DailyDrawMethod::GetNedanFromY(ChartPicture& Picture, int32_t Y)
{
    // A zero scale, from a flat range, answers 0.
    if (scaleNedan_ <= 0)
        return 0;
    // The answer counts from the adjusted low without adding it: height 400, B 30, BP 5, Y 165 and
    // scale 0.5 give 200 / 0.5 = 400 above the low.
    return Nearest((double(Picture.Height()) - m_.B - m_.BP - Y) / scaleNedan_);
}

int32_t DailyDrawMethod::GetJikanFromX(ChartPicture&, int32_t X)
{
    if (scaleX_ <= 0)
        return 0;
    // The inverse of PlacePlots' columns with the hidden seconds added back: x 93 with L 60, LP 5
    // and 0.00775 pixels a second gives about 3613 seconds.
    return Nearest((double(X) - m_.L - m_.LP) / scaleX_ + kind_.HiddenSeconds(dayCount_));
}

QList<int64_t> DailyDrawMethod::GetNedanCaption(ValuePool& Pool) const
{
    // The same grid unit and range as DrawNedanCaption, so these prices match the drawn ladder.
    return PriceLadder::Long().Prices(kind_.Prices->ClassOf(nedanKbn_).GridUnit, Pool.GetAdjustMinNedan(),
                                      Pool.GetAdjustMaxNedan());
}

QString DailyDrawMethod::GetNedanText(int64_t price) const
{
    return kind_.Prices->Text(nedanKbn_, price, PriceClassTable::Padding::Padded);
}

QString DailyDrawMethod::GetDekiText(int64_t volume)
{
    const QString digits = QString::number(volume);
    // Up to five characters get one leading space: 12345 becomes " 12345", while 123456 stays as
    // it is.
    return digits.size() < 6 ? u' ' + digits : digits;
}

} // namespace larkspan
