#pragma once

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QFrame;
class QLabel;

namespace larkspan {

class ConfigUtil;
class ConnectParent;

// The always-on-top notice "接続中　（情報）" shown while the client connects, and the pacemaker of the
// first connection: 500 ms after loading it asks its parent to connect (once), and when the parent reports
// the connection it asks the parent to start up. Users cannot close it; the program unloads it.
// Saves Top and Left in the section "ConnectWindow".
class ConnectWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)

public:
    explicit ConnectWindow(QWidget* parent = nullptr);
    ~ConnectWindow() override;

    ConnectParent* Parent() const { return parent_; }
    void SetParent(ConnectParent* parent) { parent_ = parent; }

    // Restores the position, keeps it on screen, sets the owner and always-on-top, and starts the
    // connect timer. The caller shows the window.
    void Load();
    // Saves the position and hides the window; the object stays usable (it may be running a slot).
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    // The parent's connection is open: start up.
    void InfoConnected();

    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Left() const;
    void SetLeft(int32_t twips);

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    QLabel* CaptionLabel() const { return lblCaption_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CheckConnected();
    void FormLoad();
    void tmrConStart_Timer();

    ConnectParent* parent_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    bool connected_ = false;
    FormLoadState state_{this};
    QFrame* picWaitLabel_ = nullptr;
    QLabel* lblCaption_ = nullptr;
    QTimer tmrConStart_;
};

} // namespace larkspan
