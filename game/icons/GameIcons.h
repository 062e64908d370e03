#pragma once
// The game's icons, painted in code into an engine's UI atlas for the screens and the effects to
// use by name like any sprite (the engine paints only its generic shapes):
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
}

namespace GameIcons {

// Paints every icon into `atlas` (once per atlas, before the screens look for them).
void AddTo(heft::UiAtlas& atlas);

} // namespace GameIcons
