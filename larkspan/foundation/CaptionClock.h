#pragma once

#include <QString>
#include <cstdint>
#include <limits>

namespace larkspan {

// The update time a board's or chart's caption shows, made at most once a second: the pushes of a burst
// arrive many times a second, and each would otherwise format the local time anew.
class CaptionClock {
public:
    // Moves the clock to a wall-clock stamp (GuiLogic::NowEpochMillis); true when that made a new text,
    // which happens only when the stamp lies in another second than the last one.
    bool Advance(int64_t stamp);
    // "HH:MM:SS" of the local clock at the last stamp; empty before the first.
    const QString& Text() const { return text_; }

private:
    int64_t second_ = std::numeric_limits<int64_t>::min();
    QString text_;
};

} // namespace larkspan
