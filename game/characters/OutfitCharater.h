#pragma once
// Dresses a character for its muscle tier: of the body models in `modelChar` (one per tier, in
// tier order) it shows exactly one and picks that model's face, hair, trousers and beard. The
// player's character follows the size level's Muscle and its own skin ids; any other character
// (the duel's enemy, the crowd) wears what the current level's row says, whatever the size level.
// Refreshes on its first frame, on OnChangeLevel and on OnAnimationEndLoading.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class GameObject;
}

class OutfitCharater : public heft::Behaviour {
public:
    bool isPlayer = false;
    std::vector<heft::GameObject*> modelChar; // one body model per tier, each with a SkinManager
    int idMuscle = 0;                         // the size level's tier (the player's model)
    int idFace = 0;                           // the player's skin ids
    int idHair = 0;
    int idTrouser = 0;
    int idBeard = 0;

    void OnChangeLevel();
    void OnAnimationEndLoading();
    void ChangeOutFit();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    // Shows model `tier` alone and dresses it; a tier outside the list hides every model.
    void Show(int tier, int face, int hair, int trouser, int beard);
};
