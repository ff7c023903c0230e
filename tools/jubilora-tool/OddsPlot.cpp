/*
 * Draws return and hit frequency against the modifier on a fixed-size page, with a legend to the
 * right of the chart. write picks the Cairo surface from the file's ending, and draw chooses the
 * vertical scale, then paints the axes and finally the curves over them. Frame carries that scale
 * and turns modifiers and values into page positions for the drawing functions. Colour, line width
 * and dash live in the shared Cairo context and last until changed, so each function sets what it
 * needs.
 */
#include "OddsPlot.h"

#include <algorithm>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>

#include "ModifierRange.h"
#include "ToolFailure.h"

namespace {

// The margins leave a chart of 570 by 450 units: 900 - 70 - 260 across and 560 - 50 - 60 down. The
// wide right margin holds the legend.
constexpr double kWidth = 900;
constexpr double kHeight = 560;
constexpr double kLeft = 70;
constexpr double kRight = 260;
constexpr double kTop = 50;
constexpr double kBottom = 60;
// One colour per series, enough for every pattern of the pay sheet.
constexpr double kColours[][3] = {{0.12, 0.38, 0.70}, {0.85, 0.45, 0.05}, {0.20, 0.60, 0.25}, {0.60, 0.25, 0.65},
                                  {0.55, 0.35, 0.20}, {0.85, 0.35, 0.60}, {0.45, 0.45, 0.45}, {0.65, 0.65, 0.10},
                                  {0.10, 0.65, 0.70}};

bool endsWith(const std::string& text, const std::string& ending)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

struct Frame {
    double top;

    double x(double modifier) const
    {
        return kLeft + modifier / ModifierRange::kHighest * (kWidth - kLeft - kRight);
    }
    // Cairo's y grows downwards, so values are taken off the bottom edge. With top at 1.2, 0 lies
    // at 500, 1 at 125 and 1.2 at 50.
    double y(double value) const
    {
        return kHeight - kBottom - value / top * (kHeight - kTop - kBottom);
    }
};

// alignX is the share of the text's width that lies left of x: 0 starts there, 0.5 centres and 1
// ends there. y is the baseline, not the top.
void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - alignX * extents.width, y);
    cairo_show_text(cr, words.c_str());
}

void drawAxes(cairo_t* cr, const Frame& frame)
{
    cairo_set_line_width(cr, 1);
    // Repeated adding of 0.2 gathers rounding error; the small slack keeps the topmost grid line
    // from being lost to it.
    for (double value = 0; value <= frame.top + 1e-9; value += 0.2) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, frame.y(value));
        cairo_line_to(cr, kWidth - kRight, frame.y(value));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        char label[16];
        std::snprintf(label, sizeof label, "%.1f", value);
        text(cr, kLeft - 8, frame.y(value) + 4, label, 12, 1);
    }
    for (int modifier = ModifierRange::kLowest; modifier <= ModifierRange::kHighest; modifier += 2)
        text(cr, frame.x(modifier), kHeight - kBottom + 18, std::to_string(modifier), 12, 0.5);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    cairo_stroke(cr);
    text(cr, (kLeft + kWidth - kRight) / 2, kHeight - 18, "odds modifier (RateModify)", 13, 0.5);
    text(cr, kLeft, kTop - 18, "Return to player (solid) and hit frequency (dashed) by odds modifier", 15);
    // The stake line: above it a round gives back more than it took.
    cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, kLeft, frame.y(1));
    cairo_line_to(cr, kWidth - kRight, frame.y(1));
    cairo_stroke(cr);
    text(cr, kLeft + 6, frame.y(1) - 6, "stake 1.0", 12);
}

