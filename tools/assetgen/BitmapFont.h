// Fonts drawn into pictures: AngelCode text .fnt files with their page, and digit frame sets
// (one atlas frame per character) for the labels built from sprite frames.
#pragma once

#include "Atlas.h"
#include "Output.h"
#include "Paint.h"

#include <string>

namespace assetgen {

/// Writes name (e.g. "Font/DayFont.fnt") and its page picture next to it, with every
/// character of chars (UTF-8) plus the space.
bool writeBitmapFont(const Output& out, const std::string& name, const TextStyle& style, const std::string& chars);
/// Adds one frame per character of chars (ASCII) named prefix + character + ".png", each
/// cut to its drawn width and all of one height, so they share a baseline.
void addCharacterFrames(Atlas& atlas, const std::string& prefix, const std::string& chars, const TextStyle& style);
/// The distinct characters of a UTF-8 text, in first-seen order.
std::string distinctCharacters(const std::string& text);

} // namespace assetgen
