/*
 * Registers the answers to the master requests in the request table. Each answer is built when the
 * request arrives, from the loaded fixtures, and every handler holds its own copy of the shared
 * pointer. The all-master request uses the fixtures' own reply. Every other family goes through
 * AnswerFrom, which makes a fresh reply and lets a per-family lambda copy lists out of All() into
 * it. The fixtures should be loaded and non-null before the table dispatches, because the handlers
 * read them at answer time.
 */
#include "tools/infoserver/MasterService.h"

#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxCandleShnMaster.h"
#include "larkspan/messages/masters/GetFxCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetFxDailyShnMaster.h"
#include "larkspan/messages/masters/GetFxDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetFxNedanShnMaster.h"
#include "larkspan/messages/masters/GetFxNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetFxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetFxOneDayShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"

namespace larkspan {

namespace {

using Fixtures = std::shared_ptr<const MasterFixtures>;

// Registers Request, answered with a Reply whose lists are filled by `fill` from the loaded masters.
template <typename Request, typename Reply, typename Fill>
void AnswerFrom(RequestTable& table, const Fixtures& fixtures, Fill fill)
{
    // The handler keeps the fixtures pointer and the fill lambda by value, so both live as long as
    // the table keeps the handler. The request's fields are never read, so every request of one
    // type gets the same lists.
    table.Answer<Request>([fixtures, fill](const Request&) {
        // A new reply on each call, so two requests never share a reply object.
        auto reply = std::make_shared<Reply>();
        // The lists come from the reply object held inside the fixtures, read through its getters.
        fill(*reply, fixtures->All());
        return reply;
    });
}

} // namespace

void MasterService::Register(RequestTable& table, Fixtures fixtures)
{
    using All = GetAllMasterReply;
    // This request skips AnswerFrom because AllMasters builds its own reply, which also carries
    // FxStartTime and Hiduke; no fill below sets those.
    table.Answer<GetAllMaster>([fixtures](const GetAllMaster&) { return fixtures->AllMasters(); });

    // The daily reply carries both the exchange list and the FX list, so one request gets both.
    // GetFxDailyShnMaster below answers only the FX half, from the same loaded list.
    AnswerFrom<GetDailyShnMaster, GetDailyShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetDailyShnMasterDatas(a.DailyShnMasterDatas());
        r.SetFxDailyShnMasterDatas(a.FxDailyShnMasterDatas());
    });
    // The order-book family has no FX twin, so its reply gets one list.
    AnswerFrom<GetItaShnMaster, GetItaShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetItaShnMasterDatas(a.ItaShnMasterDatas());
    });
    // The SCO master answered here is also the list OrderBookService::Listed checks before it
    // serves an SCO ladder.
    AnswerFrom<GetItaSCOShnMaster, GetItaSCOShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetItaSCOShnMasterDatas(a.ItaSCOShnMasterDatas());
    });
    // The refresh after a clear notice answers the same lists as the first request.
    const auto nedans = [](auto& r, const All& a) {
        r.SetNedanShnMasterDatas(a.NedanShnMasterDatas());
        r.SetFxNedanShnMasterDatas(a.FxNedanShnMasterDatas());
    };
    AnswerFrom<GetNedanShnMaster, GetNedanShnMasterReply>(table, fixtures, nedans);
    // The re-request gets exactly the lists of the first request, as the comment above says.
    AnswerFrom<RegetNedanShnMaster, RegetNedanShnMasterReply>(table, fixtures, nedans);
    // Candle masters, exchange and FX together.
    AnswerFrom<GetCandleShnMaster, GetCandleShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetCandleShnMasterDatas(a.CandleShnMasterDatas());
        r.SetFxCandleShnMasterDatas(a.FxCandleShnMasterDatas());
    });
    // One-day masters, both lists.
    AnswerFrom<GetOneDayShnMaster, GetOneDayShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetOneDayShnMasterDatas(a.OneDayShnMasterDatas());
        r.SetFxOneDayShnMasterDatas(a.FxOneDayShnMasterDatas());
    });
    // Inheritance masters, both lists.
    AnswerFrom<GetInheritanceShnMaster, GetInheritanceShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetInheritanceShnMasterDatas(a.InheritanceShnMasterDatas());
        r.SetFxInheritanceShnMasterDatas(a.FxInheritanceShnMasterDatas());
    });
    // Circuit-breaker masters have no FX list to add.
    AnswerFrom<GetCircuitBreakerShnMaster, GetCircuitBreakerShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetCircuitBreakerShnMasterDatas(a.CircuitBreakerShnMasterDatas());
    });
    // FX-only requests, from here to the end, each answer with the single FX list that the paired
    // exchange request above also includes.
    AnswerFrom<GetFxDailyShnMaster, GetFxDailyShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetFxDailyShnMasterDatas(a.FxDailyShnMasterDatas());
    });
    AnswerFrom<GetFxNedanShnMaster, GetFxNedanShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetFxNedanShnMasterDatas(a.FxNedanShnMasterDatas());
    });
    AnswerFrom<GetFxCandleShnMaster, GetFxCandleShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetFxCandleShnMasterDatas(a.FxCandleShnMasterDatas());
    });
    AnswerFrom<GetFxOneDayShnMaster, GetFxOneDayShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetFxOneDayShnMasterDatas(a.FxOneDayShnMasterDatas());
    });
    AnswerFrom<GetFxInheritanceShnMaster, GetFxInheritanceShnMasterReply>(table, fixtures, [](auto& r, const All& a) {
        r.SetFxInheritanceShnMasterDatas(a.FxInheritanceShnMasterDatas());
    });
}

} // namespace larkspan
