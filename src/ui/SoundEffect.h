// SoundEffect: the game's sound effects (GameSound maps each to its file). Values without a
// file play nothing; the type is an int so that any value, one outside the list included,
// is a value of it.
#pragma once

enum SoundEffect : int {
    SoundEffectButton = 1,
    SoundEffectDie = 2,
    SoundEffectHit = 3,
    SoundEffectPoint = 4,
    SoundEffectWing = 5,
    SoundEffectApple = 6,
    SoundEffectOrange = 7,
    SoundEffectPear = 8,
    SoundEffectRing = 9,
    SoundEffectMelon = 10,
    SoundEffectStar = 11,
    SoundEffectSeven = 12,
    SoundEffectBar = 13,
    SoundEffectRandomSpin = 14,
    SoundEffectSpin = 15,
    SoundEffectCoinsFall = 16,
    SoundEffectBigWin = 17,
    SoundEffectMegaWin = 18,
    SoundEffectCollect = 19,
    SoundEffectNumJump = 20,
    SoundEffectWin = 21,
    SoundEffectJump = 22,
    SoundEffectFail = 23,
    SoundEffectMegaWinCheer = 24,
    SoundEffectMegaWinCoins = 25,
    SoundEffectCoinsFly = 26,
    SoundEffectCoins = 27,
};
