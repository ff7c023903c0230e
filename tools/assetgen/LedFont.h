// The seven-segment LED font "Font/font_led.ttf", built as a TrueType file from segment
// outlines. Its digits are 0.7 em wide, so ten of them at 28 pixels fit the play screen's
// win and credit windows side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// The family name Pango and the engine see in the generated file.
constexpr const char* kLedFamily = "Jubilora LED";

/// The font file's bytes: space, digits, colon, minus and full stop.
std::vector<uint8_t> buildLedFont();
/// Writes the font and makes it available to the generator's own text drawing.
bool writeLedFont(const std::string& path);
/// A sample of the font, lit over unlit, for review.
bool writeLedPreview(const std::string& path);

} // namespace assetgen
