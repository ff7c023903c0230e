// OutOfCoinsHint: the play screen's word to a player with no coins left: where coins come
// from (the store behind the coin bag, free coins and videos on the main menu), on a dark
// panel over the middle of the board.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}

class OutOfCoinsHint : public engine::Node {
public:
    /// Autoreleased, hidden; centred on its position.
    static OutOfCoinsHint* create();
    bool init() override;
    const std::string& getText() const;

private:
    OutOfCoinsHint() = default;
    // Owned by the child list.
    engine::LabelTTF* label = nullptr;
};
