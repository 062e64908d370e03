/*
 * Switches a weight's mark on or off by comparing its kind with the current size level, once at
 * the start and again on each OnChangeLevel.
 */
#include "game/hole/HeavyMark.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void HeavyMark::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &HeavyMark::OnChangeLevel));
}

void HeavyMark::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &HeavyMark::OnChangeLevel));
}

void HeavyMark::Start() {
    // Upright and square to the camera, which looks along +z without turning.
    if (mark) mark->transform.SetRotation(heft::Quat(1, 0, 0, 0));
    // The map is placed after the set-up event is posted, so the first state has to be worked out
    // here.
    OnChangeLevel();
}

void HeavyMark::OnChangeLevel() {
    const DataManager* data = DataManager::instance.get();
    // The same comparison as the cone's: a kind equal to the size level is unmarked.
    if (mark && data) mark->SetActive(idWeight > data->LevelSize);
}

void HeavyMark::OnCloned(const heft::CloneMap& map) {
    mark = map.Remap(mark);
}
