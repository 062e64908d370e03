#pragma once
// Base of everything the canvas draws (images, labels, UI particles): a colour, whether it
// takes touches (raycastTarget), and a tint set by a Button's state. The UiSystem calls
// Populate in draw order with the graphic's canvas matrix and the alpha of its faders.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace heft {

class UiMesh;

struct UiDrawContext {
    Mat4 matrix{1.0f}; // local (pivot-relative) to canvas units
    Rect rect;         // the graphic's local rectangle
    float alpha = 1;   // product of the group faders above
};

class Graphic : public Behaviour {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    // The colour drawn: colour times tint (a button's pressed or disabled state).
    Color DrawColor(float groupAlpha) const { return DrawColor(color, groupAlpha); }
    // Another colour of the graphic (a gradient's other end) drawn the same way.
    Color DrawColor(const Color& base, float groupAlpha) const {
        Color c = base * tint_;
        c.w *= groupAlpha;
        return c;
    }
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }

    // Appends this graphic's triangles.
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a point in the graphic's local space takes a touch (inside the rectangle).
    virtual bool Contains(const Rect& rect, const Vec2& local) const { return rect.Contains(local); }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_{1.0f};
};

} // namespace heft
