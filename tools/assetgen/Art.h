// The pictures of every screen. Each function draws one screen's atlases and single textures
// and writes them with their contact sheets; captions come from assets/art/captions.txt.
#pragma once

#include "Output.h"
#include "TextTable.h"

#include <string>

namespace assetgen {

struct ArtContext {
    const Output& out;
    const TextTable& captions; ///< the words printed on pictures, by language
    const TextTable& uiText;   ///< the game's screen texts (for the glyphs of bitmap fonts)

    std::string caption(const std::string& key, bool chinese) const { return captions.text(key, chinese); }
};

bool writeGameLayerArt(const ArtContext& art);
bool writeHelpArt(const ArtContext& art);
bool writeMainMenuArt(const ArtContext& art);
bool writeSettingsArt(const ArtContext& art);
bool writeFeatureArt(const ArtContext& art);
bool writeAlertPanels(const ArtContext& art);
bool writeDailyBonusArt(const ArtContext& art);
bool writeStoreArt(const ArtContext& art);
bool writeVideoArt(const ArtContext& art);
bool writeDiscountArt(const ArtContext& art);
bool writeEvaluateArt(const ArtContext& art);
bool writeSplash(const ArtContext& art);
bool writeProgramIcon(const ArtContext& art);
/// Mock-ups of the play screen and the main menu put together from the generated pictures at
/// the layout positions, for review only.
bool writeMockups(const ArtContext& art);

} // namespace assetgen
