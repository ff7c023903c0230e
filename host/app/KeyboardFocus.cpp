#include "host/app/KeyboardFocus.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "host/app/RunningPlayScreen.h"
#include "host/desktop/OverlayLayer.h"
#include "promo/QVAdAlertBase.h"
#include "screens/GameLayer.h"
#include "screens/HelpLayer.h"
#include "ui/AlertBase.h"

using namespace engine;

namespace {

// Controls whose centres are this close in height share a row of the focus order.
constexpr float kRowTolerance = 24;
constexpr float kRingWidth = 3;
constexpr float kRingGap = 2;
const Color4B kRingColour(255, 221, 0, 255);
const Color4B kRingOutline(0, 0, 0, 255);

Point centreOf(const Rect& box)
{
    return Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

/// The node's content box in world points (the bounding box of its transformed corners).
Rect worldBox(const Node& node)
{
    const Rect box = node.boundingBox();
    Node* parent = node.getParent();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point corner : {box.origin, Point(box.getMaxX(), box.origin.y), Point(box.origin.x, box.getMaxY()),
             Point(box.getMaxX(), box.getMaxY())}) {
        const Point world = parent ? parent->convertToWorldSpace(corner) : corner;
        x0 = std::min(x0, world.x);
        y0 = std::min(y0, world.y);
        x1 = std::max(x1, world.x);
        y1 = std::max(y1, world.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

/// An alert that takes every touch while it shows: controls under it are out of reach.
bool isModal(const Node& node)
{
    if (auto* alert = dynamic_cast<const AlertBase*>(&node))
        return !alert->isDismissing();
    return dynamic_cast<const quenvale::QVAdAlertBase*>(&node) != nullptr;
}

bool canBePressed(const MenuItem& item)
{
    auto* menu = dynamic_cast<const Menu*>(item.getParent());
    return item.isEnabled() && menu && menu->isEnabled();
}

struct Found {
    MenuItem* item;
    const Node* modal;
};

/// Every visible menu item in drawing order, with the alert it lies in; `top` ends as the
/// alert drawn last, the one on top.
void walk(Node& node, const Node* modal, std::vector<Found>& found, const Node*& top)
{
    // The host's own views (the stand-in's, this frame) are not the game's controls.
    if (!node.isVisible() || node.getTag() == OverlayLayer::kTag)
        return;
    if (isModal(node)) {
        modal = &node;
        top = &node;
    }
    auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        walk(*children[i], modal, found, top);
    if (auto* item = dynamic_cast<MenuItem*>(&node); item && canBePressed(*item))
        found.push_back({item, modal});
    for (; i < children.size(); ++i)
        walk(*children[i], modal, found, top);
}

/// Top to bottom by rows, left to right within a row.
void sortIntoReadingOrder(std::vector<KeyboardFocus::Target>& targets)
{
    std::stable_sort(targets.begin(), targets.end(),
        [](const auto& a, const auto& b) { return centreOf(a.box).y > centreOf(b.box).y; });
    for (size_t rowStart = 0; rowStart < targets.size();) {
        const float rowY = centreOf(targets[rowStart].box).y;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < targets.size() && rowY - centreOf(targets[rowEnd].box).y <= kRowTolerance)
            ++rowEnd;
        std::stable_sort(targets.begin() + long(rowStart), targets.begin() + long(rowEnd),
            [](const auto& a, const auto& b) { return centreOf(a.box).x < centreOf(b.box).x; });
        rowStart = rowEnd;
    }
}

void tapAt(const Point& at)
{
    auto* touches = Director::getInstance()->getTouchDispatcher();
    touches->postEvent({TouchDispatcher::Phase::Began, 0, at});
    touches->postEvent({TouchDispatcher::Phase::Ended, 0, at});
}

} // namespace

KeyboardFocus::KeyboardFocus(OverlayLayer& overlayLayer) : overlays(overlayLayer) {}

KeyboardFocus::~KeyboardFocus()
{
    if (ring.get() && ring->getParent())
        ring->removeFromParentAndCleanup(true);
}

bool KeyboardFocus::isFocusKey(const std::string& name)
{
    for (const char* key : {"tab", "shift-tab", "up", "down", "left", "right", "enter"})
        if (name == key)
            return true;
    return false;
}

std::string KeyboardFocus::help()
{
    return "  Tab, Shift+Tab  the next, the previous control (every screen, alert and dialog)\n"
           "  arrow keys      the nearest control that way (Left, Right: the gamble arrows on\n"
           "                  the play screen itself)\n"
           "  Enter           press the focused control (on the play screen it starts on Play)\n";
}

std::vector<KeyboardFocus::Target> KeyboardFocus::collectTargets()
{
    std::vector<Target> found;
    playScreenOnTop = false;
    alertOnTop = false;
    topLayer = &overlays;
    if (overlays.isModalShowing()) {
        for (const Rect& area : overlays.getButtonAreas())
            found.push_back({area, nullptr});
        return found;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    topLayer = scene;
    if (!scene)
        return found;
    std::vector<Found> items;
    const Node* top = nullptr;
    walk(*scene, nullptr, items, top);
    const Size screen = Director::getInstance()->getWinSize();
    const Rect onScreen(0, 0, screen.width, screen.height);
    for (const Found& entry : items) {
        const Rect box = worldBox(*entry.item);
        // Scrolled out of sight, a control cannot be tapped.
        if (entry.modal == top && onScreen.containsPoint(centreOf(box)))
            found.push_back({box, RefPtr<Node>(entry.item)});
    }
    sortIntoReadingOrder(found);
    playScreenOnTop = top == nullptr && runningPlayScreen() != nullptr;
    alertOnTop = top != nullptr;
    topLayer = top ? top : scene;
    return found;
}

int KeyboardFocus::defaultFocus() const
{
    if (targets.empty())
        return -1;
    if (GameLayer* play = playScreenOnTop ? runningPlayScreen() : nullptr) {
        // A tutorial step that a tap anywhere moves on: Enter does that, not Skip.
        HelpLayer* help = play->getHelpLayer();
        if (help && help->isVisible() && HelpLayer::isTapStep(play->getHelpStep()))
            return -1;
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].node.get() == play->getPlayMenuItem())
                return int(i);
    }
    if (!alertOnTop)
        return 0;
    // An alert's main action is its biggest button (Collect, Watch, Buy), not its close box.
    size_t biggest = 0;
    for (size_t i = 1; i < targets.size(); ++i)
        if (targets[i].box.size.width * targets[i].box.size.height
            > targets[biggest].box.size.width * targets[biggest].box.size.height)
            biggest = i;
    return int(biggest);
}

void KeyboardFocus::update()
{
    const int previous = focus;
    targets = collectTargets();
    focus = -1;
    // Until a key moves it, the focus follows the layer's default (its buttons may come in
    // one by one as it shows); a new layer on top starts from its default again.
    if (topLayer != lastTopLayer)
        chosenByKey = false;
    lastTopLayer = topLayer;
    for (size_t i = 0; i < targets.size() && focusedNode.get() && chosenByKey; ++i)
        if (targets[i].node.get() == focusedNode.get())
            focus = int(i);
    // A stand-in dialog's buttons have no node: they are known by their place.
    if (chosenByKey && !focusedNode.get() && previous >= 0 && size_t(previous) < targets.size()
        && !targets[size_t(previous)].node.get())
        focus = previous;
    if (focus < 0) {
        focus = defaultFocus();
        focusedNode = focus >= 0 ? targets[size_t(focus)].node : nullptr;
    }
    placeRing();
}

bool KeyboardFocus::handleKey(const std::string& name)
{
    if (!isFocusKey(name))
        return false;
    update();
    ringWanted = true;
    if (name == "enter") {
        press();
    } else if (!targets.empty()) {
        if (name == "tab" || name == "shift-tab") {
            const int n = int(targets.size());
            if (focus < 0)
                focus = name == "tab" ? 0 : n - 1;
            else
                focus = (focus + (name == "tab" ? 1 : n - 1)) % n;
        } else {
            move(name == "left" ? -1.f : name == "right" ? 1.f : 0.f, name == "up" ? 1.f : name == "down" ? -1.f : 0.f);
        }
        focusedNode = targets[size_t(focus)].node;
        chosenByKey = true;
    }
    placeRing();
    return true;
}

void KeyboardFocus::move(float dx, float dy)
{
    if (focus < 0) {
        focus = 0;
        return;
    }
    const Point from = centreOf(targets[size_t(focus)].box);
    float best = 1e9f;
    int chosen = focus;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Point to = centreOf(targets[i].box);
        const float along = (to.x - from.x) * dx + (to.y - from.y) * dy;
        const float across = std::fabs((to.x - from.x) * dy - (to.y - from.y) * dx);
        // Within 60 degrees of the key's way, the nearest; straying sideways costs double.
        if (along <= 1 || across > along * 1.8f)
            continue;
        const float cost = along + 2 * across;
        if (cost < best) {
            best = cost;
            chosen = int(i);
        }
    }
    focus = chosen;
}

