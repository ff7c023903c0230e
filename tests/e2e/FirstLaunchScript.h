// The first launch of the desktop game as a script, shared by the tour (which keeps its
// screenshots) and the play-through: every screen and alert of a new player, a purchase, a
// video and the tutorial. SHOTS stands for the folder of the screenshots.
#pragma once

// A first launch, in design points of the 480 x 800 layout: the daily bonus's collect
// button, the free-coins station, the store (its tabs, a pack, the sandbox dialog's Buy and
// OK), the video alert and its collect variant, the feature alert, settings (a switch),
// the play screen's first tutorial (the back key does nothing there, Skip leaves it), the
// advert on the way back, and the tutorial again from settings' help; the back key closes each alert.
// The splash waits for the loopback server's time, which opens the daily bonus and free coins.
inline constexpr const char* kFirstLaunch = R"(at 0.3 screenshot SHOTS/01-splash.png
at 0.5 wait user.didLoadServerTime true
at 3.5 screenshot SHOTS/02-daily-bonus.png
at 4 tap 240 100
at 5 screenshot SHOTS/03-daily-bonus-collected.png
expect coins 150
expect timers.canCollectDailyBonus false
at 6.5 tap 360 713
at 7 screenshot SHOTS/04-free-coins.png
at 8 expect coins 250
at 8.5 tap 69 157
at 10 screenshot SHOTS/13-feature.png
key back
at 10.5 tap 138 157
at 12 screenshot SHOTS/05-store-buy.png
tap 401 610
at 13 screenshot SHOTS/06-store-free.png
tap 78 610
at 13.5 tap 91 443
at 14 screenshot SHOTS/07-sandbox-purchase.png
tap 335 290
at 14.5 screenshot SHOTS/08-purchase-done.png
tap 240 290
at 15 key back
at 16 expect coins 850
screenshot SHOTS/09-main-menu.png
tap 60 603
at 17 screenshot SHOTS/10-video.png
tap 240 303
at 18 screenshot SHOTS/11-video-playing.png
at 22 screenshot SHOTS/12-video-collect.png
tap 240 303
at 26 expect coins 900
tap 207 157
at 27 screenshot SHOTS/14-settings.png
tap 294 439
at 27.5 screenshot SHOTS/15-settings-sound-off.png
expect settings.effectSound false
key back
at 28.5 tap 376 140
at 31 screenshot SHOTS/16-tutorial-bet.png
expect play.isHelpMode true
tap 240 55
at 32 screenshot SHOTS/17-tutorial-play.png
tap 420 181
at 40 screenshot SHOTS/18-tutorial-run.png
key back
at 40.5 expect play.isHelpMode true
tap 240 766
at 41 screenshot SHOTS/19-tutorial-skipped.png
expect play.isHelpMode false
key back
at 43.5 screenshot SHOTS/20-interstitial.png
expect session.overlayShowing true
tap 240 400
at 44.5 tap 207 157
at 45.5 tap 316 239
at 48 screenshot SHOTS/21-help.png
expect play.isHelpMode true
expect play.helpStep 1
quit
)";
