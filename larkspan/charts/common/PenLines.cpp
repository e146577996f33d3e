/*
 * Turns presses, releases and timer ticks into the chart's pen lines: a press starts the temporary
 * line, ticks drag its end and move the cross-hair while the pointer stays over the chart, and a
 * left release moves it into the user's lines.
 */
#include "larkspan/charts/common/PenLines.h"

#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/foundation/EventBoundary.h"

#include <utility>

namespace larkspan {

PenLines::PenLines(QWidget* chart, const char* traceName, QObject* owner) : QObject(owner), chart_(chart)
{
    timer_.setInterval(MouseInterval);
    connect(&timer_, &QTimer::timeout, this,
            [this, traceName] { EventBoundary::Run(traceName, "tmrMouseMove_Timer", [this] { Tick(); }); });
}

void PenLines::AppendTempLine(int32_t jikan, int32_t nedan)
{
    // A new line starts as a single point; any unfinished line before it is dropped.
    tempLine_ = std::make_shared<TempLine>();
    tempLine_->SetStartJikan(jikan);
    tempLine_->SetStartNedan(nedan);
    tempLine_->SetEndJikan(jikan);
    tempLine_->SetEndNedan(nedan);
}

void PenLines::UpdateTempLine(int32_t jikan, int32_t nedan)
{
    if (!tempLine_)
        return;
    tempLine_->SetEndJikan(jikan);
    tempLine_->SetEndNedan(nedan);
}

void PenLines::AppendLine(int32_t jikan, int32_t nedan)
{
    if (!tempLine_)
        return;
    UpdateTempLine(jikan, nedan);
    // The exchange leaves no line being drawn, so a second call without a new start adds nothing.
    userLines_.append(std::exchange(tempLine_, nullptr));
}

void PenLines::RemoveLastUserLine()
{
    if (!userLines_.isEmpty())
        userLines_.removeLast();
}

void PenLines::RemoveAllUserLine()
{
    userLines_.clear();
}

void PenLines::MouseDown(Qt::MouseButton, int x, int y)
{
    if (!hooks_.MayDraw())
        return;
    const QPoint at = hooks_.ToChart(x, y);
    AppendTempLine(at.x(), at.y());
    hooks_.Repaint();
    lineDrawing_ = true;
}

void PenLines::MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton) {
        if (!lineDrawing_)
            return;
        const QPoint at = hooks_.ToChart(x, y);
        AppendLine(at.x(), at.y());
        hooks_.Repaint();
        lineDrawing_ = false;
        return;
    }
    // Any button but the left removes the newest user line on release, whether or not a line is
    // being drawn.
    RemoveLastUserLine();
    hooks_.Repaint();
}

void PenLines::MouseMoved()
{
    if (!timer_.isActive())
        timer_.start();
}

void PenLines::Tick()
{
    // Without a probe or a ready chart the timer stops; the next MouseMoved starts it again.
    if (!probe_ || !hooks_.Ready()) {
        timer_.stop();
        return;
    }
    const QPoint at = probe_->Position(chart_);
    const bool over = probe_->IsOver(chart_);
    const bool useMouse = hooks_.UseMouse();
    if (over && useMouse) {
        hooks_.SetMousePosition(at.x(), at.y());
    } else {
        timer_.stop();
        hooks_.SetMousePosition(0, 0);
    }
    const bool dragging = probe_->IsLeftButtonDown() && lineDrawing_;
    if (dragging) {
        const QPoint position = hooks_.ToChart(at.x(), at.y());
        UpdateTempLine(position.x(), position.y());
    }
    // Repaints only for a drag or a moved pointer, so a pointer resting still costs no redraw.
    if (dragging || (useMouse && at != lastMousePoint_)) {
        hooks_.Repaint();
        hooks_.PointerMoved();
        lastMousePoint_ = at;
    }
    // Leaving the chart ends the drag, so a later left release returns early and does not add the
    // line.
    if (!over)
        lineDrawing_ = false;
}

} // namespace larkspan
