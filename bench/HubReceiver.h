#pragma once

// A main window on an offline connection (what it sends becomes files) with the client's cipher and parser,
// for benchmarks that feed frames through the hub's own rows. Its boards show 20 exchange products from
// firstExchangeCode on (one month each, 202606) and 5 FX products from firstFxCode on.
#include "bench/BenchApplication.h"
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/TcpControl.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/messages/InfoDataParser.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace larkspan {

struct HubReceiver {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> main;
    int64_t delivered = 0;

    HubReceiver(const QByteArray& key, int firstExchangeCode, int firstFxCode)
    {
        BenchApplication::Get();
        Common::SetConfigFolder(folder.path());
        main = std::make_unique<MainWindow>();
        brindle::TcpControl& control = main->Connection();
        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(key);
        control.SetDataCrypter(crypter);
        control.SetDataParser(std::make_shared<InfoDataParser>());
        control.SetVirtual(true);
        control.SetOutputDir(folder.path());
        control.SetInputDir(folder.path() + QStringLiteral("/none"));
        control.SocketOpen();
        main->Session().SetActive(true);
        // The frames are counted on the way into the session, not by a connection to the DataArrival
        // signal: the client connects nothing to it, and a signal once connected stays slower to emit.
        control.SetDataArrivalSink([this](const std::shared_ptr<brindle::StandardData>& message) {
            delivered += bool(message);
            main->Session().conInfo_DataArrival(message);
        });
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
    // Hands the frames to the session straight again, as it does itself.
    void StopCounting()
    {
        ConnectionSession* session = &main->Session();
        main->Connection().SetDataArrivalSink(
            [session](const std::shared_ptr<brindle::StandardData>& message) { session->conInfo_DataArrival(message); });
    }
    ~HubReceiver()
    {
        main.reset();
        Common::SetConfigFolder(QString());
    }
};

} // namespace larkspan
