// VolumeStepper: a volume of the settings in four steps (25 % to 100 %): a "−" and a "+"
// button around four bars that rise like a staircase; the lit ones are filled, the others
// hollow, so the level reads by shape as well as by colour. The buttons join the menu the
// owner gives; each press calls back with the new volume.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItemLabel;
} // namespace engine

class VolumeStepper : public engine::Node {
public:
    static constexpr int kSteps = 4;

    /// Autoreleased; the buttons go onto menu at the stepper's place (set before adding:
    /// the buttons are placed in the menu's space from position).
    static VolumeStepper* create(
        engine::Menu* menu, const engine::Point& position, float volume, std::function<void(float)> changed);

    /// The volume shown, one of 0.25, 0.5, 0.75 and 1.
    float getVolume() const { return float(level) / kSteps; }
    int getLevel() const { return level; }
    engine::MenuItemLabel* getLowerButton() const { return lower; }
    engine::MenuItemLabel* getRaiseButton() const { return raise; }
    void lowerAction(engine::Ref* sender);
    void raiseAction(engine::Ref* sender);

private:
    VolumeStepper() = default;
    bool initWith(engine::Menu* menu, const engine::Point& position, float volume);
    void showLevel();

    int level = kSteps;
    std::function<void(float)> onChange;
    // Owned by the menu and by the child list.
    engine::MenuItemLabel* lower = nullptr;
    engine::MenuItemLabel* raise = nullptr;
    engine::LayerColor* fills[kSteps] = {};
};
