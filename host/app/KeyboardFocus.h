// KeyboardFocus: every screen, alert and stand-in dialog from the keyboard. The controls
// that a tap would reach (the enabled, visible menu items of the topmost alert, or of the
// screen when no alert shows; a stand-in dialog's buttons while one shows) are the focus
// order, top to bottom and left to right:
//
//     Tab, Shift+Tab     the next, the previous control
//     arrow keys         the nearest control that way (Left and Right are the gamble
//                        arrows on the play screen itself)
//     Enter              presses the focused control (tap anywhere where there is none)
//
// The focus starts on the first control: Play on the play screen, an alert's biggest button
// (its main action) on an alert, a stand-in dialog's first button. A frame around the
// focused control shows once a key was used, and goes when the mouse is.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class OverlayLayer;

class KeyboardFocus {
public:
    /// A control of the focus order: its box in world points, and its node (none for a
    /// stand-in dialog's button).
    struct Target {
        engine::Rect box;
        engine::RefPtr<engine::Node> node;
    };

    explicit KeyboardFocus(OverlayLayer& overlays);
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    static bool isFocusKey(const std::string& name);
    /// The keys as --help lists them, a line each.
    static std::string help();

    /// Each frame: the controls of the topmost layer, the focus kept on its control while
    /// that can still be pressed (else back to the first), the frame moved onto it.
    void update();
    /// A focus key; Enter presses. false when the key means nothing here.
    bool handleKey(const std::string& name);
    /// A real touch: the frame hides until a key is used again.
    void touched() { ringWanted = false; }
    /// The controls in focus order, as of the last update().
    const std::vector<Target>& getTargets() const { return targets; }
    int getFocusIndex() const { return focus; }
    /// Whether the play screen itself (no alert, no stand-in view over it) takes the keys.
    bool isPlayScreenOnTop() const { return playScreenOnTop; }
    /// For the state document: the focused control's box, its place in the order, and
    /// whether its frame shows.
    nlohmann::json state() const;

private:
    std::vector<Target> collectTargets();
    int defaultFocus() const;
    void move(float dx, float dy);
    void press();
    void placeRing();

    OverlayLayer& overlays;
    std::vector<Target> targets;
    engine::RefPtr<engine::Node> focusedNode;
    engine::RefPtr<engine::Node> ring;
    int focus = -1;
    bool ringWanted = false;
    bool playScreenOnTop = false;
    bool alertOnTop = false;
    bool chosenByKey = false;
    // Compared only, never followed: the layer whose controls the targets are.
    const void* topLayer = nullptr;
    const void* lastTopLayer = nullptr;
};
