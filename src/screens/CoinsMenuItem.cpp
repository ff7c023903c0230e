/*
 * Builds the store button of one coin pack by drawing the same picture twice, once plain and once
 * darkened for the pressed state. The pack's index leads to its product, which supplies the price,
 * the coins and the id to buy. Each picture is a pack frame with price, amounts and badges added
 * as children. The amounts follow the product's configuration, while the sale badge follows the
 * player's discount type.
 */
#include "screens/CoinsMenuItem.h"

#include <cstdio>

#include "config/IAPProductCfg.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/scene/LabelBMFont.h"
#include "screens/ScreenLayout.h"
#include "store/IAPHelper.h"
#include "data/IAPProduct.h"
#include "ui/LabelSpriteFrame.h"

using namespace engine;
using L = ScreenLayout;

namespace {
constexpr const char* kAtlasTexture = "StoreAlert/StoreAlert.pvr.ccz";
// About half brightness in each channel.
const Color3B kPressedTint(128, 128, 128);

// The corner badge of each pack outside a sale (index 1-6); null for none.
constexpr const char* kCornerBadges[] = {nullptr, "StoreAlert/new.png", nullptr, "StoreAlert/hot.png",
                                         nullptr, nullptr, "StoreAlert/bestValue.png"};
// This pack and those after it carry the no-ads mark.
constexpr int kFirstNoAdsPack = 5;
constexpr float kSaleBadgeScale = 0.8f;
} // namespace

CoinsMenuItem* CoinsMenuItem::createWithIndex(int index)
{
    auto* item = new CoinsMenuItem();
    return engine::autoreleasedIfInitialized(item, item->initWithIndex(index));
}

// The index has to be set before createSprite, which looks up the product and the picture by it.
// Without a product it fails before anything is drawn.
bool CoinsMenuItem::initWithIndex(int value)
{
    index = value;
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getCoinProduct(index);
    if (!product)
        return false;
    IAPProductCfg* cfg = product->getProductCfg();
    // The configured id wins; the product's own id serves when there is no configuration.
    setProductId(String::create(cfg ? cfg->getProductId() : product->getProductId()));
    // Two separate pictures are needed, since a node has one parent and the pressed one has its
    // own colour.
    Sprite* normal = createSprite();
    Sprite* pressed = createSprite();
    // Cascading passes a fade on to the price, amounts and badges, which are children of the pack;
    // the colour below needs the same to darken them.
    normal->setCascadeOpacityEnabled(true);
    pressed->setCascadeOpacityEnabled(true);
    pressed->setCascadeColorEnabled(true);
    pressed->setColor(kPressedTint);
    return initWithNormalSprite(normal, pressed, nullptr, nullptr);
}

void CoinsMenuItem::setProductId(String* value)
{
    // Compares the objects, not their text: an equal id in another string object still replaces
    // the old one.
    if (value == productId.get())
        return;
    productId.reset(value);
}

// Can be called apart from initWithIndex, so a missing product is tolerated and gives an empty
// price and 0 coins.
Sprite* CoinsMenuItem::createSprite()
{
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getCoinProduct(index);
    char name[64];
    std::snprintf(name, sizeof name, "StoreAlert/button_coins_%d.png", index);
    Sprite* pack = L::frameSprite(name);
    const Size size = pack->getContentSize();
    String* price = product ? product->getPrice() : nullptr;
    if (LabelBMFont* label = LabelBMFont::create(price ? price->getString() : "", "Font/price.fnt")) {
        label->setPosition(Point(size.width / 2, L::number(21, 28)));
        pack->addChild(label);
    }
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    addCoinLabels(pack, product ? product->getRewardNumber() : 0, cfg ? cfg->getOriginRewardNumber() : 0);
    addBadges(pack);
    return pack;
}

// reward includes the bonus. With origin 1000 and reward 1500 the pack shows "1000" and, below it,
// "+500"; with origin 0 it shows "1500" alone.
void CoinsMenuItem::addCoinLabels(Sprite* pack, int reward, int origin)
{
    const float middle = pack->getContentSize().width / 2;
    // A sale pack shows the usual coins and its extra coins apart.
    const int shown = origin > 0 ? origin : reward;
    if (LabelSpriteFrame* amount = LabelSpriteFrame::create(std::to_string(shown), "StoreAlert/countNumber_1/", kAtlasTexture)) {
        amount->setCharacterOffset(Point(L::number(-1.5f, -2), 0));
        // Without a sale the top of the pack holds its ribbon, so the amount sits under it.
        amount->setPosition(Point(middle + L::number(1, 3), origin > 0 ? L::number(146, 195) : L::number(120, 160)));
        pack->addChild(amount);
    }
    if (origin <= 0)
        return;
    if (LabelSpriteFrame* bonus =
            LabelSpriteFrame::create("+" + std::to_string(reward - origin), "StoreAlert/countNumber_2/", kAtlasTexture)) {
        bonus->setCharacterOffset(Point(L::number(-0.75f, -1), 0));
        bonus->setPosition(Point(middle, L::number(118, 158)));
        pack->addChild(bonus);
    }
}

// A sale badge takes the place of the corner badge; the no-ads mark is independent of both.
// Outside a sale, pack 6 thus shows "bestValue" and "noAds" together.
void CoinsMenuItem::addBadges(Sprite* pack)
{
    const Size size = pack->getContentSize();
    const int discount = DataSource::sharedDataSource()->getGameUser()->getDiscountType();
    if (discount != 0) {
        char name[64];
        std::snprintf(name, sizeof name, "StoreAlert/discount_%d.png", discount);
        // Inside the pack, beside its coins: clear of the tabs above the packs, of the amounts
        // and of the price.
        Sprite* badge = L::frameSprite(name);
        badge->setScale(kSaleBadgeScale);
        // Anchored at its lower right corner, the badge keeps its distance from the pack's right
        // edge whatever its own width.
        badge->setAnchorPoint(Point(1, 0));
        badge->setPosition(L::point(Point(size.width - 3, 39), Point(size.width - 4, 52)));
        pack->addChild(badge);
    } else if (index >= 1 && index <= 6 && kCornerBadges[index]) {
        Sprite* badge = L::frameSprite(kCornerBadges[index]);
        // Anchored at the middle of its top edge, the badge hangs down from just below the top of
        // the pack.
        badge->setAnchorPoint(Point(0.5f, 1));
        badge->setPosition(L::point(Point(size.width / 2, size.height - 4), Point(size.width / 2, size.height - 6)));
        pack->addChild(badge);
    }
    if (index >= kFirstNoAdsPack) {
        Sprite* mark = L::frameSprite("StoreAlert/noAds.png");
        // Under the amount (and the sale's extra coins), over the top of the coins.
        mark->setPosition(Point(size.width / 2, L::number(88, 118)));
        pack->addChild(mark);
    }
}
