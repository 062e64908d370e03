#pragma once
// The effect spawner: particle bursts by number (0 and 1 a duel hit, 2 the upgrades before
// play, 3 growth during play, 4 a bonus weight absorbed), the debris of a broken wall, the
// floating texts over the world ("+" and the experience of a capture, "Size Up!") and coins
// that fly to a counter on the canvas (what a reward screen pays). Every effect
// comes from the object pool and gives itself back by switching itself off (OffPool on the
// bursts and the debris, FxTxtCountFly on the texts), so steady play creates nothing.
//
// At most kMaxShowing copies of one effect show at once: past that, a new one takes the place
// of the one whose turn it is (the copies take turns in the order they were made). Copies of a
// burst or a text all show at the same place (bursts on the character, the experience of every
// weight of one search at the chest), so more would add nothing to see but particles and
// allocations; at the size limit every weight gains a level and would burst.
//
// Lives in the persistent scene; the pool is flushed on its first frame. Callers go through
// `instance` and skip the effect when there is none. The floating texts and the flying coins
// show on the effect layer of the screen canvas (`textCanvas`, `textLayer`), over the game's
// screens, the texts placed over the world point by the main camera; without them the texts
// and coins are skipped. While a game frames its character for them (FrameTexts), the texts
// over him rise from their anchor to spots of a fan round his head (FloatingTextFan): clear of
// him, of one another and of the controls; otherwise they rise straight up.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/FloatingTextFan.h"

#include <nlohmann/json_fwd.hpp>
#include <utility>
#include <vector>

namespace heft {
class Canvas;
class GameObject;
class Transform;
} // namespace heft

class FxTxtCountFly;

class EffectManager : public heft::Behaviour {
public:
    static EffectManager* instance;                // set in Awake, cleared in OnDestroy
    static constexpr std::size_t kMaxShowing = 16; // copies of one effect at once

    // Content: the templates (never active) the pool copies.
    heft::GameObject* fxDestroyWall = nullptr; // debris; its "Chunks" take the wall's colour
    heft::GameObject* fxTextExpUI = nullptr;   // a canvas text with FxTxtCountFly
    heft::GameObject* fxCoinFly = nullptr;     // canvas coins pulled to a counter (ParticleMoveTarget)
    std::vector<heft::GameObject*> listFx;     // the numbered bursts
    heft::Canvas* textCanvas = nullptr;        // the screen canvas the texts are placed on
    heft::Transform* textLayer = nullptr;      // full-screen parent of the texts on it

    // A burst at the target's world position; with `parent`, first moved under it (keeping
    // its place). Returns the effect, or null for a number that has no effect.
    heft::GameObject* SpawnFx(int idFx, const heft::Transform& target, heft::Transform* parent = nullptr);
    heft::GameObject* SpawnFx(int idFx, const heft::Vec3& target, heft::Transform* parent);
    // A wall's debris at `targetSpawn`, scaled to `sizeFx` (the wall's scale), in `wallColor`.
    void SpawnFxDestroyWall(const heft::Vec3& targetSpawn, const heft::Vec3& sizeFx,
                            const heft::Color& wallColor);
    // "+" and the experience over a world point.
    void SpawnFxTextExpUI(const heft::Vec3& pos, float _value);
    // "-" and the damage of a hit over a world point (the duel's victim), in the short notation
    // the duel's figures are shown in.
    void SpawnFxTextDamage(const heft::Vec3& pos, float damage);
    // "Size Up!" over a world point.
    void SpawnFxTextLevelUp(const heft::Vec3& pos);
    // A burst of coins at `from` (canvas units from the canvas's centre) that fly to `counter`,
    // which bumps (its IconScale, on it or under it) when the first one lands.
    void SpawnCoinFly(const heft::Vec2& from, heft::Transform& counter);
    // Effects showing now: active pooled copies of the templates above.
    int ActiveEffects() const;
    // The character the floating texts rise round, and where they may go: viewport fractions
    // (origin bottom-left) of what they must not cover (him and his ring) and of the screen
    // clear of the controls. Set every frame by the game; Release lets them rise straight up.
    void FrameTexts(const heft::Rect& clearOf, const heft::Rect& bounds);
    void ReleaseTexts() { fan_.Release(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A floating text placed over `pos` on the canvas, or null when there is no canvas.
    FxTxtCountFly* SpawnText(const heft::Vec3& pos);
    // Writes the text and, while the texts are framed, sends it to its spot of the fan.
    void Show(FxTxtCountFly& text, std::string_view value);
    // A free copy of `source` from the pool, never more than kMaxShowing showing.
    heft::GameObject* Take(const heft::GameObject& source);
    std::size_t& TurnOf(const heft::GameObject& source);
    void DumpState(nlohmann::json& game) const;

    // Per template that reached kMaxShowing: the copy whose turn to go back it is.
    std::vector<std::pair<const heft::GameObject*, std::size_t>> turns_;
    FloatingTextFan fan_;
};
