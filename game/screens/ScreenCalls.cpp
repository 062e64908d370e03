/*
 * Shared screen helpers that look up each optional singleton at the moment of the call, so a
 * manager created or removed later is respected.
 */
#include "game/screens/ScreenCalls.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/screens/NotiManager.h"

namespace ScreenCalls {

void PlaySound(int id) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(id);
}

void ShowNoti(const std::string& text) {
    if (NotiManager::instance) NotiManager::instance->ShowNoti(text);
}

void ShowAnimTarget(const std::vector<heft::GameObject*>& targets) {
    // Two full passes: the whole group is off before its first member comes back on, so the
    // members restart together.
    for (heft::GameObject* target : targets)
        if (target) target->SetActive(false);
    for (heft::GameObject* target : targets)
        if (target) target->SetActive(true);
}

} // namespace ScreenCalls
