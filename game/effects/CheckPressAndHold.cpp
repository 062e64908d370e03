#include "game/effects/CheckPressAndHold.h"

void CheckPressAndHold::OnPointerEnter(const heft::PointerEvent&) {
    StopTimer(disposable); // one repeat at a time, however the events come
    disposable = Every(
        kRepeat, [this] { eventHoldAndPress.Invoke(); }, clock);
}

void CheckPressAndHold::OnPointerExit(const heft::PointerEvent&) {
    StopTimer(disposable);
    disposable = {};
}
