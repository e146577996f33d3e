#pragma once

#include <QPoint>

class QWidget;

namespace larkspan {

// What a chart's pointer timer asks about the pointer at the moment of the tick, not at the last event:
// whether it is over the given widget, where it is in that widget, and whether the left button is down.
// Windows take the probe from outside so that tests can stand in a fake one.
class PointerProbe {
public:
    virtual ~PointerProbe();
    virtual bool IsOver(const QWidget* widget) const = 0;
    virtual QPoint Position(const QWidget* widget) const = 0;
    virtual bool IsLeftButtonDown() const = 0;
};

} // namespace larkspan
