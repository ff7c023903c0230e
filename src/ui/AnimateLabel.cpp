/*
 * Moves a shown number towards a target in timed steps and turns each value into text.
 * startAnimate writes the current number and schedules updateNumber, which changes the number and
 * has updateLabel format it. The two setters store a capped value without touching the text. The
 * step stays scheduled after the target is reached, so a new target is picked up by the next step.
 */
#include "ui/AnimateLabel.h"

#include <algorithm>
#include <cstdio>

namespace {

/// Inserts commas before the given positions of the first characters of text.
std::string grouped(const std::string& text, std::initializer_list<size_t> commasBefore, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        if (std::find(commasBefore.begin(), commasBefore.end(), i) != commasBefore.end())
            out += ',';
        out += text[i];
    }
    return out;
}

std::string integerText(float number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", int(number));
    const std::string text = buffer;
    // The length picks the comma places: 1234567 has seven characters and becomes 1,234,567. Fewer
    // than five characters, as in 1234, get no comma.
    if (text.size() >= 7)
        return grouped(text, {1, 4}, 7);  // d,ddd,ddd
    if (text.size() == 6)
        return grouped(text, {3}, 6);  // ddd,ddd
    if (text.size() == 5)
        return grouped(text, {2}, 5);  // dd,ddd
    return text;
}

std::string decimalText(float number)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", number);
    const std::string text = buffer;
    if (text.size() >= 8)
        return grouped(text, {2}, 8);  // dd,ddd.dd
    if (text.size() == 7)
        return grouped(text, {1}, 7);  // d,ddd.dd
    return text;
}

} // namespace

AnimateLabel* AnimateLabel::create(const std::string& text, const char* prefix, const std::string& textureFile)
{
    return create(text, prefix, textureFile, nullptr);
}

AnimateLabel* AnimateLabel::create(const std::string& text, const char* prefix, const std::string& textureFile,
                                   const char* infix)
{
    auto* label = new AnimateLabel();
    return engine::autoreleasedIfInitialized(label, label->initWithString(text, prefix, textureFile, infix));
}

void AnimateLabel::setShowNumber(float number)
{
    showNumber = std::min(number, kMaxNumber);
}

void AnimateLabel::setTargetNumber(float number)
{
    targetNumber = std::min(number, kMaxNumber);
}

std::string AnimateLabel::formatNumber(float number, LabelFormat format)
{
    // From 100000 up the decimals are dropped even in the decimal format, so decimalText sees at
    // most five digits before the point.
    if (number >= 100000 || format == kLabelFormatInteger)
        return integerText(number);
    return decimalText(number);
}

void AnimateLabel::updateLabel()
{
    setString(formatNumber(showNumber, labelFormat));
}

void AnimateLabel::startAnimate()
{
    updateLabel();
    schedule(&AnimateLabel::updateNumber, kStepInterval);
}

void AnimateLabel::updateNumber(float)
{
    const float distance = targetNumber - showNumber;
    if (distance > 0) {
        float step;
        if (labelFormat == kLabelFormatDecimal)
            step = distance > 1 ? distance * 0.2f : 0.1f;
        else
            step = distance > 10 ? distance * 0.2f : 1;
        // The cap stops the last step from passing the target. In the integer format, 0 towards
        // 100 goes 20, 36, 48.8; the fraction stays in showNumber although the text cuts it off.
        showNumber = std::min(showNumber + step, targetNumber);
        updateLabel();
    } else if (distance < 0) {
        showNumber = targetNumber;
        updateLabel();
    }
}
