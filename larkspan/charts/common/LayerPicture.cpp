#include "larkspan/charts/common/LayerPicture.h"

#include "platform/core/NumberedError.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace larkspan {

namespace {

GdiRect Intersected(const GdiRect& a, const GdiRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

GdiRect Clipped(const GdiRect& rect, const QImage& a, const QImage& b)
{
    return {std::max(rect.Left, 0), std::max(rect.Top, 0),
            std::min({rect.Right, a.width(), b.width()}), std::min({rect.Bottom, a.height(), b.height()})};
}

// Runs op over each row of area in target and the same row of source shifted by (dx, dy), looking up each
// image's memory once rather than once a row. area lies inside both images.
template <typename RowOp>
void ForEachRow(const QImage& source, QImage& target, const GdiRect& area, int32_t dx, int32_t dy, RowOp op)
{
    if (area.Right <= area.Left || area.Bottom <= area.Top)
        return;
    const qsizetype toStride = target.bytesPerLine() / qsizetype(sizeof(uint32_t));
    auto* to = reinterpret_cast<uint32_t*>(target.bits()) + qsizetype(area.Top) * toStride + area.Left;
    const qsizetype fromStride = source.bytesPerLine() / qsizetype(sizeof(uint32_t));
    const auto* from = reinterpret_cast<const uint32_t*>(source.constBits()) + qsizetype(area.Top + dy) * fromStride +
                       area.Left + dx;
    for (int32_t y = area.Top; y < area.Bottom; ++y, from += fromStride, to += toStride)
        op(from, to, area.Right - area.Left);
}

} // namespace

LayerPicture::LayerPicture()
{
    SetFont(QFont());
}

LayerPicture::LayerPicture(int32_t width, int32_t height, uint32_t backColor)
{
    SetFont(QFont());
    SetBackColor(backColor);
    Resize(width, height);
}

// A value with its top byte set (the draw methods' mask colour) paints black: on a white mask, AND and XOR
// compositions then leave the line colours of the line layer as they are.
uint32_t LayerPicture::ToRgb(uint32_t bgr)
{
    if (bgr & 0xFF000000u)
        return 0xFF000000u;
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

void LayerPicture::Resize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw platform::NumberedError(CannotCreateImage, QStringLiteral("AutoRedraw イメージを作成できません。"),
                                      QStringLiteral("ChartPicture"));
    image_ = std::move(image);
    clearedTo_.reset();
    restricted_.reset();
    Clear();
}

void LayerPicture::Clear()
{
    textInks_.clear();
    const uint32_t back = ToRgb(BackColor());
    // Every write marks what it painted, so outside that rectangle the layer still holds the colour of the
    // last clear; a full-size fill per redraw is most of a redraw's cost.
    if (image_.isNull())
        clearedTo_.reset();
    else if (restricted_) {
        ClearWritable(back);
        return;
    } else if (clearedTo_ != back) {
        image_.fill(back);
        damage_ = {0, 0, Width(), Height()};
    } else
        FillSpan(painted_, back);
    if (!image_.isNull())
        clearedTo_ = back;
    painted_ = {};
}

// Outside the writable parts the pixels stay, so what was painted stays marked; a clear to another colour
// leaves nothing known to hold the background.
void LayerPicture::ClearWritable(uint32_t back)
{
    const GdiRect whole{0, 0, Width(), Height()};
    const bool sameColour = clearedTo_ == back;
    FillSpan(sameColour ? painted_ : whole, back);
    if (!sameColour)
        painted_ = whole;
    clearedTo_ = back;
}

void LayerPicture::ClearBeforeFilling(const GdiRect& filledNext)
{
    textInks_.clear();
    const uint32_t back = ToRgb(BackColor());
    const GdiRect& p = painted_;
    const GdiRect kept{std::max(filledNext.Left, p.Left), std::max(filledNext.Top, p.Top),
                       std::min(filledNext.Right, p.Right), std::min(filledNext.Bottom, p.Bottom)};
    // Only a layer that holds its background outside what was painted may leave pixels, and only when the
    // fill that follows reaches all of them.
    if (image_.isNull() || clearedTo_ != back || CurrentClip() || kept.Right <= kept.Left
        || kept.Bottom <= kept.Top) {
        Clear();
        return;
    }
    const GdiRect area = p;
    FillSpan({area.Left, area.Top, area.Right, kept.Top}, back);
    FillSpan({area.Left, kept.Bottom, area.Right, area.Bottom}, back);
    FillSpan({area.Left, kept.Top, kept.Left, kept.Bottom}, back);
    FillSpan({kept.Right, kept.Top, area.Right, kept.Bottom}, back);
    // Restricted, what lies outside the writable parts is still painted.
    if (!restricted_)
        painted_ = {};
}

GdiRect LayerPicture::Union(const GdiRect& a, const GdiRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

void LayerPicture::RestrictWrites(std::optional<std::vector<GdiRect>> parts)
{
    restricted_.reset();
    if (!parts)
        return;
    restricted_.emplace();
    for (const GdiRect& part : *parts) {
        const GdiRect inside = Intersected(part, {0, 0, Width(), Height()});
        if (!inside.IsEmpty())
            restricted_->push_back(inside);
    }
}

std::optional<std::pair<int32_t, int32_t>> LayerPicture::WritableColumns() const
{
    if (!restricted_)
        return std::nullopt;
    // Parts outside the clip cannot change.
    const GdiRect drawable = DrawableRect();
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t last = std::numeric_limits<int32_t>::min();
    for (const GdiRect& part : *restricted_) {
        const GdiRect reached = Intersected(part, drawable);
        if (reached.IsEmpty())
            continue;
        first = std::min(first, reached.Left);
        last = std::max(last, reached.Right - 1);
    }
    return std::pair(first, last);
}

template <typename Write>
void LayerPicture::ForEachWritable(const GdiRect& area, Write write)
{
    if (!restricted_) {
        if (!area.IsEmpty())
            write(area);
        return;
    }
    for (const GdiRect& part : *restricted_) {
        const GdiRect piece = Intersected(area, part);
        if (!piece.IsEmpty())
            write(piece);
    }
}

void LayerPicture::MarkPainted(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (right <= left || bottom <= top)
        return;
    damage_ = Union(damage_, {left, top, right, bottom});
    if (painted_.IsEmpty()) {
        painted_ = {left, top, right, bottom};
        return;
    }
    painted_ = {std::min(painted_.Left, left), std::min(painted_.Top, top), std::max(painted_.Right, right),
                std::max(painted_.Bottom, bottom)};
}

void LayerPicture::SetFont(const QFont& font)
{
    QFont exact = font;
    // Captions must keep exact colours: an antialiased edge would miss a layer's colour key.
    exact.setStyleStrategy(QFont::NoAntialias);
    if (exact == Font())
        return;
    ChartPicture::SetFont(exact);
    texts_.SetFont(exact);
}

LayerPicture::Rows LayerPicture::WritableRows()
{
    return {reinterpret_cast<uint32_t*>(image_.bits()), image_.bytesPerLine() / qsizetype(sizeof(uint32_t))};
}

void LayerPicture::Rows::Fill(const GdiRect& rect, uint32_t rgb) const
{
    const int32_t width = rect.Right - rect.Left;
    uint32_t* row = Bits + qsizetype(rect.Top) * Stride + rect.Left;
    // Tall spans one or two pixels wide (volume bars, steep line steps) are most of a chart's spans: written
    // directly, without a fill set up per row.
    if (width <= 2) {
        for (int32_t y = rect.Top; y < rect.Bottom; ++y, row += Stride) {
            row[0] = rgb;
            row[width - 1] = rgb;
        }
        return;
    }
    for (int32_t y = rect.Top; y < rect.Bottom; ++y, row += Stride)
        std::fill_n(row, width, rgb);
}

GdiRect LayerPicture::DrawableRect() const
{
    GdiRect area{0, 0, image_.width(), image_.height()};
    if (const std::optional<GdiRect>& clip = CurrentClip())
        area = {std::max(area.Left, clip->Left), std::max(area.Top, clip->Top), std::min(area.Right, clip->Right),
                std::min(area.Bottom, clip->Bottom)};
    return area;
}

void LayerPicture::PaintSpan(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb)
{
    if (const std::optional<GdiRect>& clip = CurrentClip()) {
        left = std::max(left, clip->Left);
        top = std::max(top, clip->Top);
        right = std::min(right, clip->Right);
        bottom = std::min(bottom, clip->Bottom);
    }
    FillSpan({left, top, right, bottom}, rgb);
}

void LayerPicture::FillSpan(const GdiRect& rect, uint32_t rgb)
{
    const GdiRect area = Intersected(rect, {0, 0, image_.width(), image_.height()});
    ForEachWritable(area, [&](const GdiRect& part) {
        MarkPainted(part.Left, part.Top, part.Right, part.Bottom);
        WritableRows().Fill(part, rgb);
    });
}

void LayerPicture::PaintLine(QPoint from, QPoint to)
{
    if (image_.isNull())
        return;
    const int32_t x = to.x();
    const int32_t y = to.y();
    const uint32_t rgb = ToRgb(CurrentPen().Color);
    const bool dotted = CurrentPen().Style == PenStyle::Dot;
    const int32_t width = std::max(CurrentPen().Width, 1);
    const int32_t first = -(width - 1) / 2;
    // A solid line along a row or a column is one filled span: the pixels Bresenham would give, widened.
    if (!dotted && (from.x() == x || from.y() == y)) {
        const int32_t left = from.x() == x ? x : (from.x() < x ? from.x() : x + 1);
        const int32_t right = from.x() == x ? x + 1 : (from.x() < x ? x : from.x() + 1);
        const int32_t top = from.y() == y ? y : (from.y() < y ? from.y() : y + 1);
        const int32_t bottom = from.y() == y ? y + 1 : (from.y() < y ? y : from.y() + 1);
        if (from != to)
            PaintSpan(left + first, top + first, right + first + width - 1, bottom + first + width - 1, rgb);
        return;
    }
    if (dotted && from != to && (from.x() == x || from.y() == y)) {
        PaintDotsAlongAxis(from, to, rgb);
        return;
    }
    const GdiRect drawable = DrawableRect();
    // A line that cannot reach the drawable area leaves the image unshared: taking its rows would copy it
    // while a composed or shown copy still holds it.
    if (drawable.Right <= drawable.Left || drawable.Bottom <= drawable.Top ||
        std::max(from.x(), x) + first + width <= drawable.Left || std::min(from.x(), x) + first >= drawable.Right ||
        std::max(from.y(), y) + first + width <= drawable.Top || std::min(from.y(), y) + first >= drawable.Bottom)
        return;
    // Restricted, a line that meets no writable part is not walked at all.
    if (restricted_) {
        const GdiRect reach{std::min(from.x(), x) + first, std::min(from.y(), y) + first,
                            std::max(from.x(), x) + first + width, std::max(from.y(), y) + first + width};
        if (std::none_of(restricted_->begin(), restricted_->end(),
                         [&](const GdiRect& part) { return part.Intersects(reach); }))
            return;
    }
    const Rows rows = WritableRows();
    GdiRect painted;
    // A pen wider than one pixel paints a width x width square around each pixel of the one-pixel line, the
    // same rule for every line and layer. Pixels of one run (one column of a steep line, one row of a flat
    // one) are adjacent, so their squares make one rectangle, filled at once.
    const auto fill = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const GdiRect area{std::max(left + first, drawable.Left), std::max(top + first, drawable.Top),
                           std::min(right + first + width, drawable.Right),
                           std::min(bottom + first + width, drawable.Bottom)};
        ForEachWritable(area, [&](const GdiRect& part) {
            rows.Fill(part, rgb);
            painted = Union(painted, part);
        });
    };
    const int64_t dx = std::abs(int64_t(x) - from.x());
    const int64_t dy = -std::abs(int64_t(y) - from.y());
    const int32_t sx = from.x() < x ? 1 : -1;
    const int32_t sy = from.y() < y ? 1 : -1;
    const bool steep = -dy > dx;
    int64_t error = dx + dy;
    int32_t px = from.x();
    int32_t py = from.y();
    bool on = true;
    // The run being gathered, from (runX, runY) to the last pixel plotted.
    bool running = false;
    int32_t runX = px;
    int32_t runY = py;
    int32_t lastX = px;
    int32_t lastY = py;
    const auto flush = [&] {
        if (running)
            fill(std::min(runX, lastX), std::min(runY, lastY), std::max(runX, lastX), std::max(runY, lastY));
        running = false;
    };
    // Bresenham from the start; the end pixel itself is left out, so joined lines paint each pixel once.
    while (px != x || py != y) {
        if (dotted) {
            if (on)
                fill(px, py, px, py);
        } else {
            if (running && (steep ? px != runX : py != runY))
                flush();
            if (!running) {
                running = true;
                runX = px;
                runY = py;
            }
            lastX = px;
            lastY = py;
            // Down a steep line's column the steps move only the row until the error reaches dy: they are
            // taken at once, the same pixels as one by one.
            const int64_t need = dy - 2 * error;
            if (steep && need > 0 && dx > 0) {
                const int64_t steps = std::min((need + 2 * dx - 1) / (2 * dx), std::abs(int64_t(y) - py));
                if (steps > 0) {
                    lastY = int32_t(py + (steps - 1) * sy);
                    py = int32_t(py + steps * sy);
                    error += steps * dx;
                    continue;
                }
            }
        }
        on = !on;
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
    flush();
    MarkPainted(painted.Left, painted.Top, painted.Right, painted.Bottom);
}

// A dotted line along a row or a column puts a dot on every other pixel from the start, the end left out:
// only the dots that reach a writable part are visited, so a long grid line costs what it shows.
void LayerPicture::PaintDotsAlongAxis(QPoint from, QPoint to, uint32_t rgb)
{
    const int32_t width = std::max(CurrentPen().Width, 1);
    const int32_t first = -(width - 1) / 2;
    const bool vertical = from.x() == to.x();
    const int64_t start = vertical ? from.y() : from.x();
    const int64_t end = vertical ? to.y() : to.x();
    const int64_t step = end > start ? 1 : -1;
    const int64_t length = std::abs(end - start);
    const GdiRect drawable = DrawableRect();
    GdiRect painted;
    ForEachWritable(drawable, [&](const GdiRect& part) {
        // The dots whose square, [at + first, at + first + width) along the axis, meets the part.
        const int64_t low = int64_t(vertical ? part.Top : part.Left) - first - width + 1;
        const int64_t high = int64_t(vertical ? part.Bottom : part.Right) - 1 - first;
        int64_t kFirst = std::max<int64_t>(step > 0 ? low - start : start - high, 0);
        const int64_t kLast = std::min(step > 0 ? high - start : start - low, length - 1);
        kFirst += kFirst & 1;
        if (kFirst > kLast)
            return;
        const int32_t across = vertical ? from.x() : from.y();
        if (width == 1) {
            if (across < (vertical ? part.Left : part.Top) || across >= (vertical ? part.Right : part.Bottom))
                return;
            const Rows rows = WritableRows();
            const qsizetype stride = vertical ? rows.Stride : 1;
            uint32_t* pixel = rows.Bits + (vertical ? qsizetype(across) : qsizetype(across) * rows.Stride);
            for (int64_t k = kFirst; k <= kLast; k += 2)
                pixel[(start + k * step) * stride] = rgb;
            const auto a = int32_t(start + kFirst * step);
            const auto b = int32_t(start + (kFirst + (kLast - kFirst) / 2 * 2) * step);
            const GdiRect dots = vertical ? GdiRect{across, std::min(a, b), across + 1, std::max(a, b) + 1}
                                          : GdiRect{std::min(a, b), across, std::max(a, b) + 1, across + 1};
            painted = Union(painted, dots);
            return;
        }
        std::optional<Rows> rows;
        for (int64_t k = kFirst; k <= kLast; k += 2) {
            const auto at = int32_t(start + k * step);
            const GdiRect square = vertical ? GdiRect{across + first, at + first, across + first + width, at + first + width}
                                            : GdiRect{at + first, across + first, at + first + width, across + first + width};
            const GdiRect dot = Intersected(square, part);
            if (dot.IsEmpty())
                continue;
            if (!rows)
                rows = WritableRows();
            rows->Fill(dot, rgb);
            painted = Union(painted, dot);
        }
    });
    MarkPainted(painted.Left, painted.Top, painted.Right, painted.Bottom);
}

void LayerPicture::PaintColumns(const std::vector<ColumnSpan>& spans)
{
    const Pen& pen = CurrentPen();
    const GdiRect drawable = DrawableRect();
    if (image_.isNull() || spans.empty() || pen.Style != PenStyle::Solid || pen.Width > 1
        || drawable.Right <= drawable.Left || drawable.Bottom <= drawable.Top) {
        ChartPicture::PaintColumns(spans);
        return;
    }
    // The runs' pixels inside the drawable area and the rectangle holding them.
    GdiRect area;
    int64_t pixels = 0;
    for (const ColumnSpan& span : spans) {
        const GdiRect run{span.X, std::max(span.Top, drawable.Top), span.X + 1,
                          std::min(span.Bottom + 1, drawable.Bottom)};
        if (run.Left < drawable.Left || run.Left >= drawable.Right || run.Bottom <= run.Top)
            continue;
        area = Union(area, run);
        pixels += run.Bottom - run.Top;
    }
    // Row by row pays only where the runs fill a good part of their rectangle; a column met twice would need
    // two runs in it.
    const int32_t width = area.Right - area.Left;
    if (pixels == 0 || int64_t(width) * (area.Bottom - area.Top) > 4 * pixels) {
        PaintRuns(spans, drawable);
        return;
    }
    coverTop_.assign(size_t(width), std::numeric_limits<int32_t>::max());
    coverBottom_.assign(size_t(width), std::numeric_limits<int32_t>::min());
    for (const ColumnSpan& span : spans) {
        if (span.X < area.Left || span.X >= area.Right)
            continue;
        const auto column = size_t(span.X - area.Left);
        if (coverTop_[column] <= coverBottom_[column]) {
            PaintRuns(spans, drawable);
            return;
        }
        coverTop_[column] = span.Top;
        coverBottom_[column] = span.Bottom;
    }
    const uint32_t rgb = ToRgb(pen.Color);
    ForEachWritable(area, [&](const GdiRect& part) {
        MarkPainted(part.Left, part.Top, part.Right, part.Bottom);
        const Rows rows = WritableRows();
        const int32_t* tops = coverTop_.data() + (part.Left - area.Left);
        const int32_t* bottoms = coverBottom_.data() + (part.Left - area.Left);
        const int32_t partWidth = part.Right - part.Left;
        uint32_t* row = rows.Bits + qsizetype(part.Top) * rows.Stride + part.Left;
        for (int32_t y = part.Top; y < part.Bottom; ++y, row += rows.Stride) {
            // Written without a branch so that the compiler can run it over several pixels at once.
            for (int32_t x = 0; x < partWidth; ++x)
                row[x] = (tops[x] <= y) & (y <= bottoms[x]) ? rgb : row[x];
        }
    });
    const ColumnSpan& last = spans.back();
    MoveTo(last.X, last.Bottom + 1);
}

// Each run as the span its line paints in a one-pixel solid pen, written straight into the rows: a dense
// line's runs are a few pixels each, and a span's set-up would cost more than its pixels.
void LayerPicture::PaintRuns(const std::vector<ColumnSpan>& spans, const GdiRect& drawable)
{
    const uint32_t rgb = ToRgb(CurrentPen().Color);
    std::optional<Rows> rows;
    GdiRect painted;
    for (const ColumnSpan& span : spans) {
        if (span.Top > span.Bottom) {
            Line(span.X, span.Top, span.X, span.Bottom + 1);
            continue;
        }
        const GdiRect run{std::max(span.X, drawable.Left), std::max(span.Top, drawable.Top),
                          std::min(span.X + 1, drawable.Right), std::min(span.Bottom + 1, drawable.Bottom)};
        ForEachWritable(run, [&](const GdiRect& part) {
            // Taken only once something paints, so that runs outside the drawable area leave the image shared.
            if (!rows)
                rows = WritableRows();
            uint32_t* pixel = rows->Bits + qsizetype(part.Top) * rows->Stride + span.X;
            for (int32_t y = part.Top; y < part.Bottom; ++y, pixel += rows->Stride)
                *pixel = rgb;
            painted = Union(painted, part);
        });
    }
    MarkPainted(painted.Left, painted.Top, painted.Right, painted.Bottom);
    const ColumnSpan& last = spans.back();
    MoveTo(last.X, last.Bottom + 1);
}

void LayerPicture::PaintRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (image_.isNull() || right <= left || bottom <= top)
        return;
    if (!CurrentBrush().Hollow)
        PaintSpan(left, top, right, bottom, ToRgb(CurrentBrush().Color));
    const uint32_t rgb = ToRgb(CurrentPen().Color);
    PaintSpan(left, top, right, top + 1, rgb);
    PaintSpan(left, bottom - 1, right, bottom, rgb);
    PaintSpan(left, top, left + 1, bottom, rgb);
    PaintSpan(right - 1, top, right, bottom, rgb);
}

void LayerPicture::SetPixel(int32_t x, int32_t y, uint32_t color)
{
    const GdiRect drawable = DrawableRect();
    if (x < drawable.Left || x >= drawable.Right || y < drawable.Top || y >= drawable.Bottom)
        return;
    ForEachWritable({x, y, x + 1, y + 1}, [&](const GdiRect&) {
        const Rows rows = WritableRows();
        rows.Bits[qsizetype(y) * rows.Stride + x] = ToRgb(color);
        MarkPainted(x, y, x + 1, y + 1);
    });
}

uint32_t LayerPicture::Pixel(int32_t x, int32_t y) const
{
    const uint32_t rgb = image_.pixel(x, y);
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

QSize LayerPicture::TextExtent(const QString& text)
{
    return texts_.Extent(text);
}

// The text's stamp in the foreground colour: the pixels a painter would give it, without shaping it again.
void LayerPicture::TextOut(int32_t x, int32_t y, const QString& text)
{
    if (image_.isNull() || text.isEmpty())
        return;
    const TextStamps::Stamp& stamp = texts_.StampOf(text);
    const uint32_t rgb = ToRgb(ForeColor());
    const QPoint at = QPoint(x, y) + stamp.Origin;
    const GdiRect area{std::max(at.x(), 0), std::max(at.y(), 0), std::min(at.x() + stamp.Mask.width(), Width()),
                       std::min(at.y() + stamp.Mask.height(), Height())};
    ForEachWritable(area, [&](const GdiRect& part) {
        const Rows rows = WritableRows();
        for (int32_t row = part.Top; row < part.Bottom; ++row) {
            const auto* mask = reinterpret_cast<const QRgb*>(stamp.Mask.constScanLine(row - at.y())) - at.x();
            uint32_t* pixels = rows.Bits + qsizetype(row) * rows.Stride;
            for (int32_t column = part.Left; column < part.Right; ++column) {
                if (qAlpha(mask[column]) != 0)
                    pixels[column] = rgb;
            }
        }
    });
    if (!stamp.Ink.isEmpty() && textInks_.size() < MaxTextInks)
        textInks_.push_back(GdiRect::FromQRect(stamp.Ink.translated(x, y)));
    const GdiRect cell = Intersected(GdiRect::FromQRect(stamp.Cell.translated(x, y)), {0, 0, Width(), Height()});
    ForEachWritable(cell, [&](const GdiRect& part) { MarkPainted(part.Left, part.Top, part.Right, part.Bottom); });
}

void LayerPicture::Fill(const GdiRect& rect, uint32_t color)
{
    const GdiRect area = Intersected(rect, {0, 0, Width(), Height()});
    if (area.IsEmpty())
        return;
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    WritableRows().Fill(area, ToRgb(color));
}

void LayerPicture::Copy(const LayerPicture& source, const GdiRect& rect)
{
    const GdiRect area = Clipped(rect, image_, source.image_);
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    ForEachRow(source.image_, image_, area, 0, 0,
               [](const uint32_t* from, uint32_t* to, int32_t count) { std::copy_n(from, count, to); });
}

void LayerPicture::CopyFrom(const LayerPicture& source, int32_t sourceLeft, int32_t sourceTop, const GdiRect& dest)
{
    const int32_t dx = sourceLeft - dest.Left;
    const int32_t dy = sourceTop - dest.Top;
    const GdiRect area{std::max({dest.Left, 0, -dx}), std::max({dest.Top, 0, -dy}),
                       std::min({dest.Right, Width(), source.Width() - dx}),
                       std::min({dest.Bottom, Height(), source.Height() - dy})};
    if (area.IsEmpty())
        return;
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    ForEachRow(source.image_, image_, area, dx, dy,
               [](const uint32_t* from, uint32_t* to, int32_t count) { std::copy_n(from, count, to); });
}

void LayerPicture::CopyKeyed(const LayerPicture& source, const GdiRect& rect, uint32_t keyColor)
{
    GdiRect area = Clipped(rect, image_, source.image_);
    // Outside what was painted on it, a layer cleared to the key colour has nothing to copy.
    if (source.BackColor() == keyColor) {
        const GdiRect& painted = source.painted_;
        area = {std::max(area.Left, painted.Left), std::max(area.Top, painted.Top),
                std::min(area.Right, painted.Right), std::min(area.Bottom, painted.Bottom)};
    }
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    const uint32_t key = ToRgb(keyColor);
    ForEachRow(source.image_, image_, area, 0, 0, [key](const uint32_t* from, uint32_t* to, int32_t count) {
        // Written without a branch so that the compiler can run it over several pixels at once.
        for (int32_t x = 0; x < count; ++x)
            to[x] = (from[x] | 0xFF000000u) != key ? from[x] : to[x];
    });
}

void LayerPicture::CopyOverlaid(const LayerPicture& under, const LayerPicture& over, const GdiRect& rect,
                                uint32_t keyColor)
{
    const GdiRect area = Clipped(rect, image_, under.image_).Intersected(Clipped(rect, image_, over.image_));
    if (area.IsEmpty())
        return;
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    const uint32_t key = ToRgb(keyColor);
    const qsizetype overStride = over.image_.bytesPerLine() / qsizetype(sizeof(uint32_t));
    const uint32_t* above =
        reinterpret_cast<const uint32_t*>(over.image_.constBits()) + qsizetype(area.Top) * overStride + area.Left;
    ForEachRow(under.image_, image_, area, 0, 0,
               [key, above, overStride](const uint32_t* from, uint32_t* to, int32_t count) mutable {
                   // Both pixels are read and one kept by a mask, without a branch, so that the compiler can
                   // run it over several pixels at once.
                   for (int32_t x = 0; x < count; ++x) {
                       const uint32_t top = above[x];
                       const uint32_t keep = 0u - uint32_t((top | 0xFF000000u) != key);
                       to[x] = (top & keep) | (from[x] & ~keep);
                   }
                   above += overStride;
               });
}

template <typename Op>
void LayerPicture::Combine(const LayerPicture& source, const GdiRect& rect, Op op)
{
    const GdiRect area = Clipped(rect, image_, source.image_);
    MarkPainted(area.Left, area.Top, area.Right, area.Bottom);
    ForEachRow(source.image_, image_, area, 0, 0, [op](const uint32_t* from, uint32_t* to, int32_t count) {
        // The alpha byte stays opaque whatever the operation.
        for (int32_t x = 0; x < count; ++x)
            to[x] = op(to[x], from[x]) | 0xFF000000u;
    });
}

void LayerPicture::CombineAnd(const LayerPicture& source, const GdiRect& rect)
{
    Combine(source, rect, [](uint32_t a, uint32_t b) { return a & b; });
}

void LayerPicture::CombineXor(const LayerPicture& source, const GdiRect& rect)
{
    Combine(source, rect, [](uint32_t a, uint32_t b) { return a ^ b; });
}

} // namespace larkspan
