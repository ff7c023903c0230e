// AnimateLabel: a sprite-frame label that counts from the number it shows towards a target,
// a fifth of the distance every 0.05 s (by single units, or tenths in the decimal format,
// once close), and writes it with thousands separators. Counting down is immediate.
#pragma once

#include <string>

#include "ui/LabelFormat.h"
#include "ui/LabelSpriteFrame.h"

class AnimateLabel : public LabelSpriteFrame {
public:
    /// The largest number shown; larger values are held at it.
    static constexpr float kMaxNumber = 9999999;
    /// Seconds between counting steps.
    static constexpr float kStepInterval = 0.05f;

    /// Autoreleased; null when the texture file cannot be loaded.
    static AnimateLabel* create(const std::string& text, const char* prefix, const std::string& textureFile);
    static AnimateLabel* create(const std::string& text, const char* prefix, const std::string& textureFile,
                                const char* infix);

    virtual float getShowNumber() const { return showNumber; }
    virtual void setShowNumber(float number);
    virtual float getTargetNumber() const { return targetNumber; }
    virtual void setTargetNumber(float number);
    virtual LabelFormat getLabelFormat() const { return labelFormat; }
    virtual void setLabelFormat(LabelFormat format) { labelFormat = format; }

    /// Writes the show number into the text.
    void updateLabel();
    /// Shows the number and counts towards the target while the label is on the stage.
    void startAnimate();
    /// One counting step.
    void updateNumber(float dt);

    /// The text of a number in a format ("12,345", "1,234.50").
    static std::string formatNumber(float number, LabelFormat format);

private:
    AnimateLabel() = default;

    float showNumber = 0;
    float targetNumber = 0;
    LabelFormat labelFormat = kLabelFormatDecimal;
};
