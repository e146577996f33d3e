/*
 * Reads the sample server's command line into the settings of each service family, checking each
 * value's range as it goes. Options may come in any order. Each takes the next argument as its
 * value except --silent-after-login. A repeated option overwrites its setting, except --close-on
 * and --break-on, which add to their lists. The first failure stores its message through Fail and
 * stops parsing; --port and --key are required once all arguments are read.
 */
#include "tools/infoserver/ServerOptions.h"

#include "larkspan/contracts/ConnectionKey.h"

namespace larkspan {

QString ServerOptions::Usage()
{
    return QStringLiteral("usage: infoserver --port N --key HEX48 [--fixtures DIR] [--auth-result true|false]"
                          " [--silent-after-login] [--close-after SECONDS] [--rate N] [--clear-after SECONDS]"
                          " [--chart-rate N] [--cb-period SECONDS] [--cb-roll SECONDS] [--fx-roll-after SECONDS]"
                          " [--unasked-masters-after SECONDS] [--close-on REQUEST]... [--break-on REQUEST]...\n");
}

bool ServerOptions::Fail(const QString& message)
{
    error_ = message;
    return false;
}

bool ServerOptions::Parse(const QStringList& arguments)
{
    bool havePort = false;
    bool haveKey = false;
    uint chartRate = 0;
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == u"--silent-after-login") {
            Connection.SilentAfterLogin = true;
            continue;
        }
        // Unknown names are rejected before a value is taken, so a misspelt option is reported as
        // unknown, not as missing its value.
        if (name != u"--port" && name != u"--key" && name != u"--fixtures" && name != u"--auth-result"
            && name != u"--close-after" && name != u"--rate" && name != u"--chart-rate" && name != u"--clear-after" && name != u"--cb-period"
            && name != u"--cb-roll" && name != u"--fx-roll-after" && name != u"--unasked-masters-after"
            && name != u"--close-on" && name != u"--break-on")
            return Fail(QStringLiteral("unknown option %1").arg(name));
        if (i + 1 >= arguments.size())
            return Fail(QStringLiteral("%1 needs a value").arg(name));
        const QString value = arguments[++i];
        if (name == u"--port") {
            bool ok = false;
            // Zero is accepted as a port.
            const uint port = value.toUInt(&ok);
            if (!ok || port > 65535)
                return Fail(QStringLiteral("--port must be a number from 0 to 65535"));
            Port = uint16_t(port);
            havePort = true;
        } else if (name == u"--key") {
            QString reason;
            Key = ConnectionKey::Parse(value, reason);
            // An empty key stands for a parse failure; the reason ConnectionKey gives is not
            // passed on.
            if (Key.isEmpty())
                return Fail(QStringLiteral("--key must be %1 hexadecimal digits").arg(ConnectionKey::KeyLength * 2));
            haveKey = true;
        } else if (name == u"--close-on") {
            Faults.CloseOn.append(value);
        } else if (name == u"--break-on") {
            Faults.BreakOn.append(value);
        } else if (name == u"--close-after" || name == u"--unasked-masters-after") {
            bool ok = false;
            const uint seconds = value.toUInt(&ok);
            if (!ok || seconds > 86400)
                return Fail(QStringLiteral("%1 must be a number of seconds from 0 to 86400").arg(name));
            (name == u"--close-after" ? Connection.CloseAfter : Connection.UnaskedMastersAfter) = int(seconds);
        } else if (name == u"--rate") {
            bool ok = false;
            const uint rate = value.toUInt(&ok);
            if (!ok || rate < 1 || rate > 100000)
                return Fail(QStringLiteral("--rate must be a number of pushes a second from 1 to 100000"));
            // One --rate sets all four feeds at once; the two chart feeds may be set apart by
            // --chart-rate.
            PriceBoards.Rate = int(rate);
            OrderBooks.Rate = int(rate);
            Candles.Rate = rate;
            Intraday.Rate = rate;
        } else if (name == u"--chart-rate") {
            // A chart feed's timer counts whole milliseconds, so a push a millisecond is its most.
            bool ok = false;
            // Held until after the loop so that it overrides the chart feeds' --rate whatever the
            // order of the two options.
            chartRate = value.toUInt(&ok);
            if (!ok || chartRate < 1 || chartRate > 1000)
                return Fail(QStringLiteral("--chart-rate must be a number of pushes a second from 1 to 1000"));
        } else if (name == u"--clear-after") {
            bool ok = false;
            const uint seconds = value.toUInt(&ok);
            if (!ok || seconds > 86400)
                return Fail(QStringLiteral("--clear-after must be a number of seconds from 0 to 86400"));
            PriceBoards.ClearAfter = int(seconds);
        } else if (name == u"--cb-period" || name == u"--cb-roll") {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            // The negated range test also rejects NaN, which fails both comparisons.
            if (!ok || !(seconds >= 0 && seconds <= 86400))
                return Fail(QStringLiteral("%1 must be a number of seconds from 0 to 86400").arg(name));
            (name == u"--cb-period" ? CircuitBreakers.Period : CircuitBreakers.Roll) = seconds;
        } else if (name == u"--fx-roll-after") {
            bool ok = false;
            const uint seconds = value.toUInt(&ok);
            if (!ok || seconds > 86400)
                return Fail(QStringLiteral("--fx-roll-after must be a number of seconds from 0 to 86400"));
            FxRollAfter = int(seconds);
        } else if (name == u"--fixtures") {
            FixturesDir = value;
        } else {
            // Only --auth-result reaches here, as every other accepted name has its own branch;
            // the value is matched without regard to case.
            const QString flag = value.toLower();
            if (flag != u"true" && flag != u"false")
                return Fail(QStringLiteral("--auth-result must be true or false"));
            Connection.AuthResult = flag == u"true";
        }
    }
    // The charts' own rate holds whichever of the two rates came first.
    if (chartRate > 0)
        Candles.Rate = Intraday.Rate = chartRate;
    // Checked after the loop, so an error in any option is reported before a missing port or key.
    if (!havePort)
        return Fail(QStringLiteral("--port is missing"));
    if (!haveKey)
        return Fail(QStringLiteral("--key is missing"));
    return true;
}

} // namespace larkspan
