// FeatureAlert: the game's promotion alert: the promoted game's icon, a sentence inviting
// the player to install it (with the coins it pays when installs are rewarded), an
// install button and a close button, on the game's alert panel.
#pragma once

#include "promo/QVAdAlertBase.h"
#include "ui/AlertTag.h"

class FeatureAlert : public quenvale::QVAdAlertBase {
public:
    static constexpr int kFeatureAlertTag = AlertTagFeature;

    /// Autoreleased; null when the panel cannot be loaded.
    static FeatureAlert* create();
    ~FeatureAlert() override;

    bool init() override;
    engine::Sprite* getBGSprite() override;
    engine::Size getIconSize() override;
    engine::Point getIconPosition() override;
    engine::MenuItem* getInstallMenuItem() override;
    engine::MenuItem* getCloseMenuItem() override;
    engine::Node* getDescriptionNode() override;
    engine::Sprite* getLoadingIconSprite() override;
    /// A game pad on a tile, where the icon cannot be had (no server answers).
    engine::Sprite* getMissingIconSprite() override;
    int alertTag() override { return kFeatureAlertTag; }
    /// Both buttons click as every other button of the game does.
    void closeAction(engine::Ref* sender) override;
    void installAction(engine::Ref* sender) override;

    /// The description's sentence for the shown unit (empty with none).
    std::string descriptionText();
    /// The install button's caption for the shown unit.
    std::string installText();

private:
    FeatureAlert() = default;
    engine::Node* installLook(bool pressed);
};
