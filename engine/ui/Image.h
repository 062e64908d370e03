#pragma once
// A UI image: a plain or rounded rectangle in its colour, or a sprite from the UI atlas
// tinted by the colour; optionally shaded by a vertical gradient (from `color` at the bottom
// edge to `colorTop` at the top), filled (horizontal, vertical or radial) to `fillAmount`, and
// with an outline. A radial fill is drawn in `color` alone. The rounded corners and the outline are drawn by
// the shader, so they stay sharp at any size and a filled bar keeps its rounded end.

#include "engine/ui/Graphic.h"

#include <string>

namespace heft {

struct Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the sweep starts.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr; // null: a plain shape in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;   // 0..1
    bool fillClockwise = true; // radial sweep direction
    float cornerRadius = 0;    // canvas units
    float outlineWidth = 0;    // canvas units, drawn inside the edge
    Color outlineColor{0, 0, 0, 1};
    bool gradient = false;
    Color colorTop{1.0f};        // the top edge's colour when `gradient` is set
    bool preserveAspect = false; // letterbox a sprite inside the rectangle

    // Uses a sprite from the UI atlas by name; logs and keeps a plain shape when unknown.
    void SetSprite(const std::string& name);
    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    Rect DrawRect(const Rect& rect) const;
    void PopulateRadial(UiMesh& mesh, const UiDrawContext& context, const Rect& r, const Vec4& uv,
                        const struct UiShape& shape) const;
};

} // namespace heft
