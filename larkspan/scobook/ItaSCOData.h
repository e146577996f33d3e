/*
 * Declares one server message whose fields, on top of the product key the base supplies, are
 * listed twice: once as properties and once in Fields, which gives each a label and a name. The
 * two lists must match member for member, because each MessageField points at the member the
 * property macro creates (SCOCD_ for SCOCD). ItaSCOWindow builds a key-only instance through the
 * setters. ItaSCOPool reads the centre and the tick through the getters when it copies a snapshot
 * into the display record.
 */
#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The SCO order-book snapshot the server pushes for one SCO product and month pair: the key, the codes of
// the counterpart product, the price tick, ten sell and ten buy levels and the price shown at the centre.
// Prices are decimal text; quantities are counts.
class ItaSCOData final : public ProductKeyMessage<ItaSCOData, 0x20325> {
    // Each property yields a member with a trailing underscore (as Fields refers to it), a getter
    // of the bare name (CenterNedan() and NedanTani() in ItaSCOPool) and a Set setter (SetGen in
    // ItaSCOWindow). Quantities are int32_t, while prices and the tick are text, so a price keeps
    // the digits the server sent.
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, SouToriCD)
    LARK_MESSAGE_PROPERTY(QString, SouShiCD)
    LARK_MESSAGE_PROPERTY(QString, SouShnCD)
    LARK_MESSAGE_PROPERTY(QString, Gen)
    LARK_MESSAGE_PROPERTY(QString, NedanTani)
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
    LARK_MESSAGE_PROPERTY(QString, CenterNedan)

public:
    // Static and constexpr: the field list is built from member pointers alone and needs no
    // instance.
    static constexpr auto Fields()
    {
        // std::tuple_cat puts the base's key fields first and these after them in declaration
        // order: codes, tick, sell quantities 1 to 10, sell prices, buy quantities, buy prices,
        // centre. Each label carries its own parentheses, unlike ItaSCO::ToString, where Line adds
        // them. A property without a MessageField here is absent from this list.
        return std::tuple_cat(ProductKeyMessage::Fields(), std::tuple{
            MessageField<&ItaSCOData::SCOCD_>{"(ＳＣＯコード)", "SCOCD"},
            MessageField<&ItaSCOData::SouToriCD_>{"(相対取引所コード)", "SouToriCD"},
            MessageField<&ItaSCOData::SouShiCD_>{"(相対市場コード)", "SouShiCD"},
            MessageField<&ItaSCOData::SouShnCD_>{"(相対商品コード)", "SouShnCD"},
            MessageField<&ItaSCOData::Gen_>{"(限月)", "Gen"},
            MessageField<&ItaSCOData::NedanTani_>{"(値段単位)", "NedanTani"},
            MessageField<&ItaSCOData::UMaisu1_>{"(売枚数１)", "UMaisu1"},
            MessageField<&ItaSCOData::UMaisu2_>{"(売枚数２)", "UMaisu2"},
            MessageField<&ItaSCOData::UMaisu3_>{"(売枚数３)", "UMaisu3"},
            MessageField<&ItaSCOData::UMaisu4_>{"(売枚数４)", "UMaisu4"},
            MessageField<&ItaSCOData::UMaisu5_>{"(売枚数５)", "UMaisu5"},
            MessageField<&ItaSCOData::UMaisu6_>{"(売枚数６)", "UMaisu6"},
            MessageField<&ItaSCOData::UMaisu7_>{"(売枚数７)", "UMaisu7"},
            MessageField<&ItaSCOData::UMaisu8_>{"(売枚数８)", "UMaisu8"},
            MessageField<&ItaSCOData::UMaisu9_>{"(売枚数９)", "UMaisu9"},
            MessageField<&ItaSCOData::UMaisu10_>{"(売枚数１０)", "UMaisu10"},
            MessageField<&ItaSCOData::UNedan1_>{"(売値段１)", "UNedan1"},
            MessageField<&ItaSCOData::UNedan2_>{"(売値段２)", "UNedan2"},
            MessageField<&ItaSCOData::UNedan3_>{"(売値段３)", "UNedan3"},
            MessageField<&ItaSCOData::UNedan4_>{"(売値段４)", "UNedan4"},
            MessageField<&ItaSCOData::UNedan5_>{"(売値段５)", "UNedan5"},
            MessageField<&ItaSCOData::UNedan6_>{"(売値段６)", "UNedan6"},
            MessageField<&ItaSCOData::UNedan7_>{"(売値段７)", "UNedan7"},
            MessageField<&ItaSCOData::UNedan8_>{"(売値段８)", "UNedan8"},
            MessageField<&ItaSCOData::UNedan9_>{"(売値段９)", "UNedan9"},
            MessageField<&ItaSCOData::UNedan10_>{"(売値段１０)", "UNedan10"},
            MessageField<&ItaSCOData::KMaisu1_>{"(買枚数１)", "KMaisu1"},
            MessageField<&ItaSCOData::KMaisu2_>{"(買枚数２)", "KMaisu2"},
            MessageField<&ItaSCOData::KMaisu3_>{"(買枚数３)", "KMaisu3"},
            MessageField<&ItaSCOData::KMaisu4_>{"(買枚数４)", "KMaisu4"},
            MessageField<&ItaSCOData::KMaisu5_>{"(買枚数５)", "KMaisu5"},
            MessageField<&ItaSCOData::KMaisu6_>{"(買枚数６)", "KMaisu6"},
            MessageField<&ItaSCOData::KMaisu7_>{"(買枚数７)", "KMaisu7"},
            MessageField<&ItaSCOData::KMaisu8_>{"(買枚数８)", "KMaisu8"},
            MessageField<&ItaSCOData::KMaisu9_>{"(買枚数９)", "KMaisu9"},
            MessageField<&ItaSCOData::KMaisu10_>{"(買枚数１０)", "KMaisu10"},
            MessageField<&ItaSCOData::KNedan1_>{"(買値段１)", "KNedan1"},
            MessageField<&ItaSCOData::KNedan2_>{"(買値段２)", "KNedan2"},
            MessageField<&ItaSCOData::KNedan3_>{"(買値段３)", "KNedan3"},
            MessageField<&ItaSCOData::KNedan4_>{"(買値段４)", "KNedan4"},
            MessageField<&ItaSCOData::KNedan5_>{"(買値段５)", "KNedan5"},
            MessageField<&ItaSCOData::KNedan6_>{"(買値段６)", "KNedan6"},
            MessageField<&ItaSCOData::KNedan7_>{"(買値段７)", "KNedan7"},
            MessageField<&ItaSCOData::KNedan8_>{"(買値段８)", "KNedan8"},
            MessageField<&ItaSCOData::KNedan9_>{"(買値段９)", "KNedan9"},
            MessageField<&ItaSCOData::KNedan10_>{"(買値段１０)", "KNedan10"},
            MessageField<&ItaSCOData::CenterNedan_>{"(板中央表示値)", "CenterNedan"}});
    }
};

} // namespace larkspan
