#pragma once

#include "larkspan/charts/common/PointerProbe.h"

namespace larkspan {

// The pointer as the application sees it: the widget under the cursor position and the buttons Qt holds
// down. Qt gives the buttons of the last event it delivered, which is current for the application's own
// windows, the only ones a chart asks about.
class CursorPointerProbe : public PointerProbe {
public:
    bool IsOver(const QWidget* widget) const override;
    QPoint Position(const QWidget* widget) const override;
    bool IsLeftButtonDown() const override;
};

} // namespace larkspan
