#pragma once

#include "larkspan/foundation/ChartDrawMethod.h"
#include "larkspan/foundation/TempLine.h"

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace larkspan {

class PointerProbe;

// The pen lines of a chart and the pointer that draws them: the line being drawn, the user's lines, and the
// 16 ms timer that asks the probe where the pointer is, moves the cross-hair and drags the line. Press starts
// a line, drag moves its end, release adds it; any other button's release removes the last one. The chart
// kind gives the conversion from a point of the picture to (time, price) and the hooks below.
class PenLines : public QObject {
    Q_OBJECT

public:
    static constexpr int MouseInterval = 16;

    struct Hooks {
        std::function<QPoint(int x, int y)> ToChart;        // picture point to (axis time, absolute price)
        std::function<bool()> Ready;                         // a chart to draw on: the timer stops without
        std::function<bool()> MayDraw = [] { return true; }; // pen lines may start now
        std::function<bool()> UseMouse;                      // the cross-hair follows the pointer
        std::function<void(int x, int y)> SetMousePosition;  // (0, 0) hides the cross-hair
        std::function<void()> Repaint;                      // the lines and what shows them
        std::function<void()> PointerMoved;                  // after a repaint for a move: the read-out
    };

    // chart is the widget the probe is asked about; traceName names the timer's events in the trace.
    PenLines(QWidget* chart, const char* traceName, QObject* owner = nullptr);

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetProbe(PointerProbe* probe) { probe_ = probe; }

    void AppendTempLine(int32_t jikan, int32_t nedan);
    void UpdateTempLine(int32_t jikan, int32_t nedan);
    // Ends the line being drawn at the point and adds it to the user's lines.
    void AppendLine(int32_t jikan, int32_t nedan);
    void RemoveLastUserLine();
    void RemoveAllUserLine();
    const TempLine* Current() const { return tempLine_.get(); }
    const ChartDrawMethod::TempLines& UserLines() const { return userLines_; }

    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);
    // A move over the chart: the timer takes over from here until the pointer leaves.
    void MouseMoved();
    void Tick();
    void Stop() { timer_.stop(); }
    bool TimerActive() const { return timer_.isActive(); }

private:
    QWidget* chart_;
    PointerProbe* probe_ = nullptr;
    Hooks hooks_;
    ChartDrawMethod::TempLines userLines_;
    std::shared_ptr<TempLine> tempLine_;
    bool lineDrawing_ = false;
    QPoint lastMousePoint_;
    QTimer timer_;
};

} // namespace larkspan
