/*
 * Draws two stacked panels over the odds modifier with cairo, the return above on a linear scale
 * and the chance of beating the stake below on a logarithmic one, with a legend at the right.
 * write checks the file name, has layout measure the legend's text and choose the scales, then
 * draws the same picture onto a PNG or SVG surface. Colour, line width and font size live in the
 * cairo context, so the helpers depend on what was set before them.
 */
#include "OddsPlot.h"

#include <algorithm>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ModifierRange.h"
#include "ToolFailure.h"

namespace {

constexpr double kPlotWidth = 640;
// Leaves 70 below the panels for the axis: they end at 50 + 330 + 50 + 180 = 610, and the axis
// title has its baseline at 648.
constexpr double kHeight = 680;
constexpr double kLeft = 80;
constexpr double kTop = 50;
constexpr double kReturnPanel = 330;
constexpr double kPanelGap = 50;
constexpr double kChancePanel = 180;
constexpr double kLegendGap = 20;
constexpr double kLegendSwatch = 30;
constexpr double kMargin = 16;
constexpr double kLabelSize = 12;
constexpr double kNoteSize = 11;
// One colour per series, enough for every pattern of the pay sheet.
constexpr double kColours[][3] = {{0.12, 0.38, 0.70}, {0.85, 0.45, 0.05}, {0.20, 0.60, 0.25}, {0.60, 0.25, 0.65},
                                  {0.55, 0.35, 0.20}, {0.85, 0.35, 0.60}, {0.45, 0.45, 0.45}, {0.65, 0.65, 0.10},
                                  {0.10, 0.65, 0.70}};
const char* const kLegendNotes[] = {"above: return to player", "below: rounds paying more than the stake"};

// The length test keeps the unsigned subtraction from wrapping on a short text. Case counts:
// "a.PNG" does not end with ".png".
bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// One panel: the modifier across, its own value scale upwards: linear from 0 to top, or
// logarithmic from floor to top so that a chance of 1 % is as plain as one of 40 %.
struct Panel {
    double top;
    double pixelTop;
    double pixelHeight;
    double left;
    double right;
    double floor = 0;

    bool logarithmic() const { return floor > 0; }
    double x(double modifier) const { return left + modifier / ModifierRange::kHighest * (right - left); }
    double y(double value) const
    {
        // Cairo's y grows downwards, so the share is taken off the bottom edge. On the return
        // panel with top 1.2, value 1 gives 50 + 330 - 275 = 105. The logarithmic side lifts
        // smaller values to floor, so a chance of 0 lands on the bottom edge instead of asking for
        // the logarithm of 0.
        double share = logarithmic() ? std::log(std::max(value, floor) / floor) / std::log(top / floor) : value / top;
        return pixelTop + pixelHeight - share * pixelHeight;
    }
    double bottom() const { return pixelTop + pixelHeight; }
};

// Also leaves the context at this font size, which text and verticalText count on when they show
// the words.
double textWidth(cairo_t* cr, const std::string& words, double size)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    return extents.x_advance;
}

void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0)
{
    double width = textWidth(cr, words, size);
    cairo_move_to(cr, x - alignX * width, y);
    cairo_show_text(cr, words.c_str());
}

void verticalText(cairo_t* cr, double x, double middleY, const std::string& words, double size)
{
    double width = textWidth(cr, words, size);
    cairo_save(cr);
    // Turned a quarter anticlockwise the words run upwards, so they start half their width below
    // the middle. The restore undoes the turn for later drawing.
    cairo_move_to(cr, x, middleY + width / 2);
    cairo_rotate(cr, -M_PI / 2);
    cairo_show_text(cr, words.c_str());
    cairo_restore(cr);
}

