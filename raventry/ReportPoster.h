#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

namespace raventry {

// Posts the report form and tells how it ended, in the two states the report dialog knows: Completed (a
// reply with a status line arrived, whatever the status) and Failed (no reply: refused, name lookup,
// TLS, or no answer within Timeout). Certificates are verified as usual.
class ReportPoster : public QObject {
    Q_OBJECT
public:
    enum State { Failed = 11, Completed = 12 };
    static constexpr int Timeout = 30000;

    explicit ReportPoster(QObject* parent = nullptr);

    // Starts the post; false, and nothing started, for an address that is not a valid http or https URL.
    bool Post(const QUrl& url, const QByteArray& body);

signals:
    // httpStatus is the reply's status code, 0 when the state is Failed.
    void Finished(int state, int httpStatus);

private:
    void OnFinished(QNetworkReply* reply);

    QNetworkAccessManager network_;
};

} // namespace raventry
