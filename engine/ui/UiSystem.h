#pragma once
// The UI's logic, headless as well as windowed: each pass fits the canvases to the screen,
// lays out rect transforms parents first, combines group faders and collects the shown
// graphics in draw order. The event system runs in EarlyUpdate, right after Input: it hit
// tests pointer 0 against the graphics top to bottom, sends pointer down/up/enter/exit to the
// nearest handler above the touched graphic and a click when the finger lifts over the control
// it went down on. Also serves the automation driver (the "ui" dump, and as its ControlLocator
// the tap targets and canvas to screen coordinates). Layout passes run in EarlyUpdate and in EndFrame (after
// destroyed objects are gone, so the dump and the draw pass never see freed graphics).
//
// Cost per pass: one walk over the canvases' subtrees; the entry list keeps its capacity.

#include "engine/core/AutomationServices.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace heft {

class Canvas;
class GameObject;
class Graphic;
class Input;
class Transform;
class UiMesh;

class UiSystem : public System, public ControlLocator {
public:
    // One shown graphic, in draw order.
    struct Entry {
        Graphic* graphic;
        GameObject* object;
        const Canvas* canvas;
        Rect rect;         // local
        float alpha;       // combined fader alpha
        bool blocks;       // faders let it take touches (and its alpha is above 0)
        bool interactable; // faders let it react
    };

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // The lowest-sorted enabled canvas; may be null.
    Canvas* MainCanvas() const;

    // Lays everything out and rebuilds the entry list now.
    void Refresh();
    const std::vector<Entry>& Entries() const { return entries_; }

    // Whether pointer 0 is over a graphic that takes touches (any other id: false).
    bool IsPointerOverControl(int pointerId = 0) const;
    // The topmost graphic taking touches at a screen point (pixels, origin bottom-left).
    const Entry* Raycast(const Vec2& screen) const;
    // Appends every canvas's triangles in screen pixels (origin bottom-left).
    void BuildMesh(UiMesh& mesh);

    void EarlyUpdate() override;
    void EndFrame() override { Refresh(); } // after destroyed objects are freed
    void OnObjectDestroyed(GameObject& object) override;
    void Dump(nlohmann::json& root) const override;
    Vec2 CanvasToScreen(const Vec2& canvas) const override;
    std::optional<Vec2> LocateControl(std::string_view name) const override;
    void ShownControls(std::vector<ShownControl>& out) const override;

private:
    void Visit(Transform& t, const Canvas& canvas, const Rect& parentRect, float alpha, bool blocks,
               bool interactable);
    void DeliverPointer(const Input& input);
    Vec2 ScreenSize() const;
    // The nearest object from `object` up to its canvas with an enabled pointer handler.
    static GameObject* HandlerTarget(GameObject* object);
    using Send = void (PointerHandler::*)(const PointerEvent&);
    static void SendTo(GameObject* object, Send send, const PointerEvent& e);
    Rect CanvasRectOf(const Entry& e) const; // axis-aligned, canvas units, origin bottom-left

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
    GameObject* pressed_ = nullptr; // the handler object the finger went down on
    GameObject* hovered_ = nullptr; // the handler object under the held finger
};

} // namespace heft
