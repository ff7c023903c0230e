// DesktopOverlays: what the desktop stand-in shows on top of the game in place of the
// Java side's own views: advert placeholders, dialogs and the waiting screen. The
// session draws them with the scene graph (OverlayLayer); tests record them.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DesktopOverlays {
public:
    virtual ~DesktopOverlays() = default;

    /// A banner strip whose bottom edge is bottomY design points above the design area's
    /// bottom, height points tall. Showing it again moves it.
    virtual void showBanner(float bottomY, float height) = 0;
    virtual void hideBanner() = 0;
    /// A full-screen advert; closed runs when the player closes it.
    virtual void showInterstitial(std::function<void()> closed) = 0;
    /// A rewarded video that counts down seconds of game time, then runs finished.
    virtual void showVideo(float seconds, std::function<void()> finished) = 0;
    /// A modal dialog; chosen gets the index of the button pressed.
    virtual void showDialog(const std::string& title, const std::string& message,
        const std::vector<std::string>& buttons, std::function<void(int)> chosen) = 0;
    virtual void showWaiting(const std::string& text) = 0;
    virtual void hideWaiting() = 0;
};
