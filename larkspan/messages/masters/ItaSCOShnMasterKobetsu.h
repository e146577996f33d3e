#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// One row of the SCO product chooser: one product and one pair of contract months. Gen is the record's
// 12-character pair, Gen1 and Gen2 its two months, Key the row's sort key within its product name.
// A plain value, not a message: it only borrows the message classes' property declaration.
class ItaSCOShnMasterKobetsu {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QString, SShnMei)
    LARK_MESSAGE_PROPERTY(QString, Gen)
    LARK_MESSAGE_PROPERTY(QString, Gen1)
    LARK_MESSAGE_PROPERTY(QString, Gen2)
    LARK_MESSAGE_PROPERTY(QString, Key)
};

} // namespace larkspan
