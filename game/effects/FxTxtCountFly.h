#pragma once
// A floating text on the canvas: each time it is enabled its text (the first child, which
// carries the label) starts at the object's place in opaque white, rises `posY` units in 1 s (or
// to the point RiseTo gives it) and fades out over the last 0.3 s; then the object switches
// itself off, which gives it back to the pool. A text the pool no longer lists (flushed when the next game
// began while it was shown under the persistent overlay) is destroyed instead, so the overlay does not gather
// copies.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <string_view>

namespace heft {
class Label;
class Transform;
} // namespace heft

class FxTxtCountFly : public heft::Behaviour {
public:
    static constexpr float kRiseTime = 1.0f;  // seconds
    static constexpr float kFadeDelay = 0.7f; // seconds into the rise
    static constexpr float kFadeTime = 0.3f;

    float posY = 50; // how far the text rises, local canvas units

    // Writes the label's text in place (its storage is reused: no allocation in steady play).
    void SetText(std::string_view i);
    // Ends this rise at `offset` (canvas units) from where it started, in the same time, out of
    // its start more quickly (out-cubic): the start may lie over what the text must not hide.
    void RiseTo(const heft::Vec2& offset);
    // The width and height its text takes, laid out now.
    heft::Vec2 TextSize();

    void Awake() override;
    void OnEnable() override;

private:
    heft::Tween Rise(const heft::Vec2& offset);
    void Finish();

    heft::Transform* txtCount = nullptr; // the first child
    heft::Label* label_ = nullptr;       // on txtCount
};
