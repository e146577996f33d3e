#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace larkspan {

class SampleHost;

// The host's frame: owner of the client's windows, with a button per window opener of the facade, a line for the
// openers' arguments and a live log of the events.
class FrameWindow : public QWidget {
    Q_OBJECT
public:
    explicit FrameWindow(SampleHost& host, QWidget* parent = nullptr);

public slots:
    // A line that repeats the one before is counted on that line ("… (×3)"), so that the client's liveness
    // polls, one a second, do not push an order event out of view.
    void AppendEvent(const QString& line);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Open(const QString& method);

    SampleHost& host_;
    QLineEdit* arguments_;
    QPlainTextEdit* log_;
    QString lastLine_;  // the log's last line as first written, and how often it came in a row
    int repeats_ = 0;
};

} // namespace larkspan
