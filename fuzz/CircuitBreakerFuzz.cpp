// The circuit-breaker notices from message bodies to the painted notice grid: each record is parsed by the
// client's parser and dispatched through the circuit-breaker hub's own rows (a push to the notice window, a
// masters reply to the masters and then the window's rows, both repainting the grid's cells); the window
// starts each input on the sample server's masters. Input: records as fuzz/PushRecords.h describes.
#include "fuzz/WindowHarness.h"

#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/hub/CircuitBreakerHub.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/masters/MasterPool.h"
#include "tools/infoserver/MasterFixtures.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

using namespace larkspan;

struct Notices {
    MasterFixtures fixtures;
    MessageDispatcher dispatcher;
    CircuitBreakerHub hub{[](const std::shared_ptr<brindle::StandardData>&) {}};

    Notices()
    {
        if (!fixtures.Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) {
            std::fprintf(stderr, "%s\n", qPrintable(fixtures.Error()));
            std::abort();
        }
        hub.AddDispatchRows(dispatcher);
    }

    // The masters as the server lists them, and the window loaded on them. A window that was handed nothing
    // since is left as it is: rebuilding it would give the same rows.
    void Start()
    {
        if (hub.IsLoaded() && !handed)
            return;
        MasterPool::Current().SetMasters(&fixtures.All());
        if (!hub.IsLoaded())
            hub.LoadCircuitBreakerNotifyWindow();
        else
            hub.Window()->ReflectMasters(MasterPool::Current().GetCircuitBreakerMasters().get());
        handed = false;
    }

    void Dispatch(const std::shared_ptr<brindle::StandardData>& message)
    {
        handed = true;
        windowharness::Deliver([&] { dispatcher.Dispatch(message); });
    }

    bool handed = false;
};

Notices* Harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    windowharness::Start(argc, argv);
    Harness = new Notices;
    Harness->Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    windowharness::Deliver([] { Harness->Start(); });
    for (const pushrecords::Record& record : pushrecords::Read(data, size, pushrecords::CircuitBreaker)) {
        if (const auto message = windowharness::Parse(record))
            Harness->Dispatch(message);
    }
    windowharness::DropErrorLogs();
    return 0;
}
