#include "CrewCut.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geometry.h"
#include "HairFinish.h"

namespace installdata {

namespace {

using namespace face;

// The light on the skull under so short a pile, 0 .. 1: the head as an ellipsoid round (190, 132)
// lit from the upper left and the front, brightest across the upper front, shaded toward the sides
// and falling off a little over the crown, which turns away from the viewer.
double skullLit(QPointF q) {
    double nx = (q.x() - kMidX) / 92, ny = (q.y() - 132) / 76;
    const double r2 = nx * nx + ny * ny;
    if (r2 > 0.97) nx *= std::sqrt(0.97 / r2), ny *= std::sqrt(0.97 / r2);
    const double nz = std::sqrt(std::max(0.03, 1 - nx * nx - ny * ny));
    return std::clamp(0.05 + 1.0 * (-0.3 * nx - 0.5 * ny + 0.81 * nz), 0.0, 1.0);
}

// The scalp under the hair: the skin a little shaded by the hair over it, lit as the skull is.
QColor scalpTone(double lit) { return mix(QColor(150, 112, 96), QColor(206, 166, 146), 0.3 + 0.7 * lit); }

// The hair's own colour where the skull turns toward the light (lit 1) or away from it (0), with a
// soft sheen on the band across the crown.
QColor hairTone(const HairPalette& c, double lit, double sheen) {
    const double t = std::clamp(0.02 + 0.8 * lit * lit, 0.0, 1.0);
    const QColor deep = mix(c.dark, QColor(0, 0, 0), 0.3);
    const QColor tone = t < 0.5 ? mix(deep, c.base, 2 * t) : mix(c.base, c.light, 2 * t - 1);
    return mix(tone, c.sheen, 0.3 * smoothstep(0.6, 0.95, t) + 0.12 * sheen);
}

// How densely the hair covers the scalp at each canvas pixel, 0 (bare) .. 1: full over the top,
// thinning over the last 16 px before the front hairline and lower down at the temples and sides.
// toLine() is a pixel's distance to the hairline, px, wandering by up to 3 px either way.
class Density {
  public:
    Density(const CrewShape& s, uint64_t seed) : toLine_(static_cast<size_t>(kCanvasW) * kCanvasH, 1e9) {
        const Polyline line = sampleSpline(s.hairline, 160);
        const QRectF box = s.pile.boundingRect().adjusted(-2, -2, 2, 2);
        for (int y = std::max(0, static_cast<int>(box.top()));
             y < std::min(kCanvasH, static_cast<int>(box.bottom())); ++y)
            for (int x = std::max(0, static_cast<int>(box.left()));
                 x < std::min(kCanvasW, static_cast<int>(box.right())); ++x) {
                const QPointF q(x + 0.5, y + 0.5);
                double best = 1e9;
                for (size_t i = 0; i + 1 < line.size(); ++i)
                    best = std::min(best, segmentDistance(q, line[i], line[i + 1]));
                // The line wanders: hairs grow out a little further in some places than in others.
                toLine_[index(x, y)] =
                    best + 6.0 * (valueNoise(x / 2.5, y / 2.5, static_cast<uint32_t>(seed)) - 0.5);
            }
    }
    double toLine(int x, int y) const { return toLine_[index(x, y)]; }
    double at(QPointF q) const {
        const int x = std::clamp(static_cast<int>(q.x()), 0, kCanvasW - 1);
        const int y = std::clamp(static_cast<int>(q.y()), 0, kCanvasH - 1);
        const double front = smoothstep(-2.0, 14.0, toLine(x, y));
        // Lowest over the temples; further down the clippered sides' own fade takes over.
        const double side = smoothstep(58, 84, std::abs(q.x() - kMidX)) * smoothstep(112, 150, q.y()) *
                            (1 - 0.6 * smoothstep(160, 195, q.y()));
        return front * (1 - 0.65 * side);
    }

