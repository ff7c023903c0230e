// RecordingOverlays: the stand-in's views for tests: each one is recorded, and the test
// plays the player (presses a dialog button, lets the video run out).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/desktop/DesktopOverlays.h"

// Callbacks are stored here, not called, so the code under test stays in its waiting state until
// the test answers. Dialogs and interstitials queue up in the order they were shown, while the
// banner, video and waiting text keep just their latest values.
class RecordingOverlays : public DesktopOverlays {
public:
    struct Dialog {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::function<void(int)> chosen;
    };

    void showBanner(float bottomY, float height) override
    {
        banner = true;
        bannerBottom = bottomY;
        bannerHeight = height;
    }
    void hideBanner() override { banner = false; }
    void showInterstitial(std::function<void()> closed) override { interstitials.push_back(closed); }
    void showVideo(float seconds, std::function<void()> finished) override
    {
        videoSeconds = seconds;
        videoFinished = finished;
    }
    void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
        std::function<void(int)> chosen) override
    {
        dialogs.push_back({title, message, buttons, chosen});
    }
    void showWaiting(const std::string& text) override { waiting = text; }
    void hideWaiting() override { waiting.clear(); }

    /// Presses button index of the oldest open dialog.
    void press(int index)
    {
        // An ASSERT returns from press alone, so the calling test records the failure and still
        // runs its next line.
        ASSERT_FALSE(dialogs.empty());
        // The dialog is copied and taken off the list before its callback runs. The callback may
        // show another dialog, and that push_back could move the vector's storage under a
        // reference.
        Dialog dialog = dialogs.front();
        dialogs.erase(dialogs.begin());
        dialog.chosen(index);
    }
    void finishVideo()
    {
        ASSERT_TRUE(videoFinished);
        // Cleared before the call, so a callback that starts another video keeps the new
        // videoFinished.
        auto finished = videoFinished;
        videoFinished = nullptr;
        finished();
    }

    bool banner = false;
    float bannerBottom = 0;
    float bannerHeight = 0;
    std::vector<std::function<void()>> interstitials;
    float videoSeconds = 0;
    std::function<void()> videoFinished;
    std::vector<Dialog> dialogs;
    std::string waiting;
};
