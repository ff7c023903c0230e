// SpriteBatchNode: a parent for sprites that all show one texture (an atlas, a font
// page). The renderer draws consecutive quads of one texture in a single call, so
// keeping such sprites together under this node keeps them to one draw call.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    /// Autoreleased; null (one log line) when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    virtual bool initWithTexture(Texture2D* texture, unsigned capacity);
    bool initWithFile(const std::string& file, unsigned capacity);

    Texture2D* getTexture() const { return texture.get(); }
    void setTexture(Texture2D* value) { texture.reset(value); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc; }

    /// Only sprites of this node's texture are taken; anything else is refused and logged.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture;
    BlendFunc blendFunc = BlendFunc::alphaPremultiplied();
};

} // namespace engine
