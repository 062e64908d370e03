#pragma once
// A frame-rate read-out as a label in the top-left corner ("59.94FPS"): the mean of time scale
// ÷ frame time over each `updateInterval` of game time. It sits on an object with a Label and
// a RectTransform under a canvas, and places and styles them on its first frame: at (20, 20)
// from the top-left corner, 100 x 25 units, white, size 30, on one line.
//
// Frames of no game time (the game paused) are not counted: they would divide by zero.

#include "engine/core/Component.h"

namespace heft {
class Label;
}

class SC_FPSCounter : public heft::Behaviour {
public:
    float updateInterval = 0.5f; // seconds of game time between read-outs
    float accum = 0;             // sum of time scale ÷ frame time since the last read-out
    int frames = 0;              // frames in that sum
    float timeleft = 0;          // seconds to the next read-out
    float fps = 0;               // the last read-out

    void Start() override;
    void Update() override;

private:
    heft::Label* label_ = nullptr;
};
