/*
 * Fills the tuning from one JSON section in stages and goes no further once one has failed. The
 * plain values are read and range-checked in one batch, then the zoom limits are compared, then
 * the colour and the two layer masks, which need parsing of their own, are converted. Problems go
 * to the shared ContentFile, whose ok() carries the outcome between stages. A failed load can
 * leave some members already overwritten, so the values count only when Load returns true.
 */
#include "game/hole/HoleTuning.h"

#include "game/core/ContentFile.h"
#include "game/core/ContentRanges.h"
#include "game/core/Layers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using F = ContentFile;
namespace R = ContentRanges;
constexpr const char* kSection = "AttackHole";

std::string Entry(const char* key) {
    return fmt::format("{}.{}", kSection, key);
}

// A list of layer numbers, e.g. [8], into a mask.
bool ReadMask(ContentFile& file, const nlohmann::json& section, const char* key, heft::LayerMask& mask) {
    const nlohmann::json* layers = file.Array(section, key, Entry(key));
    if (!layers || !file.CheckCount(layers->size(), R::kMaskLayers, Entry(key))) return false;
    // Starts from nothing, so the list replaces the previous mask instead of adding to it. [3, 8]
    // gives LayerBit(3) | LayerBit(8), and a repeated number changes nothing.
    mask = 0;
    for (const auto& layer : *layers) {
        const std::optional<int> n = ContentFile::AsInt(layer);
        // n is tested first: the range tests and LayerBit below may read it only when AsInt
        // produced a value.
        if (!file.Check(n && *n >= 0 && *n < heft::kLayerCount, Entry(key),
                        "must list layer numbers from 0 to 31"))
            return false;
        mask |= heft::LayerBit(*n);
    }
    return true;
}

// The weights lie on their own layer: the cone must look for it, and must not count it as
// something that blocks the view (its ray would stop at the weight it is looking at).
bool CheckMasks(ContentFile& file, heft::LayerMask targetMask, heft::LayerMask obtaclesMask) {
    const heft::LayerMask weights = heft::LayerBit(Layers::Weights);
    return file.Check((targetMask & weights) != 0, Entry("targetMask"),
                      fmt::format("must hold layer {}, where the weights lie (else nothing is captured)",
                                  Layers::Weights)) &&
           file.Check((obtaclesMask & weights) == 0, Entry("obtaclesMask"),
                      fmt::format("must not hold layer {}, where the weights lie (else nothing is captured)",
                                  Layers::Weights));
}

bool ReadColor(ContentFile& file, const std::string& text, const char* key, heft::Color& color) {
    unsigned rgb = 0;
    // Only seven characters with hex digits after the # get through, so stoul below cannot throw
    // or meet a sign or a 0x prefix: "#FF8000" becomes 0xFF8000, while "#F80" fails on its length.
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!file.Check(ok, Entry(key), "must be a colour written #RRGGBB")) return false;
    rgb = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
    color = heft::Math::Hex(rgb);
    return true;
}

} // namespace

bool HoleTuning::Load(ContentFile& file, const nlohmann::json& section) {
    std::string flash;
    file.Read(section, kSection,
              {F::Float("originSpeed", originSpeed).In(R::kOriginSpeed),
               F::Float("gravity", gravity).In(R::kGravity),
               F::Float("viewRadius", viewRadius).In(R::kViewRadius),
               F::Float("viewAngle", viewAngle).In(R::kViewAngle),
               F::Float("range", range).In(R::kJoystickRange), F::Bool("fixedJoystick", fixedJoystick),
               F::Text("flashColor", flash), F::Float("cameraPitch", cameraPitch).In(R::kCameraPitch),
               F::Float("cameraDistance", cameraDistance).In(R::kCameraDistance),
               F::Float("defaultFov", defaultFov).In(R::kFieldOfView),
               F::Float("zoomMinFov", zoomMinFov).In(R::kFieldOfView),
               F::Float("zoomMaxFov", zoomMaxFov).In(R::kFieldOfView),
               F::Float("zoomDamping", zoomDamping).In(R::kZoomDamping), F::Int("face", face).In(R::kFace),
               F::Int("hair", hair).In(R::kHair), F::Int("trouser", trouser).In(R::kTrouser),
               F::Int("beard", beard).In(R::kBeard)},
              {"targetMask", "obtaclesMask"});
    if (!file.ok()) return false;
    // The result is not tested here because ok() on the next line picks it up. Equal limits pass.
    file.Check(zoomMinFov <= zoomMaxFov, Entry("zoomMinFov"), "must be at most zoomMaxFov");
    // CheckMasks has to come last: it needs both masks filled, and && skips it when either list
    // was bad.
    return file.ok() && ReadColor(file, flash, "flashColor", flashColor) &&
           ReadMask(file, section, "targetMask", targetMask) &&
           ReadMask(file, section, "obtaclesMask", obtaclesMask) &&
           CheckMasks(file, targetMask, obtaclesMask);
}
