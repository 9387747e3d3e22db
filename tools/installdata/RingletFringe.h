#pragma once
#include "HairEngine.h"
#include "HairVariants.h"

namespace installdata {

// A wispy fringe on hair that hangs in ringlets: soft waves from the roots that gather into a few
// short, loose spirals of the same hair falling onto the forehead, of uneven length, their tips
// turning, the forehead showing between them. `fringe` gives the guides (root -> tip, left to
// right across the forehead) and the seed; `curl` is the variant's own curl.
void drawRingletFringe(QPainter& p, const Sweep& fringe, const Curl& curl, const HairPalette& c);

}  // namespace installdata