  private:
    static size_t index(int x, int y) { return static_cast<size_t>(y) * kCanvasW + x; }
    static double segmentDistance(QPointF q, QPointF a, QPointF b) {
        const QPointF ab = b - a;
        const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
        const double t = len2 > 1e-12 ? std::clamp(QPointF::dotProduct(q - a, ab) / len2, 0.0, 1.0) : 0.0;
        const QPointF d = q - (a + ab * t);
        return std::hypot(d.x(), d.y());
    }
    std::vector<double> toLine_;
};

// The ground under the pile: scalp mixed with the hair by how densely it grows, opaque over the
// portrait's own hair and fading into the skin over the last few px before the hairline.
QImage scalpGround(const CrewShape& s, const Density& density, const HeadLight& light, const HairPalette& c) {
    const QImage fill = maskOf(s.fill, 0);
    QImage own = newLayer(kCanvasW, kCanvasH);
    {
        QPainter q;
        beginPainter(q, own);
        q.setBrush(Qt::black);
        q.setPen(QPen(Qt::black, 4));  // 2 px past its outline, where its antialiasing lies
        q.drawPath(ownHairRegion());
    }
    QImage ground = newLayer(kCanvasW, kCanvasH);
    for (int y = 0; y < kCanvasH; ++y) {
        const auto* f = reinterpret_cast<const QRgb*>(fill.constScanLine(y));
        const auto* o = reinterpret_cast<const QRgb*>(own.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < kCanvasW; ++x) {
            if (qAlpha(f[x]) == 0) continue;
            const QPointF q(x + 0.5, y + 0.5);
            const double lit = skullLit(q), d = density.at(q);
            const QColor col =
                mix(scalpTone(lit), mix(hairTone(c, lit, light.sheen(q)), c.dark, 0.4), 0.04 + 0.96 * d);
            const double fade = std::max(smoothstep(-1.0, 7.0, density.toLine(x, y)), qAlpha(o[x]) / 255.0);
            const int a = static_cast<int>(std::lround(qAlpha(f[x]) * fade));
            out[x] = qPremultiply(qRgba(col.red(), col.green(), col.blue(), a));
        }
    }
    return ground;
}

// The pile: very short hairs standing along the flow, seen nearly end on, each toned by the skull's
// light under it; fewer, finer and fainter where the scalp shows through.
void drawPileHairs(QPainter& p, const CrewShape& s, const Density& density, const Flow& flow,
                   const HeadLight& light, const HairPalette& c, uint64_t seed) {
    Rng rng(seed);
    const QRectF box = s.pile.boundingRect();
    constexpr double kStep = 1.6;
    for (double y = box.top(); y < box.bottom(); y += kStep)
        for (double x = box.left(); x < box.right(); x += kStep) {
            const QPointF at(x + rng.symmetric(kStep * 0.7), y + rng.symmetric(kStep * 0.7));
            const double len = rng.range(1.8, 4.0), tone = rng.range(-0.2, 0.2), alpha = rng.range(130, 230);
            const double turn = rng.symmetric(0.35), thin = rng.uniform();
            if (!s.pile.contains(at)) continue;
            const double d = density.at(at);
            if (thin > 0.15 + 0.85 * d) continue;
            const QPointF dir = turned(unit(flow(at)), turn);
            const double lit = skullLit(at), k = 0.75 + 0.25 * d;
            // Where the scalp shows, the fine hairs take on its tone, lighter than the dense pile.
            const QColor col = mix(hairTone(c, std::clamp(lit + tone, 0.0, 1.0), light.sheen(at)),
                                   scalpTone(lit), 0.4 * (1 - d));
            fillRibbon(p, {at, at + dir * (len * 0.5), at + dir * len}, rng.range(0.6, 0.9) * k, 0.3,
                       withAlpha(col, static_cast<int>(alpha * (0.5 + 0.5 * d))), 0.0, 0.4);
        }
}

}  // namespace

void drawCrewCut(QPainter& p, const CrewShape& s, const Flow& flow, const HeadLight& light,
                 const HairPalette& c, uint64_t seed) {
    const Density density(s, seed);
    p.save();  // the ground replaces what lies under it: the fill's hard hairline must not show
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, scalpGround(s, density, light, c));
    p.restore();
    drawPileHairs(p, s, density, flow, light, c, seed + 1);
    drawBroadLight(p, s.fill, light, c, 0.35);
}

}  // namespace installdata
