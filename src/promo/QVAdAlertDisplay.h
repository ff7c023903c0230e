// QVAdAlertDisplay: what the promotion manager needs of the alert that presents a
// promoted game: take the game to show, then show itself in a node. The kit's alert
// implements it.
#pragma once

namespace engine {
class Node;
}

namespace quenvale {

class QVAdUnit;

class QVAdAlertDisplay {
public:
    virtual ~QVAdAlertDisplay() = default;

    virtual void reload(QVAdUnit* unit) = 0;
    virtual void showInNode(engine::Node* node) = 0;
};

} // namespace quenvale
