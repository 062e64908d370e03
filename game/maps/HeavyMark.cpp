/*
 * Shows a mark over weights whose kind is above the current size level. A HeavyMark sets itself
 * once in Start from the DataManager's level. After that a HeavyMarks, while enabled, listens for
 * OnChangeLevel and passes a changed level on to the marks of the active weights.
 */
#include "game/maps/HeavyMark.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/maps/ItemWeight.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void HeavyMark::Start() {
    // Upright and square to the camera, which looks along +z without turning.
    if (mark) mark->transform.SetRotation(heft::Quat(1, 0, 0, 0));
    if (const DataManager* data = DataManager::instance) Refresh(data->LevelSize);
}

void HeavyMark::Refresh(int sizeLevel) {
    // A kind equal to the level counts as liftable: kind 3 is marked at level 2 and unmarked at
    // level 3.
    const bool heavy = idWeight > sizeLevel;
    if (mark && mark->activeSelf() != heavy) mark->SetActive(heavy);
}

void HeavyMark::OnCloned(const heft::CloneMap& map) {
    // A copied weight must switch its own padlock, not the one of the object it was copied from.
    mark = map.Remap(mark);
}

void HeavyMarks::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &HeavyMarks::OnChangeLevel));
}

void HeavyMarks::OnDisable() {
    // The callback has to name the same object and method as in OnEnable for the two to match.
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &HeavyMarks::OnChangeLevel));
}

void HeavyMarks::OnChangeLevel() {
    const DataManager* data = DataManager::instance;
    if (!data || data->LevelSize == shownFor_) return;
    shownFor_ = data->LevelSize;
    for (ItemWeight* weight : ItemWeight::Active(engine()))
        if (HeavyMark* mark = weight->gameObject().GetComponent<HeavyMark>()) mark->Refresh(shownFor_);
}
