#pragma once
// The parts of a UI object that every UI pass reads: its rect transform, group fader, button
// and graphic. A RectTransform keeps them (UiPartsCache) until a component joins or leaves its
// object, so a pass follows pointers instead of searching the component list for each kind.

#include <cstdint>
#include <limits>

namespace heft {

class Button;
class GameObject;
class Graphic;
class GroupFader;
class RectTransform;

struct UiParts {
    RectTransform* rect = nullptr; // the first of each kind, as GetComponent finds it; may be null
    GroupFader* fader = nullptr;
    Button* button = nullptr;
    Graphic* graphic = nullptr;   // the first graphic
    bool severalGraphics = false; // more follow: the pass looks for the first one enabled

    // Looks the parts of `object` up.
    static UiParts Of(const GameObject& object);
    // The graphic a pass draws: the first one enabled, or null.
    Graphic* DrawnGraphic(const GameObject& object) const;
};

// The parts, found again when the object's components changed. Copies start empty: a copy
// belongs to another object.
class UiPartsCache {
public:
    UiPartsCache() = default;
    UiPartsCache(const UiPartsCache&) {}
    UiPartsCache& operator=(const UiPartsCache&) = delete;

    const UiParts& Get(const GameObject& object);

private:
    static constexpr std::uint32_t kStale = std::numeric_limits<std::uint32_t>::max();
    UiParts parts_;
    std::uint32_t version_ = kStale; // the object's ComponentsVersion when they were found
};

} // namespace heft