// Uses the colour and dash the caller has set. A series with one modifier has no line to stroke,
// so only its dot shows.
void drawLine(cairo_t* cr, const Frame& frame, const std::vector<RoundOdds>& odds, bool rtp)
{
    for (size_t i = 0; i < odds.size(); ++i) {
        double value = rtp ? odds[i].rtp : odds[i].hitFrequency;
        if (i == 0)
            cairo_move_to(cr, frame.x(odds[i].rateModify), frame.y(value));
        else
            cairo_line_to(cr, frame.x(odds[i].rateModify), frame.y(value));
    }
    cairo_stroke(cr);
    // Dots on the return: only whole modifiers exist.
    for (const RoundOdds& one : odds) {
        if (!rtp)
            break;
        // Stroking and filling both clear the path, so the arc starts afresh and no line joins one
        // dot to the next.
        cairo_arc(cr, frame.x(one.rateModify), frame.y(one.rtp), 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void drawSeries(cairo_t* cr, const Frame& frame, const std::vector<OddsPlot::Series>& series)
{
    const double dash[] = {6, 4};
    for (size_t s = 0; s < series.size(); ++s) {
        // The colours start over when there are more series than entries.
        const double* colour = kColours[s % (sizeof kColours / sizeof kColours[0])];
        cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
        cairo_set_line_width(cr, 2.2);
        cairo_set_dash(cr, nullptr, 0, 0);
        drawLine(cr, frame, series[s].odds, true);
        cairo_set_dash(cr, dash, 2, 0);
        drawLine(cr, frame, series[s].odds, false);
        // Back to solid, or the legend's sample line would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
        // Legend rows are 20 units apart: the first baseline is at 64, the third at 104.
        double y = kTop + 14 + 20 * double(s);
        cairo_move_to(cr, kWidth - kRight + 14, y - 4);
        cairo_line_to(cr, kWidth - kRight + 38, y - 4);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        text(cr, kWidth - kRight + 44, y, series[s].label, 12);
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    double y = kTop + 14 + 20 * double(series.size()) + 10;
    text(cr, kWidth - kRight + 14, y, "solid: return to player", 11);
    text(cr, kWidth - kRight + 14, y + 16, "dashed: share of rounds that pay", 11);
}

void draw(cairo_t* cr, const std::vector<OddsPlot::Series>& series)
{
    // Starting at 1 keeps the stake line inside the chart even when all values are lower.
    double highest = 1.0;
    for (const OddsPlot::Series& one : series) {
        for (const RoundOdds& odds : one.odds)
            highest = std::max({highest, odds.rtp, odds.hitFrequency});
    }
    // Rounds up to a grid step of 0.2 with at least 0.1 of headroom: a highest value of 1.0 gives
    // ceil(5.5) / 5 = 1.2, and 1.15 gives ceil(6.25) / 5 = 1.4.
    Frame frame{std::ceil(highest * 5 + 0.5) / 5};
    // A new ARGB image is transparent, so the white background has to be painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawAxes(cr, frame);
    drawSeries(cr, frame, series);
}

} // namespace

void OddsPlot::write(const std::string& path, const std::vector<Series>& series)
{
    // The ending is checked before a surface exists, so a bad name creates no file.
    bool png = endsWith(path, ".png");
    if (!png && !endsWith(path, ".svg"))
        throw ToolFailure("bad plot file \"" + path + "\": give a name ending in .png or .svg");
    cairo_surface_t* surface = png ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth), int(kHeight))
                                   : cairo_svg_surface_create(path.c_str(), kWidth, kHeight);
    // Cairo's create functions report failure through an object in an error state, not a null
    // pointer, so drawing can go ahead and the status is read at the end.
    cairo_t* cr = cairo_create(surface);
    draw(cr, series);
    cairo_destroy(cr);
    // The PNG has to be written while the surface is still open, whereas the SVG file is completed
    // by finishing it. That is why the surface's status is asked only after the finish, and only
    // if no earlier error would be overwritten.
    cairo_status_t status = png ? cairo_surface_write_to_png(surface, path.c_str()) : CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw ToolFailure("cannot write the plot to \"" + path + "\": " + cairo_status_to_string(status));
}
