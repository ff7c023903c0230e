// LayerBoard: the base of every full screen and, through AlertBase, of every alert. It
// fixes how a screen is built (initialise, load its atlases, build the view once), keeps
// the screen's background node and its root menu, takes the back key, and offers short
// forms for atlases, scene changes and removing finished effects.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "ui/SoundBackground.h"
#include "ui/SoundEffect.h"

class LayerBoard : public engine::Layer {
public:
    ~LayerBoard() override;

    /// The layer's initialisation with the back key on. Concrete screens follow it with
    /// load() and createView().
    bool init() override;

    virtual engine::Node* getBackgroundNode() const { return backgroundNode.get(); }
    /// Retained; placed with its lower-left corner on the layer's origin, behind the rest
    /// (z-order -10), with cascading opacity. The old background is removed and released.
    virtual void setBackgroundNode(engine::Node* node);
    virtual bool getViewBuilded() const { return viewBuilded; }
    virtual engine::Size getWinSize() const;
    /// Loads the screen's atlases; the base loads none.
    virtual void load();
    /// Releases the screen's atlases; the base only logs.
    virtual void unload();
    /// Builds the view once: the root menu at the origin, z-order 10, cascading opacity.
    virtual bool createView();

    engine::Menu* getRootMenu() const { return rootMenu; }

    /// The frames of the atlas "<key>.plist" into the sprite-frame cache.
    void loadTextureForKey(const std::string& key);
    /// Drops the frames of "<key>.plist" and the texture "<key>.pvr.ccz".
    void unloadTextureForKey(const std::string& key);

    // Sound, as the sound manager plays it (following the player's switches).
    void preloadBackground(SoundBackground background);
    void playBackground(SoundBackground background);
    void stopBackground();
    void playLastBackgroundSound();
    /// volume: the music volume to fade to, 0 to 1.
    void fadeToBackground(SoundBackground background, float volume);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);
    /// The effect's id for stopping it later (0 when nothing plays).
    unsigned playEffect(SoundEffect effect, bool loop);

    /// Replaces / pushes with a 0.5 s fade; pops without a transition.
    void replaseScene(engine::Scene* scene);
    void pushScene(engine::Scene* scene);
    void popScene();

    /// Targets of call-with-node actions at the end of effect animations.
    void removeSprireFromeParent(engine::Node* node);
    /// Stops a particle system and removes it; any other node is left alone.
    void removeParticleEmitterFromeParent(engine::Node* node);

    void keyBackClicked() override;

protected:
    LayerBoard() = default;

    // Owned by the child list.
    engine::Menu* rootMenu = nullptr;

private:
    engine::RefPtr<engine::Node> backgroundNode;
    bool viewBuilded = false;
};
