/*
 * Draws the banner and the modal views, and runs the modal views through a small state machine.
 * Each show call for a modal view wraps its drawing in a closure and hands it to request(), which
 * runs it at once or queues it; closeModal() clears the shared state (view, countdown, buttons,
 * callbacks) and starts the next queued closure. Input arrives through touches, the back key or
 * pressButton(), and time through advance(). Code that ends a view with a callback takes the
 * callback out, closes the view, then calls it, so the callback may find the next view already
 * showing.
 */
#include "host/desktop/OverlayLayer.h"

#include <cmath>

#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopTexts.h"

using engine::Color3B;
using engine::Color4B;
using engine::LabelTTF;
using engine::LayerColor;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

constexpr const char* kFont = "Arial";
const Color4B kDim(0, 0, 0, 150);
const Color4B kPanel(250, 246, 236, 255);
const Color4B kButton(46, 125, 50, 255);
const Color4B kSecondaryButton(120, 120, 120, 255);
const Color4B kBannerColour(255, 196, 0, 255);

} // namespace

OverlayLayer* OverlayLayer::create()
{
    auto* layer = new OverlayLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->setTag(kTag);
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(layer, kTouchPriority, true);
    layer->autorelease();
    return layer;
}

OverlayLayer::~OverlayLayer()
{
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

Size OverlayLayer::screenSize() const
{
    return engine::Director::getInstance()->getWinSize();
}

void OverlayLayer::attachTo(engine::Scene* scene)
{
    if (!scene || getParent() == scene)
        return;
    // The old parent may hold the last reference, so without this retain the removal could delete
    // the layer before addChild() runs. The release() below balances it.
    retain();
    if (getParent())
        removeFromParentAndCleanup(false);
    scene->addChild(this, kZOrder, kTag);
    release();
}

void OverlayLayer::advance(float dt)
{
    if (modal != Modal::Video)
        return;
    videoLeft -= dt;
    if (videoLeft > 0) {
        // Rounded up, so 2.4 seconds left reads as 3 and the label does not reach 0 while time
        // remains.
        if (countdown.get())
            countdown->setString(DesktopTexts::rewardIn(int(std::ceil(videoLeft))));
        return;
    }
    // closeModal() empties closed and may fill it again for the next queued view, so the callback
    // has to be moved out first.
    std::function<void()> finished = std::move(closed);
    closeModal();
    if (finished)
        finished();
}

void OverlayLayer::showBanner(float bottomY, float height)
{
    // A second call replaces the strip instead of stacking another one on it.
    hideBanner();
    auto* strip = LayerColor::create(kBannerColour, screenSize().width, height);
    strip->setPosition(0, bottomY);
    addLabel(strip, DesktopTexts::get(DesktopText::Banner), 20, screenSize().width / 2, height / 2, 0)
        ->setFontFillColor(Color3B(60, 40, 0));
    addChild(strip, 0);
    banner.reset(strip);
}

void OverlayLayer::hideBanner()
{
    if (banner.get())
        banner->removeFromParentAndCleanup(true);
    banner = nullptr;
}

void OverlayLayer::showInterstitial(std::function<void()> onClosed)
{
    request(Modal::Interstitial, [this, onClosed] {
        // Stored when the view is presented, not when it is asked for: closed belongs to the view
        // now showing, and a queued advert must not overwrite it.
        closed = onClosed;
        // opaque like a real full-screen advert: the game's logo showed through its title
        engine::Node* view = makeScreen(Color4B(24, 32, 64, 255));
        Size size = screenSize();
        addLabel(view, DesktopTexts::get(DesktopText::Advert), 40, size.width / 2, size.height / 2 + 40, 0);
        addLabel(view, DesktopTexts::get(DesktopText::TapToClose), 22, size.width / 2, size.height / 2 - 30, 0);
    });
}

void OverlayLayer::showVideo(float seconds, std::function<void()> finished)
{
    request(Modal::Video, [this, seconds, finished] {
        closed = finished;
        videoLeft = seconds;
        engine::Node* view = makeScreen(Color4B(0, 0, 0, 255));
        Size size = screenSize();
        addLabel(view, DesktopTexts::get(DesktopText::VideoAdvert), 34, size.width / 2, size.height / 2 + 40, 0);
        countdown.reset(addLabel(view, DesktopTexts::rewardIn(int(std::ceil(seconds))), 26,
            size.width / 2, size.height / 2 - 30, 0));
    });
}

void OverlayLayer::showDialog(const std::string& title, const std::string& message,
    const std::vector<std::string>& titles, std::function<void(int)> onChosen)
{
    request(Modal::Dialog, [this, title, message, titles, onChosen] {
        chosen = onChosen;
        // Taps and the back key both answer through pressButton(), which refuses every index when
        // there are no buttons. An empty list therefore gets one OK button, or the dialog would
        // stay and block the queue.
        buildDialog(title, message, titles.empty() ? std::vector<std::string>{DesktopTexts::get(DesktopText::OK)} : titles);
    });
}

void OverlayLayer::showWaiting(const std::string& text)
{
    request(Modal::Waiting, [this, text] {
        engine::Node* view = makeScreen(kDim);
        addLabel(view, text, 28, screenSize().width / 2, screenSize().height / 2, 0);
    });
}

void OverlayLayer::hideWaiting()
{
    if (modal == Modal::Waiting) {
        closeModal();
        return;
    }
    // The waiting screen may still be queued behind another view. Its request is dropped then, or
    // it would appear later, after the call meant to hide it. One call cancels one request, the
    // oldest.
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (it->kind == Modal::Waiting) {
            waiting.erase(it);
            return;
        }
    }
}

