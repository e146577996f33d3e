// A stand-in for the client: serves a few facade methods and logs every call, every answer and the end of the
// connection to the file named by FAKECLIENT_LOG. As the client does, a LoadMain with no session loaded loads one,
// raising a fixed series of events that ends with InfoLoadEnd; a LoadMain while one is loaded does nothing;
// UnloadMain unloads it; GetMainWindowHandle is not 0 while one is loaded (it is not logged: the host asks it on
// a clock of its own).
// FAKECLIENT_MODE: "no-connect" ends at once with 5; "exit-at-load" ends with 7 after InfoLoadEnd; "sco-book"
// also raises every SCO order-book event before InfoLoadEnd; "abort-at-release" aborts when the host lets it go;
// "end-in-load" ends every session by itself during its load, before InfoLoadEnd (as a refused login does),
// "end-in-reload" every session after the first; "end-after-load" ends each session by itself right after its
// InfoLoadEnd was answered.

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "platform/automation/AutomationPeer.h"
#include "platform/core/NumberedError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using larkspan::FacadeDispatchTable;

namespace {

// The log opened by main; a file object of its own there, so that it goes before the application object.
QFile* logFile = nullptr;

QString Text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

void Log(const QString& kind, const QString& name, const QVariantList& values)
{
    QString line = kind + u' ' + name;
    for (const QVariant& value : values)
        line += u'\t' + Text(value);
    logFile->write(line.toUtf8() + '\n');
    logFile->flush();
}

// Raises every event of the SCO order books as a book would, its arguments by their parameters' names, and
// logs each as "RAISE" first; by-reference arguments start empty.
template <typename Raise>
void RaiseScoBookEvents(const platform::AutomationInterface& events, Raise& raise)
{
    static const QHash<QString, QString> values{
        {"ToriCD", "01"},       {"ShiCD", "1"},         {"ShnCD", "11"},           {"SCOCD", "1"},
        {"Gen", "202612202702"}, {"B2Kbn", "2"},        {"Nedan", "101.5"},        {"Sashine", "102.0"},
        {"SashineU", "103.5"},  {"SashineL", "100.5"},  {"Maisu", "3"},            {"pOrderTypeCode", "1"},
        {"pOrderConditionCode", "0"}};
    for (const platform::AutomationMember& event : events.Members()) {
        if (event.DispId < 25 || event.DispId > 44)
            continue;
        QVariantList args;
        for (const auto& parameter : event.Parameters)
            args.append(parameter.ByRef ? QString() : values.value(parameter.Name, QStringLiteral("?")));
        Log(QStringLiteral("RAISE"), event.Name, args);
        raise(event.Name, args);
    }
}

int Run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args[1] != u"--automation" || args[2] != u"--peer")
        return 64;
    QFile log(qEnvironmentVariable("FAKECLIENT_LOG"));
    logFile = &log;
    if (!log.open(QIODevice::Append))
        return 65;
    const QString mode = qEnvironmentVariable("FAKECLIENT_MODE");
    if (mode == u"no-connect")
        return 5;

    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    const platform::AutomationInterface events = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationPeer peer(methods, FacadeDispatchTable::ObjectPath, events,
                                  FacadeDispatchTable::EventObjectPath);

    // Logs the by-reference values the host answered.
    auto raise = [&peer, &events](const QString& name, QVariantList values) {
        if (!peer.Raise(name, values))
            return;
        QVariantList answered;
        const auto& parameters = events.Find(name)->Parameters;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (parameters[i].ByRef)
                answered.append(values[i]);
        }
        Log(QStringLiteral("ANSWER"), name, answered);
    };
    bool loaded = false;
    int loads = 0;
    auto load = [&] {
        ++loads;
        raise(QStringLiteral("CheckParentAlive"), {false});
        if (mode == u"end-in-load" || (mode == u"end-in-reload" && loads > 1)) {
            loaded = false;
            return;
        }
        raise(QStringLiteral("LoadEventFromIta"), {"10", "11", "123", "200406", ""});
        raise(QStringLiteral("GetUncontractItaMaisu"), {"10", "11", "123", "200406", "995", "", ""});
        raise(QStringLiteral("OrderNariyukiFromIta"), {"10", "11", "123", "200406", QStringLiteral("日本")});
        if (mode == u"check-order") {
            // The order books wait for this answer only so long.
            QVariantList isOrder{false};
            const auto outcome = peer.RaiseForOutcome(QStringLiteral("CheckOrderEnabled"), isOrder, 300);
            Log(QStringLiteral("OUTCOME"), QStringLiteral("CheckOrderEnabled"),
                {outcome == platform::AutomationPeer::Outcome::Answered ? QStringLiteral("answered")
                                                                        : QStringLiteral("no answer")});
        }
        if (mode == u"sco-book")
            RaiseScoBookEvents(events, raise);
        raise(QStringLiteral("InfoLoadEnd"), {});
        if (mode == u"exit-at-load")
            QCoreApplication::exit(7);
        if (mode == u"end-after-load")
            loaded = false;
    };
    for (const char16_t* name : {u"SetConfigPath", u"SetLarkspanMainWindowHandle", u"LoadItaWindow",
                                 u"LoadDailyShnMasterWindow", u"LoadItaSCOWindow", u"SetUncontractListForItaSCO",
                                 u"SetItaSCOShnMaisu", u"SetItaSCOFunctionKeyCaption", u"PaintTimerForItaSCO"}) {
        methods.Bind(name, [name = QString::fromUtf16(name)](QVariantList& values) {
            Log(QStringLiteral("CALL"), name, values);
            if (name == u"LoadItaWindow" && values[0].toString() == u"ERR")
                throw platform::NumberedError(int32_t(0x80040201), QStringLiteral("情報サーバーに接続されていません。"),
                                              QStringLiteral("InfoFacade"));
            return QVariant();
        });
    }
    methods.Bind(u"LoadMain", [&](QVariantList& values) {
        Log(QStringLiteral("CALL"), QStringLiteral("LoadMain"), values);
        if (!loaded) {
            loaded = true;
            QTimer::singleShot(0, load);
        }
        return QVariant();
    });
    methods.Bind(u"UnloadMain", [&](QVariantList& values) {
        Log(QStringLiteral("CALL"), QStringLiteral("UnloadMain"), values);
        loaded = false;
        return QVariant();
    });
    methods.Bind(u"GetMainWindowHandle", [&](QVariantList&) { return QVariant(loaded ? qlonglong(0x2A) : 0); });
    methods.Bind(u"GetVersionInfo", [](QVariantList& values) {
        Log(QStringLiteral("CALL"), QStringLiteral("GetVersionInfo"), values);
        values = {1, 5, 0};
        return QVariant();
    });
    QObject::connect(&peer, &platform::AutomationPeer::Disconnected, [&mode] {
        Log(QStringLiteral("DISCONNECTED"), QString(), {});
        if (mode == u"abort-at-release")
            std::abort();
        QCoreApplication::quit();
    });
    if (!peer.Connect(args[3]))
        return 66;
    return app.exec();
}

} // namespace

// Ends without the D-Bus library's exit teardown, as the sample host does: it can hang when the host has
// just closed the peer connection.
int main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    std::fflush(nullptr);
    std::_Exit(status);
}
