/*
 * Everything here works from one flat entry list. Refresh sorts the canvases and Visit walks each
 * subtree, appending an entry per shown graphic with its local rect and the fader state inherited
 * from above. Front-to-back order means forwards for drawing and backwards for hit tests. Pointer
 * delivery, the mesh and the driver queries read that list with the objects' current matrices, so
 * layout changes show up after the next Refresh. Entries hold raw pointers, which is why removing
 * a canvas or destroying an object has to purge them.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
float Round1(float v) {
    return std::round(v * 10.0f) / 10.0f;
}
} // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() = default;

Vec2 UiSystem::ScreenSize() const {
    const Screen& s = engine().screen;
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Adding a canvas twice is harmless; a duplicate would otherwise be visited and drawn twice.
void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    entries_.clear(); // entries may point into the canvas; the next pass rebuilds them
}

// On equal sorting orders the canvas earlier in the list wins, matching the stable sort in
// Refresh.
Canvas* UiSystem::MainCanvas() const {
    Canvas* best = nullptr;
    for (Canvas* c : canvases_)
        if (!best || c->sortingOrder < best->sortingOrder) best = c;
    return best;
}

void UiSystem::Refresh() {
    entries_.clear();
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of canvases).
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    const Vec2 screen = ScreenSize();
    for (Canvas* canvas : canvases_) {
        canvas->Fit(screen);
        // The root rect is centred on the canvas's origin: a 1080 by 1920 canvas gives (-540,
        // -960) to (540, 960).
        const Vec2 half = canvas->size() * 0.5f;
        Visit(canvas->transform(), *canvas, {-half, half}, 1.0f, true, true);
    }
}

// Depth first, parent before children, so children can lay out against a finished parent rect and
// are drawn over it. An inactive object drops its whole subtree. An object without a RectTransform
// passes its parent's rect on unchanged.
void UiSystem::Visit(Transform& t, const Canvas& canvas, const Rect& parentRect, float alpha, bool blocks,
                     bool interactable) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    auto* rt = object.GetComponent<RectTransform>();
    const bool isRoot = &object == &canvas.gameObject();
    // The root is not laid out against parentRect; its size comes from the canvas, which Refresh
    // has just fitted.
    if (rt && !isRoot) rt->Layout(parentRect);
    const Rect local = rt ? rt->rect() : parentRect;
    if (const auto* fader = object.GetComponent<GroupFader>()) {
        // Alphas multiply down the tree, so 0.5 inside 0.5 shows at 0.25, while the two flags can
        // only be switched off: a child fader cannot re-enable what a parent has disabled.
        alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
        blocks = blocks && fader->blocksRaycasts;
        interactable = interactable && fader->interactable;
    }
    // Must follow the fader step, so that a fader on the button's own object counts too.
    if (auto* button = object.GetComponent<Button>()) button->SetGroupsInteractable(interactable);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        if (auto* label = dynamic_cast<Label*>(graphic)) label->UpdateLayout(local);
        // Graphics with zero alpha stay in the list but stop taking touches.
        entries_.push_back({graphic, &object, &canvas, local, alpha, blocks && alpha > 0.0f, interactable});
        break; // one graphic per object
    }
    for (Transform* child : t.Children())
        Visit(*child, canvas, local, alpha, blocks, interactable);
}

// Walks the list backwards to find the frontmost graphic. The point goes from pixels to canvas
// units, then into the graphic's local space, where its rect is defined: pixel (540, 960) at scale
// factor 0.5 is canvas point (1080, 1920). A graphic needs no pointer handler to be hit, so a
// plain image can cover a button behind it.
const UiSystem::Entry* UiSystem::Raycast(const Vec2& screen) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->blocks || !it->graphic->raycastTarget) continue;
        const Vec2 canvasPoint = screen / it->canvas->scaleFactor();
        const Mat4 toLocal = it->object->transform.WorldToLocalMatrix();
        const Vec2 local(toLocal * Vec4(canvasPoint, 0.0f, 1.0f));
        if (it->graphic->Contains(it->rect, local)) return &*it;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverControl(int pointerId) const {
    const Input* input = engine().GetSystem<Input>();
    if (pointerId != 0 || !input) return false;
    return Raycast(input->PointerPosition(0)) != nullptr;
}

GameObject* UiSystem::HandlerTarget(GameObject* object) {
    for (Transform* t = object ? &object->transform : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()))
                return &t->gameObject();
        }
        // Tested after the canvas object's own handlers, so those can still receive the event, but
        // nothing above the canvas can.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// A null object is accepted, so callers can pass an empty hover or press target. At most eight
// handlers per object are called, in component order.
void UiSystem::SendTo(GameObject* object, Send send, const PointerEvent& e) {
    if (!object) return;
    // Handlers may add or remove components: take them first.
    PointerHandler* handlers[8];
    int count = 0;
    for (const auto& c : object->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (b && h && b->isActiveAndEnabled() && count < 8) handlers[count++] = h;
    }
    for (int i = 0; i < count; ++i)
        (handlers[i]->*send)(e);
}

// The hit entry is read only before the first send, because a handler that destroys an object
// changes entries_ through OnObjectDestroyed. Without a hit, the event position stays in screen
// pixels.
void UiSystem::DeliverPointer(const Input& input) {
    const Vec2 screen = input.PointerPosition(0);
    const Entry* hit = Raycast(screen);
    PointerEvent e;
    e.position = hit ? screen / hit->canvas->scaleFactor() : screen;
    GameObject* target = HandlerTarget(hit ? hit->object : nullptr);
    if (input.GetPointerDown(0)) {
        pressed_ = target;
        hovered_ = target;
        SendTo(target, &PointerHandler::OnPointerEnter, e);
        SendTo(target, &PointerHandler::OnPointerDown, e);
    } else if (input.GetPointer(0) && target != hovered_) {
        SendTo(hovered_, &PointerHandler::OnPointerExit, e);
        hovered_ = target;
        SendTo(hovered_, &PointerHandler::OnPointerEnter, e);
    }
    // Not an else branch: a tap that starts and ends within one frame still gets enter, down, up,
    // click and exit, in that order.
    if (input.GetPointerUp(0)) {
        GameObject* pressed = pressed_;
        // Cleared before the handlers run, so they never see a press that has already ended.
        pressed_ = nullptr;
        SendTo(pressed, &PointerHandler::OnPointerUp, e);
        if (pressed && pressed == target) SendTo(pressed, &PointerHandler::OnPointerClick, e);
        GameObject* hovered = hovered_;
        hovered_ = nullptr;
        SendTo(hovered, &PointerHandler::OnPointerExit, e);
    }
}

// Lays out first, so the hit test sees this frame's positions; without an Input system the layout
// still runs.
void UiSystem::EarlyUpdate() {
    Refresh();
    if (const Input* input = engine().GetSystem<Input>()) DeliverPointer(*input);
}

// Forgetting the object here means a later release or exit is not sent to freed memory.
void UiSystem::OnObjectDestroyed(GameObject& object) {
    if (pressed_ == &object) pressed_ = nullptr;
    if (hovered_ == &object) hovered_ = nullptr;
    std::erase_if(entries_, [&](const Entry& e) { return e.object == &object; });
}

// The mesh is not cleared here, so the caller must do that between frames. The scale is applied
// after the object's matrix, taking canvas units to pixels.
void UiSystem::BuildMesh(UiMesh& mesh) {
    for (const Entry& e : entries_) {
        const Mat4 pixels =
            glm::scale(Mat4(1.0f), Vec3(e.canvas->scaleFactor(), e.canvas->scaleFactor(), 1.0f));
        e.graphic->Populate(mesh, {pixels * e.object->transform.LocalToWorldMatrix(), e.rect, e.alpha});
    }
}

// Transforms all four corners, since rotation can make any of them the extreme: a 100 by 100 rect
// turned 45 degrees gives a box about 141 wide.
Rect UiSystem::CanvasRectOf(const Entry& e) const {
    const Mat4& m = e.object->transform.LocalToWorldMatrix();
    const Vec2 corners[4] = {
        e.rect.min, {e.rect.min.x, e.rect.max.y}, e.rect.max, {e.rect.max.x, e.rect.min.y}};
    Rect r{Vec2(m * Vec4(corners[0], 0, 1)), Vec2(m * Vec4(corners[0], 0, 1))};
    for (const Vec2& c : corners) {
        const Vec2 p(m * Vec4(c, 0, 1));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

void UiSystem::Dump(nlohmann::json& root) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries_) {
        if (e.alpha <= 0.0f) continue;
        const Rect r = CanvasRectOf(e);
        // On a canvas 1920 high, a rect whose upper edge is at y 1900 gets top 20.
        const float top = e.canvas->size().y - r.max.y; // scripts use a top-left origin
        nlohmann::json item = {
            {"name", e.object->name},
            {"rect", {Round1(r.min.x), Round1(top), Round1(r.size().x), Round1(r.size().y)}}};
        const auto* button = e.object->GetComponent<Button>();
        item["interactable"] = button && button->isActiveAndEnabled() && button->IsInteractable() && e.blocks;
        const Label* label = dynamic_cast<const Label*>(e.graphic);
        // A button drawn by an image reports the text of a label beneath it.
        if (!label && button) label = e.object->GetComponentInChildren<Label>();
        if (label) item["text"] = label->PlainText();
        list.push_back(std::move(item));
    }
    root["ui"] = std::move(list);
}

// Flips y as well as scaling: with scale 0.5 on a screen 960 high, (100, 200) becomes (50, 860).
Vec2 UiSystem::CanvasToScreen(const Vec2& canvas) const {
    const Canvas* main = MainCanvas();
    const Vec2 screen = ScreenSize();
    const float scale = main ? main->scaleFactor() : screen.x / 1080.0f;
    return Vec2(canvas.x * scale, screen.y - canvas.y * scale);
}

// Lists buttons that take touches even if they are not interactable; the corners are in pixels
// with the origin at the bottom left.
void UiSystem::ShownControls(std::vector<ShownControl>& out) const {
    out.clear();
    for (const Entry& e : entries_) {
        if (e.alpha <= 0.0f || !e.blocks || !e.object->GetComponent<Button>()) continue;
        const Rect r = CanvasRectOf(e);
        const float scale = e.canvas->scaleFactor();
        out.push_back({e.object->name, r.min * scale, r.max * scale});
    }
}

// Names may repeat, so the frontmost usable button wins; failing that, the frontmost visible
// graphic with that name is returned.
std::optional<Vec2> UiSystem::LocateControl(std::string_view name) const {
    const Entry* found = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) { // topmost first
        if (it->alpha <= 0.0f || it->object->name != name) continue;
        const auto* button = it->object->GetComponent<Button>();
        if (button && button->IsInteractable() && it->blocks) {
            found = &*it;
            break;
        }
        if (!found) found = &*it;
    }
    if (!found) return std::nullopt;
    const Rect r = CanvasRectOf(*found);
    const float scale = found->canvas->scaleFactor();
    const Canvas* main = MainCanvas();
    // A control at x 100 on a canvas of scale 2 lies at x 200 on a main canvas of scale 1.
    const float toMain =
        main ? scale / main->scaleFactor() : 1.0f; // driver coordinates are the main canvas's
    const Vec2 c = r.center() * toMain;
    const float height = main ? main->size().y : found->canvas->size().y;
    return Vec2(c.x, height - c.y);
}

} // namespace heft
