#include "raventry/ReportPoster.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace raventry {

ReportPoster::ReportPoster(QObject* parent)
    : QObject(parent)
{
    network_.setTransferTimeout(Timeout);
}

bool ReportPoster::Post(const QUrl& url, const QByteArray& body)
{
    // The network layer reports a bad address only later, as a failed reply: decide before posting.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network_.post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
    return true;
}

void ReportPoster::OnFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        emit Finished(Failed, 0);
        return;
    }
    reply->readAll(); // the reply's text says nothing the reporter uses
    emit Finished(Completed, status.toInt());
}

} // namespace raventry
