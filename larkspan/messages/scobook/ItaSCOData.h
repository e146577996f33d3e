#pragma once

#include "larkspan/messages/ItaLevels.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The SCO order-book snapshot the server pushes for one SCO product and month pair: the key, the codes of
// the counterpart product, the price tick, ten sell and ten buy levels and the price shown at the centre.
// Prices are decimal text; quantities are counts.
class ItaSCOData final : public ProductKeyMessage<ItaSCOData, 0x20325>, public ItaLevels {
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, SouToriCD)
    LARK_MESSAGE_PROPERTY(QString, SouShiCD)
    LARK_MESSAGE_PROPERTY(QString, SouShnCD)
    LARK_MESSAGE_PROPERTY(QString, Gen)
    LARK_MESSAGE_PROPERTY(QString, NedanTani)
    LARK_MESSAGE_PROPERTY(QString, CenterNedan)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ProductKeyMessage::Fields(), std::tuple{
            MessageField<&ItaSCOData::SCOCD_>{"(ＳＣＯコード)", "SCOCD"},
            MessageField<&ItaSCOData::SouToriCD_>{"(相対取引所コード)", "SouToriCD"},
            MessageField<&ItaSCOData::SouShiCD_>{"(相対市場コード)", "SouShiCD"},
            MessageField<&ItaSCOData::SouShnCD_>{"(相対商品コード)", "SouShnCD"},
            MessageField<&ItaSCOData::Gen_>{"(限月)", "Gen"},
            MessageField<&ItaSCOData::NedanTani_>{"(値段単位)", "NedanTani"}},
            SellFields(), BuyFields(),
            std::tuple{MessageField<&ItaSCOData::CenterNedan_>{"(板中央表示値)", "CenterNedan"}});
    }
};

} // namespace larkspan
