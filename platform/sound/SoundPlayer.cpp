#include "platform/sound/SoundPlayer.h"

#include "platform/sound/SoundEffectPlayer.h"

#include <QCoreApplication>

#include <memory>

namespace platform {

namespace {

SoundPlayer* replacementPlayer = nullptr;

std::unique_ptr<SoundPlayer>& OwnPlayer()
{
    static std::unique_ptr<SoundPlayer> own;
    return own;
}

void ReleaseOwnPlayer()
{
    OwnPlayer().reset();
}

} // namespace

SoundPlayer::~SoundPlayer() = default;

SoundPlayer& SoundPlayer::Instance()
{
    if (replacementPlayer)
        return *replacementPlayer;
    // The player's Qt Multimedia objects must go while the application object and the media back end are
    // still there, not among the static destructors after them: it is released with the application
    // object, and made anew should one ask for it later.
    std::unique_ptr<SoundPlayer>& own = OwnPlayer();
    if (!own) {
        own = std::make_unique<SoundEffectPlayer>();
        qAddPostRoutine(&ReleaseOwnPlayer);
    }
    return *own;
}

void SoundPlayer::SetInstance(SoundPlayer* replacement)
{
    replacementPlayer = replacement;
}

} // namespace platform
