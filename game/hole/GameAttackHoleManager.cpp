/*
 * Takes a hole game from set-up through the first tap to its end. InitData derives the size level,
 * posts OnChangeLevel and places the map; until the tap, this class's own OnChangeLevel handler
 * resets time and experience from the stored levels. After the tap a chain of one-second routines
 * counts down and looks for an empty map, while UpExp, called as weights arrive, adds experience
 * and posts OnChangeLevel again. The flag isStartGame separates the two phases, and LateUpdate
 * brings the timer's place, text and ring up to date from the same fields.
 */
#include "game/hole/GameAttackHoleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterModels.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/core/SCR_Pool.h"
#include "game/effects/EffectManager.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/HoleHud.h"
#include "game/maps/ItemWeight.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

GameAttackHoleManager* GameAttackHoleManager::instance = nullptr;

namespace {
constexpr float kCountdownStep = 1.0f; // seconds of game time per countdown step
constexpr int kUpgradeFx = 2;          // the effect of new upgrade levels before play
} // namespace

void GameAttackHoleManager::Awake() {
    dataManager = DataManager::instance;
    instance = this;
    // Written before Start, because InitData reads the stored level to choose the timer and the
    // map.
    if (dataManager && dataManager->isTest) PlayerPrefSave::LevelCurrent(dataManager->idMapTest);
}

void GameAttackHoleManager::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &GameAttackHoleManager::OnChangeLevel));
    EventDispatcherExtension::RegisterListener(this, EventID::OnAdsTime,
                                               Callback::Of(this, &GameAttackHoleManager::OnAdsTime));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void GameAttackHoleManager::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &GameAttackHoleManager::OnChangeLevel));
    EventDispatcher::Instance().RemoveListener(EventID::OnAdsTime,
                                               Callback::Of(this, &GameAttackHoleManager::OnAdsTime));
    // The provider's lambda holds this object's pointer, so it must not outlast the time the
    // manager is enabled.
    engine().RemoveDumpProviders(this);
}

void GameAttackHoleManager::OnDestroy() {
    // Cleared only if it still names this object: when a new hole game is entered while the old
    // one unloads, the newer manager may already have taken the place.
    if (instance == this) instance = nullptr;
}

void GameAttackHoleManager::Start() {
    SCR_Pool::Flush();
    InitData();
}

int GameAttackHoleManager::CurrentLevel() const {
    return PlayerPrefSave::LevelCurrent();
}

bool GameAttackHoleManager::IsBonusLevel() const {
    return dataManager->IsBonusLevel();
}

// The order matters: DeriveLevelSize settles LevelSize, which both the threshold below and the
// listeners of OnChangeLevel read.
void GameAttackHoleManager::InitData() {
    if (CurrentLevel() == 0 && objTimer) objTimer->SetActive(false);
    if (objJoystick) objJoystick->SetActive(false);
    dataManager->DeriveLevelSize(levelSize);
    time = dataManager->UpgradeRow(PlayerPrefSave::LevelTimer()).Time;
    // A running total, not the amount still missing. If the current row has ExpLevel 100 and the
    // next 250, the game starts at 100 and the level comes at 250, after 150 more.
    ExpNeed = dataManager->UpgradeRow(dataManager->LevelSize + 1).ExpLevel;
    // The map is not placed yet when this is posted, so what stands on it has to look at the size
    // level for itself when it starts.
    EventDispatcherExtension::PostEvent(this, EventID::OnChangeLevel);

    const int level = dataManager->LevelToPlay();
    // An empty std::function throws when called, hence the test; an unset list and a level without
    // a map both end in the error below.
    const heft::GameObject* map = levelMaps ? levelMaps(level) : nullptr;
    if (!map) {
        heft::Log::Error("the hole game has no map for level {}", level);
        return;
    }
    objMap = heft::Instantiate(*map, &transform());
    // The copy is a child of the manager, so its world position is set explicitly to the origin
    // wherever the manager stands.
    objMap->transform.SetPosition(heft::Vec3(0.0f));
}

void GameAttackHoleManager::OnChangeLevel() {
    const float s = dataManager->UpgradeRow(dataManager->LevelSize).Size;
    if (objTimer) objTimer->transform.SetLocalScale(heft::Vec3(s));
    // In play only the timer's scale follows the size level; going on would refill the time and
    // throw away the experience gained.
    if (isStartGame) return;
    // Before the first tap an upgrade restarts the hole game from the new levels.
    if (imgTime) imgTime->fillAmount = 1;
    time = originTime = dataManager->UpgradeRow(PlayerPrefSave::LevelTimer()).Time;
    // Starts at the threshold of the level already held, so that it compares with ExpNeed on the
    // same scale.
    ExpCurrent = dataManager->UpgradeRow(dataManager->LevelSize).ExpLevel;
    dataManager->totalPowerCurrent = ExpCurrent;
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateUITotalPower);
    // On his model, so that the shimmer is as big as he is.
    heft::Transform* model =
        Player && Player->ChildCount() > kModelsChild ? Player->GetChild(kModelsChild) : Player;
    if (EffectManager* effects = EffectManager::instance; effects && model)
        effects->SpawnFx(kUpgradeFx, *model, model);
}

void GameAttackHoleManager::Update() {
    const heft::Input* input = engine().GetSystem<heft::Input>();
    // A press on the controls, such as buying an upgrade, does not start the game. Once play is
    // under way the first test ends the method each frame.
    if (isStartGame || !input || !input->GetPointerDown(0) || dataManager->CheckClickUI()) return;
    isStartGame = true;
    StartGame();
}

