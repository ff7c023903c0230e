/*
 * Limits a node's children to sprites of one texture. Both init paths end in initWithTexture,
 * which retains the texture and matches the blend function to its alpha, and addChild compares
 * texture pointers with it. The children still draw themselves.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    auto* batch = new SpriteBatchNode();
    return autoreleasedIfInitialized(batch, batch->initWithFile(file, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    auto* batch = new SpriteBatchNode();
    return autoreleasedIfInitialized(batch, batch->initWithTexture(texture, capacity));
}

// The capacity is accepted but not used; nothing is reserved.
bool SpriteBatchNode::initWithTexture(Texture2D* newTexture, unsigned)
{
    if (!newTexture || !Node::init())
        return false;
    texture.reset(newTexture);
    blendFunc = newTexture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, unsigned capacity)
{
    // A picture that cannot be loaded has had its one line, naming the file and the reason.
    Texture2D* loaded = TextureCache::getInstance()->addImage(file);
    return loaded && initWithTexture(loaded, capacity);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    // Null goes to the base class, which decides how to treat it.
    if (!child) {
        Node::addChild(child, zOrder, tag);
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Checked only on adding: changing a texture later does not test existing children again.
    if (!sprite || sprite->getTexture() != texture.get()) {
        log("SpriteBatchNode: refused a child that is not a sprite of the batch's texture (tag %d)", tag);
        return;
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
