#pragma once
// Icons painted in code into the UI atlas, for screens to use by name like any sprite:
//   "coin"      a gold coin with a rim and a star          (colour)
//   "gem"       a faceted purple gem                        (colour)
//   "dumbbell"  a dumbbell seen from the side, 2:1          (colour)
//   "hand"      a hand pointing up, white with a dark edge  (colour)
//   "gear", "speaker", "note", "cross", "power", "clock", "grow" (four arrows out), "magnet",
//   "speed" (two chevrons), "zoom", "replay", "play"        (white, tinted by the image)
// Each is drawn from signed distances with one pixel of smoothing, so the edges are clean at
// the size painted (128 pixels high) and below.

namespace heft {

class UiAtlas;

namespace IconSprites {

// Paints every icon into `atlas` (once, when the atlas is made).
void AddTo(UiAtlas& atlas);

} // namespace IconSprites
} // namespace heft
