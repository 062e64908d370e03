/*
 * Start stores the reference resolution that content set and fits once, then Update fits again
 * only when the screen size differs from the last one fitted. Each fit works from the stored
 * design value, so repeated resizes don't build on each other.
 */
#include "game/effects/CanvasReferenceScaler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

void CanvasReferenceScaler::Start() {
    cs = gameObject().GetComponent<heft::CanvasScaler>();
    if (cs) designResolution_ = cs->referenceResolution;
    Fit();
}

void CanvasReferenceScaler::Update() {
    const heft::Screen& screen = engine().screen;
    if (screen.width != fittedWidth_ || screen.height != fittedHeight_) Fit();
}

heft::Vec2 CanvasReferenceScaler::GetScreenReferenceResolution() const {
    return cs ? cs->referenceResolution : heft::Vec2(0.0f);
}

void CanvasReferenceScaler::Fit() {
    const heft::Screen& screen = engine().screen;
    fittedWidth_ = screen.width;
    fittedHeight_ = screen.height;
    // The size is recorded before this return, so an empty screen is not tried again until its
    // size changes.
    if (!cs || screen.width <= 0 || screen.height <= 0) return;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float ratio = h / w; // single precision, compared in double
    if (static_cast<double>(ratio) >= kTallRatio) {
        // With a design width of 1080, a 1000 x 2000 screen has ratio 2 and gets 1080 x 2160.
        cs->referenceResolution = heft::Vec2(designResolution_.x, designResolution_.x * h / w);
    } else {
        cs->referenceResolution = designResolution_;
        cs->matchWidthOrHeight = 1;
    }
}
