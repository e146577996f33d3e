#pragma once

#include <cstdint>

namespace brindle {

// Socket states as the connection control and the socket class report them in `State`.
// Only sckConnected counts as connected anywhere in the system.
enum StatusNumber : int32_t {
    sckClosed = 0,
    sckOpen = 1,
    sckListening = 2,
    sckConnectionPending = 3,
    sckResolvingHost = 4,
    sckHostResolved = 5,
    sckConnecting = 6,
    sckConnected = 7,
    sckClosing = 8,
    sckError = 9,
};

} // namespace brindle
