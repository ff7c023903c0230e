// OverlayLayer: the desktop stand-in's views drawn with the scene graph, above whatever
// scene runs: the banner strip, and one modal view at a time (interstitial, video
// countdown, dialog, waiting screen) that takes every touch while it shows. Modal views
// asked for while one shows wait their turn.
//
// Layout, in design points of the 480 x 800 design: a dialog's panel is 400 x 340 and
// centred; its buttons share one row whose centre is 60 points above the panel's bottom
// (y = 290 on 480 x 800): one button at x = 240, two at x = 145 and 335. A message too
// long for the space between title and buttons is scaled down to fit.
#pragma once

#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "host/desktop/DesktopOverlays.h"

namespace engine {
class LabelTTF;
class Scene;
}

class OverlayLayer : public engine::Layer, public DesktopOverlays {
public:
    /// Nodes with this tag belong to the host, not to the game's scene.
    static constexpr int kTag = 0x51564f4c;
    static constexpr int kZOrder = INT_MAX;
    /// Served before every handler of the game, the promotion alert's (at INT_MIN) too: equal
    /// priorities are served in the order they registered, and the layer registers when the
    /// host starts, before the game has any handler.
    static constexpr int kTouchPriority = INT_MIN;
    static constexpr float kPanelWidth = 400;
    static constexpr float kPanelHeight = 340;
    static constexpr float kButtonHeight = 56;
    static constexpr float kButtonRowCentre = 60;

    /// Autoreleased.
    static OverlayLayer* create();
    ~OverlayLayer() override;

    /// Moves the layer onto scene (the running one) when it is not there yet.
    void attachTo(engine::Scene* scene);
    /// Game time passes for the video countdown.
    void advance(float dt);
    bool isModalShowing() const { return modal != Modal::None; }
    bool isBannerShowing() const { return banner.get() != nullptr; }
    /// The texts of the modal view's dialog buttons (empty without a dialog).
    std::vector<std::string> getButtonTitles() const;
    /// Where the dialog buttons are, in world points, in the order of their titles.
    std::vector<engine::Rect> getButtonAreas() const;
    /// Presses a dialog button as a tap would; false when there is no such button.
    bool pressButton(int index);
    /// The back key while a modal view shows: a dialog answers with its first button
    /// (Cancel, Later, or its only one), an advert closes, a video or the waiting screen
    /// keeps it. false when no modal view shows (the key is the game's).
    bool handleBack();

    void showBanner(float bottomY, float height) override;
    void hideBanner() override;
    void showInterstitial(std::function<void()> closed) override;
    void showVideo(float seconds, std::function<void()> finished) override;
    void showDialog(const std::string& title, const std::string& message,
        const std::vector<std::string>& buttons, std::function<void(int)> chosen) override;
    void showWaiting(const std::string& text) override;
    void hideWaiting() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    enum class Modal { None, Interstitial, Video, Dialog, Waiting };
    struct Button {
        engine::Rect area;
        std::string title;
    };
    struct Request {
        Modal kind;
        std::function<void()> present;
    };

    OverlayLayer() = default;

    void request(Modal kind, std::function<void()> present);
    void closeModal();
    engine::Node* makeScreen(const engine::Color4B& colour);
    engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, float size, float x, float y,
        float width);
    void buildDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);
    engine::Size screenSize() const;

    engine::RefPtr<engine::Node> banner;
    engine::RefPtr<engine::Node> modalView;
    engine::RefPtr<engine::LabelTTF> countdown;
    Modal modal = Modal::None;
    std::deque<Request> waiting;
    std::vector<Button> buttons;
    std::function<void(int)> chosen;
    std::function<void()> closed;
    float videoLeft = 0;
};
