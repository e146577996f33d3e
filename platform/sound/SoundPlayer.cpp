#include "platform/sound/SoundPlayer.h"

#include "platform/sound/SoundEffectPlayer.h"

#include <memory>

namespace platform {

namespace {
SoundPlayer* replacementPlayer = nullptr;
}

SoundPlayer::~SoundPlayer() = default;

SoundPlayer& SoundPlayer::Instance()
{
    if (replacementPlayer)
        return *replacementPlayer;
    static const std::unique_ptr<SoundPlayer> own = std::make_unique<SoundEffectPlayer>();
    return *own;
}

void SoundPlayer::SetInstance(SoundPlayer* replacement)
{
    replacementPlayer = replacement;
}

} // namespace platform
