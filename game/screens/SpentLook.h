#pragma once
// Shows a button that has done its work as spent: while its own interactable flag is off it
// turns the grey of what is not available (lip, face and the label's outline) and its label
// reads `spentText`; when the flag comes back, so do its colours and its text. For a button
// that pays once and stays on screen a while (the bonus screen's CLAIM, its 3 s stay), which
// otherwise looked as pressable as before. The faders' flags are left out: a screen fading does
// not spend its buttons.
//
// Cost per frame: one comparison, and a recolour on a change.

#include "engine/core/Component.h"
#include "game/screens/ScreenPalette.h"

#include <string>

namespace heft {
class Button;
class Image;
class Label;
} // namespace heft

class SpentLook : public heft::Behaviour {
public:
    heft::Button* button = nullptr;
    heft::Image* lip = nullptr;  // the button's own image
    heft::Image* face = nullptr; // its target graphic
    heft::Label* label = nullptr;
    std::string spentText;

    void Start() override;
    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Show(bool spent);

    ButtonColors own_{};
    std::string ownText_;
    heft::Color ownOutline_{0.0f};
    bool spent_ = false;
};
