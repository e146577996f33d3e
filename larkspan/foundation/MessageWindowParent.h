#pragma once

namespace larkspan {

// What a message window asks of the main window that opened it: one open message window fewer.
class MessageWindowParent {
public:
    virtual ~MessageWindowParent();

    virtual void UnlockMainWindow() = 0;
};

} // namespace larkspan
