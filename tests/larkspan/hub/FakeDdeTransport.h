#pragma once

#include "larkspan/hub/DdeTransport.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace larkspan::test {

// A host mailbox in memory: each item holds a text that the host empties after a set number of requests, and
// every call is written down as "Open item", "Request item", "Poke item=text" or "Close item".
class FakeDdeTransport : public DdeTransport {
public:
    bool Open(const QString& item) override
    {
        calls.append(QStringLiteral("Open ") + item);
        return serves;
    }
    bool Request(const QString& item, QString& text) override
    {
        calls.append(QStringLiteral("Request ") + item);
        ++requests;
        if (onRequest)
            onRequest(item);
        if (failRequest)
            return false;
        int& left = fullRounds[item];
        text = left > 0 ? QStringLiteral("9:9:9::1") : QString();
        if (left > 0)
            --left;
        return true;
    }
    bool Poke(const QString& item, const QString& text) override
    {
        calls.append(QStringLiteral("Poke ") + item + u'=' + text);
        return !failPoke;
    }
    void Close(const QString& item) override { calls.append(QStringLiteral("Close ") + item); }

    int PokeCount() const { return int(calls.filter(QStringLiteral("Poke ")).size()); }

    bool serves = true;
    bool failRequest = false;
    bool failPoke = false;
    QHash<QString, int> fullRounds;   // requests that still find the item full
    std::function<void(const QString& item)> onRequest;
    QStringList calls;
    int requests = 0;
};

} // namespace larkspan::test
