#pragma once

#include <QString>

namespace platform {

// Plays a sound file without waiting for it: the call returns at once, a new sound replaces one that is still
// playing, and a file that cannot be played gives no message. One instance serves the process; tests put a
// recording fake in its place.
class SoundPlayer {
public:
    virtual ~SoundPlayer();

    virtual void Play(const QString& path) = 0;

    // The process's player: Qt Multimedia's, or the replacement set below. Qt Multimedia's player lives
    // until the application object is destroyed.
    static SoundPlayer& Instance();
    // Puts another implementation in place (tests); nullptr goes back to the process's own. Not owned.
    static void SetInstance(SoundPlayer* replacement);
};

} // namespace platform
