/*
 * Turns a duel state into fixed text, as the controller's state dump uses it.
 */
#include "game/duel/StatusSlap.h"

std::string_view StatusSlapName(StatusSlap status) {
    switch (status) {
    case StatusSlap::None:
        return "None";
    case StatusSlap::Ready:
        return "Ready";
    case StatusSlap::PlayerReadySlap:
        return "PlayerReadySlap";
    case StatusSlap::EnemyReadySlap:
        return "EnemyReadySlap";
    case StatusSlap::Slap:
        return "Slap";
    case StatusSlap::Result:
        return "Result";
    }
    // Reached only by a number cast from outside the enumeration.
    return "?";
}
