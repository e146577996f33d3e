#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace larkspan {

// Turns SIGTERM and SIGHUP into a Qt signal on the event loop, so that the client can end as the host's
// release ends it (unload, settings written, sends flushed) instead of dying with writes still queued. The
// signal handler only writes one byte to a socket pair; the notifier reads it on the event loop. One object
// at a time; its destruction restores the former handlers.
class EndSignalNotifier : public QObject {
    Q_OBJECT
public:
    explicit EndSignalNotifier(QObject* parent = nullptr);
    ~EndSignalNotifier() override;

signals:
    void EndRequested(int signalNumber);

private:
    void OnReadable();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace larkspan
