#pragma once
// The picture of every weight kind, for the screens (the new weight a duel unlocks): its model
// seen at three-quarters from above with a dark rim round it, on a soft round backdrop in a
// pale tint of the kind's colour, added to the UI atlas under WeightModels::IconName(kind).
//
// Painted on the CPU (MeshPainter) rather than by the GL renderer: headless runs, tests and
// the browser have the same pictures at start-up, with no GPU read-back. Each engine's atlas is
// painted once; a picture it holds already is not painted again.
//
// Cost: a few milliseconds a kind (release build), paid once at start-up.

namespace heft {
class Scene;
class UiAtlas;
} // namespace heft

namespace WeightIcons {

inline constexpr int kSize = 128; // pixels per side

// Paints into `atlas` the pictures of kinds 0 .. kinds - 1 that it does not have yet; the
// models are built as templates of `owner` (never shown).
void AddToAtlas(heft::UiAtlas& atlas, int kinds, heft::Scene& owner);

} // namespace WeightIcons
