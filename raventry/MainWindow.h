#pragma once

#include "raventry/ConfigUtil.h"
#include "raventry/ErrorFiles.h"
#include "raventry/ReportPoster.h"

#include "larkspan/foundation/ConfigTarget.h"
#include "platform/process/ProcessWatch.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace raventry {

// The reporter's one window. Loaded hidden, it watches the main program's process; when the process has
// ended and left a lock file or error logs in the reporter's folder, the same window shows as the failure
// report dialog, which posts the user's answers with the error logs or deletes the logs.
//
// The report's body is read and encoded on a worker thread, so the program answers meanwhile. The logs the
// report took, cut ones too, go only once the report server has taken the report (a 2xx reply), and the lock
// file once the user has closed the thanks that follow; after any other ending both stay for the next run and
// the user is told that nothing was sent. Closing the window by its close box, or at a newer reporter's
// request, deletes nothing, also while the body is being built.
class MainWindow : public QDialog, public larkspan::ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(QString ReportURL READ ReportURL WRITE SetReportURL)
public:
    explicit MainWindow(const QString& folder, QWidget* parent = nullptr);

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    QString ReportURL() const { return reportUrl_; }
    void SetReportURL(const QString& value) { reportUrl_ = value; }
    int32_t ParentProcessID() const { return parentProcessId_; }
    void SetParentProcessID(int32_t value) { parentProcessId_ = value; }

    // Reads the settings and starts the watch, the window staying hidden.
    void Load();
    // Saves the settings and hides the window for good; Unloaded follows once.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

    // 1 to 4 for the first frequency chosen, 0 for none.
    int FrequencyCode() const;

    // The dialog's message: ten lines, each ended by CR LF.
    static QString MessageText();
    static QString ThanksText();
    static QString NotSentText();

signals:
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void tmrWatch_Timer();
    void Decide();
    void ShowDialog();
    void cmdSend_Click();
    void cmdCancel_Click();
    bool SendReport(int frequency, const QString& remarks);
    void BodyBuilt();
    void Inet_Finished(int state, int httpStatus);
    void FinishReport();
    void TellNotSent();

    QString folder_;
    ConfigUtil config_;
    QString reportUrl_;
    int32_t parentProcessId_ = 0;
    bool unloaded_ = false;

    QTimer tmrWatch_;
    platform::ProcessWatch watch_;
    ReportPoster inet_;
    ErrorFiles files_;
    // The body and the files as they were read; the body is empty when a log could not be read.
    struct BuiltReport {
        QByteArray body;
        ErrorFiles files;
    };
    QFutureWatcher<BuiltReport> building_;

    QLabel* lblMessage_ = nullptr;
    QButtonGroup optFreq_;
    QPlainTextEdit* txtProcess_ = nullptr;
    QPushButton* cmdSend_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace raventry
