#pragma once

#include "larkspan/foundation/FormLoadState.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace larkspan {

class MainWindowSettings;

// Lets the user pick the screen rectangle that tiling arranges windows in: the user stretches this window
// over the area and presses its button, which stores the window's outer rectangle in pixels as the main
// window's tiling rectangle. It opens on the stored rectangle. A close by the user stores nothing.
class TileRectWindow : public QWidget {
    Q_OBJECT
public:
    explicit TileRectWindow(MainWindowSettings& parent);
    ~TileRectWindow() override;

    void Load();
    // The unload by code: stores the rectangle, then unloads.
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    QPushButton* TiledButton() const { return cmdTiled_; }
    QWidget* Picture() const { return picRect_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormLoad();
    void StoreRectangle();
    void CentrePicture();
    void PlaceOuter();

    MainWindowSettings& parent_;
    QWidget* picRect_;
    QLabel* lblCaption_;
    QPushButton* cmdTiled_;
    QRect wanted_;   // the stored rectangle until the window is shown
    FormLoadState state_{this};
};

} // namespace larkspan
