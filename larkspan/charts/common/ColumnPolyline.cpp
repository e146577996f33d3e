#include "larkspan/charts/common/ColumnPolyline.h"

#include <algorithm>
#include <cstdlib>

namespace larkspan {

ColumnPolyline::ColumnPolyline(ChartPicture& picture, QPoint from)
    : picture_(picture), direct_(picture.CurrentPen().Style != ChartPicture::PenStyle::Solid), current_(from)
{
    picture_.MoveTo(from.x(), from.y());
}

void ColumnPolyline::LineTo(QPoint to)
{
    const int64_t across = int64_t(to.x()) - current_.x();
    if (direct_ || across < -1 || across > 1) {
        EndColumn();
        picture_.MoveTo(current_.x(), current_.y());
        picture_.LineTo(to.x(), to.y());
        current_ = to;
        return;
    }
    if (across != 0) {
        StepAcross(to);
        return;
    }
    const bool pending = top_ <= bottom_;
    if (to.y() == current_.y()) {
        // A step of no length paints nothing; it is passed on from the current point, so that the calls stay
        // those of the polyline.
        if (!pending)
            picture_.Line(current_.x(), current_.y(), to.x(), to.y());
        return;
    }
    // A step within the column paints from its start up to, not including, its end.
    Join(current_.y(), to.y() > current_.y() ? to.y() - 1 : to.y() + 1);
    current_ = to;
}

// A line into the next column paints one pixel a row from its start up to, not including, its end's row:
// of n rows, the first (n - 1) / 2 + 1 in the column it leaves (the start alone when it is flat) and the
// rest in the column it enters.
void ColumnPolyline::StepAcross(QPoint to)
{
    const int64_t from = current_.y();
    const int64_t rows = std::abs(int64_t(to.y()) - from);
    const int64_t step = to.y() < from ? -1 : 1;
    const int64_t leaving = (rows - 1) / 2;
    Join(from, from + step * leaving);
    EndColumn();
    current_ = to;
    if (leaving + 1 < rows)
        Join(from + step * (leaving + 1), int64_t(to.y()) - step);
}

void ColumnPolyline::Join(int64_t first, int64_t last)
{
    const auto top = int32_t(std::min(first, last));
    const auto bottom = int32_t(std::max(first, last));
    const bool pending = top_ <= bottom_;
    top_ = pending ? std::min(top_, top) : top;
    bottom_ = pending ? std::max(bottom_, bottom) : bottom;
}

void ColumnPolyline::EndColumn()
{
    if (top_ <= bottom_)
        spans_.push_back({current_.x(), top_, bottom_});
    top_ = 1;
    bottom_ = 0;
}

void ColumnPolyline::Finish()
{
    EndColumn();
    if (!spans_.empty()) {
        picture_.PaintColumns(spans_);
        spans_.clear();
    }
    picture_.MoveTo(current_.x(), current_.y());
}

} // namespace larkspan
