#pragma once

namespace larkspan {

// Whether a window may open now. Not once the end of the session is under way: a window opened then would
// raise its load events to the host and send its requests after the unload had closed their windows (a user's
// double click, delivered by the unload's pass over the pending events, would reopen the order book just
// closed). Every opener of the hub asks before it makes or loads a window; bringing an open one forward is no
// opening.
class WindowOpening {
public:
    static bool Refused();
};

} // namespace larkspan