// A round step for the grid: 1, 2 or 5 times a power of ten, about five lines a panel.
double gridStep(double top)
{
    // top must be above 0 for the logarithm. For 1.2, rough is 0.24 and power 0.1, so 0.1 and 0.2
    // are too small and 0.5 is taken; for 3, rough is 0.6, all three factors fall short and the
    // step is 1.
    double rough = top / 5;
    double power = std::pow(10, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10 * power;
}

// Leaves at least a quarter of a step above value: 1.0 has step 0.2 and gives ceil(5.25) * 0.2 =
// 1.2.
double roundedUp(double value)
{
    double step = gridStep(value);
    return std::ceil(value / step + 0.25) * step;
}

// The grid's values: even steps, or 1, 2 and 5 of every decade on a logarithmic scale.
std::vector<double> gridValues(const Panel& panel)
{
    std::vector<double> values;
    if (panel.logarithmic()) {
        // The small tolerance keeps a value equal to top that rounding has pushed just over it.
        // Floor 0.01 and top 0.4 give 0.01, 0.02, 0.05, 0.1 and 0.2.
        for (double decade = panel.floor; decade <= panel.top * (1 + 1e-9); decade *= 10) {
            for (double factor : {1.0, 2.0, 5.0}) {
                if (decade * factor <= panel.top * (1 + 1e-9))
                    values.push_back(decade * factor);
            }
        }
        return values;
    }
    double step = gridStep(panel.top);
    for (double value = 0; value <= panel.top + step * 1e-6; value += step)
        values.push_back(value);
    return values;
}

void drawPanel(cairo_t* cr, const Panel& panel, const std::string& axisLabel, bool percent)
{
    cairo_set_line_width(cr, 1);
    for (double value : gridValues(panel)) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, panel.left, panel.y(value));
        cairo_line_to(cr, panel.right, panel.y(value));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        char label[16];
        // 0.005 is labelled 0.5% and 0.05 is labelled 5%. The return panel's top is at least 1.2,
        // which makes its step 0.5 or more, so one decimal shows its values exactly.
        if (percent)
            std::snprintf(label, sizeof label, value * 100 < 1 ? "%.1f%%" : "%.0f%%", value * 100);
        else
            std::snprintf(label, sizeof label, "%.1f", value);
        text(cr, panel.left - 8, panel.y(value) + 4, label, kLabelSize, 1);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, panel.left, panel.pixelTop, panel.right - panel.left, panel.pixelHeight);
    cairo_stroke(cr);
    verticalText(cr, 22, panel.pixelTop + panel.pixelHeight / 2, axisLabel, kLabelSize);
}

void drawModifierAxis(cairo_t* cr, const Panel& panel)
{
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    for (int modifier = ModifierRange::kLowest; modifier <= ModifierRange::kHighest; modifier += 2)
        text(cr, panel.x(modifier), panel.bottom() + 18, std::to_string(modifier), kLabelSize, 0.5);
    text(cr, (panel.left + panel.right) / 2, panel.bottom() + 38, "odds modifier (RateModify)", 13, 0.5);
}

void drawStakeLine(cairo_t* cr, const Panel& panel)
{
    // Above it a round gives back more than it took.
    cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    // 1 lies inside the scale whatever the odds, because measure starts the highest return at 1.0.
    cairo_move_to(cr, panel.left, panel.y(1));
    cairo_line_to(cr, panel.right, panel.y(1));
    cairo_stroke(cr);
    text(cr, panel.left + 6, panel.y(1) - 6, "stake 1.0", kLabelSize);
}

