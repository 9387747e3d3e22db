#include "RingletFringe.h"

#include <algorithm>
#include <cmath>

#include "CurlStrands.h"
#include "HairGuides.h"

// The fringe of ringlet hair is wound like the lengths, only shorter: soft waves leave the roots
// and turn into loose spirals a hand's breadth long, gathered in a few clumps so that the forehead
// shows between them.
namespace installdata {

namespace {

// How one lock of the fringe hangs: where across the fringe (t, 0..1) and down it (u, 0..1) it
// starts and ends, how far it sways and which way its tip turns.
struct FringeLock {
    double t, start, end, sway, freq, lean, hook;
};

// The lock's axis: down the fringe at t, swaying and leaning sideways (`lean` px at the end), the
// last third turning toward `hook` (px, signed) and lifting a little, as a curl's end springs up.
LockAxis fringeAxis(const Guides& g, const FringeLock& f) {
    LockAxis axis;
    constexpr int kSteps = 48;
    for (int k = 0; k <= kSteps; ++k) {
        const double along = static_cast<double>(k) / kSteps, u = f.start + (f.end - f.start) * along;
        const double uc = std::clamp(u, 0.01, 0.99);
        const QPointF d = g.at(uc + 0.01, f.t) - g.at(uc - 0.01, f.t);
        const double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        const QPointF nrm(-d.y() / len, d.x() / len);
        const double turn = smoothstep(0.6, 1.0, along);
        // Past the fringe's guides (u over 1) the lock runs on along their last direction.
        const QPointF base = u <= 1.0 ? g.at(u, f.t) : g.at(1.0, f.t) + (u - 1.0) / 0.02 * d;
        QPointF q = base + nrm * (f.sway * std::sin(f.freq * kPi * along) + f.lean * along * along +
                                  f.hook * turn * turn);
        q.ry() -= 0.25 * std::abs(f.hook) * turn * turn * turn;
        axis.arc.push_back(k == 0 ? 0.0
                                  : axis.arc.back() +
                                        std::hypot(q.x() - axis.pts.back().x(), q.y() - axis.pts.back().y()));
        axis.pts.push_back(q);
    }
    return axis;
}

// How the fringe's locks gather, by the fineness of the curl. Fine curls wound as narrow as the
// lengths' hang like springs from the hairline, so theirs are wound wider, crowd into fuller
// clumps whose locks lean apart and cross, and end at more uneven heights.
struct FringeShape {
    double radius;  // px, before each lock's own jitter; smaller than the lengths' curls
    int clumps;
    double reach;  // how far down the fringe's guides the longest locks end, scaled
    int minLocks;  // locks per clump: minLocks + uniform * extraLocks, rounded down
    double extraLocks;
    double spacing;           // between a clump's locks, across the fringe (t)
    double ownLean;           // px each lock leans apart from its clump's lean
    double shortenBy;         // how much shorter than the clump's first lock the others may end (u)
    double waveShare;         // share of S-waves, the rest open spirals and coils
    double pitchLo, pitchHi;  // a turn's length, in radii
    int shadow;               // alpha of a front lock's shadow on the forehead
    double tMin, tMax;        // the outermost locks' roots, across the fringe
};

FringeShape fringeShape(const Curl& curl) {
    if (curl.amp < 6.5)
        return {.radius = 5.6,
                .clumps = 8,
                .reach = 0.92,
                .minLocks = 2,
                .extraLocks = 2.4,
                .spacing = 0.042,
                .ownLean = 5.0,
                .shortenBy = 0.34,
                .waveShare = 0.25,
                .pitchLo = 2.1,
                .pitchHi = 2.9,
                .shadow = 60,
                // kept off the temples, where a wide lock would join the side's edge and stop short
                .tMin = 0.12,
                .tMax = 0.88};
    return {.radius = std::clamp(0.55 * curl.amp, 3.6, 4.2),
            .clumps = 7,
            .reach = 1.0,
            .minLocks = 1,
            .extraLocks = 2.6,
            .spacing = 0.06,
            .ownLean = 1.5,
            .shortenBy = 0.25,
            .waveShare = 0.45,
            .pitchLo = 2.6,
            .pitchHi = 3.6,
            .shadow = 90,
            .tMin = 0.08,
            .tMax = 0.92};
}

// The fringe's locks, the ones behind (dim) first: clumps of loose spirals spaced across the
// forehead, each of its own length.
std::vector<RingletLock> fringeLocks(const Guides& g, const Curl& curl, Rng& rng) {
    const FringeShape sh = fringeShape(curl);
    std::vector<RingletLock> back, front;
    for (int i = 0; i < sh.clumps; ++i) {
        const double centre = (i + 0.5 + rng.symmetric(0.22)) / sh.clumps;
        const int count = sh.minLocks + static_cast<int>(rng.uniform() * sh.extraLocks);
        // A clump ends together, leans together and its tips turn the same way.
        const double shared = sh.reach * rng.range(0.82, 1.1), hookSide = rng.uniform() < 0.5 ? -1.0 : 1.0,
                     lean = rng.symmetric(5.0);
        for (int k = 0; k < count; ++k) {
            FringeLock f;
            f.t = std::clamp(centre + (k - 0.5 * (count - 1)) * sh.spacing + rng.symmetric(0.01), sh.tMin,
                             sh.tMax);
            f.start = rng.range(0.04, 0.16);
            f.end = std::clamp(shared - (k > 0 ? rng.range(0.08, sh.shortenBy) : 0.0) + rng.symmetric(0.04),
                               0.5, 1.1);
            // By the temples the fringe runs long down the side: curls there end higher, above the
            // brows, rather than joining the side's hair in one edge that stops short beside them.
            f.end = std::min(f.end, 0.55 + 0.5 * smoothstep(0.08, 0.3, std::min(f.t, 1.0 - f.t)));
            f.sway = rng.symmetric(3.5);
            f.lean = lean + rng.symmetric(sh.ownLean);
            f.freq = rng.range(0.7, 1.5);
            f.hook = hookSide * rng.range(2.0, 5.0);
            RingletLock lk;
            lk.axis = fringeAxis(g, f);
            lk.radius = sh.radius * rng.range(0.8, 1.15);
            const double pick = rng.uniform();
            lk.kind = pick < sh.waveShare ? LockKind::Wave : pick < 0.85 ? LockKind::Open : LockKind::Coil;
            // Open turns, about three radii long: S-waves and stretched spirals.
            lk.pitch =
                lk.radius * rng.range(sh.pitchLo, sh.pitchHi) * (lk.kind == LockKind::Coil ? 0.85 : 1.0);
            lk.loosen = rng.range(0.5, 0.9);
            lk.tone = rng.symmetric(1.0);
            lk.dim = k > 0 ? 0.35 : 0.0;
            lk.hand = 1;
            lk.startPhase = rng.uniform();
            lk.tilt = rng.symmetric(0.12 * lk.pitch);
            lk.splitAt = 1.0;
            (lk.dim > 0 ? back : front).push_back(std::move(lk));
        }
    }
    back.insert(back.end(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
    return back;
}

// A few fine hairs springing off the lock's sides in small open arcs, so its outline is soft
// against the skin.
void drawStrayHairs(QPainter& p, const RingletLock& lk, double grow, const HairPalette& c, Rng& rng) {
    const double total = lk.axis.length();
    const int count = static_cast<int>(total / lk.pitch * 0.8);
    for (int k = 0; k < count; ++k) {
        const double d = rng.range(0.2, 0.95) * total, side = rng.uniform() < 0.5 ? 1.0 : -1.0;
        QPointF pos, tan;
        lk.axis.at(d, pos, tan);
        const QPointF out = QPointF(-tan.y(), tan.x()) * side;
        const double rr = rng.range(1.5, 3.5), a0 = std::atan2(-out.y(), -out.x()),
                     span = rng.range(2.0, 4.0) * (rng.uniform() < 0.5 ? 1 : -1);
        const QPointF centre = pos + out * (0.8 * coilRadius(lk, d, grow) + rr);
        Polyline pts;
        for (int i = 0; i <= 8; ++i) {
            const double a = a0 + span * i / 8;
            pts.push_back(centre + QPointF(std::cos(a), std::sin(a)) * (rr * (1.0 + 0.4 * i / 8)));
        }
        fillRibbon(p, pts, 0.55, 0.3,
                   withAlpha(mix(c.base, c.light, rng.uniform()), static_cast<int>(rng.range(40, 100))), 0.0,
                   0.3);
    }
}

// One lock on scratch layers: its body and backs softened a little, its strands crisp over them,
// a soft shadow on the forehead below and to the right when it hangs in front.
void drawFringeLock(QPainter& p, const RingletLock& lk, int shadow, const HairPalette& c, Rng& rng,
                    Rng& strays) {
    constexpr double kGrow = 0.5;
    LockLayers l = paintLockLayers({&lk, 1}, kGrow, c, rng);
    if (lk.dim < 0.3) drawHalfSizeShadow(p, l.soft, l.at + QPoint(1, 2), shadow);
    blurLayer(l.soft, 1);
    p.drawImage(l.at, l.soft);
    p.drawImage(l.at, l.fine);
    if (lk.dim < 0.3) drawStrayHairs(p, lk, kGrow, c, strays);
}

}  // namespace

void drawRingletFringe(QPainter& p, const Sweep& fringe, const Curl& curl, const HairPalette& c) {
    const Guides g(fringe.guides);
    // From the roots the hair waves softly, loosely gathered, its strands ending at uneven heights
    // among the spirals' first turns.
    Sweep roots = fringe;
    constexpr double kCut = 0.42;
    for (size_t i = 0; i < roots.guides.size(); ++i)
        roots.guides[i] =
            Polyline(g.lines[i].begin(), g.lines[i].begin() + static_cast<int>(kCut * kGuideSamples));
    roots.curlAmp = 1.4;
    roots.loop = 0.15;
    roots.curlWaves = 1.2;
    roots.curlStart = 0.0;
    roots.curlGrow = 2.0;
    roots.phaseStep = 0.45;
    roots.phaseJitter = 2.0;
    roots.lengthJitter = 0.45;
    roots.clump = 0.6;
    roots.mass = false;
    roots.flyaways = 0;
    roots.clumpShade = 0.0;
    roots.sheenAt = 0.1;
    roots.sheenLen = 0.3;
    HairPalette matte = c;  // curly hair is never sleek enough for a combed gloss band
    matte.sheen = mix(c.base, c.light, 0.7);
    drawSweep(p, roots, matte);
    Rng rng(fringe.seed * 6364136223846793005ull + 97);
    Rng strays(fringe.seed * 2862933555777941757ull + 3);
    const int shadow = fringeShape(curl).shadow;
    for (const RingletLock& lk : fringeLocks(g, curl, rng)) drawFringeLock(p, lk, shadow, c, rng, strays);
}

}  // namespace installdata
