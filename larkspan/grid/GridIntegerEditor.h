#pragma once

#include <QSpinBox>

namespace larkspan {

// The editor of an integer cell. It leaves the mouse wheel to the window, which steps the value itself:
// a second step by the editor would change the value twice.
class GridIntegerEditor : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace larkspan
