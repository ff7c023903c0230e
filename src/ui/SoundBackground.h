// SoundBackground: the music tracks of the game (GameSound maps each to its file); an int,
// so that a value outside the list is still a value of it.
#pragma once

enum SoundBackground : int {
    SoundBackgroundNone = 0,
    SoundBackgroundMain = 1,
};
