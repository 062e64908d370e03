#pragma once
// A skin variant that spreads over several bones (trousers: the hips on the pelvis, the legs
// on the leg bones). It sits on the variant's own object and names the pieces that hang from
// other bones, so SkinManager shows and hides them together with it. No callbacks, no cost per
// frame.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class GameObject;
}

class SkinVariant : public heft::Component {
public:
    std::vector<heft::GameObject*> pieces; // inside the same body model

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
