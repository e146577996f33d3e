#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace raventry {

// The line between reporters of one user: a newer reporter tells a running one to close, then takes over
// the name, so it is the one the next reporter reaches. The name lies in the temporary folder.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject* parent = nullptr);

    // Sends "close" to a reporter listening under the name, without waiting for it to go; false when none
    // answered the connection.
    bool ClosePrevious();
    // Listens under the name, taking it over from a reporter that has closed or died.
    bool Listen();

    static QString ServerName();

signals:
    void CloseRequested();

private:
    void Accept();

    QLocalServer server_;
};

} // namespace raventry
