// Filling the see-through pockets that hair walls in, with the shade of the hair behind them.
#include "EnclosedGaps.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Geometry.h"

namespace installdata {

using namespace face;

namespace {

// Hair at least this opaque walls a pocket in; fainter hair (a stray wisp, frizz) lets it show.
constexpr int kWallAlpha = 100;

// Flood fills over the `open` pixels of a w x h picture: `seen` marks what was reached.
struct Flood {
    int w, h;
    const std::vector<char>& open;
    std::vector<char> seen = std::vector<char>(open.size());
    std::vector<std::pair<int, int>> stack, region;

    size_t at(int x, int y) const { return static_cast<size_t>(y) * w + x; }
    void push(int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || !open[at(x, y)] || seen[at(x, y)]) return;
        seen[at(x, y)] = 1;
        stack.emplace_back(x, y);
    }
    // Everything connected to what was pushed, into `region`.
    void fill() {
        region.clear();
        while (!stack.empty()) {
            const auto [x, y] = stack.back();
            stack.pop_back();
            region.emplace_back(x, y);
            push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
        }
    }
    // From the picture's border and the bare face.
    void fillFromOutside() {
        for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
        for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
        for (QPointF s : {QPointF(kEyeLeftX, kEyeY), QPointF(kEyeRightX, kEyeY), QPointF(kEyeLeftX, kBrowY),
                          QPointF(kEyeRightX, kBrowY), QPointF(kMidX, kEyeY), QPointF(kMidX, kMouthY),
                          QPointF(kMidX, 150)})
            push(static_cast<int>(s.x()), static_cast<int>(s.y()));
        fill();
    }
};

std::vector<char> alphaBelow(const QImage& layer, int limit) {
    const int w = layer.width(), h = layer.height();
    std::vector<char> m(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x) m[static_cast<size_t>(y) * w + x] = qAlpha(row[x]) < limit;
    }
    return m;
}

// One pass of fillEnclosedGaps; false when there was no gap.
bool fillGapsOnce(QImage& layer, const QColor& behind) {
    const int w = layer.width(), h = layer.height();
    const std::vector<char> open = alphaBelow(layer, 8), faint = alphaBelow(layer, kWallAlpha);
    Flood gaps{w, h, open};
    gaps.fillFromOutside();
    // A pocket the outside reaches through faint hair is only walled in by a stray wisp or frizz:
    // the background shows through there, and a dark fill would sit beside the hair as a smudge.
    Flood seeThrough{w, h, faint};
    seeThrough.fillFromOutside();
    QImage under = newLayer(w, h);
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!open[gaps.at(x, y)] || gaps.seen[gaps.at(x, y)]) continue;
            gaps.push(x, y);
            gaps.fill();
            const auto& region = gaps.region;
            if (region.size() > 3000) continue;  // not a gap but an opening: leave it
            if (std::any_of(region.begin(), region.end(),
                            [&](auto q) { return seeThrough.seen[gaps.at(q.first, q.second)] != 0; }))
                continue;
            any = true;
            for (auto [gx, gy] : region)  // the gap and its antialiased rim
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (gx + dx >= 0 && gy + dy >= 0 && gx + dx < w && gy + dy < h)
                            under.setPixel(gx + dx, gy + dy, qPremultiply(behind.rgba()));
        }
    QPainter p;
    beginPainter(p, layer);
    // Soft, so the rims of the filled gaps show no blocky pixels.
    drawBlurred(p, std::move(under), 2, QPainter::CompositionMode_DestinationOver);
    return any;
}

// The jaw's x on the left side at `y`, along the face outline.
double jawLeftX(double y) {
    const std::vector<QPointF> half = faceHalfOutline();
    for (size_t i = 1; i < half.size(); ++i)
        if (half[i].y() >= y && half[i - 1].y() <= y && half[i].y() > half[i - 1].y()) {
            const double f = (y - half[i - 1].y()) / (half[i].y() - half[i - 1].y());
            return half[i - 1].x() + f * (half[i].x() - half[i - 1].x());
        }
    return half.back().x();
}

}  // namespace

void fillJawSlits(QImage& layer, const QColor& behind) {
    // A slit is at least a few pixels the backdrop shows through (a soft rim is not one), walled in
    // above and below where the hair meets the jaw. Hair that hangs clear of the jaw further down (a
    // braid, straight lengths as the jaw turns in) shows the backdrop beside it, as it should. Slits
    // open only below the ear lobe and close above the neck.
    constexpr int kFrom = 240, kTop = 260, kBottom = 300, kSlit = 12, kFirm = 200, kClear = 60, kWidest = 3;
    const int w = layer.width();
    QImage under = newLayer(w, layer.height());
    bool any = false;
    for (int side : {-1, 1}) {
        struct Row {
            int y, x0, reach;
        };
        std::vector<Row> run;  // the slit's rows since the hair last met the jaw
        bool touching = false;
        for (int y = kFrom; y < kBottom; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            const double jaw = side < 0 ? jawLeftX(y) : 2 * kMidX - jawLeftX(y);
            const int x0 = side < 0 ? static_cast<int>(std::floor(jaw)) : static_cast<int>(std::ceil(jaw));
            int reach = -1, faint = 0, clearest = 255;
            for (int d = 0; d <= kSlit && x0 + side * d >= 0 && x0 + side * d < w; ++d) {
                const int a = qAlpha(row[x0 + side * d]);
                if (a >= kFirm) {
                    reach = d;
                    break;
                }
                faint += a < kWallAlpha;
                clearest = std::min(clearest, a);
            }
            const bool slit = reach > 0 && faint >= kWidest && clearest <= kClear;
            if (slit && (touching || !run.empty())) {
                run.push_back({y, x0, reach});
                continue;
            }
            const bool meets = reach >= 0 && faint < kWidest;
            if (meets && !run.empty() && run.front().y > kTop) {
                any = true;
                for (const Row& r : run)
                    for (int d = 0; d <= r.reach; ++d)
                        under.setPixel(r.x0 + side * d, r.y, qPremultiply(behind.rgba()));
            }
            run.clear();
            touching = meets;
        }
    }
    if (!any) return;
    QPainter p;
    beginPainter(p, layer);
    drawBlurred(p, std::move(under), 1, QPainter::CompositionMode_DestinationOver);
}

void fillEnclosedGaps(QImage& layer, const QColor& behind) {
    // The soft rims of filled gaps can close off a channel to a neighbouring pocket: look again.
    for (int pass = 0; pass < 3 && fillGapsOnce(layer, behind); ++pass) {
    }
}

}  // namespace installdata
