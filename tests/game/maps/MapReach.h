#pragma once
// Where the character can walk on a map and which weights it can then come close to, on a grid
// of 0.25 m cells. The character is a disc of the capsule's radius: it cannot come closer than
// that to the floor's fence, an obstacle, a wall it cannot break yet, or a ledge's edge that
// has no ramp, or the sides of a ramp (a ledge's top is reached only up its ramp, from the
// ramp's foot). A weight is within reach when the character can walk to within its radius +
// 0.6 m of it without passing through anything solid.
//
// This is a map check, coarser than the physics: boxes grow by the radius into larger boxes
// (not rounded ones).

#include "game/maps/MapData.h"

#include <vector>

namespace heft::test {

class MapReach {
public:
    explicit MapReach(const MapData& map);

    // For each weight, whether it is within reach of a character of `radius` metres that
    // breaks every wall of strength <= `strength` (-1: none).
    std::vector<bool> Reachable(float radius, int strength) const;

    // For each weight, the strongest wall a character of `radius` metres must break on its
    // best way there: -1 when no wall is in the way, kUnreachable when no way exists.
    static constexpr int kUnreachable = 1 << 20;
    std::vector<int> Gates(float radius) const;

    static constexpr float kCell = 0.25f;         // metres
    static constexpr float kTouch = 0.6f;         // metres past the radius at which a weight is reached
    static constexpr float kSolidMargin = 0.125f; // half a cell, so thin pieces leave no diagonal gaps

private:
    // The cells a disc of `radius` cannot enter: 0 free, -1 solid, L + 1 a wall of strength L.
    std::vector<int> Blocked(float radius) const;
    // The cells reached from `seeds` stepping only onto cells that `blocked` lets through.
    std::vector<bool> Flood(const std::vector<int>& seeds, const std::vector<int>& blocked, int strength,
                            int maxSteps) const;
    void Mark(std::vector<int>& cells, const MapFootprint& f, float margin, int value) const;
    void MarkEdge(std::vector<int>& cells, float x0, float z0, float x1, float z1, float margin) const;
    int CellOf(float x, float z) const;
    float CellX(int i) const { return -map_.width / 2 + (static_cast<float>(i) + 0.5f) * kCell; }
    float CellZ(int j) const { return -map_.depth / 2 + (static_cast<float>(j) + 0.5f) * kCell; }

    const MapData& map_;
    int nx_, nz_;
};

} // namespace heft::test
