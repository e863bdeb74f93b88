// What a bar's background looks like in pixels: the column of device pixels down a bar, checked
// for the whole run of the grey gradient.
#pragma once

#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

inline Pixel grey(int value)
{
    return { value, value, value, 255 };
}

// The device pixels at x (in device pixels) from row top for rows rows, top row first.
inline std::vector<Pixel> pixelColumn(cairo_surface_t* surface, int x, int top, int rows)
{
    std::vector<Pixel> pixels;
    for (int y = top; y < top + rows; ++y)
        pixels.push_back(pixelAt(surface, x, y));
    return pixels;
}

// Light grey at the top row, dark grey at the bottom row, halfway between halfway down, and only
// ever darker on the way down: stretched to the bar, never repeated or cut short.
inline void expectWholeBarGradient(const std::vector<Pixel>& column)
{
    ASSERT_GE(column.size(), 2u);
    EXPECT_PRED3(near, column.front(), grey(220), 2);
    EXPECT_PRED3(near, column.back(), grey(100), 3);
    EXPECT_PRED3(near, column[column.size() / 2], grey(160), 3);
    for (size_t y = 1; y < column.size(); ++y)
        ASSERT_LE(column[y].red, column[y - 1].red) << "row " << y;
}
