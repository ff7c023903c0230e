/*
 * Keeps the cell's selected state and its background node in step. The state is stored even while
 * there is no background node, so one set later starts at the matching opacity.
 */
#include "ZEVav/QVTableLayerCell.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"

namespace quenvale {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr int kBackgroundZOrder = -100;

} // namespace

QVTableLayerCell* QVTableLayerCell::create(const char* identifier)
{
    auto* cell = new QVTableLayerCell();
    return engine::autoreleasedIfInitialized(cell, cell->init(identifier));
}

QVTableLayerCell::~QVTableLayerCell() = default;

bool QVTableLayerCell::init(const char* identifier)
{
    if (!Node::init())
        return false;
    reuseIdentifier.reset(engine::String::create(identifier ? identifier : ""));
    return true;
}

void QVTableLayerCell::setContentSize(const engine::Size& size)
{
    Node::setContentSize(size);
    if (selectedBGNode)
        selectedBGNode->setContentSize(size);
}

void QVTableLayerCell::setSelected(bool selected, bool animated)
{
    isSelected = selected;
    if (!selectedBGNode)
        return;
    // A fade still running would go on changing the opacity after the new state is set, so it is
    // stopped first, also when the change is not animated.
    selectedBGNode->stopAllActions();
    if (animated)
        selectedBGNode->runAction(selected ? static_cast<engine::Action*>(engine::FadeIn::create(kFadeSeconds))
                                           : engine::FadeOut::create(kFadeSeconds));
    else
        selectedBGNode->setOpacity(selected ? 255 : 0);
}

void QVTableLayerCell::setSelectedBGNode(engine::Node* node)
{
    // Setting the node it already has leaves it attached, with any running fade undisturbed.
    if (node == selectedBGNode.get())
        return;
    if (selectedBGNode)
        selectedBGNode->removeFromParentAndCleanup(true);
    selectedBGNode.reset(node);
    if (!node)
        return;
    node->setAnchorPoint(engine::Point(0, 0));
    node->setPosition(0, 0);
    // A node given to a selected cell shows at once, without a fade.
    node->setOpacity(isSelected ? 255 : 0);
    addChild(node, kBackgroundZOrder);
}

} // namespace quenvale
