#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

namespace raventry {

// Posts the report form and tells how it ended, in the two states the report dialog knows: Completed (a
// reply with a status line arrived, whatever the status) and Failed (no reply: refused, name lookup,
// TLS, or no answer within Timeout). Certificates are verified as usual. Nothing of the reply's body is
// used: at most MaxBody bytes of it are read and dropped, then the connection is closed.
class ReportPoster : public QObject {
    Q_OBJECT
public:
    enum State { Failed = 11, Completed = 12 };
    static constexpr int Timeout = 30000;
    static constexpr qint64 MaxBody = 64 * 1024;

    explicit ReportPoster(QObject* parent = nullptr);

    // How long the post may go without a byte moving before it ends as Failed (Timeout unless set).
    void SetTimeout(int milliseconds) { network_.setTransferTimeout(milliseconds); }

    // Whether the address is a valid http or https URL, the only kind Post starts.
    static bool CanPost(const QUrl& url);
    // Starts the post; false, and nothing started, for an address CanPost refuses.
    bool Post(const QUrl& url, const QByteArray& body);

signals:
    // httpStatus is the reply's status code, 0 when the state is Failed.
    void Finished(int state, int httpStatus);

private:
    void OnReadyRead(QNetworkReply* reply);
    void OnFinished(QNetworkReply* reply);
    void Complete(QNetworkReply* reply);

    QNetworkAccessManager network_;
    qint64 bodyRead_ = 0;
};

} // namespace raventry
