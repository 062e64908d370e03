#pragma once
// The game's own content, found as the game finds it and loaded once per test program.

#include "game/content/GameContent.h"

#include <string>

namespace heft::test {

// Null when it does not load; ShippedContentError() then says why.
const GameContent* ShippedContent();
const std::string& ShippedContentError();

} // namespace heft::test
