// The surface loop takes the platform's key codes as the Java side passes them
// (KeyEvent.getKeyCode()); they are the native ones of android/keycodes.h.
#include <android/keycodes.h>

#include "engine/app/SurfaceLoop.h"

static_assert(engine::SurfaceLoop::kKeyCodeBack == AKEYCODE_BACK, "the back key's code is the platform's");
static_assert(engine::SurfaceLoop::kKeyCodeMenu == AKEYCODE_MENU, "the menu key's code is the platform's");
