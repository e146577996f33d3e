#pragma once

// A main window whose connection has the client's cipher and parser, for benchmarks that feed frames through
// the hub's own rows: offline (what it sends becomes files) and fed in memory, or connected to a loopback port.
// Its boards show 20 exchange products from firstExchangeCode on (one month each, 202606) and 5 FX products
// from firstFxCode on. The frames take the client's own road (connection, session, dispatcher); `delivered`
// counts a price push once the hub's row for its class has handled it, so a frame the session or the dispatcher
// drops is missing from the count.
#include "bench/BenchApplication.h"
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/TcpControl.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/messages/InfoDataParser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

namespace larkspan {

struct HubReceiver {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> main;
    MessageDispatcher priceRows;  // the hub's own price rows, run by the counting rows of the main window
    int64_t delivered = 0;
    std::unique_ptr<QTimer> wake;

    HubReceiver(const QByteArray& key, int firstExchangeCode, int firstFxCode,
                std::optional<quint16> loopbackPort = std::nullopt)
    {
        BenchApplication::Get();
        Common::SetConfigFolder(folder.path());
        main = std::make_unique<MainWindow>();
        main->Boards().AddDispatchRows(priceRows);
        CountHandled<NedanData>();
        CountHandled<FxNedanData>();
        brindle::TcpControl& control = main->Connection();
        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(key);
        control.SetDataCrypter(crypter);
        control.SetDataParser(std::make_shared<InfoDataParser>());
        if (loopbackPort) {
            control.SetRemoteHost(QStringLiteral("127.0.0.1"));
            control.SetRemotePort(*loopbackPort);
        } else {
            control.SetVirtual(true);
            control.SetOutputDir(folder.path());
            control.SetInputDir(folder.path() + QStringLiteral("/none"));
        }
        control.SocketOpen();
        if (loopbackPort)
            AwaitConnection(control);
        main->Session().SetActive(true);
        for (int i = 0; i < 20; ++i) {
            main->Boards().AppendNedanWindow(QStringLiteral("11"), QStringLiteral("12"),
                                             QString::number(firstExchangeCode + i), QStringLiteral("品"),
                                             QStringLiteral("202606"));
        }
        for (int i = 0; i < 5; ++i) {
            main->Boards().AppendFxNedanWindow(QStringLiteral("99"), QStringLiteral("11"),
                                               QString::number(firstFxCode + i), QStringLiteral("通貨"));
        }
    }
    // The main window's row of class M runs the hub's row of M and then counts the push; a push the hub's row
    // throws out of is not counted. The counting costs the client nothing: it is the benchmark's own row.
    template <typename M>
    void CountHandled()
    {
        main->Dispatcher().Add<M>([this](const M&, const MessageDispatcher::MessagePtr& message) {
            delivered += priceRows.Dispatch(message);
        });
    }
    // The boards subscribe as they open, which needs the connection up, as it is in the client by then.
    static void AwaitConnection(brindle::TcpControl& control)
    {
        QElapsedTimer waited;
        waited.start();
        while (control.State() != brindle::sckConnected && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (control.State() != brindle::sckConnected)
            qFatal("no connection to the loopback server");
    }
    // Runs the event loop until `frames` more frames have come in; false when they have not within 10 s.
    bool Await(int64_t frames)
    {
        const int64_t target = delivered + frames;
        QElapsedTimer waited;
        waited.start();
        if (!wake) {
            wake = std::make_unique<QTimer>();  // ends a wait on a stream that stopped
            wake->start(100);
        }
        while (delivered < target && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return delivered >= target;
    }
    ~HubReceiver()
    {
        wake.reset();
        main.reset();
        Common::SetConfigFolder(QString());
    }
};

} // namespace larkspan
