#pragma once

#include <QComboBox>

namespace larkspan {

// The editor of a combo cell: tells when its list drops down and when it closes again.
class GridComboEditor : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
    void hidePopup() override;

signals:
    void DroppedDown();
    // changed: the choice differs from the one the list opened with.
    void ClosedUp(bool changed);

private:
    int openedWith_ = -1;
    bool open_ = false;
};

} // namespace larkspan