// Uses the colour and line width the caller has set. Points are joined in the order of odds, so
// the modifiers need to be sorted. With a single one the stroke has no length and the dot alone
// shows.
void drawLine(cairo_t* cr, const Panel& panel, const std::vector<RoundOdds>& odds, bool rtp)
{
    auto value = [rtp](const RoundOdds& one) { return rtp ? one.rtp : one.moreThanStake; };
    for (size_t i = 0; i < odds.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, panel.x(odds[i].rateModify), panel.y(value(odds[i])));
        else
            cairo_line_to(cr, panel.x(odds[i].rateModify), panel.y(value(odds[i])));
    }
    cairo_stroke(cr);
    // Dots: only whole modifiers exist.
    for (const RoundOdds& one : odds) {
        // cairo_arc joins itself to a current point if there is one; the stroke above and each
        // fill clear the path, so every dot stands free.
        cairo_arc(cr, panel.x(one.rateModify), panel.y(value(one)), 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void drawLegend(cairo_t* cr, const OddsPlot::Layout& layout, const std::vector<OddsPlot::Series>& series)
{
    for (size_t s = 0; s < series.size(); ++s) {
        const double* colour = kColours[s % (sizeof kColours / sizeof kColours[0])];
        double y = kTop + 14 + 20 * double(s);
        cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, layout.legendLeft, y - 4);
        cairo_line_to(cr, layout.legendLeft + kLegendSwatch - 6, y - 4);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        text(cr, layout.legendLeft + kLegendSwatch, y, series[s].label, kLabelSize);
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    double y = kTop + 14 + 20 * double(series.size()) + 10;
    for (const char* note : kLegendNotes) {
        text(cr, layout.legendLeft, y, note, kNoteSize);
        y += 16;
    }
}

OddsPlot::Layout measure(cairo_t* cr, const std::vector<OddsPlot::Series>& series)
{
    OddsPlot::Layout layout;
    layout.plotLeft = kLeft;
    layout.plotRight = kLeft + kPlotWidth;
    layout.legendLeft = layout.plotRight + kLegendGap;
    double widest = 0;
    for (const OddsPlot::Series& one : series)
        widest = std::max(widest, kLegendSwatch + textWidth(cr, one.label, kLabelSize));
    for (const char* note : kLegendNotes)
        widest = std::max(widest, textWidth(cr, note, kNoteSize));
    layout.legendRight = layout.legendLeft + widest;
    // Rounded up to a whole number, so write's int conversion for PNG cuts nothing off.
    layout.width = std::ceil(layout.legendRight + kMargin);
    layout.height = kHeight;
    double highestReturn = 1.0;
    double highestChance = 0;
    double lowestChance = 1;
    for (const OddsPlot::Series& one : series) {
        for (const RoundOdds& odds : one.odds) {
            highestReturn = std::max(highestReturn, odds.rtp);
            highestChance = std::max(highestChance, odds.moreThanStake);
            if (odds.moreThanStake > 0)
                lowestChance = std::min(lowestChance, odds.moreThanStake);
        }
    }
    layout.returnTop = roundedUp(highestReturn);
    // Chances from 0.03 to 0.35 give a top of 0.4 and a floor of 0.01. Dividing the top by 10
    // keeps at least one decade between the two, even for a single value or when all chances are
    // 0.
    layout.chanceTop = highestChance > 0 ? std::min(1.0, roundedUp(highestChance)) : 1.0;
    // Whole decades below the smallest chance; a chance of 0 (a pattern that never wins
    // more than its stake) sits on the floor.
    layout.chanceFloor = std::pow(10, std::floor(std::log10(std::min(lowestChance, layout.chanceTop / 10))));
    return layout;
}

void draw(cairo_t* cr, const OddsPlot::Layout& layout, const std::vector<OddsPlot::Series>& series)
{
    Panel returns{layout.returnTop, kTop, kReturnPanel, layout.plotLeft, layout.plotRight};
    Panel chances{layout.chanceTop, kTop + kReturnPanel + kPanelGap, kChancePanel, layout.plotLeft, layout.plotRight,
        layout.chanceFloor};
    // An ARGB32 image starts transparent, so the white ground comes first; the curves follow the
    // grid so that they lie over it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawPanel(cr, returns, "return to player (coins back per coin staked)", false);
    drawPanel(cr, chances, "pays more than the stake (log)", true);
    drawModifierAxis(cr, chances);
    drawStakeLine(cr, returns);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    text(cr, kLeft, kTop - 18, "Return to player and the chance of a round paying more than its stake", 15);
    for (size_t s = 0; s < series.size(); ++s) {
        const double* colour = kColours[s % (sizeof kColours / sizeof kColours[0])];
        cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
        cairo_set_line_width(cr, 2.2);
        drawLine(cr, returns, series[s].odds, true);
        drawLine(cr, chances, series[s].odds, false);
    }
    drawLegend(cr, layout, series);
}

void selectFont(cairo_t* cr)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

} // namespace

OddsPlot::Layout OddsPlot::layout(const std::vector<Series>& series)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    selectFont(cr);
    Layout result = measure(cr, series);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return result;
}

void OddsPlot::write(const std::string& path, const std::vector<Series>& series)
{
    bool png = endsWith(path, ".png");
    if (!png && !endsWith(path, ".svg"))
        throw ToolFailure("bad plot file \"" + path + "\": give a name ending in .png or .svg");
    Layout sized = layout(series);
    // An SVG surface writes to path by itself; the image surface stays in memory until it is
    // written as PNG below.
    cairo_surface_t* surface = png
        ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(sized.width), int(sized.height))
        : cairo_svg_surface_create(path.c_str(), sized.width, sized.height);
    cairo_t* cr = cairo_create(surface);
    selectFont(cr);
    draw(cr, sized, series);
    cairo_destroy(cr);
    cairo_status_t status = png ? cairo_surface_write_to_png(surface, path.c_str()) : CAIRO_STATUS_SUCCESS;
    // Finishing completes the SVG file, so errors in writing it show in the status read next. That
    // reading must come before the destroy, and it is skipped after a PNG error so that the first
    // error is the one reported.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw ToolFailure("cannot write the plot to \"" + path + "\": " + cairo_status_to_string(status));
}
