#pragma once

namespace larkspan {

// What the connect window asks of its parent (the main window): open the connection, and start up once
// it is open (keep-alive timers, unloading the connect window, the login).
class ConnectParent {
public:
    virtual ~ConnectParent();

    virtual void StartUp() = 0;
    virtual void ConnectStart() = 0;
};

} // namespace larkspan
