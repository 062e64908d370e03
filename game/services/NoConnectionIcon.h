#pragma once
// The look of the no-connection indicator: a wireless sign struck through in red on a dark
// disc, in the top-right corner of its canvas, under the counters. Built hidden (scale 0): its
// CheckInternet shows it once it has looked and found no connection.

namespace heft {
class GameObject;
class Transform;
} // namespace heft

// Builds the icon under `canvas` with its CheckInternet, and returns its object.
heft::GameObject* BuildNoConnectionIcon(heft::Transform& canvas);
