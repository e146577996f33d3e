/*
 * Maps one daily-bar kind's parent calls onto hub calls, with the template parameter Family
 * supplying the message types, trace names and sibling rules. Each data call opens a trace under
 * the family's name and builds a message carrying the codes with Keyed. It then passes the message
 * to the hub's Send. Removal and the chooser instead go to the hub tagged with family_, so one hub
 * can serve every kind. Only a reference to the hub is held, so the hub must outlive the adapter.
 */
#pragma once

#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "platform/core/NumberedError.h"

#include <memory>

namespace larkspan {

// One daily-bar kind's parent: maps the window core's calls onto the kind's operations of the same meaning
// (GetInheritance, EndGetFxOneDay, FxInheritanceDataExecutedNotify, ...), whose names the traces keep, and
// sends the kind's messages. Family gives the message classes, the operation names and the siblings.
template <typename Family>
class DailyBarParentAdapter : public DailyBarChartParent {
public:
    // family_ is the tag the hub uses to tell kinds apart in Forget and LoadShnMasterWindow; the
    // message-level calls rely on the message type instead.
    DailyBarParentAdapter(DailyBarChartHub& hub, DailyBarChartHub::Family family) : hub_(hub), family_(family) {}

    void GetData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                 int32_t Unit, int16_t Range) override
    {
        TraceGuard trace("MainWindow", Family::GetName);
        // The wire carries the range as one byte: a value it cannot hold raises before anything is sent.
        if (Range < 0 || Range > 255)
            throw platform::NumberedError::Overflow(QStringLiteral("MainWindow"));
        // The range check above runs first, so the narrowing below keeps the value unchanged: 200
        // stays 200, while 256 has already raised.
        auto request = Keyed<typename Family::Request>(ToriCD, ShiCD, ShnCD, Gen, Unit);
        request->SetRange(uint8_t(Range));
        hub_.Send(request);
    }
    void EndGetData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                    int32_t Unit) override
    {
        TraceGuard trace("MainWindow", Family::EndName);
        hub_.Send(Keyed<typename Family::End>(ToriCD, ShiCD, ShnCD, Gen, Unit));
    }
    void RemoveChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                           const QString& Gen) override
    {
        TraceGuard trace("MainWindow", Family::RemoveName);
        // The key is the four codes run together with no separator, for example "A" + "B" + "C" +
        // "D" gives "ABCD".
        hub_.Forget(family_, ToriCD + ShiCD + ShnCD + Gen);
    }
    void DataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            int32_t Unit) override
    {
        TraceGuard trace("MainWindow", Family::AckName);
        // Product code and Gen go to the log joined as one argument; the message sent afterwards
        // carries them apart.
        hub_.LogAcknowledgement(ToriCD, ShiCD, ShnCD + Gen, Unit);
        hub_.Send(Keyed<typename Family::Ack>(ToriCD, ShiCD, ShnCD, Gen, Unit));
    }
    void LoadShnMasterWindow() override
    {
        TraceGuard trace("MainWindow", Family::ChooserName);
        hub_.LoadShnMasterWindow(family_);
    }
    void AppendSiblingChartWindow(Sibling sibling, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  [[maybe_unused]] const QString& Gen) override
    {
        // The requires-expression asks only whether Family declares ContractSiblings, and a family
        // that does passes Gen on. Otherwise HasSiblings picks the FX path, which drops Gen, and a
        // family with neither ignores the call.
        if constexpr (requires { Family::ContractSiblings; })
            hub_.AppendContractSibling(sibling, ToriCD, ShiCD, ShnCD, Gen);
        else if (Family::HasSiblings)
            hub_.AppendFxSiblingChartWindow(sibling, ToriCD, ShiCD, ShnCD);
    }

private:
    template <typename M>
    static std::shared_ptr<M> Keyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, int32_t Unit)
    {
        auto message = std::make_shared<M>();
        message->SetToriCD(ToriCD);
        message->SetShiCD(ShiCD);
        message->SetShnCD(ShnCD);
        // Gen is set only on message types that have a SetGen, so one helper builds messages with
        // and without it.
        if constexpr (requires { message->SetGen(Gen); })
            message->SetGen(Gen);
        message->SetUnit(Unit);
        return message;
    }

    DailyBarChartHub& hub_;
    DailyBarChartHub::Family family_;
};

} // namespace larkspan
