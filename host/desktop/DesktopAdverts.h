// DesktopAdverts: the advert networks, played as plain overlays. The banner is a strip
// (top by default, bottom on request, or at a position); an interstitial covers the
// screen until closed; a rewarded video counts down and then reports that it was
// watched, through the same native callbacks the Java side uses; offer walls open and
// close with no offers. One video is ready at a time, and another is cached after each.
#pragma once

class DesktopContext;

class DesktopAdverts {
public:
    /// The network code reported with every video event.
    static constexpr int kSandboxVideoNetwork = 1;
    /// Design points.
    static constexpr float kBannerHeight = 50;

    explicit DesktopAdverts(DesktopContext& context);

    void registerMethods();
    void setVideoSeconds(float seconds) { videoSeconds = seconds; }

    bool isBannerShowing() const { return bannerShowing; }
    bool isVideoCached() const { return videoCached; }
    bool isVideoShowing() const { return videoShowing; }

private:
    void registerBanner();
    void registerInterstitial();
    void registerVideo();
    void registerWalls();
    /// bottomY in design points above the design area's bottom.
    void showBanner(float bottomY);
    void dismissBanner();
    bool showInterstitial();
    bool showVideo();
    void cacheVideo();

    DesktopContext& context;
    float videoSeconds = 3;
    bool bannerShowing = false;
    bool interstitialShowing = false;
    bool videoCached = false;
    bool videoCaching = false;
    bool videoShowing = false;
};
