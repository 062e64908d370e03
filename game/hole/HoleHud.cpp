/*
 * Holds the one shared screen pointer, null until something sets it.
 */
#include "game/hole/HoleHud.h"

HoleHud* HoleHud::instance = nullptr;
