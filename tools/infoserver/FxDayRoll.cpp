/*
 * Sends the FX day-roll clear notice to the connections listed by the FX chart families. Each live
 * connection gets it once, even when several lists hold it, and the function logs and returns how
 * many it reached.
 */
#include "tools/infoserver/FxDayRoll.h"

#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "tools/infoserver/InfoSession.h"

#include <QSet>
#include <cstdio>

namespace larkspan {

int FxDayRoll::Send(uint8_t startHour, const QList<const Sessions*>& families)
{
    QSet<QObject*> reached;
    for (const Sessions* sessions : families) {
        for (const QPointer<QObject>& connection : *sessions) {
            auto* session = dynamic_cast<InfoSession*>(connection.data());
            // A closed connection leaves a null pointer, which fails the cast. The set keeps a
            // connection listed by two families from getting two notices.
            if (!session || reached.contains(connection.data()))
                continue;
            reached.insert(connection.data());
            auto notice = std::make_shared<FxDailyDataClearNotify>();
            notice->SetFxStartTime(startHour);
            notice->SetHiduke(QStringLiteral("(日付)"));
            session->Send(notice);
        }
    }
    std::fprintf(stderr, "infoserver: FX day roll sent, start hour %u, to %d connections\n", unsigned(startHour),
                 int(reached.size()));
    return int(reached.size());
}

} // namespace larkspan
