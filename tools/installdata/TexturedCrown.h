#pragma once
#include "HairEngine.h"
#include "HairGuides.h"

namespace installdata {

// A textured cut's crown over the sheet `g` (canvas frame) from the parting to below the temple:
// a bed of broad locks, and over it `n` locks in three depths, each depth shading the hair under
// its tips, all gathered at the top of the parting and fanning out down and away from it (`fan`
// 1 fully, less on a short side, whose narrow sheet it would crowd). Each lock is lit on its curve
// and shaded into the groove along its lower edge, under a broad sheen across the top of the head
// and darker roots at the parting; toward one mass (`mass` 1) the locks draw close in tone and the
// sheen carries the light.
void drawCrownLocks(QPainter& p, const Guides& g, const HairPalette& c, Rng& rng, int n, double fan,
                    double mass);

}  // namespace installdata
