/*
 * Finds an object's UI components in one walk and keeps the result until the object's component
 * version moves. The pointers are borrowed from the object. Enabled state is not stored, so
 * DrawnGraphic tests it at each call.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"

namespace heft {

UiParts UiParts::Of(const GameObject& object) {
    UiParts parts;
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        if (!parts.rect) parts.rect = ComponentCast<RectTransform>(component);
        if (!parts.fader) parts.fader = ComponentCast<GroupFader>(component);
        if (!parts.button) parts.button = ComponentCast<Button>(component);
        if (auto* graphic = ComponentCast<Graphic>(component)) {
            if (parts.graphic)
                parts.severalGraphics = true;
            else
                parts.graphic = graphic;
        }
    }
    return parts;
}

Graphic* UiParts::DrawnGraphic(const GameObject& object) const {
    // A lone graphic is settled from the stored pointer, without a walk.
    if (!severalGraphics) return graphic && graphic->enabled() ? graphic : nullptr;
    for (const auto& c : object.Components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) return g;
    return nullptr;
}

const UiParts& UiPartsCache::Get(const GameObject& object) {
    // Compares versions, not objects, so one cache must serve one object. kStale makes the first
    // Get search.
    if (version_ != object.ComponentsVersion()) {
        parts_ = UiParts::Of(object);
        version_ = object.ComponentsVersion();
    }
    return parts_;
}

} // namespace heft
