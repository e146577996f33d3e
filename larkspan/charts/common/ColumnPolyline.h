#pragma once

#include "larkspan/charts/common/ChartPicture.h"

#include <QPoint>
#include <cstdint>
#include <vector>

namespace larkspan {

// A polyline drawn as its LineTo calls would draw it, with one vertical run for all the steps that stay in
// one pixel column, the runs painted together at the end: a chart with more points than columns then paints
// each column once instead of once per point. A step into the next column adds its pixels to the runs of the
// two columns, as its line would paint them; longer steps are drawn as they are. A dotted pen, whose pattern
// starts anew with every line, gets the calls one by one.
class ColumnPolyline {
public:
    // Starts at from, as MoveTo would.
    ColumnPolyline(ChartPicture& picture, QPoint from);
    ~ColumnPolyline() { Finish(); }
    ColumnPolyline(const ColumnPolyline&) = delete;
    ColumnPolyline& operator=(const ColumnPolyline&) = delete;

    void LineTo(QPoint to);
    // Paints what is pending and leaves the picture's position at the last point.
    void Finish();

private:
    // Closes the current column's run.
    void EndColumn();
    void StepAcross(QPoint to);
    // Adds the rows first to last, either way round, to the current column's run.
    void Join(int64_t first, int64_t last);

    ChartPicture& picture_;
    const bool direct_;
    QPoint current_;
    // The rows painted by the steps within the current point's column; none while top_ > bottom_.
    int32_t top_ = 1;
    int32_t bottom_ = 0;
    // The closed runs, painted together: they share the pen, so their order does not matter.
    std::vector<ChartPicture::ColumnSpan> spans_;
};

} // namespace larkspan
