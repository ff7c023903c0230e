// The shared pieces of the alerts: panels, close buttons, titles, caption buttons, badges,
// ribbons, stamps and spinners, all in one palette.
#pragma once

#include "Canvas.h"
#include "Paint.h"

#include <string>

namespace assetgen {

/// An alert panel of w x h: a dark violet body with a chrome rim, a neon edge and a title band.
Canvas alertPanel(int w, int h, const Color& accent);
/// A round red close button with a white cross.
Canvas closeButton(int size, bool pressed);
/// Title type: big, gold, outlined; Chinese when chinese is set.
Canvas titlePicture(const std::string& text, bool chinese, double size, int maxWidth);
/// A glossy caption button.
Canvas captionButton(const std::string& text, bool chinese, const Color& base, int w, int h, double size, bool pressed);
/// Plain caption type (white with a dark outline), for labels placed on buttons and panels.
Canvas captionPicture(const std::string& text, bool chinese, double size, const Color& outline, int maxWidth = 0);
/// A round badge with one or two lines of text.
Canvas badge(const std::string& text, bool chinese, const Color& base, int size);
/// A ribbon band with text, w x h.
Canvas ribbon(const std::string& text, bool chinese, const Color& base, int w, int h);
/// A small glossy pill without words; the game sets its words on it (Skip, Retry).
Canvas pillButton(int w, int h, const Color& base);
/// A rotated stamp (for collected days).
Canvas stamp(const std::string& text, bool chinese, int w, int h);
/// A spinner of twelve dots fading round the circle.
Canvas spinner(int size, const Color& c);

} // namespace assetgen
