// GameSound: the one place the game plays music and effects. It follows the player's music
// and effect switches and volumes (a screen's music volume is scaled by the player's), remembers which music should be playing so it can be restored, and
// fades the music volume at one volume unit per second in per-frame steps.
#pragma once

#include "engine/base/Ref.h"
#include "ui/SoundBackground.h"
#include "ui/SoundEffect.h"

namespace engine {
class String;
}

class GameSound : public engine::Ref {
public:
    /// Created on first use; lives until the process ends.
    static GameSound* sharedGameSound();
    /// Stops the music and drops the instance: the next one plays nothing of the last.
    static void purgeSharedGameSound();

    /// Autoreleased file names; null for a value without a file.
    static engine::String* fileWithSoundBackground(SoundBackground background);
    static engine::String* fileWithSoundEffect(SoundEffect effect);

    /// Starts the music looping, unless the music switch is off or it already plays;
    /// SoundBackgroundNone stops it.
    void playBackground(SoundBackground background);
    /// Stops the music and any fade, and forgets the music to restore.
    void stopBackground();
    /// Starts the remembered music again when the switch is on and nothing plays.
    void playLastBackgroundSound();
    /// Fades to volume (0 to 1) on background; a different music first fades the old one out.
    void fadeToBackground(SoundBackground background, float volume);
    /// One fade step of dt seconds (called by the scheduler while a fade runs).
    virtual void update(float dt);

    void preloadBackground(SoundBackground background);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);
    /// The engine's effect id, or 0 when the effect switch is off or the value has no file.
    unsigned playEffect(SoundEffect effect, bool loop = false);
    void stopEffect(unsigned effectId);

    void setBackgroundVolume(float volume);
    /// The player's volumes changed: the music playing and the effects to come follow them.
    void applyPlayerVolumes();
    void pauseGameSound();
    /// Resumes the music when the music switch is on.
    void resumeGameSound();

    SoundBackground getCurrentBackground() const { return currentBackground; }
    SoundBackground getLastBackground() const { return lastBackground; }

private:
    GameSound() = default;

    void stopFading();

    SoundBackground currentBackground = SoundBackgroundNone;
    SoundBackground fadeBackground = SoundBackgroundNone;
    float fadeVolume = 0;
    // The volume the screen asked for, before the player's music volume scales it.
    float screenMusicVolume = 1;
    SoundBackground lastBackground = SoundBackgroundNone;
};
