/*
 * Keeps the mailbox items in items_: Poke stores a line for one of the three known items and emits
 * Poked, and Request reads it back. The line is then taken away at once or by a timer.
 */
#include "tools/samplehost/DdeTopicServer.h"

#include <QTimer>

namespace larkspan {

DdeTopicServer::DdeTopicServer(int takeDelayMs, QObject* parent) : QObject(parent), takeDelayMs_(takeDelayMs) {}

bool DdeTopicServer::IsItem(const QString& item)
{
    return item == u"txtDdeInfoIta" || item == u"txtDdeInfoDailyChart" || item == u"txtDdeInfoNedan";
}

bool DdeTopicServer::Open(const QString& item)
{
    return IsItem(item);
}

QString DdeTopicServer::Request(const QString& item)
{
    // Gives empty text for an item with nothing waiting or an unknown one.
    return items_.value(item);
}

bool DdeTopicServer::Poke(const QString& item, const QString& text)
{
    if (!IsItem(item))
        return false;
    items_.insert(item, text);
    emit Poked(item, text);
    if (takeDelayMs_ <= 0) {
        // With no delay the line is gone before Poke returns, so Request never sees it.
        items_.remove(item);
        return true;
    }
    // Takes exactly this line: a later poke that replaced it is taken on its own turn.
    QTimer::singleShot(takeDelayMs_, this, [this, item, text] {
        if (items_.value(item) == text)
            items_.remove(item);
    });
    return true;
}

} // namespace larkspan
