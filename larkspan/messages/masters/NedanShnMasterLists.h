#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"

namespace larkspan {

// Body of the two price-board master replies: the exchange products' masters, then the FX twin's.
template <typename Derived, int32_t Type>
class NedanShnMasterLists : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<NedanShnMaster>>, NedanShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxNedanShnMaster>>, FxNedanShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = NedanShnMasterLists;
        return std::tuple{MessageField<&R::NedanShnMasterDatas_>{"(値段表商品マスタ)", "NedanShnMasterDatas"},
                          MessageField<&R::FxNedanShnMasterDatas_>{"(FX値段表商品マスタ)", "FxNedanShnMasterDatas"}};
    }

protected:
    NedanShnMasterLists() = default;
};

} // namespace larkspan
