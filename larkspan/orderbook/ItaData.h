/*
 * Declares the snapshot message for one contract. The key fields come from ContractKeyMessage, and
 * each book field is declared once as a LARK_MESSAGE_PROPERTY. Each field is listed again, in the
 * same order, in Fields(), which appends these entries to the key's own. ItaPool copies a received
 * snapshot into the Ita record a ladder paints: it reads counts through the plain accessors, and
 * texts through their ...Field forms so that unchanged bytes can be skipped. ItaWindow hands each
 * snapshot to the pool.
 */
#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The order-book snapshot the server pushes for one subscribed contract: price tick, market quantities,
// ten sell and ten buy levels, the day's figures and the price limits. Prices are decimal text in the
// product's own unit; quantities and the volume are counts. Fugou is the quote state (0 none, 1 special
// quote, 2 order-shortage quote); a non-empty Status is shown in its place.
class ItaData final : public ContractKeyMessage<ItaData, 0x20305> {
    // Each side has a market count, ten counts and ten price texts; level n's count and price are
    // UMaisun and UNedann on the sell side, KMaisun and KNedann on the buy side. ItaPool stamps no
    // level whose count goes to or from zero; it only writes the new count. For Fugou, ItaPool
    // maps 0, 1 and 2 to an empty text and two fixed quote texts, and any other value leaves the
    // record's text as it was. A non-empty Status replaces that text, with "Circuit Breaker"
    // shortened to "CB".
    LARK_MESSAGE_PROPERTY(QString, NedanTani)
    LARK_MESSAGE_PROPERTY(int32_t, NariyukiUMaisu)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu1)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu2)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu3)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu4)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu5)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu6)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu7)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu8)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu9)
    LARK_MESSAGE_PROPERTY(int32_t, UMaisu10)
    LARK_MESSAGE_PROPERTY(QString, UNedan1)
    LARK_MESSAGE_PROPERTY(QString, UNedan2)
    LARK_MESSAGE_PROPERTY(QString, UNedan3)
    LARK_MESSAGE_PROPERTY(QString, UNedan4)
    LARK_MESSAGE_PROPERTY(QString, UNedan5)
    LARK_MESSAGE_PROPERTY(QString, UNedan6)
    LARK_MESSAGE_PROPERTY(QString, UNedan7)
    LARK_MESSAGE_PROPERTY(QString, UNedan8)
    LARK_MESSAGE_PROPERTY(QString, UNedan9)
    LARK_MESSAGE_PROPERTY(QString, UNedan10)
    LARK_MESSAGE_PROPERTY(int32_t, NariyukiKMaisu)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu1)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu2)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu3)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu4)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu5)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu6)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu7)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu8)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu9)
    LARK_MESSAGE_PROPERTY(int32_t, KMaisu10)
    LARK_MESSAGE_PROPERTY(QString, KNedan1)
    LARK_MESSAGE_PROPERTY(QString, KNedan2)
    LARK_MESSAGE_PROPERTY(QString, KNedan3)
    LARK_MESSAGE_PROPERTY(QString, KNedan4)
    LARK_MESSAGE_PROPERTY(QString, KNedan5)
    LARK_MESSAGE_PROPERTY(QString, KNedan6)
    LARK_MESSAGE_PROPERTY(QString, KNedan7)
    LARK_MESSAGE_PROPERTY(QString, KNedan8)
    LARK_MESSAGE_PROPERTY(QString, KNedan9)
    LARK_MESSAGE_PROPERTY(QString, KNedan10)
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
    // Builds only a tuple of MessageField values from member pointers and string literals, so it
    // can be evaluated at compile time. Each entry binds a member's storage (NedanTani_ and so on,
    // which the property macro must declare) to a bracketed label and the member's name.
    static constexpr auto Fields()
    {
        // std::tuple_cat puts ContractKeyMessage's fields ahead of these, so the key always leads
        // the list. A field added to the class appears in the list only once it has an entry here,
        // in its matching position.
        return std::tuple_cat(ContractKeyMessage::Fields(), std::tuple{
            MessageField<&ItaData::NedanTani_>{"(値段単位)", "NedanTani"},
            MessageField<&ItaData::NariyukiUMaisu_>{"(成行売枚数)", "NariyukiUMaisu"},
            MessageField<&ItaData::UMaisu1_>{"(売枚数１)", "UMaisu1"},
            MessageField<&ItaData::UMaisu2_>{"(売枚数２)", "UMaisu2"},
            MessageField<&ItaData::UMaisu3_>{"(売枚数３)", "UMaisu3"},
            MessageField<&ItaData::UMaisu4_>{"(売枚数４)", "UMaisu4"},
            MessageField<&ItaData::UMaisu5_>{"(売枚数５)", "UMaisu5"},
            MessageField<&ItaData::UMaisu6_>{"(売枚数６)", "UMaisu6"},
            MessageField<&ItaData::UMaisu7_>{"(売枚数７)", "UMaisu7"},
            MessageField<&ItaData::UMaisu8_>{"(売枚数８)", "UMaisu8"},
            MessageField<&ItaData::UMaisu9_>{"(売枚数９)", "UMaisu9"},
            MessageField<&ItaData::UMaisu10_>{"(売枚数１０)", "UMaisu10"},
            MessageField<&ItaData::UNedan1_>{"(売値段１)", "UNedan1"},
            MessageField<&ItaData::UNedan2_>{"(売値段２)", "UNedan2"},
            MessageField<&ItaData::UNedan3_>{"(売値段３)", "UNedan3"},
            MessageField<&ItaData::UNedan4_>{"(売値段４)", "UNedan4"},
            MessageField<&ItaData::UNedan5_>{"(売値段５)", "UNedan5"},
            MessageField<&ItaData::UNedan6_>{"(売値段６)", "UNedan6"},
            MessageField<&ItaData::UNedan7_>{"(売値段７)", "UNedan7"},
            MessageField<&ItaData::UNedan8_>{"(売値段８)", "UNedan8"},
            MessageField<&ItaData::UNedan9_>{"(売値段９)", "UNedan9"},
            MessageField<&ItaData::UNedan10_>{"(売値段１０)", "UNedan10"},
            MessageField<&ItaData::NariyukiKMaisu_>{"(成行買枚数)", "NariyukiKMaisu"},
            MessageField<&ItaData::KMaisu1_>{"(買枚数１)", "KMaisu1"},
            MessageField<&ItaData::KMaisu2_>{"(買枚数２)", "KMaisu2"},
            MessageField<&ItaData::KMaisu3_>{"(買枚数３)", "KMaisu3"},
            MessageField<&ItaData::KMaisu4_>{"(買枚数４)", "KMaisu4"},
            MessageField<&ItaData::KMaisu5_>{"(買枚数５)", "KMaisu5"},
            MessageField<&ItaData::KMaisu6_>{"(買枚数６)", "KMaisu6"},
            MessageField<&ItaData::KMaisu7_>{"(買枚数７)", "KMaisu7"},
            MessageField<&ItaData::KMaisu8_>{"(買枚数８)", "KMaisu8"},
            MessageField<&ItaData::KMaisu9_>{"(買枚数９)", "KMaisu9"},
            MessageField<&ItaData::KMaisu10_>{"(買枚数１０)", "KMaisu10"},
            MessageField<&ItaData::KNedan1_>{"(買値段１)", "KNedan1"},
            MessageField<&ItaData::KNedan2_>{"(買値段２)", "KNedan2"},
            MessageField<&ItaData::KNedan3_>{"(買値段３)", "KNedan3"},
            MessageField<&ItaData::KNedan4_>{"(買値段４)", "KNedan4"},
            MessageField<&ItaData::KNedan5_>{"(買値段５)", "KNedan5"},
            MessageField<&ItaData::KNedan6_>{"(買値段６)", "KNedan6"},
            MessageField<&ItaData::KNedan7_>{"(買値段７)", "KNedan7"},
            MessageField<&ItaData::KNedan8_>{"(買値段８)", "KNedan8"},
            MessageField<&ItaData::KNedan9_>{"(買値段９)", "KNedan9"},
            MessageField<&ItaData::KNedan10_>{"(買値段１０)", "KNedan10"},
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
