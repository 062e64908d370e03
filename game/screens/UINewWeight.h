#pragma once
// The new weight's screen, after a duel won on a level that unlocks a weight kind: it shows that
// kind's picture (the level row's idNewWeight) at its native size and its name. Closing it
// (OnClosePopup, its button) hides it and opens the end screen with the duel's outcome. It
// stores nothing.
//
// It closes once per showing: a second tap while it fades out would open the end screen twice,
// and the end screen advances the level each time it opens.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace heft {
class Image;
class Label;
} // namespace heft
class BaseUI;

class UINewWeight : public heft::Behaviour {
public:
    static constexpr const char* kCloseControl = "OnClosePopup"; // after its handler
    heft::Image* iconWeight = nullptr;
    heft::Label* txtName = nullptr;       // the kind's name, under its picture
    std::vector<std::string> weightNames; // by kind; a kind past them shows no name

    void OnShowUINewWeight(bool isWin);
    void OnClosePopup();

    int IdNewWeight() const { return idNewWeight; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    BaseUI* popup = nullptr; // on the same object, taken on the first frame
    int idNewWeight = 0;
    bool isWin = false;
    bool open_ = false; // shown and not yet closed
};
