// Every test program of the game library starts with the game's callbacks installed, as
// the app and the Java side's library do at launch, so calls from the platform bridge
// reach the economy in tests too.
#include "app/GameAppCallbacks.h"

namespace {

const bool installed = [] {
    GameAppCallbacks::install();
    return true;
}();

} // namespace
