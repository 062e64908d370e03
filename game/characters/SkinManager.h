#pragma once
// The skin switch of one body model: the variants of its face, hair, trousers and beard, of
// which SetSkin shows one each. A variant is one object; one that spreads over several bones
// (trousers) carries a SkinVariant naming its pieces on the other bones, shown and hidden with it.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class GameObject;
}

class SkinManager : public heft::Behaviour {
public:
    std::vector<heft::GameObject*> objFace;
    std::vector<heft::GameObject*> objHair;
    std::vector<heft::GameObject*> objTrouser;
    std::vector<heft::GameObject*> objBeard;

    // Shows element i of each list exactly when i is the matching id; an id outside a list
    // hides every element of it.
    void SetSkin(int _idFace, int _idHair, int _idTrouser, int _idBeard);

    // Shows or hides one variant with its pieces on other bones.
    static void ShowVariant(heft::GameObject& variant, bool shown);

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