void OverlayLayer::request(Modal kind, std::function<void()> present)
{
    if (modal != Modal::None) {
        waiting.push_back({kind, std::move(present)});
        return;
    }
    modal = kind;
    present();
}

void OverlayLayer::closeModal()
{
    if (modalView.get())
        modalView->removeFromParentAndCleanup(true);
    modalView = nullptr;
    countdown = nullptr;
    buttons.clear();
    chosen = nullptr;
    closed = nullptr;
    // The reset has to be complete before the next view starts. With modal still set, request()
    // would put the popped entry back at the end of the queue, and clearing afterwards would wipe
    // the new view's buttons and callbacks.
    modal = Modal::None;
    if (!waiting.empty()) {
        Request next = std::move(waiting.front());
        waiting.pop_front();
        request(next.kind, std::move(next.present));
    }
}

engine::Node* OverlayLayer::makeScreen(const Color4B& colour)
{
    auto* view = LayerColor::create(colour, screenSize().width, screenSize().height);
    // One above the banner, which is added at 0.
    addChild(view, 1);
    modalView.reset(view);
    return view;
}

LabelTTF* OverlayLayer::addLabel(engine::Node* parent, const std::string& text, float size, float x, float y,
    float width)
{
    // A width of 0 gives a label without a wrapping box. Otherwise the text wraps at width, and
    // the box height of 0 leaves the height to the text, which buildDialog() measures.
    LabelTTF* label = width > 0
        ? LabelTTF::create(text, kFont, size, Size(width, 0), engine::TextAlignment::Center)
        : LabelTTF::create(text, kFont, size);
    if (!label)
        return nullptr;
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

void OverlayLayer::buildDialog(const std::string& title, const std::string& message,
    const std::vector<std::string>& titles)
{
    engine::Node* view = makeScreen(kDim);
    Size size = screenSize();
    float left = (size.width - kPanelWidth) / 2, bottom = (size.height - kPanelHeight) / 2;
    auto* panel = LayerColor::create(kPanel, kPanelWidth, kPanelHeight);
    panel->setPosition(left, bottom);
    view->addChild(panel);
    float textWidth = kPanelWidth - 40;
    if (!title.empty())
        addLabel(panel, title, 28, kPanelWidth / 2, kPanelHeight - 36, textWidth)->setFontFillColor(Color3B(30, 30, 30));
    // The message is centred between the title and the buttons, and never runs into them.
    const float messageTop = kPanelHeight - 70, messageBottom = kButtonRowCentre + kButtonHeight / 2 + 16;
    // The free space runs from 104 (60 + 28 + 16) up to 270, so the message is centred at 187 and
    // may be 166 high. A text 332 high is scaled by 0.5.
    LabelTTF* body = addLabel(panel, message, 22, kPanelWidth / 2, (messageTop + messageBottom) / 2, textWidth);
    if (body) {
        body->setFontFillColor(Color3B(50, 50, 50));
        float height = body->getContentSize().height;
        if (height > messageTop - messageBottom)
            body->setScale((messageTop - messageBottom) / height);
    }

    // The buttons share the 360 points of text width evenly: two get (360 - 20) / 2 = 170 each and
    // start at x = 20 and x = 210 in the panel. titles must not be empty here, which showDialog()
    // ensures.
    const float gap = 20, n = float(titles.size());
    float buttonWidth = (textWidth - gap * (n - 1)) / n;
    for (size_t i = 0; i < titles.size(); ++i) {
        float x = 20 + float(i) * (buttonWidth + gap);
        float y = kButtonRowCentre - kButtonHeight / 2;
        // The last button is the affirmative one (Buy, Rate, OK).
        auto* button = LayerColor::create(i + 1 == titles.size() ? kButton : kSecondaryButton, buttonWidth, kButtonHeight);
        button->setPosition(x, y);
        panel->addChild(button);
        addLabel(button, titles[i], 22, buttonWidth / 2, kButtonHeight / 2, 0);
        // The button is placed in panel coordinates, but touches are compared in world points, so
        // the area adds the panel's corner: on 480 x 800 the first of two buttons starts at (60,
        // 262). This relies on the layer itself staying at the origin.
        buttons.push_back({Rect(left + x, bottom + y, buttonWidth, kButtonHeight), titles[i]});
    }
}

std::vector<std::string> OverlayLayer::getButtonTitles() const
{
    std::vector<std::string> titles;
    for (const Button& button : buttons)
        titles.push_back(button.title);
    return titles;
}

std::vector<Rect> OverlayLayer::getButtonAreas() const
{
    std::vector<Rect> areas;
    for (const Button& button : buttons)
        areas.push_back(button.area);
    return areas;
}

bool OverlayLayer::pressButton(int index)
{
    if (modal != Modal::Dialog || index < 0 || size_t(index) >= buttons.size())
        return false;
    // Moved out before closeModal() clears it. The answer runs with this dialog gone, so it may
    // ask for another one, which shows at once or queues behind a view that was already waiting.
    std::function<void(int)> answer = std::move(chosen);
    closeModal();
    if (answer)
        answer(index);
    return true;
}

bool OverlayLayer::handleBack()
{
    switch (modal) {
    case Modal::None:
        return false;
    case Modal::Dialog:
        pressButton(0);
        return true;
    case Modal::Interstitial: {
        std::function<void()> onClosed = std::move(closed);
        closeModal();
        if (onClosed)
            onClosed();
        return true;
    }
    // The key is consumed without effect: a video ends through advance(), the waiting screen
    // through hideWaiting().
    case Modal::Video:
    case Modal::Waiting:
        return true;
    }
    return false;
}

bool OverlayLayer::onTouchBegan(engine::Touch*)
{
    // Without a modal view the touch is not claimed, so a banner alone takes no touches from the
    // game.
    return modal != Modal::None;
}

void OverlayLayer::onTouchEnded(engine::Touch* touch)
{
    if (modal == Modal::Interstitial) {
        handleBack(); // a tap anywhere closes an advert, as the back key does
        return;
    }
    if (modal != Modal::Dialog)
        return;
    // The point where the finger lifts decides, not where it came down, and a tap beside the
    // buttons leaves the dialog open. The loop must end after a press, because pressButton() has
    // by then cleared buttons or filled it for the next dialog.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].area.containsPoint(touch->getLocation())) {
            pressButton(int(i));
            return;
        }
    }
}
