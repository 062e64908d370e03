#include "engine/core/RunTape.h"

#include "engine/core/Digest.h"
#include "engine/core/Engine.h"

#include <cstring>

namespace heft {

namespace {
// The bits of a double (std::bit_cast, which the browser build's library lacks).
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

std::int64_t RunTape::NoteFrame(const Engine& engine) {
    return engine.time.frameCount + (engine.inFrame() ? 0 : 1);
}

std::uint64_t RunTape::Fingerprint(const Engine& engine) {
    std::uint64_t hash = Fnv1a(engine.random.Position(), kFnv1aStart);
    hash = Fnv1a(BitsOf(engine.time.time), hash);
    hash = Fnv1a(BitsOf(engine.time.unscaledTime), hash);
    return Fnv1a(static_cast<std::uint64_t>(engine.world.ObjectCount()), hash);
}

} // namespace heft
