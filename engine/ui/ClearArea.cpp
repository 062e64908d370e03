#include "engine/ui/ClearArea.h"

#include <algorithm>

namespace heft {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float Area(const Rect& r) {
    return std::max(0.0f, r.size().x) * std::max(0.0f, r.size().y);
}

// What is left of `area` cut back from the side that keeps the most of it past `obstacle`.
Rect BestCut(const Rect& area, const Rect& obstacle) {
    Rect cuts[4] = {area, area, area, area};
    cuts[0].max.y = std::min(area.max.y, obstacle.min.y); // the obstacle's top band goes
    cuts[1].min.y = std::max(area.min.y, obstacle.max.y);
    cuts[2].max.x = std::min(area.max.x, obstacle.min.x);
    cuts[3].min.x = std::max(area.min.x, obstacle.max.x);
    return *std::max_element(std::begin(cuts), std::end(cuts),
                             [](const Rect& a, const Rect& b) { return Area(a) < Area(b); });
}

} // namespace

Rect ClearArea(const Rect& outer, std::vector<Obstacle>& obstacles) {
    for (Obstacle& o : obstacles)
        o.keeps = Area(BestCut(outer, o.rect));
    std::sort(obstacles.begin(), obstacles.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.keeps < b.keeps; });
    Rect clear = outer;
    for (const Obstacle& o : obstacles)
        if (Overlap(clear, o.rect)) clear = BestCut(clear, o.rect);
    return clear;
}

} // namespace heft
