// Pictures and comparisons shared by the photo tests: noise, white, and channel differences.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "support/Fixtures.h"

namespace ms::phototest {

using ms::test::raw;

constexpr uint32_t kWhite = 0xFFFFFFFFu;

inline uint32_t rgb(int r, int g, int b) { return qRgb(r, g, b); }

// Opaque noise with every channel in lo .. hi.
inline QImage noisePicture(int w, int h, std::mt19937& rng, int lo = 0, int hi = 255) {
    QImage img(w, h, QImage::Format_RGB32);
    std::uniform_int_distribution<int> level(lo, hi);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(img.scanLine(y))[x] = rgb(level(rng), level(rng), level(rng));
    return img;
}

inline void put(QImage& img, int x, int y, uint32_t p) {
    reinterpret_cast<uint32_t*>(img.scanLine(y))[x] = p;
}

inline int channel(uint32_t p, int c) { return static_cast<int>(p >> (8 * c) & 0xFF); }

// Largest difference between two pictures' colour channels over a rectangle of each.
inline int largestDifference(const QImage& a, QPoint atA, const QImage& b, QPoint atB, QSize size) {
    int worst = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(channel(raw(a, atA.x() + x, atA.y() + y), c) -
                                                 channel(raw(b, atB.x() + x, atB.y() + y), c)));
    return worst;
}

inline bool allWhite(const QImage& img, QRect r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (raw(img, x, y) != kWhite) return false;
    return true;
}

}  // namespace ms::phototest
