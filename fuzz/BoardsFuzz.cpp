// The price boards' pushes from message bodies to the painted grid: each record is parsed by the client's
// parser and dispatched through the board hub's own rows to an open board and an open FX board of the key
// (and the board store), then both boards paint if a record reached them. Input: records as
// fuzz/PushRecords.h describes.
#include "fuzz/WindowHarness.h"

#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace {

using namespace larkspan;
using windowharness::Keyed;
using windowharness::TheKey;

struct Boards {
    QWidget owner;
    MainWindowSettings settings{owner};
    MessageDispatcher dispatcher;
    NedanHub hub{settings, [](const std::shared_ptr<brindle::StandardData>&) {}, [](const QString&) {}};

    Boards()
    {
        hub.AddDispatchRows(dispatcher);
    }

    // The boards of the key, opened again when a record closed one.
    void Open()
    {
        const windowharness::Key& key = TheKey();
        if (!hub.GetNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD))
            hub.AppendNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD, QStringLiteral("金"),
                                  key.Gen + QStringLiteral(",202702,202704"));
        if (!hub.GetFxNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD))
            hub.AppendFxNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD, QStringLiteral("ドル円"));
    }

    // Paints the boards once a record reached them; otherwise they show what they showed.
    void Paint()
    {
        if (!handed)
            return;
        handed = false;
        const windowharness::Key& key = TheKey();
        if (NedanWindow* board = hub.GetNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD))
            board->PaintSpread();
        if (FxNedanWindow* board = hub.GetFxNedanWindow(key.ToriCD, key.ShiCD, key.ShnCD))
            board->PaintSpread();
    }

    bool handed = false;
};

Boards* Harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    windowharness::Start(argc, argv);
    Harness = new Boards;
    Harness->Open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness->Open();
    for (const pushrecords::Record& record : pushrecords::Read(data, size, pushrecords::Boards)) {
        const auto message = windowharness::Parse(record);
        if (!message)
            continue;
        // The reload reply names products by its own lists; only the pushes are keyed.
        Keyed<NedanData>(message);
        Keyed<FxNedanData>(message);
        Harness->handed = true;
        windowharness::Deliver([&] { Harness->dispatcher.Dispatch(message); });
    }
    Harness->Paint();
    windowharness::DropErrorLogs();
    return 0;
}
