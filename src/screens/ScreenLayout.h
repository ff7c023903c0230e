// ScreenLayout: the small building blocks every menu screen and alert shares: points and
// numbers given for the 480 x 800 design and the 640 x 960 device, sprites from frames
// that still work when a frame is missing, texts from the string tables, LED labels and
// the "hh:mm:ss" countdown text.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Color.h"

namespace engine {
class LabelTTF;
class MenuItemLabel;
class MenuItemSprite;
class Node;
class Sprite;
}

class ScreenLayout {
public:
    /// The value for the running design: at480 on the 480 x 800 design, at960 (device
    /// pixels of 640 x 960, halved into 320 x 480 points) on that device.
    static engine::Point point(const engine::Point& at480, const engine::Point& at960);
    static float number(float at480, float at960);

    /// True when the current language is Chinese.
    static bool isChinese();
    /// zh when the language is Chinese, otherwise en.
    static const char* byLanguage(const char* zh, const char* en);
    /// The picture of a published name for the current language: in Chinese its variant with
    /// "_z" before the extension ("GameLayer/BigWin.pvr.ccz" gives "GameLayer/BigWin_z.pvr.ccz")
    /// when that exists, else the published name itself.
    static std::string languagePicture(const std::string& published);

    /// The frame's sprite, or an empty sprite (the engine has logged the missing frame).
    static engine::Sprite* frameSprite(const std::string& name);
    /// A sprite of the frame with a second frame centred on it (a button with its caption).
    static engine::Sprite* frameWithCaption(const std::string& base, const std::string& caption);
    /// A button of two frames with the target callback left to the caller.
    static engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed);
    /// A button whose pressed image is the normal one tinted.
    static engine::MenuItemSprite* tintedButton(engine::Sprite* normal, engine::Sprite* pressed,
                                                const engine::Color3B& tint);

    /// A small button: the words (Arial, centred) on the pill picture of the frame, the
    /// whole pill taking taps. The target callback is left to the caller.
    static engine::MenuItemLabel* pillButton(const std::string& words, const std::string& pillFrame, float fontSize);

    /// The text of key in table (null: the default table).
    static std::string text(const char* key, const char* table = "Text/UIText.plist");

    /// A label of the LED font in colour.
    static engine::LabelTTF* ledLabel(const std::string& text, float size, const engine::Color3B& color);
    /// The unlit "88..." behind an LED label (dark colour, opacity 153), added to parent.
    static engine::LabelTTF* addUnlitDigits(engine::Node* parent, const char* digits, float size,
                                            const engine::Point& anchor, const engine::Point& at);

    /// "%02d:%02d:%02d" of the whole hours, minutes and seconds of seconds (0 below 0).
    static std::string clockText(double seconds);

    static constexpr const char* kLedFont = "Font/font_led.ttf";
    /// The unlit "8"s behind an LED label: faint enough that lit digits stand out by far.
    static constexpr uint8_t kUnlitOpacity = 56;
};
