#include "game/effects/FloatingTextFan.h"

#include "engine/core/GameObject.h"
#include "game/effects/FxTxtCountFly.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGap = 16; // canvas units between the fan's first row and the top of clearOf
// Round each text, so neighbours never touch: wide across, where "+1" beside "+1" would read "+1+1".
constexpr heft::Vec2 kPadding{18, 6};
constexpr float kClearance = 8; // kept from what the texts must not cover

bool Overlap(const heft::Rect& a, const heft::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const heft::Rect& inner, const heft::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

heft::Rect Around(const heft::Vec2& centre, const heft::Vec2& size) {
    const heft::Vec2 half = size * 0.5f + kPadding;
    return {centre - half, centre + half};
}

// Spot `spot` of row `row` for a text of `size`: the rows stand over the top of clearOf, each
// one a text's height above the last and half a text's width aside from it, the spots of a row
// the middle first, then right and left by turns. The last row is the pair beside his head.
heft::Vec2 SpotCentre(const heft::Rect& clearOf, const heft::Vec2& size, int row, int spot) {
    const heft::Vec2 top(clearOf.center().x, clearOf.max.y);
    const heft::Vec2 cell = size + 2.0f * kPadding;
    const float side = spot % 2 == 1 ? 1.0f : -1.0f;
    if (row == FloatingTextFan::kRows) // beside the head
        return {top.x + side * (clearOf.size().x + cell.x) * 0.5f, top.y - cell.y * 0.5f};
    const float aside =
        row % 2 == 0 ? static_cast<float>((spot + 1) / 2) : static_cast<float>(spot / 2) + 0.5f;
    return {top.x + (row % 2 == 0 ? side : -side) * aside * cell.x,
            top.y + kGap + cell.y * (0.5f + static_cast<float>(row))};
}

} // namespace

void FloatingTextFan::Frame(const heft::Rect& clearOf, const heft::Rect& bounds) {
    const heft::Rect was = clearOf_;
    clearOf_ = {clearOf.min - heft::Vec2(kClearance), clearOf.max + heft::Vec2(kClearance)};
    if (framing_)
        MoveHeld(heft::Vec2(clearOf_.center().x, clearOf_.max.y) - heft::Vec2(was.center().x, was.max.y));
    bounds_ = bounds;
    framing_ = true;
}

void FloatingTextFan::Release() {
    framing_ = false;
    held_.fill({});
}

std::optional<heft::Vec2> FloatingTextFan::Place(FxTxtCountFly& text, const heft::Vec2& size) {
    if (!framing_) return std::nullopt;
    Held& slot = Slot(text);
    std::optional<heft::Rect> spot = FreeSpot(size);
    while (!spot && RetireOldest())
        spot = FreeSpot(size);
    if (!spot) { // nowhere clear even alone: the first spot, kept on screen
        const heft::Vec2 half = glm::min(size * 0.5f, bounds_.size() * 0.5f);
        const heft::Vec2 centre =
            glm::clamp(SpotCentre(clearOf_, size, 0, 0), bounds_.min + half, bounds_.max - half);
        spot = Around(centre, size);
    }
    slot = {&text, *spot, ++placed_};
    return spot->center();
}

std::optional<heft::Rect> FloatingTextFan::FreeSpot(const heft::Vec2& size) const {
    for (int row = 0; row <= kRows; ++row)
        for (int i = 0; i < (row < kRows ? kSpotsPerRow : 2); ++i) {
            const heft::Rect spot = Around(SpotCentre(clearOf_, size, row, i), size);
            if (!Inside(spot, bounds_) || Overlap(spot, clearOf_)) continue;
            const bool taken = std::any_of(held_.begin(), held_.end(), [&spot](const Held& h) {
                return h.text && Overlap(spot, h.rect);
            });
            if (!taken) return spot;
        }
    return std::nullopt;
}

FloatingTextFan::Held& FloatingTextFan::Slot(const FxTxtCountFly& text) {
    for (Held& h : held_)
        if (h.text && (h.text == &text || !h.text->gameObject().activeSelf())) h.text = nullptr;
    auto free = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return !h.text; });
    if (free != held_.end()) return *free;
    RetireOldest();
    return *std::find_if(held_.begin(), held_.end(), [](const Held& h) { return !h.text; });
}

void FloatingTextFan::MoveHeld(const heft::Vec2& by) {
    if (by == heft::Vec2(0.0f)) return;
    for (Held& h : held_) {
        if (!h.text) continue;
        if (auto* rect = h.text->gameObject().GetComponent<heft::RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() + by);
        h.rect = {h.rect.min + by, h.rect.max + by};
    }
}

bool FloatingTextFan::RetireOldest() {
    Held* oldest = nullptr;
    for (Held& h : held_)
        if (h.text && (!oldest || h.order < oldest->order)) oldest = &h;
    if (!oldest) return false;
    oldest->text->gameObject().SetActive(false);
    oldest->text = nullptr;
    return true;
}
