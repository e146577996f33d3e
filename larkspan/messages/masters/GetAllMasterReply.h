/*
 * Declares the login-time reply that carries every family's masters at once: thirteen lists of
 * master records, each element held through a shared_ptr, followed by two scalars. The lists reuse
 * the record classes that the per-family replies carry. One DailyShnMaster or FxCandleShnMaster
 * class therefore describes a record both here and in GetDailyShnMasterReply or
 * GetCandleShnMasterReply. Fields() is the single statement of what travels and in what order.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"

namespace larkspan {

// The masters of all thirteen families in one exchange after login, then the hour at which the FX
// trading day starts and a date that the client only shows.
class GetAllMasterReply final : public Message<GetAllMasterReply, 0x20103> {
    // The eight exchange-family lists, Daily through CircuitBreaker, come first, then the five FX
    // lists. DailyShnMaster and CandleShnMaster records carry Gens while their FX twins do not,
    // and FxNedanShnMaster carries neither NedanKbn nor Gens.
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<DailyShnMaster>>, DailyShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<ItaShnMaster>>, ItaShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<ItaSCOShnMaster>>, ItaSCOShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<NedanShnMaster>>, NedanShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<CandleShnMaster>>, CandleShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<OneDayShnMaster>>, OneDayShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<InheritanceShnMaster>>, InheritanceShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<CircuitBreakerShnMaster>>, CircuitBreakerShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxDailyShnMaster>>, FxDailyShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxNedanShnMaster>>, FxNedanShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxCandleShnMaster>>, FxCandleShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxOneDayShnMaster>>, FxOneDayShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxInheritanceShnMaster>>, FxInheritanceShnMasterDatas)
    LARK_MESSAGE_PROPERTY(uint8_t, FxStartTime)
    LARK_MESSAGE_PROPERTY(QString, Hiduke)

public:
    // Builds a plain tuple with no base Fields() joined in. Each MessageField pairs a member with
    // a bracketed label and with a name that is the member name without its trailing underscore.
    static constexpr auto Fields()
    {
        using R = GetAllMasterReply;
        // FxStartTime, a uint8_t and so 0 to 255, and Hiduke come only after the thirteenth list,
        // so both travel last. Moving an entry in this tuple changes the layout that the sender
        // and the reader must agree on.
        return std::tuple{
            MessageField<&R::DailyShnMasterDatas_>{"(日中足商品マスタ)", "DailyShnMasterDatas"},
            MessageField<&R::ItaShnMasterDatas_>{"(板情報商品マスタ)", "ItaShnMasterDatas"},
            MessageField<&R::ItaSCOShnMasterDatas_>{"(ＳＣＯ板情報商品マスタ)", "ItaSCOShnMasterDatas"},
            MessageField<&R::NedanShnMasterDatas_>{"(値段表商品マスタ)", "NedanShnMasterDatas"},
            MessageField<&R::CandleShnMasterDatas_>{"(ローソク足商品マスタ)", "CandleShnMasterDatas"},
            MessageField<&R::OneDayShnMasterDatas_>{"(日足（一代足）商品マスタ)", "OneDayShnMasterDatas"},
            MessageField<&R::InheritanceShnMasterDatas_>{"(日足（引継足）商品マスタ)", "InheritanceShnMasterDatas"},
            MessageField<&R::CircuitBreakerShnMasterDatas_>{"(ＣＢ商品マスタ)", "CircuitBreakerShnMasterDatas"},
            MessageField<&R::FxDailyShnMasterDatas_>{"(FX日中足商品マスタ)", "FxDailyShnMasterDatas"},
            MessageField<&R::FxNedanShnMasterDatas_>{"(FX値段表商品マスタ)", "FxNedanShnMasterDatas"},
            MessageField<&R::FxCandleShnMasterDatas_>{"(FXローソク足商品マスタ)", "FxCandleShnMasterDatas"},
            MessageField<&R::FxOneDayShnMasterDatas_>{"(FX日足（一代足）商品マスタ)", "FxOneDayShnMasterDatas"},
            MessageField<&R::FxInheritanceShnMasterDatas_>{"(FX日足（引継足）商品マスタ)", "FxInheritanceShnMasterDatas"},
            MessageField<&R::FxStartTime_>{"(FX開始時間)", "FxStartTime"},
            MessageField<&R::Hiduke_>{"(日付)", "Hiduke"}};
    }
};

} // namespace larkspan
