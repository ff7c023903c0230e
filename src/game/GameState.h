// GameState: where a round of the play screen stands, which decides what each control does.
#pragma once

#include <cstdint>

enum GameState : int32_t {
    GameStateIdle = 0,       // bets may change; play starts a round
    GameStateRunning = 1,    // the light or a gamble roll runs; bets and play are ignored
    GameStateWinPending = 2, // a win is on the table: collect it or gamble it
};
