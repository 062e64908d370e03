#pragma once
// Layers (0..31, the GameObject's `layer`) and masks of layers, plus the project setting that says
// which layers collide with which. Queries take a mask; contacts and the character controller
// follow the collision matrix.

#include <array>
#include <cstdint>

namespace heft {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The mask with only `layer` set; layers outside 0..31 give an empty mask.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

// Mask of several layers: LayersMask({7, 9}).
template <std::size_t N>
constexpr LayerMask LayersMask(const int (&layers)[N]) {
    LayerMask m = 0;
    for (int l : layers)
        m |= LayerBit(l);
    return m;
}

// Which layer pairs collide. Symmetric; every pair collides until told otherwise.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(kAllLayers); }

    void SetCollision(int a, int b, bool collide);
    bool Collides(int a, int b) const { return (MaskFor(a) & LayerBit(b)) != 0; }
    // The layers that `layer` collides with.
    LayerMask MaskFor(int layer) const {
        return layer >= 0 && layer < kLayerCount ? rows_[static_cast<std::size_t>(layer)] : 0;
    }

private:
    std::array<LayerMask, kLayerCount> rows_;
};

} // namespace heft
