// ColorUtil: conversion between 8-bit RGB colours and HSV.
#pragma once

#include "engine/base/Color.h"

struct ColorHSV {
    float hue = 0;        // degrees, 0 up to 360
    float saturation = 0; // 0 to 1
    float value = 0;      // 0 to 1
};

class ColorUtil {
public:
    static ColorHSV rgbToHsv(const engine::Color3B& rgb);
    /// In 16.16 fixed point; a hue outside 0 up to 360 counts as 0.
    static engine::Color3B hsvToRgb(const ColorHSV& hsv);
};
