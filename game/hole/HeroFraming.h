#pragma once
// Keeps the strongman in sight. Each frame, before the camera rig runs, it measures his figure
// (the world box of the body model that shows), adds his timer ring while it shows and the near
// part of his cone (its fan before him out to a third of its reach), and has the follow
// camera's SafeAreaExtension keep that box in the part of the screen the hole game's screen
// leaves clear during play (HoleHud::SafeArea), less room over his head for the numbers that
// rise there; the camera passes the map's edge when it must. Before the first tap the screen's
// upgrade cards and start hint are laid out round him, so only the frame of the view counts, as
// it does without a screen.
//
// It also tells the effect manager where the floating texts over him may go (FrameTexts: clear
// of him and his ring, inside the clear part of the screen) and dumps his figure's rectangle on
// the canvas, game.hole.playerRect = [x, y, w, h] (canvas units, origin top-left).
//
// Cost per frame: the box of each piece of the shown model (a few dozen) and the screen's clear
// area (one pass over the UI's shown graphics); the scratch lists keep their capacity.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace heft {
class Camera;
class Canvas;
class GameObject;
class MeshRenderer;
class SafeAreaExtension;
class Transform;
} // namespace heft
class FieldOfView;

class HeroFraming : public heft::Behaviour {
public:
    static constexpr float kConeNearShare = 1.0f / 3; // of the cone's reach kept in sight before him
    static constexpr float kHeadroom = 130;           // canvas units kept clear over his head

    heft::Transform* character = nullptr;       // where he stands
    heft::Transform* model = nullptr;           // his body models; the one that shows is measured
    const FieldOfView* cone = nullptr;          // its reach sets the near part
    heft::Transform* ringAnchor = nullptr;      // the world point the timer ring is drawn at
    heft::GameObject* ring = nullptr;           // the timer; counted while it shows
    float ringWorldWidth = 1.5f;                // world units the ring covers at scale 1
    heft::SafeAreaExtension* framing = nullptr; // on the follow camera
    heft::Canvas* canvas = nullptr;             // the hole game's canvas: playerRect's units

    // His figure on screen now, in viewport fractions (origin bottom-left); none without a main
    // camera or a model that shows.
    std::optional<heft::Rect> FigureOnScreen() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    struct Box {
        heft::Vec3 min{1e30f}, max{-1e30f};
        void Add(const heft::Vec3& p) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    };
    bool MeasureFigure(Box& box) const;
    void AddConeNear(Box& box) const;
    heft::Rect OnScreen(const heft::Camera& camera, const Box& box) const;
    // Where the controls leave room for him now (viewport fractions).
    heft::Rect ClearArea() const;
    void DumpState(nlohmann::json& game) const;

    const heft::GameObject* ShownModel() const;

    // The shown model's pieces, shown or not, and the model they are of (MeasureFigure's).
    mutable std::vector<heft::MeshRenderer*> pieces_;
    mutable const heft::GameObject* piecesOf_ = nullptr;
};
