#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/ItaLevels.h"

namespace larkspan {

// The order-book snapshot the server pushes for one subscribed contract: price tick, market quantities,
// ten sell and ten buy levels, the day's figures and the price limits. Prices are decimal text in the
// product's own unit; quantities and the volume are counts. Fugou is the quote state (0 none, 1 special
// quote, 2 order-shortage quote); a non-empty Status is shown in its place.
class ItaData final : public ContractKeyMessage<ItaData, 0x20305>, public ItaLevels {
    LARK_MESSAGE_PROPERTY(QString, NedanTani)
    LARK_MESSAGE_PROPERTY(int32_t, NariyukiUMaisu)
    LARK_MESSAGE_PROPERTY(int32_t, NariyukiKMaisu)
    LARK_MESSAGE_PROPERTY(QString, Zenjitsu)
    LARK_MESSAGE_PROPERTY(int32_t, Deki)
    LARK_MESSAGE_PROPERTY(QString, Genzai)
    LARK_MESSAGE_PROPERTY(QString, Zenjitsuhi)
    LARK_MESSAGE_PROPERTY(uint8_t, Fugou)
    LARK_MESSAGE_PROPERTY(QString, Kijunne)
    LARK_MESSAGE_PROPERTY(QString, CenterNedan)
    LARK_MESSAGE_PROPERTY(QString, TradeUpperLimitNedan)
    LARK_MESSAGE_PROPERTY(QString, TradeLowerLimitNedan)
    LARK_MESSAGE_PROPERTY(QString, Status)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ContractKeyMessage::Fields(),
            std::tuple{MessageField<&ItaData::NedanTani_>{"(値段単位)", "NedanTani"},
                       MessageField<&ItaData::NariyukiUMaisu_>{"(成行売枚数)", "NariyukiUMaisu"}},
            SellFields(),
            std::tuple{MessageField<&ItaData::NariyukiKMaisu_>{"(成行買枚数)", "NariyukiKMaisu"}},
            BuyFields(), std::tuple{
            MessageField<&ItaData::Zenjitsu_>{"(前日終値)", "Zenjitsu"},
            MessageField<&ItaData::Deki_>{"(出来高)", "Deki"},
            MessageField<&ItaData::Genzai_>{"(現在値)", "Genzai"},
            MessageField<&ItaData::Zenjitsuhi_>{"(前日比)", "Zenjitsuhi"},
            MessageField<&ItaData::Fugou_>{"(符号)", "Fugou"},
            MessageField<&ItaData::Kijunne_>{"(値幅表示基準値)", "Kijunne"},
            MessageField<&ItaData::CenterNedan_>{"(板中央表示値)", "CenterNedan"},
            MessageField<&ItaData::TradeUpperLimitNedan_>{"(約定可能上限値段)", "TradeUpperLimitNedan"},
            MessageField<&ItaData::TradeLowerLimitNedan_>{"(約定可能下限値段)", "TradeLowerLimitNedan"},
            MessageField<&ItaData::Status_>{"(ステータス)", "Status"}});
    }
};

} // namespace larkspan
