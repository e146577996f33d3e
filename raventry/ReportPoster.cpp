#include "raventry/ReportPoster.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace raventry {

ReportPoster::ReportPoster(QObject* parent)
    : QObject(parent)
{
    network_.setTransferTimeout(Timeout);
}

// The network layer reports a bad address only later, as a failed reply: it is decided before posting.
bool ReportPoster::CanPost(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

bool ReportPoster::Post(const QUrl& url, const QByteArray& body)
{
    if (!CanPost(url))
        return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network_.post(request, body);
    // The network layer stops taking the body from the connection once this much waits unread.
    reply->setReadBufferSize(MaxBody);
    bodyRead_ = 0;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnReadyRead(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
    return true;
}

void ReportPoster::OnReadyRead(QNetworkReply* reply)
{
    // Whatever the body says, the reporter does not use it: it is dropped as it comes, and a longer one
    // ends the transfer.
    bodyRead_ += reply->skip(qMin(reply->bytesAvailable(), MaxBody - bodyRead_));
    if (bodyRead_ >= MaxBody)
        Complete(reply);
}

void ReportPoster::OnFinished(QNetworkReply* reply)
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        reply->deleteLater();
        emit Finished(Failed, 0);
        return;
    }
    Complete(reply);
}

// A reply with its status line: the connection is closed, whatever of the body is still to come.
void ReportPoster::Complete(QNetworkReply* reply)
{
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    emit Finished(Completed, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

} // namespace raventry
