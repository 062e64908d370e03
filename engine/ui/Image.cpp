/*
 * Turns an image's settings into triangles for the UI mesh. Populate works out the colours, the
 * drawn rectangle and the shape passed along with the vertices, then emits one quad for a simple,
 * full or straight fill, or hands over to PopulateRadial for a sweep. A partial fill trims the
 * geometry and the texture coordinates together, so the sprite is uncovered and not squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {
// A point at `t` (0..1 of a full turn) on the square [-1, 1]^2 seen from its centre, starting
// at `origin` and turning clockwise (screen) when `clockwise`.
Vec2 SquarePoint(float t, FillOrigin origin, bool clockwise) {
    float start = -90.0f; // degrees, counter-clockwise from +x; Bottom
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Top) start = 90.0f;
    if (origin == FillOrigin::Left) start = 180.0f;
    const float a = (start + (clockwise ? -360.0f : 360.0f) * t) * Math::kDeg2Rad;
    const Vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component pushes the point from the circle out to the square's edge:
    // at 45 degrees (0.707, 0.707) becomes the corner (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}
} // namespace

void Image::SetSprite(const std::string& name) {
    sprite = UiAtlas::Of(engine()).FindSprite(name);
    if (!sprite) Log::Error("image {}: no sprite named '{}'", gameObject().name, name);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        // With a size of 200 and a sizeDelta of -100 the anchors give 300, so a sprite 128 wide
        // needs a sizeDelta of -172.
        const Vec2 span = rect->size() - rect->sizeDelta; // the part that comes from the anchors
        rect->sizeDelta = sprite->size - span;
    }
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->size.y <= 0) return rect;
    const Vec2 size = rect.size();
    const float aspect = sprite->size.x / sprite->size.y;
    Vec2 fit = size;
    // A rectangle wider than the sprite is limited by its height: a square sprite in 200 x 100 is
    // drawn 100 x 100, with 50 free on each side.
    if (size.x / std::max(size.y, 1e-4f) > aspect)
        fit.x = size.y * aspect;
    else
        fit.y = size.x / aspect;
    const Vec2 c = rect.center();
    return {c - fit * 0.5f, c + fit * 0.5f};
}

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
    const Color c = DrawColor(context.alpha);
    const Color top = gradient ? DrawColor(colorTop, context.alpha) : c;
    // With a gradient one end may be transparent while the other still shows, so both must be
    // invisible to skip drawing.
    if (c.w <= 0.0f && top.w <= 0.0f) return;
    const Rect r = DrawRect(context.rect);
    const Vec2 white = UiAtlas::WhiteUv();
    const Vec4 uv = sprite ? sprite->uv : Vec4(white, white);
    UiShape shape;
    shape.center = r.center();
    // The shape describes the whole rectangle even when only a part of it is drawn below, so a
    // fill does not move the corners or the outline.
    shape.halfSize = r.size() * 0.5f;
    // The radius is held to half the shorter side: 30 on a 100 x 40 image becomes 20.
    shape.cornerRadius = std::min(cornerRadius, std::min(shape.halfSize.x, shape.halfSize.y));
    shape.outlineWidth = outlineWidth;
    shape.outline = outlineColor;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The gradient's colour at a height of the rectangle.
    const auto colorAt = [&](float y) {
        return glm::mix(c, top, (y - r.min.y) / std::max(r.size().y, 1e-4f));
    };
    if (type == ImageType::Simple || fill >= 1.0f) {
        mesh.Quad(context.matrix, r.min, r.max, uv, c, top, shape);
        return;
    }
    if (fill <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, context, r, uv, shape);
        return;
    }
    Rect part = r;
    Vec4 partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        // At a fill of 0.25 a bar 200 wide shows 50 units and a quarter of the sprite's width,
        // taken from the right end for Right and from the left end for any other origin.
        const float w = r.size().x * fill, du = (uv.z - uv.x) * fill;
        if (fillOrigin == FillOrigin::Right) {
            part.min.x = r.max.x - w;
            partUv.x = uv.z - du;
        } else {
            part.max.x = r.min.x + w;
            partUv.z = uv.x + du;
        }
    } else {
        // Texture v runs downwards, uv.y being the top edge, so filling from the top moves uv.w
        // and filling from the bottom moves uv.y.
        const float h = r.size().y * fill, dv = (uv.w - uv.y) * fill;
        if (fillOrigin == FillOrigin::Top) {
            part.min.y = r.max.y - h;
            partUv.w = uv.y + dv;
        } else {
            part.max.y = r.min.y + h;
            partUv.y = uv.w - dv;
        }
    }
    // The gradient is sampled at the part's own edges: a bar half filled from the bottom ends in
    // the halfway colour, not in colorTop.
    mesh.Quad(context.matrix, part.min, part.max, partUv, colorAt(part.min.y), colorAt(part.max.y), shape);
}

// Draws the sweep as a fan of triangles around the centre, following the rectangle's edge from the
// origin. Populate calls it only for fills strictly between 0 and 1.
void Image::PopulateRadial(UiMesh& mesh, const UiDrawContext& context, const Rect& r, const Vec4& uv,
                           const UiShape& shape) const {
    const Color c = DrawColor(context.alpha);
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // Square-space points: the corners the sweep passes become extra vertices of the fan.
    const auto toLocal = [&](const Vec2& s) { return r.center() + s * r.size() * 0.5f; };
    const auto toUv = [&](const Vec2& s) {
        // The square's y points up and v points down, so s.y = 1 maps to uv.y and s.y = -1 to
        // uv.w.
        return Vec2(uv.x + (s.x * 0.5f + 0.5f) * (uv.z - uv.x), uv.w + (s.y * 0.5f + 0.5f) * (uv.y - uv.w));
    };
    constexpr int kSteps = 32; // the arc is split finely enough to always hit the corners
    Vec2 prev = SquarePoint(0.0f, fillOrigin, fillClockwise);
    for (int i = 1; i <= kSteps; ++i) {
        const float t = fill * static_cast<float>(i) / kSteps;
        // Insert the corner crossed inside this step so straight edges stay straight.
        const float t0 = fill * static_cast<float>(i - 1) / kSteps;
        Vec2 next = SquarePoint(t, fillOrigin, fillClockwise);
        // The comparisons are strict because a corner that falls on a step is already a vertex. At
        // a fill of 0.3 the corner at 0.125 lies between steps 13 (0.1219) and 14 (0.1313) and is
        // inserted there.
        for (float corner = 0.125f; corner < 1.0f; corner += 0.25f) {
            // corners sit at odd eighths of a turn from any side's middle
            if (corner > t0 && corner < t) {
                const Vec2 k = SquarePoint(corner, fillOrigin, fillClockwise);
                mesh.Add(context.matrix, toLocal(Vec2(0)), toUv(Vec2(0)), c, shape);
                mesh.Add(context.matrix, toLocal(prev), toUv(prev), c, shape);
                mesh.Add(context.matrix, toLocal(k), toUv(k), c, shape);
                prev = k;
            }
        }
        mesh.Add(context.matrix, toLocal(Vec2(0)), toUv(Vec2(0)), c, shape);
        mesh.Add(context.matrix, toLocal(prev), toUv(prev), c, shape);
        mesh.Add(context.matrix, toLocal(next), toUv(next), c, shape);
        prev = next;
    }
}

} // namespace heft
