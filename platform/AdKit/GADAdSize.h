// The network's banner sizes: the standard banner (320 x 50 points) and the leaderboard (728 x 90),
// turned into a CGSize for a banner's frame.
#pragma once

#include <CoreGraphics/CGGeometry.h>

struct GADAdSize {
    CGSize size;
};

inline constexpr GADAdSize kGADAdSizeBanner { { 320, 50 } };
inline constexpr GADAdSize kGADAdSizeLeaderboard { { 728, 90 } };

constexpr CGSize CGSizeFromGADAdSize(GADAdSize size) { return size.size; }
