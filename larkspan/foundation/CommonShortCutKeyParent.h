#pragma once

#include <cstdint>

namespace larkspan {

// What the product windows ask their owner (the main window) about the user's shortcut keys. Codes are
// Windows virtual-key codes (F1 to F12 = 112 to 123; see ShortCutKey). The interface's own answers are
// "no key": codes 0 and no function-key buttons.
class CommonShortCutKeyParent {
public:
    virtual ~CommonShortCutKeyParent();

    virtual int32_t GetItaKeyUri();   // order book: cancel sell orders
    virtual int32_t GetItaKeyKai();   // order book: cancel buy orders
    virtual int32_t GetItaKeyZen();   // order book: cancel all orders
    virtual int32_t GetReLoadKey();   // product chooser: request the list again
    virtual int32_t GetShnLoadKey();  // boards, order books, charts: open the family's product chooser
    virtual bool UseFunctionKey();    // order books show their function-key buttons
};

} // namespace larkspan
