#include "larkspan/charts/common/ColumnPolyline.h"

#include <algorithm>

namespace larkspan {

ColumnPolyline::ColumnPolyline(ChartPicture& picture, QPoint from)
    : picture_(picture), direct_(picture.CurrentPen().Style != ChartPicture::PenStyle::Solid), current_(from)
{
    picture_.MoveTo(from.x(), from.y());
}

void ColumnPolyline::LineTo(QPoint to)
{
    if (direct_ || to.x() != current_.x()) {
        EndColumn();
        picture_.MoveTo(current_.x(), current_.y());
        picture_.LineTo(to.x(), to.y());
        current_ = to;
        return;
    }
    const bool pending = top_ <= bottom_;
    if (to.y() == current_.y()) {
        // A step of no length paints nothing; it is passed on, where the picture stands at the current
        // point, so that the calls stay those of the polyline.
        if (!pending)
            picture_.LineTo(to.x(), to.y());
        return;
    }
    // A step within the column paints from its start up to, not including, its end.
    const int32_t first = to.y() > current_.y() ? current_.y() : to.y() + 1;
    const int32_t last = to.y() > current_.y() ? to.y() - 1 : current_.y();
    top_ = pending ? std::min(top_, first) : first;
    bottom_ = pending ? std::max(bottom_, last) : last;
    current_ = to;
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
