// PlayScreenAlerts: the screens and alerts the play screen opens (store, discount offer,
// video reward, rate prompt, main menu) and the digit of its video badge, made in one
// place. Null when one cannot be made (its art failed to load): the play screen then
// does not open it.
#pragma once

namespace engine {
class Node;
class Scene;
}
class AlertBase;

class PlayScreenAlerts {
public:
    /// Autoreleased, not yet shown; null when its art cannot be loaded.
    static AlertBase* createStoreAlert();
    static AlertBase* createDiscountAlert();
    /// collect: the variant that pays a watched video; otherwise the one that offers it.
    static AlertBase* createVideoAlert(bool collect);
    static AlertBase* createRateAlert();
    /// The main menu that offers an interstitial advert on entry.
    static engine::Scene* createMainMenuScene();
    /// The "1" of the video button's badge, in the video digit font.
    static engine::Node* createVideoBadgeDigit();
};
