// Layer: a node the size of the window that can take touches (one at a time through a
// targeted handler, or all at once) and the device keys while it is on the stage.
#pragma once

#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    /// Autoreleased.
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void onEnter() override;
    void onExit() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode; }
    /// Lower numbers are served first.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }

    /// Registers this layer's touch handler; overrides choose priority and swallowing.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    /// The base claims nothing.
    bool onTouchBegan(Touch* touch) override;

protected:
    Layer() = default;

private:
    bool touchEnabled = false;
    bool touchRegistered = false;
    TouchMode touchMode = TouchMode::AllAtOnce;
    int touchPriority = 0;
    bool keypadEnabled = false;
};

} // namespace engine
