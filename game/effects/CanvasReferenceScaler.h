#pragma once
// Fits the canvas to the screen's shape: on a screen at least as tall as 16:9 (height / width
// of 1.777 or more) the reference resolution keeps its width and takes the screen's height
// for it (a tall phone shows more canvas above and below); on a wider screen the canvas
// matches the height. It fits again when the screen's size changes (a resized window).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class CanvasScaler;
}

class CanvasReferenceScaler : public heft::Behaviour {
public:
    static constexpr double kTallRatio = 1.777; // height / width from which the canvas stretches

    // The canvas scaler's reference resolution now, canvas units.
    heft::Vec2 GetScreenReferenceResolution() const;

    void Start() override;
    void Update() override;

private:
    void Fit();

    heft::CanvasScaler* cs = nullptr;
    heft::Vec2 designResolution_{0.0f}; // the reference as content set it
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
