/*
 * Shows one of a character's body models and dresses it for the current level. Start and both
 * events go through OnChangeLevel to ChangeOutFit, which takes the player's indices from the
 * fields and anyone else's from the level's row, then hands them to Show. Listeners are held only
 * between OnEnable and OnDisable, and Start dresses the character without waiting for an event.
 */
#include "game/characters/OutfitCharater.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/characters/SkinManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void OutfitCharater::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &OutfitCharater::OnChangeLevel));
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &OutfitCharater::OnAnimationEndLoading));
}

void OutfitCharater::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &OutfitCharater::OnChangeLevel));
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &OutfitCharater::OnAnimationEndLoading));
}

void OutfitCharater::Start() {
    OnChangeLevel();
}

void OutfitCharater::OnAnimationEndLoading() {
    OnChangeLevel();
}

void OutfitCharater::OnChangeLevel() {
    // Only the player branch of ChangeOutFit reads idMuscle; without a DataManager it keeps its
    // last value and the player is still dressed from it.
    if (const DataManager* data = DataManager::instance) idMuscle = data->UpgradeRow(data->LevelSize).Muscle;
    ChangeOutFit();
}

void OutfitCharater::ChangeOutFit() {
    if (isPlayer) {
        Show(idMuscle, idFace, idHair, idTrouser, idBeard);
        return;
    }
    const DataManager* data = DataManager::instance;
    if (!data) return; // no tables: the level's look is unknown, the models stay as they are
    const DataLevel& level = data->CurrentLevelRow();
    Show(level.Muscle, level.Face, level.Hair, level.Trouser, level.Beard);
}

void OutfitCharater::Show(int tier, int face, int hair, int trouser, int beard) {
    // A tier outside the list matches no index, so with four models tier 4 or -1 hides them all
    // and returns before SetSkin.
    for (std::size_t i = 0; i < modelChar.size(); ++i)
        if (modelChar[i]) modelChar[i]->SetActive(tier >= 0 && static_cast<std::size_t>(tier) == i);
    if (tier < 0 || static_cast<std::size_t>(tier) >= modelChar.size()) return;
    const heft::GameObject* shown = modelChar[static_cast<std::size_t>(tier)];
    if (auto* skins = shown ? shown->GetComponent<SkinManager>() : nullptr)
        skins->SetSkin(face, hair, trouser, beard);
}

// Points a copy's list at the copy's own models, which Show would otherwise switch on the
// original.
void OutfitCharater::OnCloned(const heft::CloneMap& map) {
    for (heft::GameObject*& model : modelChar)
        model = map.Remap(model);
}
