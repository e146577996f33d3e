#pragma once

#include "larkspan/hub/HostSink.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace larkspan::test {

// A host that writes down every event with its arguments as "Event(a,b,...)", answers the quantity
// questions and CheckOrderEnabled of both order-book kinds from its fields, says it is alive, and can be
// told how an event ends.
class HostRecorder : public HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override { return Ask(event, args, -1) == Outcome::Answered; }
    Outcome Ask(QStringView event, QVariantList& args, int timeoutMs) override
    {
        QStringList texts;
        for (const QVariant& arg : args)
            texts.append(arg.toString());
        events.append(event.toString() + u'(' + texts.join(u',') + u')');
        timeouts.append(timeoutMs);
        const Outcome outcome = outcomes.value(event.toString(), Outcome::Answered);
        if (outcome != Outcome::Answered)
            return outcome;
        // The SCO events carry one code more before their answers.
        const qsizetype key = event.endsWith(u"SCO") || event.contains(u"SCOMaisu") ? 5 : 4;
        if (event == u"CheckOrderEnabled")
            args[0] = isOrder;
        else if (event == u"CheckParentAlive")
            args[0] = true;
        else if (event == u"LoadEventFromIta" || event == u"LoadEventFromItaSCO")
            args[key] = maisu;
        else if (event == u"GetMaxMaisu" || event == u"GetMaxMaisuSCO")
            args[key] = maxMaisu;
        else if (event == u"GetUncontractItaMaisu" || event == u"GetUncontractItaSCOMaisu") {
            args[key + 1] = uriMai;
            args[key + 2] = kaiMai;
        }
        return Outcome::Answered;
    }

    QStringList events;
    QList<int> timeouts;
    QHash<QString, Outcome> outcomes;
    bool isOrder = false;
    QString maisu = QStringLiteral("5");
    QString maxMaisu = QStringLiteral("100");
    QString uriMai = QStringLiteral("2");
    QString kaiMai = QStringLiteral("7");
};

} // namespace larkspan::test
