/*
 * Loads the game's data folder on first use and gives later callers the same result, content or
 * error text.
 */
#include "tests/support/ShippedContent.h"

#include "game/content/ContentLoader.h"
#include "game/content/ContentLocator.h"

#include <optional>

namespace heft::test {

namespace {

struct Loaded {
    std::optional<GameContent> content;
    std::string error;
};

const Loaded& Load() {
    // The initialiser runs once per program, so a failed load is kept too and not tried again.
    static const Loaded loaded = [] {
        Loaded l;
        l.content = ContentLoader::Load(ContentLocator::Find() + "/data", l.error);
        return l;
    }();
    return loaded;
}

} // namespace

const GameContent* ShippedContent() {
    const Loaded& l = Load();
    return l.content ? &*l.content : nullptr;
}

const std::string& ShippedContentError() {
    return Load().error;
}

} // namespace heft::test
