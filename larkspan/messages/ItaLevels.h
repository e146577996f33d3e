/*
 * Holds the sell and buy levels of an order-book snapshot as a plain base class, not a Message,
 * and hands them out as two tuples of MessageField that a snapshot class splices into its own
 * Fields(). Each run is ten quantities and then ten prices. Because a class's Fields() order is
 * its wire order, reordering the members of either tuple changes what Build writes and what
 * Analize reads for every snapshot that uses it. The member pointers in both tuples name ItaLevels
 * itself, so the fields live in this base part of the snapshot object.
 */
#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The ten sell and ten buy levels of an order-book snapshot. A snapshot class inherits them beside its key
// and places the two runs in its own Fields() where its body carries them: each run is the quantities 1 to
// 10, then the prices 1 to 10 as decimal text.
class ItaLevels {
    // Quantities are int32_t while prices are QString, so a price keeps its decimal text as sent;
    // as the property macro says, it is stored as a MessageText and decoded when first read.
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

public:
    // The sell run in wire order: UMaisu1 to UMaisu10, then UNedan1 to UNedan10, twenty fields;
    // the second string of each is the name GetPropertyNames lists.
    static constexpr auto SellFields()
    {
        // Being constexpr, the tuple can be joined with a snapshot's key fields by tuple_cat at
        // compile time, the way ContractKeyMessage joins its head.
        return std::tuple{
            MessageField<&ItaLevels::UMaisu1_>{"(売枚数１)", "UMaisu1"},
            MessageField<&ItaLevels::UMaisu2_>{"(売枚数２)", "UMaisu2"},
            MessageField<&ItaLevels::UMaisu3_>{"(売枚数３)", "UMaisu3"},
            MessageField<&ItaLevels::UMaisu4_>{"(売枚数４)", "UMaisu4"},
            MessageField<&ItaLevels::UMaisu5_>{"(売枚数５)", "UMaisu5"},
            MessageField<&ItaLevels::UMaisu6_>{"(売枚数６)", "UMaisu6"},
            MessageField<&ItaLevels::UMaisu7_>{"(売枚数７)", "UMaisu7"},
            MessageField<&ItaLevels::UMaisu8_>{"(売枚数８)", "UMaisu8"},
            MessageField<&ItaLevels::UMaisu9_>{"(売枚数９)", "UMaisu9"},
            MessageField<&ItaLevels::UMaisu10_>{"(売枚数１０)", "UMaisu10"},
            MessageField<&ItaLevels::UNedan1_>{"(売値段１)", "UNedan1"},
            MessageField<&ItaLevels::UNedan2_>{"(売値段２)", "UNedan2"},
            MessageField<&ItaLevels::UNedan3_>{"(売値段３)", "UNedan3"},
            MessageField<&ItaLevels::UNedan4_>{"(売値段４)", "UNedan4"},
            MessageField<&ItaLevels::UNedan5_>{"(売値段５)", "UNedan5"},
            MessageField<&ItaLevels::UNedan6_>{"(売値段６)", "UNedan6"},
            MessageField<&ItaLevels::UNedan7_>{"(売値段７)", "UNedan7"},
            MessageField<&ItaLevels::UNedan8_>{"(売値段８)", "UNedan8"},
            MessageField<&ItaLevels::UNedan9_>{"(売値段９)", "UNedan9"},
            MessageField<&ItaLevels::UNedan10_>{"(売値段１０)", "UNedan10"}};
    }

    // The buy run in the same shape, KMaisu1 to KMaisu10 then KNedan1 to KNedan10; where a body
    // sends the buys first, the snapshot puts this tuple before the sell run.
    static constexpr auto BuyFields()
    {
        // A level's number is its place in each block of ten, so the buy price of level 3 is the
        // thirteenth field of this run.
        return std::tuple{
            MessageField<&ItaLevels::KMaisu1_>{"(買枚数１)", "KMaisu1"},
            MessageField<&ItaLevels::KMaisu2_>{"(買枚数２)", "KMaisu2"},
            MessageField<&ItaLevels::KMaisu3_>{"(買枚数３)", "KMaisu3"},
            MessageField<&ItaLevels::KMaisu4_>{"(買枚数４)", "KMaisu4"},
            MessageField<&ItaLevels::KMaisu5_>{"(買枚数５)", "KMaisu5"},
            MessageField<&ItaLevels::KMaisu6_>{"(買枚数６)", "KMaisu6"},
            MessageField<&ItaLevels::KMaisu7_>{"(買枚数７)", "KMaisu7"},
            MessageField<&ItaLevels::KMaisu8_>{"(買枚数８)", "KMaisu8"},
            MessageField<&ItaLevels::KMaisu9_>{"(買枚数９)", "KMaisu9"},
            MessageField<&ItaLevels::KMaisu10_>{"(買枚数１０)", "KMaisu10"},
            MessageField<&ItaLevels::KNedan1_>{"(買値段１)", "KNedan1"},
            MessageField<&ItaLevels::KNedan2_>{"(買値段２)", "KNedan2"},
            MessageField<&ItaLevels::KNedan3_>{"(買値段３)", "KNedan3"},
            MessageField<&ItaLevels::KNedan4_>{"(買値段４)", "KNedan4"},
            MessageField<&ItaLevels::KNedan5_>{"(買値段５)", "KNedan5"},
            MessageField<&ItaLevels::KNedan6_>{"(買値段６)", "KNedan6"},
            MessageField<&ItaLevels::KNedan7_>{"(買値段７)", "KNedan7"},
            MessageField<&ItaLevels::KNedan8_>{"(買値段８)", "KNedan8"},
            MessageField<&ItaLevels::KNedan9_>{"(買値段９)", "KNedan9"},
            MessageField<&ItaLevels::KNedan10_>{"(買値段１０)", "KNedan10"}};
    }

protected:
    // Protected, so an ItaLevels object only exists as the base part of a snapshot class.
    ItaLevels() = default;
};

} // namespace larkspan
