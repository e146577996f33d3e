#include "platform/sound/SoundEffectPlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace platform {

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::Play(const QString& path)
{
    // Made on the first sound: the effect needs the application object, and most runs play nothing.
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
}

} // namespace platform
