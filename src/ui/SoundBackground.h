// SoundBackground: the music tracks of the game (GameSound maps each to its file).
#pragma once

enum SoundBackground {
    SoundBackgroundNone = 0,
    SoundBackgroundMain = 1,
};
