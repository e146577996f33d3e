#pragma once

#include "platform/sound/SoundPlayer.h"

#include <memory>

class QSoundEffect;

namespace platform {

// The player over Qt Multimedia's QSoundEffect: one effect, given the new file for every sound, so that a
// new sound stops the one still playing. QSoundEffect loads and plays in the background and reports a file
// it cannot play only through its status, which nothing reads.
class SoundEffectPlayer final : public SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;

    void Play(const QString& path) override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace platform
