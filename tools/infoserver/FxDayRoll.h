#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <cstdint>

namespace larkspan {

// The FX day roll as a server sends it: one FX clear notice with the new start hour to every connection that
// asked for any FX chart data, however many chart families it asked for.
class FxDayRoll {
public:
    using Sessions = QList<QPointer<QObject>>;

    // Sends the notice; returns the number of connections it reached.
    static int Send(uint8_t startHour, const QList<const Sessions*>& families);
};

} // namespace larkspan
