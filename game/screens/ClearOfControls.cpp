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

heft::Rect ClearOfControls(const heft::Engine& engine, std::initializer_list<const heft::Transform*> screens,
                           std::vector<heft::Obstacle>& scratch) {
    scratch.clear();
    const heft::UiSystem* ui = engine.GetSystem<heft::UiSystem>();
    const heft::Canvas* canvas = nullptr;
    if (ui)
        for (const heft::UiSystem::Entry& e : ui->Entries()) {
            if (e.alpha <= 0.0f || !Under(*e.object, screens)) continue;
            canvas = e.canvas;
            scratch.push_back({heft::UiSystem::CanvasRectOf(e)});
        }
    if (!canvas) return {{0, 0}, {1, 1}};
    const heft::Vec2 size = canvas->size();
    const heft::Rect frame{{ScreenCanvas::kSide, ScreenCanvas::kBottom},
                           {size.x - ScreenCanvas::kSide, size.y - ScreenCanvas::kTop}};
    const heft::Rect clear = heft::ClearArea(frame, scratch);
    return {clear.min / size, clear.max / size};
}
