#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Platform.h"

namespace engine::testing {

/// A rectangle of picture pixels, y down.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Share of the pixels inside `box` that differ clearly (summed channel difference over 60)
/// between two pictures; pictures of different sizes differ wholly.
inline double changedShare(const CapturedImage& a, const CapturedImage& b, PixelBox box) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    box.w = std::min(box.w, a.width - box.x);
    box.h = std::min(box.h, a.height - box.y);
    if (box.w <= 0 || box.h <= 0) return 0.0;
    int differ = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            differ += d > 60;
        }
    return static_cast<double>(differ) / (box.w * box.h);
}

inline double changedShare(const CapturedImage& a, const CapturedImage& b) {
    return changedShare(a, b, {0, 0, a.width, a.height});
}

}  // namespace engine::testing
