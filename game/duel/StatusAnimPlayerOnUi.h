#pragma once
// The pose of a character shown on a screen (ChangeAnimPlayerOnUI), the payload of
// OnChangeAnimCharUi. The numbers are part of the game's contract and never change.

#include <cstdint>

enum class StatusAnimPlayerOnUi : std::int32_t {
    Idle = 0,
    Sad = 1,
    Happy = 2,
};
