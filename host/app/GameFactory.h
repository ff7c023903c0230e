// GameFactory: how the host finds the game's application object. The game library
// defines createGameApplication() next to its GameApp; until it does, the reference
// stays null and the host runs a scene of its own.
#pragma once

namespace engine {
class Application;
}

/// The game's one application object, made with new; the caller owns it. Defined by the
/// game library (weak here, so the host links without it).
engine::Application* createGameApplication() __attribute__((weak));
