// The order books' pushes from message bodies to the painted ladders: each record is parsed by the client's
// parser and dispatched through the book hubs' own rows to an open plain book and an open SCO book of the
// key, or is the host's open-order list of one of them; then the ladders a record reached paint. Input:
// records as fuzz/PushRecords.h describes.
#include "fuzz/WindowHarness.h"

#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "larkspan/scobook/ItaSCOWindow.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

using namespace larkspan;
using windowharness::Keyed;
using windowharness::TheKey;

struct Books {
    CommonShortCutKeyParent keys;
    MessageDispatcher dispatcher;
    OrderBookHub plain{keys, [](const std::shared_ptr<brindle::StandardData>&) {}, [] { return nullptr; }};
    ScoOrderBookHub sco{keys, [](const std::shared_ptr<brindle::StandardData>&) {}, [] { return nullptr; },
                        [] { return nullptr; }};

    Books()
    {
        plain.AddDispatchRows(dispatcher);
        sco.AddDispatchRows(dispatcher);
    }

    ItaWindow* Plain() const
    {
        const windowharness::Key& k = TheKey();
        return plain.GetItaWindow(k.ToriCD, k.ShiCD, k.ShnCD, k.Gen);
    }
    ItaSCOWindow* Sco() const
    {
        const windowharness::Key& k = TheKey();
        return sco.GetItaSCOWindow(k.ToriCD, k.ShiCD, k.ShnCD, k.SCOCD, k.ScoGen);
    }

    // The books of the key, opened again when a record closed one.
    void Open()
    {
        const windowharness::Key& k = TheKey();
        if (!Plain())
            plain.LoadItaWindow(k.ToriCD, k.ShiCD, k.ShnCD, k.Gen, QStringLiteral("金"));
        if (!Sco())
            sco.AppendItaSCOWindow(k.ToriCD, k.ShiCD, k.ShnCD, k.SCOCD, k.ScoGen, QStringLiteral("金SP"));
    }

    void Apply(const pushrecords::Record& record)
    {
        const windowharness::Key& k = TheKey();
        const QString text = QString::fromUtf8(record.body.mid(4));
        if (record.dataType == pushrecords::HostList) {
            plainHanded = true;
            plain.SetUncontractListForIta(k.ToriCD, k.ShiCD, k.ShnCD, k.Gen, text);
            return;
        }
        if (record.dataType == pushrecords::ScoHostList) {
            scoHanded = true;
            sco.SetUncontractListForItaSCO(k.ToriCD, k.ShiCD, k.ShnCD, k.SCOCD, k.ScoGen, text);
            return;
        }
        const auto message = windowharness::Parse(record);
        if (!message)
            return;
        Keyed<ItaData>(message);
        Keyed<GetItaNehabaReply>(message);
        (Keyed<ItaSCOData>(message) ? scoHanded : plainHanded) = true;
        dispatcher.Dispatch(message);
    }

    // Paints the books a record reached, as their paint timers would; the others show what they showed.
    void Paint()
    {
        const bool paintPlain = std::exchange(plainHanded, false);
        const bool paintSco = std::exchange(scoHanded, false);
        if (ItaWindow* book = Plain(); paintPlain && book && book->IsLoaded())
            book->PaintSpread();
        if (ItaSCOWindow* book = Sco(); paintSco && book && book->IsLoaded())
            book->PaintSpread();
    }

    bool plainHanded = false;
    bool scoHanded = false;
};

Books* Harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    windowharness::Start(argc, argv);
    Harness = new Books;
    Harness->Open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness->Open();
    for (const pushrecords::Record& record : pushrecords::Read(data, size, pushrecords::OrderBooks))
        windowharness::Deliver([&] { Harness->Apply(record); });
    windowharness::Deliver([] { Harness->Paint(); });
    windowharness::DropErrorLogs();
    return 0;
}