void KeyboardFocus::press()
{
    if (focus >= 0) {
        tapAt(centreOf(targets[size_t(focus)].box));
        return;
    }
    // Nothing to focus: a view that a tap anywhere moves on (an advert, a tutorial step).
    const Size screen = Director::getInstance()->getWinSize();
    tapAt(Point(screen.width / 2, screen.height / 2));
}

void KeyboardFocus::placeRing()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    const bool shows = ringWanted && focus >= 0 && scene;
    if (!ring.get()) {
        ring.reset(Node::create());
        ring->setTag(OverlayLayer::kTag);
        // A dark band outside a bright one: the frame shows on light art and on dark.
        for (int band = 0; band < 2; ++band)
            for (int side = 0; side < 4; ++side)
                ring->addChild(LayerColor::create(band == 0 ? kRingOutline : kRingColour, 1, 1));
    }
    if (ring->getParent() != scene) {
        if (ring->getParent())
            ring->removeFromParentAndCleanup(true);
        if (scene)
            scene->addChild(ring.get(), INT_MAX - 1);
    }
    ring->setVisible(shows);
    if (!shows)
        return;
    const Rect box = targets[size_t(focus)].box;
    auto& sides = ring->getChildren();
    for (int band = 0; band < 2; ++band) {
        const float out = kRingGap + kRingWidth * float(2 - band);
        const float x0 = box.origin.x - out, y0 = box.origin.y - out;
        const float w = box.size.width + 2 * out, h = box.size.height + 2 * out;
        const float t = band == 0 ? kRingWidth * 2 : kRingWidth;
        const Rect parts[4] = {{x0, y0, w, t}, {x0, y0 + h - t, w, t}, {x0, y0, t, h}, {x0 + w - t, y0, t, h}};
        for (int side = 0; side < 4; ++side) {
            auto* bar = static_cast<LayerColor*>(sides[size_t(band * 4 + side)].get());
            bar->setPosition(parts[side].origin);
            bar->changeWidthAndHeight(parts[side].size.width, parts[side].size.height);
        }
    }
}

nlohmann::json KeyboardFocus::state() const
{
    if (focus < 0 || size_t(focus) >= targets.size())
        return {{"index", -1}, {"count", targets.size()}, {"shown", false}};
    const Rect& box = targets[size_t(focus)].box;
    const Point centre = centreOf(box);
    return {{"index", focus}, {"count", targets.size()}, {"shown", ringWanted}, {"x", std::lround(centre.x)},
        {"y", std::lround(centre.y)}, {"width", std::lround(box.size.width)}, {"height", std::lround(box.size.height)}};
}
