#pragma once

#include "platform/core/NumberedError.h"
#include "tidewell/CommandLine.h"
#include "tidewell/RunHost.h"
#include "tidewell/RunLog.h"
#include "tidewell/SystemServices.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tidewell {

// The updater's only window: a waiting picture with a status text and a cancel button. One second after it
// is loaded its start timer runs the update; a press of the cancel button (or Escape) sets the cancel flag and
// unloads the window, which leaves the cancel-marker file. The command line is read when the window is
// made, so a cancel in the first second writes the marker too.
class TidewellWindow : public QWidget, public RunHost {
    Q_OBJECT
public:
    static constexpr int StartDelayMs = 1000;

    TidewellWindow(RunLog& log, SystemServices& system, CommandLine options, QString ownFolder,
                   QWidget* parent = nullptr);

    bool CancelRequested() const override { return cancel_; }
    QString Caption() const override { return windowTitle(); }
    void SetStatusText(const QString& text) override;
    void SetCancelEnabled(bool enabled) override;
    void PumpMessages() override;
    QWidget* MessageOwner() override { return this; }

    // Hides the window for good: the start timer stops, and with the cancel flag set the marker is written
    // and "キャンセル" logged. Unloading is never refused and happens once.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }
    bool IsRunning() const { return running_; }
    // 0, or 1 when the list could not be run or an error reached a window event.
    int ExitStatus() const { return exitStatus_; }
    void WriteCancelMarker();
    // Logs the error with the running procedures and shows it; the program goes on.
    void HandleError(const platform::NumberedError& error);

    QPushButton* CancelButton() const { return cmdCancel_; }
    QLabel* MessageLabel() const { return lblMessage_; }

signals:
    // The window is unloaded and no run is going on: the process may end.
    void Finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void StartTimer();
    void CancelClick();
    void FormUnload();
    template <typename F>
    void RunEvent(const char* name, F&& body);
    void BuildControls();
    static QPixmap WaitPicture();

    RunLog& log_;
    SystemServices& system_;
    CommandLine options_;
    QString ownFolder_;
    QTimer tmrStart_;
    QLabel* picWaitLabel_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool cancel_ = false;
    bool unloaded_ = false;
    bool running_ = false;
    int exitStatus_ = 0;
};

} // namespace tidewell
