/*
 * Start records the button's normal colours and text, and LateUpdate then compares the button's
 * flag with the look last applied. Show repaints only when the two disagree, so the recorded
 * values must be taken before the first repaint.
 */
#include "game/screens/SpentLook.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void SpentLook::Start() {
    if (lip) own_.lip = lip->color;
    if (face) {
        own_.base = face->color;
        own_.light = face->colorTop;
    }
    if (label) {
        ownText_ = label->text;
        ownOutline_ = label->outlineColor;
    }
}

void SpentLook::LateUpdate() {
    // Equal means out of date, as the two are opposites: after a press interactable is false and
    // spent_ still false, so Show(true) runs.
    if (button && button->interactable == spent_) Show(!button->interactable);
}

void SpentLook::Show(bool spent) {
    spent_ = spent;
    const ButtonColors& colors = spent ? ScreenPalette::kGrey : own_;
    if (lip) lip->color = colors.lip;
    if (face) {
        face->color = colors.base;
        face->colorTop = colors.light;
    }
    if (!label) return;
    label->SetText(spent ? spentText : ownText_);
    label->outlineColor = spent ? ScreenPalette::kGrey.lip : ownOutline_;
}

void SpentLook::OnCloned(const heft::CloneMap& map) {
    button = map.Remap(button);
    lip = map.Remap(lip);
    face = map.Remap(face);
    label = map.Remap(label);
}
