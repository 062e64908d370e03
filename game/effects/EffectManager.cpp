/*
 * Hands out pooled copies of the effect templates, puts them in the world or on the canvas, and
 * caps how many copies of one template show together. A spawn call checks its template, gets a
 * copy through Take, then parents, places, scales or colours it. Texts go through SpawnText, which
 * finds their anchor, and then Show, which writes them and asks the fan for a spot while it is
 * framed. Copies are reused, so what differs between two spawns is set again at each one.
 */
#include "game/effects/EffectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DecimalText.h"
#include "game/core/SCR_Pool.h"
#include "game/effects/FxTxtCountFly.h"
#include "game/effects/IconScale.h"
#include "game/effects/ParticleMoveTarget.h"

#include <algorithm>
#include <nlohmann/json.hpp>

EffectManager* EffectManager::instance = nullptr;

namespace {
constexpr int kFloatDigits = 7; // significant digits a float holds
constexpr const char* kLevelUp = "<color=#38F6E1> Size Up!";
// Blend factor towards black and towards white: a channel of 0.5 becomes 0.35 in the dark shade
// and 0.65 in the light one.
constexpr float kDebrisShade = 0.3f; // how much darker and lighter the chunks get
} // namespace

void EffectManager::Awake() {
    instance = this;
}

