#pragma once
// Runs one hole game: sets it up from the stored upgrades and the tables, places the level's
// map, waits for the first tap outside the controls, runs the one-second countdown, turns
// every absorbed weight into experience, total power and size levels, and announces the end
// (time up, map cleared, or the end of a bonus level). Before play, each change of the
// upgrades restarts it and shimmers round the character (effect 2). The start of play goes to
// the hole game's screen (HoleHud) and, with a cleared map, to analytics. Lives in
// the hole game's scene, so every hole game starts with a fresh manager.
//
// Level 0 has no clock: the timer is hidden, the time never runs down and the game ends when
// the map is empty. On a bonus level a cleared map does not end the game; the time does.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace heft {
class GameObject;
class Image;
class Label;
class Transform;
} // namespace heft

class DataManager;

class GameAttackHoleManager : public heft::Behaviour {
public:
    static GameAttackHoleManager* instance; // set in Awake, cleared in OnDestroy

    DataManager* dataManager = nullptr;       // taken when created
    heft::GameObject* objJoystick = nullptr;  // root of the on-screen joystick
    heft::Image* imgTime = nullptr;           // the timer's filled ring: the share of time left
    heft::Transform* Player = nullptr;        // the character
    bool isStartGame = false;                 // set by the first tap
    float time = 0;                           // seconds left
    float originTime = 0;                     // the full time: the fill's denominator
    float ExpNeed = 0;                        // total at which the next size level comes
    float ExpCurrent = 0;                     // experience of this hole game (= total power)
    int levelSize = 0;                        // size levels gained in this hole game
    heft::Transform* targetPosTime = nullptr; // the point in the world the timer follows
    heft::GameObject* objTimer = nullptr;     // the timer (on the canvas, over that point)
    heft::Label* txtTime = nullptr;           // the time left as text
    heft::RoutineHandle countDownStep;        // the countdown step that is running
    bool outOfTime = false;                   // from the end of the countdown until extra time
    heft::GameObject* objMap = nullptr;       // this hole game's copy of the level's map

    // Content: the map template of a level (by index into the level list).
    std::function<const heft::GameObject*(int level)> levelMaps;

    void InitData();
    void StartGame();
    heft::Routine CountDownTime();
    void UpExp(int _idWeight);
    void OnChangeLevel();
    void OnAdsTime(float seconds);

    // Weights still on the map: ItemWeights on active objects under objMap.
    int WeightsLeft() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int CurrentLevel() const;
    bool IsBonusLevel() const;
    void StartCountdown();
    void PlaceTimer();
    void DumpState(nlohmann::json& game) const;

    int shownSeconds_ = -1; // what txtTime shows, so the label is rebuilt only on change
};
