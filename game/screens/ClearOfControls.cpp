/*
 * Caches one rectangle under the UI's pass count. On a new pass it collects the canvas rectangles
 * of the visible graphics below the given roots, cuts them out of the margin frame and scales the
 * result to fractions. The roots are not part of the cache's key: a second call in the same pass
 * gets the first call's answer, whatever roots it names.
 */
#include "game/screens/ClearOfControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenLayouts.h"

#include <algorithm>

namespace {

bool Under(const heft::GameObject& object, std::initializer_list<const heft::Transform*> roots) {
    return std::any_of(roots.begin(), roots.end(), [&object](const heft::Transform* root) {
        return root && object.transform.IsChildOf(*root);
    });
}

} // namespace

heft::Rect ClearOfControls::Of(const heft::Engine& engine,
                               std::initializer_list<const heft::Transform*> screens) {
    const heft::UiSystem* ui = engine.GetSystem<heft::UiSystem>();
    // The stored pass starts at the largest 64-bit value, so the first call does not match a real
    // count.
    if (!ui || ui->PassCount() == pass_) return clear_;
    obstacles_.clear();
    const heft::Canvas* canvas = nullptr;
    for (const heft::UiSystem::Entry& e : ui->Entries()) {
        if (e.alpha <= 0.0f || !Under(*e.object, screens)) continue;
        canvas = e.canvas;
        obstacles_.push_back({heft::UiSystem::CanvasRectOf(e)});
    }
    pass_ = ui->PassCount(); // the entries' own, had asking for them made one
    // No matching graphic means no canvas to take a size from, so the whole viewport is returned,
    // margins included.
    if (!canvas) return clear_ = {{0, 0}, {1, 1}};
    const heft::Vec2 size = canvas->size();
    const heft::Rect frame{{ScreenCanvas::kSide, ScreenCanvas::kBottom},
                           {size.x - ScreenCanvas::kSide, size.y - ScreenCanvas::kTop}};
    const heft::Rect clear = heft::ClearArea(frame, obstacles_);
    return clear_ = {clear.min / size, clear.max / size};
}
