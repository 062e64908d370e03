// The clear part of a screen's frame round its controls: a band along the top and a column at a
// side cut it back from the side that keeps the most, whatever order they come in; controls
// inside the part another one already cut away change nothing.

#include "engine/ui/ClearArea.h"

#include <gtest/gtest.h>

namespace heft::test {
namespace {

Rect R(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

TEST(ClearAreaTest, ControlsAlongTheEdgesCutTheFrameBackFromTheirSide) {
    const Rect frame = R(0, 0, 1080, 1920);
    const Rect topBand = R(200, 1400, 880, 1460); // a bar under the top edge, in the middle
    const Rect topLeft = R(48, 1700, 448, 1800);  // a counter in the corner: inside the cut band
    const Rect column = R(860, 600, 1030, 1360);  // buttons down the right side, under the band
    const Rect gear = R(880, 1500, 1030, 1650);   // small, at the top right: the band covers it
    const struct {
        std::vector<Rect> controls;
        Rect clear;
    } cases[] = {
        {{}, frame},
        {{topBand}, R(0, 0, 1080, 1400)},
        {{topLeft, gear, topBand}, R(0, 0, 1080, 1400)},
        {{column, topBand}, R(0, 0, 860, 1400)},
        {{gear, column, topLeft, topBand}, R(0, 0, 860, 1400)},
        {{R(-50, -50, 1200, 100)}, R(0, 100, 1080, 1920)}, // a band past the frame's bottom
    };
    for (const auto& c : cases) {
        std::vector<Obstacle> controls;
        for (const Rect& r : c.controls)
            controls.push_back({r});
        const Rect clear = ClearArea(frame, controls);
        EXPECT_EQ(clear.min, c.clear.min) << c.controls.size() << " controls";
        EXPECT_EQ(clear.max, c.clear.max) << c.controls.size() << " controls";
    }
}

} // namespace
} // namespace heft::test
