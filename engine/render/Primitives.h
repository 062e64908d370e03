#pragma once
// Meshes generated on the CPU for building models from primitives. Every shape is centred on
// the origin with +y up; sizes are full extents in world units. Each call makes a new mesh;
// callers share the result between renderers so instancing can group them.

#include "engine/render/Mesh.h"

namespace heft::Primitives {

MeshPtr Box(const Vec3& size = Vec3(1.0f));
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(const Vec3& size = Vec3(1.0f), float radius = 0.1f, int cornerSegments = 4);
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Total height includes both half-sphere ends (at least 2 * radius).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Base at y = -height / 2, tip at +height / 2.
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Flat on the xz plane, facing +y.
MeshPtr Plane(float width = 1.0f, float depth = 1.0f);

} // namespace heft::Primitives
