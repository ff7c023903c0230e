// The symbols of the board: fruit and emblems drawn from colour emoji glyphs and paths, the
// glossy squares of the ring, and the symbol of each bet slot.
#pragma once

#include "Canvas.h"

#include <cairo.h>

namespace assetgen {

/// The eight symbols of the bet slots (slot order) and the two lucky symbols.
enum class Symbol { Bar, Seven, Star, Melon, Bell, Pear, Orange, Apple, LuckyTwo, LuckyTrain };

/// The symbol alone, centred on (cx, cy), about size pixels across.
void drawSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size);
/// One square of the ring for a square kind 1..18: a glossy tile, the symbol, and for the
/// small prizes a smaller symbol with its multiple.
void drawSquare(cairo_t* cr, int kind, double x, double y, double size);
Canvas squarePicture(int kind, int size);
/// The symbol of bet slot 1..8.
Symbol slotSymbol(int slot);
/// The multiple of a square kind (0 for the lucky squares).
int kindMultiple(int kind);

} // namespace assetgen
