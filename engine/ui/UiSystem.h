#pragma once
// The UI's logic, headless as well as windowed: a pass fits the canvases to the screen, lays
// out rect transforms parents first (only where a rectangle, a setting or a text changed),
// combines group faders and collects the shown graphics in draw order. The event system runs
// in EarlyUpdate, right after Input: it hit tests pointer 0 against the graphics top to bottom,
// sends pointer down/up/enter/exit to the nearest handler above the touched graphic and a click
// when the finger lifts over the control it went down on. Also serves the automation driver
// (the "ui" dump, and as its ControlLocator the tap targets and canvas to screen coordinates).
//
// When a pass runs: at most once a frame. At the end of a frame (EndFrame, after destroyed
// objects are gone) in which the UI's structure changed (an object under a canvas made, shown,
// hidden, reparented, reordered or destroyed, a component of one joining, leaving or switched,
// a canvas enabled or disabled) or the screen's size or a canvas's scale changed, so the next
// frame finds it laid out; otherwise at the first read after the frame ended: the draw, a touch
// (a finger going down, held or lifting), a query (IsPointerOverControl, Raycast, Entries, the
// locator's calls), the dump, or reading a rect transform's, canvas's or label's layout. A pass
// stands until the end of the frame, so the touches of a windowed frame hit what the player saw
// drawn, and a headless frame that changes nothing in the UI and reads nothing makes none.
// Changes of a rect transform's anchors, pivot or size delta reach its Transform at the next pass.
//
// Cost per pass: one walk over the shown part of the canvases' subtrees, reading each object's
// parts through its RectTransform (UiParts.h); the entry list keeps its capacity.
#include "engine/core/AutomationServices.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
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

    // Lays everything out and rebuilds the entry list now, whether or not a pass stands.
    void Refresh();
    // The frame's pass: runs one unless one stands since the last frame ended.
    void Settle() const;
    const std::vector<Entry>& Entries() const {
        Settle();
        return entries_;
    }
    // Passes made so far.
    std::uint64_t PassCount() const { return passes_; }

    // Whether pointer 0 is over a graphic that takes touches (any other id: false).
    bool IsPointerOverControl(int pointerId = 0) const;
    // The topmost graphic taking touches at a screen point (pixels, origin bottom-left).
    const Entry* Raycast(const Vec2& screen) const;
    // Appends every canvas's triangles in screen pixels (origin bottom-left).
    void BuildMesh(UiMesh& mesh);

    void EarlyUpdate() override;
    void EndFrame() override; // after destroyed objects are freed
    void OnObjectDestroyed(GameObject& object) override;
    void OnHierarchyChanged(GameObject& object) override;
    void Dump(nlohmann::json& root) const override;
    Vec2 CanvasToScreen(const Vec2& canvas) const override;
    std::optional<Vec2> LocateControl(std::string_view name) const override;
    void ShownControls(std::vector<ShownControl>& out) const override;
    // Where an entry lies on its canvas: axis-aligned, canvas units, origin bottom-left.
    static Rect CanvasRectOf(const Entry& e);

private:
    void Visit(Transform& t, const Canvas& canvas, const Rect& parentRect, float alpha, bool blocks,
               bool interactable);
    void DeliverPointer(const Input& input);
    Vec2 ScreenSize() const;
    // The nearest object from `object` up to its canvas with an enabled pointer handler.
    static GameObject* HandlerTarget(GameObject* object);
    using Send = void (PointerHandler::*)(const PointerEvent&);
    static void SendTo(GameObject* object, Send send, const PointerEvent& e);
    // Whether `object` is a canvas or lies under one.
    bool InCanvas(const GameObject& object) const;
    // Whether the screen or a canvas's scale differs from the last pass's fit.
    bool FitChanged() const;

    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
    std::uint64_t passes_ = 0;
    Vec2 fittedScreen_{0.0f};       // the screen of the last pass
    bool current_ = false;          // a pass stands: it ran since the last frame ended
    bool structureChanged_ = false; // since the last pass
    GameObject* pressed_ = nullptr; // the handler object the finger went down on
    GameObject* hovered_ = nullptr; // the handler object under the held finger
};

} // namespace heft
