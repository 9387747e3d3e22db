#pragma once
#include <QPainterPath>

#include "MensClumps.h"

// A crew cut seen from the front: hair so short that the skull's roundness lights it and the scalp
// shows through it, most along the front hairline, at the temples and down the sides.
namespace installdata {

struct CrewShape {
    QPainterPath fill;  // the solid mass under the pile
    QPainterPath pile;  // where the short hairs grow: a little past the fill, so they make its edge
    // The front hairline of the fill, from the left temple across the forehead to the right one.
    Polyline hairline;
};

// The scalp tinted by the hair over it, shaded by the skull's light, the pile of short hairs over
// it thinning toward the hairline, and the hairline itself fading into the skin over a few px (the
// portrait's own hair stays under opaque paint).
void drawCrewCut(QPainter& p, const CrewShape& s, const Flow& flow, const HeadLight& light,
                 const HairPalette& c, uint64_t seed);

}  // namespace installdata
