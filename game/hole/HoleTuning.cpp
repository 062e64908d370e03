#include "game/hole/HoleTuning.h"

#include "game/core/ContentFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using F = ContentFile;
constexpr const char* kSection = "AttackHole";

std::string Entry(const char* key) {
    return fmt::format("{}.{}", kSection, key);
}

// A list of layer numbers, e.g. [8], into a mask.
bool ReadMask(ContentFile& file, const nlohmann::json& section, const char* key, heft::LayerMask& mask) {
    const nlohmann::json* layers = file.Array(section, key, Entry(key));
    if (!layers) return false;
    mask = 0;
    for (const auto& layer : *layers) {
        if (!file.Check(layer.is_number_integer() && layer.get<int>() >= 0 &&
                            layer.get<int>() < heft::kLayerCount,
                        Entry(key), "must list layer numbers from 0 to 31"))
            return false;
        mask |= heft::LayerBit(layer.get<int>());
    }
    return true;
}

bool ReadColor(ContentFile& file, const std::string& text, const char* key, heft::Color& color) {
    unsigned rgb = 0;
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!file.Check(ok, Entry(key), "must be a colour written #RRGGBB")) return false;
    rgb = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
    color = heft::math::Hex(rgb);
    return true;
}

} // namespace

bool HoleTuning::Load(ContentFile& file, const nlohmann::json& section) {
    std::string flash;
    file.Read(section, kSection,
              {F::Float("originSpeed", originSpeed), F::Float("gravity", gravity),
               F::Float("viewRadius", viewRadius), F::Float("viewAngle", viewAngle), F::Float("range", range),
               F::Bool("fixedJoystick", fixedJoystick), F::Text("flashColor", flash),
               F::Float("cameraPitch", cameraPitch), F::Float("cameraDistance", cameraDistance),
               F::Float("defaultFov", defaultFov), F::Float("zoomMinFov", zoomMinFov),
               F::Float("zoomMaxFov", zoomMaxFov), F::Float("zoomDamping", zoomDamping), F::Int("face", face),
               F::Int("hair", hair), F::Int("trouser", trouser), F::Int("beard", beard)},
              false);
    if (!file.ok()) return false;
    file.Check(originSpeed > 0, Entry("originSpeed"), "must be greater than 0");
    file.Check(viewRadius > 0, Entry("viewRadius"), "must be greater than 0");
    file.Check(viewAngle > 0 && viewAngle <= 360, Entry("viewAngle"), "must be between 0 and 360 degrees");
    file.Check(range > 0, Entry("range"), "must be greater than 0");
    file.Check(cameraPitch > 0 && cameraPitch < 90, Entry("cameraPitch"), "must be between 0 and 90 degrees");
    file.Check(defaultFov > 0 && defaultFov < 180, Entry("defaultFov"), "must be between 0 and 180 degrees");
    file.Check(zoomMinFov > 0 && zoomMinFov <= zoomMaxFov && zoomMaxFov < 180, Entry("zoomMinFov"),
               "must be above 0 and at most zoomMaxFov, which stays below 180 degrees");
    file.Check(face >= 0 && hair >= 0 && trouser >= 0 && beard >= 0, Entry("face"),
               "skin ids must not be negative");
    return file.ok() && ReadColor(file, flash, "flashColor", flashColor) &&
           ReadMask(file, section, "targetMask", targetMask) &&
           ReadMask(file, section, "obtaclesMask", obtaclesMask);
}
