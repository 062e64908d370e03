#pragma once
// The picture of every weight kind, for the screens (the new weight a duel unlocks): its model
// seen at three-quarters from above with a dark rim round it, on a soft round backdrop in a
// pale tint of the kind's colour, added to the UI atlas under WeightModels::IconName(kind).
//
// Painted on the CPU (MeshPainter) rather than by the GL renderer: headless runs, tests and
// the browser have the same pictures at start-up, with no GPU read-back. The atlas lives for
// the process, so each picture is painted once per process; a second engine finds it there.
//
// Cost: a few milliseconds a kind (release build), paid once at start-up.

namespace heft {
class Scene;
}

namespace WeightIcons {

inline constexpr int kSize = 128; // pixels per side

// Paints the pictures of kinds 0 .. kinds - 1 that the atlas does not have yet; the models
// are built as templates of `owner` (never shown).
void AddToAtlas(int kinds, heft::Scene& owner);

} // namespace WeightIcons
