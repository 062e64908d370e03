/*
 * Switches a body model's skin by walking its four variant lists and activating the entry whose
 * index equals the requested id. Each switch goes through ShowVariant, which also reaches pieces
 * on other bones, and cloning redirects the lists to the copy's own objects.
 */
#include "game/characters/SkinManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/characters/SkinVariant.h"

namespace {

// Null entries are skipped but still count, so ids keep their meaning. An id of -1 matches
// nothing.
void ShowOne(const std::vector<heft::GameObject*>& variants, int id) {
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variants[i]) SkinManager::ShowVariant(*variants[i], id >= 0 && static_cast<std::size_t>(id) == i);
}

void Remap(std::vector<heft::GameObject*>& objects, const heft::CloneMap& map) {
    for (heft::GameObject*& o : objects)
        o = map.Remap(o);
}

} // namespace

void SkinManager::SetSkin(int _idFace, int _idHair, int _idTrouser, int _idBeard) {
    ShowOne(objFace, _idFace);
    ShowOne(objHair, _idHair);
    ShowOne(objTrouser, _idTrouser);
    ShowOne(objBeard, _idBeard);
}

// Pieces on other bones are not children of the variant, so they are switched one by one.
void SkinManager::ShowVariant(heft::GameObject& variant, bool shown) {
    variant.SetActive(shown);
    if (const auto* spread = variant.GetComponent<SkinVariant>())
        for (heft::GameObject* piece : spread->pieces)
            if (piece) piece->SetActive(shown);
}

void SkinManager::OnCloned(const heft::CloneMap& map) {
    Remap(objFace, map);
    Remap(objHair, map);
    Remap(objTrouser, map);
    Remap(objBeard, map);
}