// The provider's lambda holds `this`, so OnDisable has to take it out again before the object can
// go away.
void EffectManager::OnEnable() {
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void EffectManager::Start() {
    SCR_Pool::Flush();
}

void EffectManager::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void EffectManager::OnDestroy() {
    // If another manager has woken since, `instance` already points to it and must stay as it is.
    if (instance == this) instance = nullptr;
}

heft::GameObject* EffectManager::SpawnFx(int idFx, const heft::Transform& target, heft::Transform* parent) {
    return SpawnFx(idFx, target.Position(), parent);
}

heft::GameObject* EffectManager::SpawnFx(int idFx, const heft::Vec3& target, heft::Transform* parent) {
    // An empty slot in the list counts as a missing effect, just like a negative number or one
    // past the end: it is logged and the caller gets null.
    if (idFx < 0 || static_cast<std::size_t>(idFx) >= listFx.size() ||
        !listFx[static_cast<std::size_t>(idFx)]) {
        heft::Log::Error("there is no effect {} ({} effects)", idFx, listFx.size());
        return nullptr;
    }
    heft::GameObject* fx = Take(*listFx[static_cast<std::size_t>(idFx)]);
    // The parent comes before the position: the world position is set last, so the burst ends at
    // `target` wherever the parent stands.
    if (parent) fx->transform.SetParent(parent);
    fx->transform.SetPosition(target);
    return fx;
}

void EffectManager::SpawnFxDestroyWall(const heft::Vec3& targetSpawn, const heft::Vec3& sizeFx,
                                       const heft::Color& wallColor) {
    if (!fxDestroyWall) return;
    heft::GameObject* fx = Take(*fxDestroyWall);
    fx->transform.SetLocalScale(sizeFx);
    fx->transform.SetPosition(targetSpawn);
    // A copy can come back with the colours of an earlier wall, so the palette is set at each
    // spawn: the wall's own colour, a darker and a lighter one. The child is looked up by the name
    // its template gives it; without it the debris keeps the colours it has.
    if (heft::Transform* chunks = fx->transform.Find("Chunks"))
        if (auto* system = chunks->gameObject().GetComponent<heft::ParticleSystem>())
            system->main.startPalette.Set(
                {wallColor, heft::Math::LerpColor(wallColor, heft::Color(0, 0, 0, 1), kDebrisShade),
                 heft::Math::LerpColor(wallColor, heft::Color(1.0f), kDebrisShade)});
}

void EffectManager::SpawnFxTextExpUI(const heft::Vec3& pos, float _value) {
    if (FxTxtCountFly* text = SpawnText(pos)) Show(*text, "+" + DecimalText::Format(_value, kFloatDigits));
}

void EffectManager::SpawnFxTextDamage(const heft::Vec3& pos, float damage) {
    if (FxTxtCountFly* text = SpawnText(pos))
        Show(*text, "-" + CurrencyManager::Convert(static_cast<double>(damage)));
}

void EffectManager::SpawnFxTextLevelUp(const heft::Vec3& pos) {
    if (FxTxtCountFly* text = SpawnText(pos)) Show(*text, kLevelUp);
}

void EffectManager::Show(FxTxtCountFly& text, std::string_view value) {
    // The text is written before it is measured, since the fan needs the size of this text and not
    // of the one the copy showed last.
    text.SetText(value);
    if (!fan_.framing()) return;
    const auto* rect = text.gameObject().GetComponent<heft::RectTransform>();
    const std::optional<heft::Vec2> spot = fan_.Place(text, text.TextSize());
    // RiseTo gets an offset from the anchor, not a place: an anchor at (100, 50) and a spot at
    // (120, 300) give (20, 250). If the fan has no spot to give, the text keeps its own rise.
    if (rect && spot) text.RiseTo(*spot - rect->anchoredPosition());
}

void EffectManager::FrameTexts(const heft::Rect& clearOf, const heft::Rect& bounds) {
    if (!textCanvas) return;
    const heft::Vec2 size = textCanvas->size();
    // Viewport fractions count from the bottom-left corner, canvas positions from the centre,
    // hence the half taken off first. On a canvas of 1080 x 1920 the point (0.25, 0.75) becomes
    // (-270, 480).
    const auto toCanvas = [&size](const heft::Rect& r) {
        return heft::Rect{(r.min - 0.5f) * size, (r.max - 0.5f) * size};
    };
    fan_.Frame(toCanvas(clearOf), toCanvas(bounds));
}

FxTxtCountFly* EffectManager::SpawnText(const heft::Vec3& pos) {
    // The checks come before Take, so a text that could not be placed does not use up a copy or
    // push out one that is showing.
    if (!fxTextExpUI || !textCanvas || !textLayer || !heft::Camera::main(engine())) return nullptr;
    heft::GameObject* fx = Take(*fxTextExpUI);
    // An anchored position is relative to the parent, so the copy goes under the layer first.
    fx->transform.SetParent(textLayer);
    if (auto* rect = fx->GetComponent<heft::RectTransform>())
        rect->SetAnchoredPosition(
            heft::Vec2(heft::CanvasPositioning::WorldToCanvasPosition(*textCanvas, pos)));
    return fx->GetComponent<FxTxtCountFly>();
}

heft::GameObject* EffectManager::Take(const heft::GameObject& source) {
    // There may be no list yet for a template that was never copied; the pool then makes the first
    // copy below.
    const std::vector<heft::GameObject*>* copies = SCR_Pool::FindObjectList(source);
    if (copies && copies->size() >= kMaxShowing &&
        std::none_of(copies->begin(), copies->end(),
                     [](const heft::GameObject* o) { return !o->activeSelf(); })) {
        // Every copy shows: the one whose turn it is goes back first, and the pool hands it out.
        std::size_t& turn = TurnOf(source);
        (*copies)[turn++ % copies->size()]->SetActive(false);
    }
    return SCR_Pool::GetFreeObject(source);
}

std::size_t& EffectManager::TurnOf(const heft::GameObject& source) {
    for (auto& [known, turn] : turns_)
        if (known == &source) return turn;
    // The reference points into the vector and holds only until another template is added, so use
    // it at once, as Take does.
    return turns_.emplace_back(&source, 0).second;
}

void EffectManager::SpawnCoinFly(const heft::Vec2& from, heft::Transform& counter) {
    if (!fxCoinFly || !textLayer) return;
    heft::GameObject* fx = Take(*fxCoinFly);
    fx->transform.SetParent(textLayer);
    if (auto* rect = fx->GetComponent<heft::RectTransform>()) rect->SetAnchoredPosition(from);
    // Looked up once per spawn and held by the callback as a plain pointer, so the counter has to
    // outlive the flight. A counter without an IconScale still draws the coins but does not bump.
    IconScale* bump = counter.gameObject().GetComponentInChildren<IconScale>();
    if (auto* pull = fx->GetComponent<ParticleMoveTarget>())
        pull->SetInfoMove(&counter, [bump] {
            if (bump) bump->Scale();
        });
}

int EffectManager::ActiveEffects() const {
    int active = 0;
    const auto count = [&active](const heft::GameObject* source) {
        if (!source) return;
        // A template that has not been copied yet has no list and adds nothing. One that stood in
        // two slots would be counted twice.
        if (const auto* list = SCR_Pool::FindObjectList(*source))
            for (const heft::GameObject* o : *list)
                active += o->activeSelf() ? 1 : 0;
    };
    for (const heft::GameObject* fx : listFx)
        count(fx);
    count(fxDestroyWall);
    count(fxTextExpUI);
    count(fxCoinFly);
    return active;
}

void EffectManager::DumpState(nlohmann::json& game) const {
    game["effects"] = ActiveEffects();
}
