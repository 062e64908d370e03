/*
 * Styles its label once, then adds up frame rates until the interval runs out and shows their
 * mean.
 */
#include "game/effects/SC_FPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace {
constexpr heft::Vec2 kPlace{20, 20}; // canvas units from the top-left corner
constexpr heft::Vec2 kSize{100, 25};
constexpr float kFontSize = 30;
} // namespace

void SC_FPSCounter::Start() {
    timeleft = updateInterval;
    if (auto* rect = gameObject().GetComponent<heft::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = rect->pivot = heft::Vec2(0, 1);
        rect->sizeDelta = kSize;
        // With the anchor at the top and y pointing up, going down needs a negative y.
        rect->SetAnchoredPosition(heft::Vec2(kPlace.x, -kPlace.y));
    }
    label_ = gameObject().GetComponent<heft::Label>();
    if (!label_) return;
    label_->color = heft::Color(1.0f);
    label_->fontSize = kFontSize;
    label_->alignment = heft::TextAlign::TopLeft;
    label_->wordWrap = false;
    label_->raycastTarget = false;
}

void SC_FPSCounter::Update() {
    const float dt = heft::Time::DeltaTime();
    if (dt <= 0) return;
    timeleft -= dt;
    // The time scale cancels out: at half speed a real 0.02 s frame has a dt of 0.01, and 0.5 /
    // 0.01 is still 50.
    accum += heft::Time::TimeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    // A mean of rates, not frames over time: 60 and 30 give 45.
    fps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
    if (label_) label_->SetText(fmt::format("{:.2f}FPS", fps));
}
