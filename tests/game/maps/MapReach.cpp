/*
 * Finds, on a grid of cells over the floor, how strong a character must be to get near enough to
 * touch each weight. Blocked turns the floor's border, obstacles, walls and ledge sides into one
 * number per cell, and Flood spreads over the cells a given strength may pass. Reachable floods
 * twice, first from the spawn for walking and then a few steps further for touching, and Gates
 * repeats that with rising strength. Grids are built afresh for each question, so no result is
 * kept between calls.
 */
#include "tests/game/maps/MapReach.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace heft::test {

namespace {

// A positive cell holds a wall's level plus one, so a wall of level 0 is stored as 1 and is not
// taken for free floor.
constexpr int kFree = 0;
constexpr int kSolid = -1;

// Distance from (px, pz) to the segment (x0, z0)-(x1, z1).
float SegmentDistance(float px, float pz, float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float len2 = dx * dx + dz * dz;
    // Clamping t keeps the nearest point on the segment: for (3, 6) and the segment (0, 0)-(0, 2),
    // t is 3, cut to 1, and the distance is 5. A segment of no length is treated as its first
    // point, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (pz - z0) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (x0 + t * dx), pz - (z0 + t * dz));
}

// A wall cell keeps the strongest wall over it; a solid cell stays solid.
int Merge(int cell, int value) {
    // Solid is -1, so the maximum alone would let a wall replace it.
    if (cell == kSolid || value == kSolid) return kSolid;
    return std::max(cell, value);
}

} // namespace

// Rounding up covers the whole floor; the last row or column may hang over its edge. CellOf needs
// at least one cell each way.
MapReach::MapReach(const MapData& map)
    : map_(map), nx_(static_cast<int>(std::ceil(map.width / kCell))),
      nz_(static_cast<int>(std::ceil(map.depth / kCell))) {}

// The index is row by row, so % nx_ gives the column and / nx_ the row. Points off the floor go to
// the nearest border cell, which keeps callers that add a margin inside the grid.
int MapReach::CellOf(float x, float z) const {
    const int i = std::clamp(static_cast<int>((x + map_.width / 2) / kCell), 0, nx_ - 1);
    const int j = std::clamp(static_cast<int>((z + map_.depth / 2) / kCell), 0, nz_ - 1);
    return j * nx_ + i;
}

void MapReach::Mark(std::vector<int>& cells, const MapFootprint& f, float margin, int value) const {
    // Corners come as x, z pairs. Their bounding box only limits the search; Contains decides for
    // each cell, which matters for turned pieces.
    const std::array<float, 8> c = f.Corners();
    float x0 = c[0], x1 = c[0], z0 = c[1], z1 = c[1];
    for (std::size_t k = 0; k < c.size(); k += 2) {
        x0 = std::min(x0, c[k]), x1 = std::max(x1, c[k]);
        z0 = std::min(z0, c[k + 1]), z1 = std::max(z1, c[k + 1]);
    }
    const int i0 = CellOf(x0 - margin, z0 - margin) % nx_, i1 = CellOf(x1 + margin, z1 + margin) % nx_;
    const int j0 = CellOf(x0 - margin, z0 - margin) / nx_, j1 = CellOf(x1 + margin, z1 + margin) / nx_;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (f.Contains(CellX(i), CellZ(j), margin)) cells[j * nx_ + i] = Merge(cells[j * nx_ + i], value);
}

// Writes solid without Merge, since solid wins over any value.
void MapReach::MarkEdge(std::vector<int>& cells, float x0, float z0, float x1, float z1, float margin) const {
    const int a = CellOf(std::min(x0, x1) - margin, std::min(z0, z1) - margin);
    const int b = CellOf(std::max(x0, x1) + margin, std::max(z0, z1) + margin);
    for (int j = a / nx_; j <= b / nx_; ++j)
        for (int i = a % nx_; i <= b % nx_; ++i)
            if (SegmentDistance(CellX(i), CellZ(j), x0, z0, x1, z1) <= margin) cells[j * nx_ + i] = kSolid;
}