void GameAttackHoleManager::StartGame() {
    // Level 0 keeps the timer hidden, as InitData left it.
    if (objTimer) objTimer->SetActive(CurrentLevel() != 0);
    if (HoleHud::instance) HoleHud::instance->StartGame();
    if (objJoystick) objJoystick->SetActive(true);
    StartCountdown();
    AnalyticManager::LogEventStartLevel();
}

void GameAttackHoleManager::StartCountdown() {
    countDownStep = StartRoutine(CountDownTime());
}

// One step of the countdown: it waits, takes off a second, then either ends the game or starts the
// next step. From 2 seconds left, the first step leaves 1 and starts another, and the second
// leaves 0 and announces the end.
heft::Routine GameAttackHoleManager::CountDownTime() {
    co_await heft::WaitForSeconds{kCountdownStep};
    if (CurrentLevel() != 0) time -= 1;
    // Tested before the time, so a map emptied during the last second counts as cleared and not as
    // time up. It is noticed at the next step, up to a second after the last weight has gone.
    if (WeightsLeft() == 0 && !IsBonusLevel()) {
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUiTimeup, true);
        // outOfTime stays false on this path, so extra time arriving later does not start the
        // countdown again.
        time = 0;
        AnalyticManager::LogEventClearMap();
        co_return;
    }
    if (time > 0) {
        StartCountdown(); // the next step is a routine of its own
        co_return;
    }
    // Set before the events are posted: OnAdsTime resumes the countdown only if it finds this flag
    // up.
    outOfTime = true;
    if (IsBonusLevel()) {
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUIBonus);
    } else {
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUiTimeup, false);
    }
}

void GameAttackHoleManager::OnAdsTime(float seconds) {
    time += seconds;
    // The full time grows along with the time left, which keeps the ring's share right: 30 seconds
    // added to 0 of 60 gives 30 of 90, a third of the ring.
    originTime += seconds;
    if (!outOfTime) return; // a running countdown just lasts longer
    outOfTime = false;
    StartCountdown();
}

void GameAttackHoleManager::UpExp(int _idWeight) {
    ExpCurrent += dataManager->WeightExperience(_idWeight);
    // Stored before the event, so that a listener reading the total finds the new one.
    dataManager->totalPowerCurrent = ExpCurrent;
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateUITotalPower);
    // Reaching the threshold exactly is enough. The total is not reduced by a level, so a surplus
    // carries over: at 540 with the next threshold at 400, the next weight brings another level.
    if (ExpCurrent < ExpNeed) return;
    // One size level per weight, however far the threshold was passed.
    ++levelSize;
    // LevelSize must be derived before the next threshold is looked up and before the listeners
    // are told.
    dataManager->DeriveLevelSize(levelSize);
    ExpNeed = dataManager->UpgradeRow(dataManager->LevelSize + 1).ExpLevel;
    EventDispatcherExtension::PostEvent(this, EventID::OnChangeLevel);
}

int GameAttackHoleManager::WeightsLeft() const {
    if (!objMap) return 0;
    // The weights that list themselves while enabled, those of this map: a walk of the map's
    // whole tree instead costs as much as its every part.
    const std::vector<ItemWeight*>& weights = ItemWeight::Active(engine());
    // The list belongs to the whole engine and may hold weights of another map that is still
    // unloading; only those under this map's copy count.
    return static_cast<int>(std::count_if(weights.begin(), weights.end(), [this](const ItemWeight* w) {
        return w->transform().IsChildOf(objMap->transform);
    }));
}

void GameAttackHoleManager::LateUpdate() {
    PlaceTimer();
    const int seconds = static_cast<int>(time); // truncated towards zero
    // shownSeconds_ starts at -1, so the first value is written even when it is 0.
    if (txtTime && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        txtTime->SetText(CurrencyManager::ConvertTime(seconds));
    }
    // Before play OnChangeLevel keeps the ring full; the test on originTime avoids a division by
    // zero.
    if (isStartGame && imgTime && originTime > 0)
        imgTime->fillAmount = std::clamp(time / originTime, 0.0f, 1.0f);
}

// Runs from LateUpdate, after the frame's Update calls, and turns the followed world point into a
// canvas position. That needs a main camera, and without one the timer stays where it was.
void GameAttackHoleManager::PlaceTimer() {
    if (!objTimer || !targetPosTime) return;
    auto* rect = objTimer->GetComponent<heft::RectTransform>();
    const heft::Canvas* canvas = objTimer->GetComponentInParent<heft::Canvas>();
    if (!rect || !canvas || !heft::Camera::main(engine())) return;
    const heft::Vec3 p = heft::CanvasPositioning::WorldToCanvasPosition(*canvas, targetPosTime->Position());
    rect->SetAnchoredPosition(heft::Vec2(p));
}

void GameAttackHoleManager::DumpState(nlohmann::json& game) const {
    const heft::Vec3 at = Player ? Player->Position() : heft::Vec3(0.0f);
    const FieldOfView* cone = Player ? Player->gameObject().GetComponentInChildren<FieldOfView>() : nullptr;
    // Merges into the "hole" entry instead of replacing it, so keys written there by others, such
    // as HeroFraming's playerRect, survive whichever provider runs first.
    game["hole"].update({{"isStartGame", isStartGame},
                         {"time", time},
                         {"originTime", originTime},
                         {"ExpCurrent", ExpCurrent},
                         {"ExpNeed", ExpNeed},
                         {"levelSize", levelSize},
                         {"sizeLevel", dataManager ? dataManager->LevelSize : 0},
                         {"weightsLeft", WeightsLeft()},
                         {"outOfTime", outOfTime},
                         {"viewRadius", cone ? cone->viewRadius : 0.0f},
                         {"player", {at.x, at.y, at.z}}});
}
