/*
 * Flattens the canvas trees into entries_, a list in draw order that BuildMesh walks forwards and
 * Raycast and LocateControl walk backwards. Readers go through Settle, which runs Refresh when no
 * pass stands; EndFrame drops the pass and makes a new one at once if the structure or the fit
 * changed. Entries hold raw pointers, so Remove and OnObjectDestroyed strike out those about to
 * dangle. Positions are in canvas units from the bottom left, FittedScale turns them into pixels,
 * and Dump and LocateControl flip y for their callers.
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
#include "engine/ui/UiParts.h"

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

void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    // Set for a canvas already in the list too, so adding it again still leads to a new pass at
    // EndFrame.
    structureChanged_ = true;
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    structureChanged_ = true;
    // Cut now rather than at the next Refresh: a pass may still stand, and its readers follow
    // e.canvas.
    std::erase_if(entries_, [&canvas](const Entry& e) { return e.canvas == &canvas; });
}

Canvas* UiSystem::MainCanvas() const {
    Canvas* best = nullptr;
    // Searches the whole list because canvases_ is sorted in Refresh alone and may have grown
    // since. On equal orders the earlier canvas stays.
    for (Canvas* c : canvases_)
        if (!best || c->sortingOrder < best->sortingOrder) best = c;
    return best;
}

void UiSystem::Settle() const {
    // A read lays out first: the pass is a cache of the UI as of the read, filled on demand.
    if (!current_) const_cast<UiSystem*>(this)->Refresh();
}

void UiSystem::Refresh() {
    ++passes_;
    // Set before the walk, so a Settle reached from inside it returns instead of starting another
    // Refresh. Clearing structureChanged_ up front likewise keeps a change raised during the walk
    // for the next EndFrame.
    current_ = true;
    structureChanged_ = false;
    entries_.clear();
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of canvases).
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    const Vec2 screen = ScreenSize();
    fittedScreen_ = screen;
    for (Canvas* canvas : canvases_) {
        canvas->Fit(screen);
        const Vec2 half = canvas->FittedSize() * 0.5f;
        // The root rectangle is centred on the canvas's own origin: a fitted size of 1080 by 1920
        // gives (-540, -960) to (540, 960).
        Visit(canvas->transform(), *canvas, {-half, half}, 1.0f, true, true);
    }
}

// Depth first, parent before children: a child is laid out in its parent's finished rectangle, and
// the entries come out in draw order, with children over their parent and later siblings over
// earlier ones. An inactive object ends the walk for its whole subtree.
void UiSystem::Visit(Transform& t, const Canvas& canvas, const Rect& parentRect, float alpha, bool blocks,
                     bool interactable) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    auto* rect = object.GetComponent<RectTransform>();
    const UiParts parts = rect ? rect->Parts() : UiParts::Of(object);
    // The canvas's own object has no parent rectangle to lie in; Refresh has already called Fit on
    // it.
    if (rect && &object != &canvas.gameObject()) rect->Layout(parentRect);
    // An object without a RectTransform hands its parent's rectangle on to its children.
    const Rect local = rect ? rect->LaidOutRect() : parentRect;
    if (const GroupFader* fader = parts.fader) {
        // The three values are by-value parameters, so a fader affects its own object and subtree
        // but not its siblings. Alphas multiply: 0.5 inside 0.5 gives 0.25. A flag switched off by
        // an outer fader cannot be switched on again further in.
        alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
        blocks = blocks && fader->blocksRaycasts;
        interactable = interactable && fader->interactable;
    }
    if (parts.button) parts.button->SetGroupsInteractable(interactable);
    if (Graphic* graphic = parts.DrawnGraphic(object)) {
        if (auto* label = ComponentCast<Label>(graphic)) label->SetLayoutRect(local);
        // A fully faded graphic keeps its entry but stops blocking, so touches pass through to
        // what lies beneath.
        entries_.push_back({graphic, &object, &canvas, local, alpha, blocks && alpha > 0.0f, interactable});
    }
    for (Transform* child : t.Children())
        Visit(*child, canvas, local, alpha, blocks, interactable);
}

const UiSystem::Entry* UiSystem::Raycast(const Vec2& screen) const {
    Settle();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->blocks || !it->graphic->raycastTarget) continue;
        // Pixels to canvas units, then into the graphic's own space, where its rectangle is kept:
        // pixel 270 at scale 0.5 is canvas 540.
        const Vec2 canvasPoint = screen / it->canvas->FittedScale();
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
            auto* b = ComponentCast<Behaviour>(c.get());
            if (b && b->isActiveAndEnabled() && ComponentCast<PointerHandler>(c.get()))
                return &t->gameObject();
        }
        // Tested after the components, so a handler on the canvas object itself still counts, but
        // nothing above it does.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::SendTo(GameObject* object, Send send, const PointerEvent& e) {
    if (!object) return;
    // Handlers may add or remove components: take them first.
    PointerHandler* handlers[8];
    int count = 0;
    for (const auto& c : object->Components()) {
        auto* b = ComponentCast<Behaviour>(c.get());
        auto* h = ComponentCast<PointerHandler>(c.get());
        if (b && h && b->isActiveAndEnabled() && count < 8) handlers[count++] = h;
    }
    for (int i = 0; i < count; ++i)
        (handlers[i]->*send)(e);
}

// Finger down on A, dragged to B in a later frame and lifted there: A gets Enter, Down and Exit, B
// gets Enter, then A gets Up without a Click and B gets Exit. Dragging back to A before lifting
// would click, since pressed_ stays A throughout.
void UiSystem::DeliverPointer(const Input& input) {
    const Vec2 screen = input.PointerPosition(0);
    const Entry* hit = Raycast(screen);
    PointerEvent e;
    // Canvas units of the canvas that was hit, but plain pixels when nothing was.
    e.position = hit ? screen / hit->canvas->FittedScale() : screen;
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
    // Not an else branch: a tap that goes down and up within one frame gets Enter, Down, Up, Click
    // and Exit in this one call.
    if (input.GetPointerUp(0)) {
        GameObject* pressed = pressed_;
        pressed_ = nullptr;
        SendTo(pressed, &PointerHandler::OnPointerUp, e);
        if (pressed && pressed == target) SendTo(pressed, &PointerHandler::OnPointerClick, e);
        GameObject* hovered = hovered_;
        hovered_ = nullptr;
        SendTo(hovered, &PointerHandler::OnPointerExit, e);
    }
}

void UiSystem::EarlyUpdate() {
    const Input* input = engine().GetSystem<Input>();
    // Without a finger down, held or lifting there is nothing to deliver, and nothing to lay out for.
    if (!input || !(input->GetPointerDown(0) || input->GetPointer(0) || input->GetPointerUp(0))) return;
    DeliverPointer(*input);
}

void UiSystem::EndFrame() {
    // Cleared before the test so that the next read lays out afresh; Refresh sets it again if it
    // runs here.
    current_ = false;
    if (structureChanged_ || FitChanged()) Refresh();
}

bool UiSystem::InCanvas(const GameObject& object) const {
    for (const Transform* t = &object.transform; t; t = t->Parent())
        for (const Canvas* c : canvases_)
            if (&c->gameObject() == &t->gameObject()) return true;
    return false;
}

bool UiSystem::FitChanged() const {
    const Vec2 screen = ScreenSize();
    if (screen != fittedScreen_) return true;
    return std::any_of(canvases_.begin(), canvases_.end(),
                       [&screen](const Canvas* c) { return !c->Fits(screen); });
}

void UiSystem::OnHierarchyChanged(GameObject& object) {
    // The flag is tested first to spare the climb through the parents once a change is known.
    if (!structureChanged_ && InCanvas(object)) structureChanged_ = true;
}

void UiSystem::OnObjectDestroyed(GameObject& object) {
    OnHierarchyChanged(object);
    // The finger may still be down; with the pointers cleared, the later Up and Exit go to nobody.
    if (pressed_ == &object) pressed_ = nullptr;
    if (hovered_ == &object) hovered_ = nullptr;
    std::erase_if(entries_, [&](const Entry& e) { return e.object == &object; });
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    Settle();
    for (const Entry& e : entries_) {
        // Stands left of the object's matrix, so points go from local to canvas units first and to
        // pixels last.
        const Mat4 pixels =
            glm::scale(Mat4(1.0f), Vec3(e.canvas->FittedScale(), e.canvas->FittedScale(), 1.0f));
        e.graphic->Populate(mesh, {pixels * e.object->transform.LocalToWorldMatrix(), e.rect, e.alpha});
    }
}

Rect UiSystem::CanvasRectOf(const Entry& e) {
    const Mat4& m = e.object->transform.LocalToWorldMatrix();
    const Vec2 corners[4] = {
        e.rect.min, {e.rect.min.x, e.rect.max.y}, e.rect.max, {e.rect.max.x, e.rect.min.y}};
    // Starting from a real corner needs no sentinel values. A rotated rectangle yields its
    // bounding box: 100 by 20 turned by 90 degrees becomes 20 by 100.
    Rect r{Vec2(m * Vec4(corners[0], 0, 1)), Vec2(m * Vec4(corners[0], 0, 1))};
    for (const Vec2& c : corners) {
        const Vec2 p(m * Vec4(c, 0, 1));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

void UiSystem::Dump(nlohmann::json& root) const {
    Settle();
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries_) {
        if (e.alpha <= 0.0f) continue;
        const Rect r = CanvasRectOf(e);
        const float top = e.canvas->FittedSize().y - r.max.y; // scripts use a top-left origin
        nlohmann::json item = {
            {"name", e.object->name},
            {"rect", {Round1(r.min.x), Round1(top), Round1(r.size().x), Round1(r.size().y)}}};
        const auto* button = e.object->GetComponent<Button>();
        item["interactable"] = button && button->isActiveAndEnabled() && button->IsInteractable() && e.blocks;
        const Label* label = ComponentCast<Label>(e.graphic);
        // A button drawn by something other than a label reports the text of a label found among
        // its children.
        if (!label && button) label = e.object->GetComponentInChildren<Label>();
        if (label) item["text"] = label->PlainText();
        list.push_back(std::move(item));
    }
    root["ui"] = std::move(list);
}

Vec2 UiSystem::CanvasToScreen(const Vec2& canvas) const {
    Settle(); // the canvases' scale is the last pass's fit
    const Canvas* main = MainCanvas();
    const Vec2 screen = ScreenSize();
    const float scale = main ? main->FittedScale() : screen.x / 1080.0f;
    // Takes a point measured from the top left and returns pixels from the bottom left: y 100 at
    // scale 0.5 on a screen 960 high gives 910.
    return Vec2(canvas.x * scale, screen.y - canvas.y * scale);
}

void UiSystem::ShownControls(std::vector<ShownControl>& out) const {
    Settle();
    out.clear();
    for (const Entry& e : entries_) {
        // Whether the button is interactable is not asked, so disabled-looking controls are listed
        // too.
        if (e.alpha <= 0.0f || !e.blocks || !e.object->GetComponent<Button>()) continue;
        const Rect r = CanvasRectOf(e);
        const float scale = e.canvas->FittedScale();
        out.push_back({e.object->name, r.min * scale, r.max * scale});
    }
}

std::optional<Vec2> UiSystem::LocateControl(std::string_view name) const {
    Settle();
    const Entry* found = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) { // topmost first
        if (it->alpha <= 0.0f || it->object->name != name) continue;
        const auto* button = it->object->GetComponent<Button>();
        if (button && button->IsInteractable() && it->blocks) {
            found = &*it;
            break;
        }
        // Several objects may share a name. The topmost match is kept as a fallback while the
        // search goes on for a button that can be pressed.
        if (!found) found = &*it;
    }
    if (!found) return std::nullopt;
    const Rect r = CanvasRectOf(*found);
    const float scale = found->canvas->FittedScale();
    const Canvas* main = MainCanvas();
    // With this entry's canvas at scale 1 and the main one at 0.5 the factor is 2, so x 100
    // becomes 200.
    const float toMain =
        main ? scale / main->FittedScale() : 1.0f; // driver coordinates are the main canvas's
    const Vec2 c = r.center() * toMain;
    const float height = main ? main->FittedSize().y : found->canvas->FittedSize().y;
    return Vec2(c.x, height - c.y);
}

} // namespace heft
