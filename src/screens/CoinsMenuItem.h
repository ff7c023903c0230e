// CoinsMenuItem: one coin pack of the store: its picture with the price, the coins (and
// the bonus of a sale), a badge, and the product it buys.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

class CoinsMenuItem : public engine::MenuItemSprite {
public:
    /// Autoreleased; null when the current pack list has no index-th pack (from 1).
    static CoinsMenuItem* createWithIndex(int index);

    virtual bool initWithIndex(int index);
    /// One picture of the pack.
    engine::Sprite* createSprite();

    engine::String* getProductId() const { return productId.get(); }
    /// Retains the new id and releases the old one.
    void setProductId(engine::String* value);
    int getIndex() const { return index; }

private:
    CoinsMenuItem() = default;
    void addCoinLabels(engine::Sprite* pack, int reward, int origin);
    void addBadges(engine::Sprite* pack);

    engine::RefPtr<engine::String> productId;
    int index = 0;
};
