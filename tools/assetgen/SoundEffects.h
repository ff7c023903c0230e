// Every sound effect of the game's sound table, synthesised, and the background music.
#pragma once

#include "Output.h"

namespace assetgen {

/// The effects as WAV files under "Sound/".
bool writeSoundEffects(const Output& out);
/// "Sound/bg.mp3": a loopable arcade tune, encoded with LAME.
bool writeMusic(const Output& out);

} // namespace assetgen