// Pieces are grown by the radius so that the character can be treated as a point: on a 20 m floor
// with radius 0.4, cells beyond 9.6 from the middle are solid.
std::vector<int> MapReach::Blocked(float radius) const {
    std::vector<int> cells(static_cast<std::size_t>(nx_) * nz_, kFree);
    for (int j = 0; j < nz_; ++j)
        for (int i = 0; i < nx_; ++i)
            if (std::fabs(CellX(i)) > map_.width / 2 - radius ||
                std::fabs(CellZ(j)) > map_.depth / 2 - radius)
                cells[j * nx_ + i] = kSolid;
    for (const MapObstacle& o : map_.obstacles)
        Mark(cells, o.Footprint(), radius, kSolid);
    for (const MapWall& w : map_.walls)
        Mark(cells, w.Footprint(), radius, w.level + 1);
    // Only the sides are marked, and the top stays free to walk on. The side that meets the ramp
    // is left open as the way up.
    for (const MapLedge& l : map_.ledges) {
        const float x0 = l.x - l.w / 2, x1 = l.x + l.w / 2, z0 = l.z - l.d / 2, z1 = l.z + l.d / 2;
        if (l.ramp != RampSide::MinusX) MarkEdge(cells, x0, z0, x0, z1, radius);
        if (l.ramp != RampSide::PlusX) MarkEdge(cells, x1, z0, x1, z1, radius);
        if (l.ramp != RampSide::MinusZ) MarkEdge(cells, x0, z0, x1, z0, radius);
        if (l.ramp != RampSide::PlusZ) MarkEdge(cells, x0, z1, x1, z1, radius);
        // A ramp is climbed from its foot: its two sides stand as high as the ledge.
        if (l.ramp == RampSide::None) continue;
        const MapFootprint r = l.RampFootprint();
        const float rx0 = r.x - r.halfW, rx1 = r.x + r.halfW, rz0 = r.z - r.halfD, rz1 = r.z + r.halfD;
        // A ramp along x has its sides at the two z limits, and one along z at the two x limits;
        // the foot stays open.
        if (l.ramp == RampSide::PlusX || l.ramp == RampSide::MinusX) {
            MarkEdge(cells, rx0, rz0, rx1, rz0, radius);
            MarkEdge(cells, rx0, rz1, rx1, rz1, radius);
        } else {
            MarkEdge(cells, rx0, rz0, rx0, rz1, radius);
            MarkEdge(cells, rx1, rz0, rx1, rz1, radius);
        }
    }
    return cells;
}

// Breadth-first, so a cell is first met by its shortest way and the step limit is exact. Seeds
// that are not passable are dropped.
std::vector<bool> MapReach::Flood(const std::vector<int>& seeds, const std::vector<int>& blocked,
                                  int strength, int maxSteps) const {
    const auto passable = [&](int cell) {
        return blocked[cell] == kFree || (blocked[cell] > 0 && blocked[cell] - 1 <= strength);
    };
    // Minus one also marks a cell as not yet visited.
    std::vector<int> steps(blocked.size(), -1);
    std::deque<int> queue;
    for (const int s : seeds)
        if (passable(s) && steps[s] < 0) {
            steps[s] = 0;
            queue.push_back(s);
        }
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (steps[c] == maxSteps) continue;
        const int i = c % nx_, j = c / nx_;
        // The border checks stop a step from wrapping into the next row.
        const int next[4] = {i > 0 ? c - 1 : -1, i + 1 < nx_ ? c + 1 : -1, j > 0 ? c - nx_ : -1,
                             j + 1 < nz_ ? c + nx_ : -1};
        for (const int n : next)
            if (n >= 0 && steps[n] < 0 && passable(n)) {
                steps[n] = steps[c] + 1;
                queue.push_back(n);
            }
    }
    std::vector<bool> reached(blocked.size());
    for (std::size_t k = 0; k < steps.size(); ++k)
        reached[k] = steps[k] >= 0;
    return reached;
}

// The first limit is the number of cells, more than any shortest path needs. If the spawn's cell
// is blocked, no weight is reached.
std::vector<bool> MapReach::Reachable(float radius, int strength) const {
    const std::vector<bool> walked =
        Flood({CellOf(map_.spawnX, map_.spawnZ)}, Blocked(radius), strength, nx_ * nz_);
    std::vector<int> seeds;
    for (std::size_t k = 0; k < walked.size(); ++k)
        if (walked[k]) seeds.push_back(static_cast<int>(k));
    // Steps go along the axes only, so the reach is shorter on a diagonal.
    const int touch = static_cast<int>(std::ceil((radius + kTouch) / kCell));
    const std::vector<bool> near = Flood(seeds, Blocked(kSolidMargin), strength, touch);
    std::vector<bool> out;
    for (const MapWeight& w : map_.weights)
        out.push_back(near[CellOf(w.x, w.z)]);
    return out;
}

std::vector<int> MapReach::Gates(float radius) const {
    int strongest = -1;
    for (const MapWall& w : map_.walls)
        strongest = std::max(strongest, w.level);
    std::vector<int> gates(map_.weights.size(), kUnreachable);
    // Strength rises from -1, which passes no wall, so the first success is the least strength
    // needed. With walls of level 1 and 3 in the only way, the gate is 3.
    for (int strength = -1; strength <= strongest; ++strength) {
        const std::vector<bool> reach = Reachable(radius, strength);
        for (std::size_t k = 0; k < gates.size(); ++k)
            if (reach[k] && gates[k] == kUnreachable) gates[k] = strength;
    }
    return gates;
}

} // namespace heft::test
