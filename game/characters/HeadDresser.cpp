#include "game/characters/HeadDresser.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterPalette.h"
#include "game/characters/PartFactory.h"
#include "game/characters/TierShape.h"

#include <cmath>
#include <string>

namespace {

using B = heft::HumanoidBone;
using heft::Color;
using heft::Vec3;

// The head is an ellipsoid around the rig's head centre. Face pieces are authored in head
// radii: u across (+ to the body's right), v up from the centre; On() puts a piece on the
// front surface turned to face along its normal.
class HeadSurface {
public:
    HeadSurface(const Vec3& centre, float radius, float width)
        : c_(centre), r_(radius), axes_(width * radius, 1.06f * radius, radius) {}

    float r() const { return r_; }
    const Vec3& centre() const { return c_; }
    const Vec3& axes() const { return axes_; }

    // `lift` (head radii) moves the piece out along the normal; `roll` turns it in the surface.
    PartPlacement On(float u, float v, float lift, float roll = 0, const Vec3& scale = Vec3(1.0f)) const {
        const float x = u * r_, y = v * r_;
        const float k = 1.0f - (x * x) / (axes_.x * axes_.x) - (y * y) / (axes_.y * axes_.y);
        const float z = axes_.z * std::sqrt(std::max(k, 0.0f));
        const Vec3 normal =
            glm::normalize(Vec3(x / (axes_.x * axes_.x), y / (axes_.y * axes_.y), z / (axes_.z * axes_.z)));
        const float pitch = -std::asin(normal.y) * heft::Math::kRad2Deg;
        const float yaw = std::atan2(normal.x, normal.z) * heft::Math::kRad2Deg;
        return {c_ + Vec3(x, y, z) + normal * (lift * r_), Vec3(pitch, yaw, roll), scale};
    }

private:
    Vec3 c_;
    float r_;
    Vec3 axes_; // semi-axes in world units
};

struct Expression {
    float browLift;  // head radii above the eyes' line
    float browRoll;  // degrees; positive lowers the inner ends (a frown)
    float eyeOpen;   // height of the eye whites, 1 = wide open
    float mouthBend; // positive: a smile, negative: a frown
    bool teeth;      // an open grin
};

constexpr Expression kExpressions[] = {
    {0.30f, -6.0f, 1.0f, 1.6f, false},   // calm
    {0.22f, 24.0f, 0.72f, -2.2f, false}, // angry
    {0.36f, -12.0f, 0.85f, 0.0f, true},  // grinning
};

class HeadBuilder {
public:
    HeadBuilder(heft::Transform& head, const HeadSurface& surface, const CharacterPalette& palette,
                const PartFactory& parts)
        : head_(head), s_(surface), palette_(palette), parts_(parts) {}

    heft::GameObject* Face(const Expression& e, int index) const;
    heft::GameObject* Hair(int style) const;
    heft::GameObject* Beard(int style) const;

private:
    heft::GameObject* Variant(const std::string& name) const { return PartFactory::Group(head_, name); }
    void Crop(heft::Transform& under, const Color& color) const;
    void Mouth(heft::Transform& under, const Expression& e) const;
    void Moustache(heft::Transform& under, float thickness) const;

    heft::Transform& head_;
    const HeadSurface& s_;
    const CharacterPalette& palette_;
    const PartFactory& parts_;
};

heft::GameObject* HeadBuilder::Face(const Expression& e, int index) const {
    heft::GameObject* face = Variant("Face" + std::to_string(index));
    heft::Transform& t = face->transform;
    const float r = s_.r();
    const float eyeU = 0.36f * std::sqrt(s_.axes().x / r);
    for (const float side : {-1.0f, 1.0f}) {
        const float u = side * eyeU;
        parts_.Add(t, "EyeWhite", PartFactory::Sphere(0.2f * r), palette_.eyeWhite,
                   s_.On(u, 0.12f, 0, 0, Vec3(1.0f, 1.15f * e.eyeOpen, 0.45f)));
        parts_.Add(t, "Pupil", PartFactory::Sphere(0.1f * r), palette_.pupil,
                   s_.On(u, 0.11f, 0.07f, 0, Vec3(1.0f, 1.2f * std::min(e.eyeOpen + 0.15f, 1.0f), 0.5f)));
        parts_.Add(t, "Brow", PartFactory::RoundedBox(Vec3(0.36f * r, 0.09f * r, 0.1f * r), 0.03f * r),
                   palette_.brow, s_.On(u, 0.12f + e.browLift, 0.04f, side * e.browRoll));
    }
    Mouth(t, e);
    return face;
}

void HeadBuilder::Mouth(heft::Transform& under, const Expression& e) const {
    const float r = s_.r();
    if (e.teeth) {
        parts_.Add(under, "Mouth", PartFactory::Sphere(0.3f * r), palette_.mouth,
                   s_.On(0, -0.44f, 0.02f, 0, Vec3(1.0f, 0.55f, 0.35f)));
        parts_.Add(under, "Teeth", PartFactory::RoundedBox(Vec3(0.46f * r, 0.12f * r, 0.08f * r), 0.03f * r),
                   palette_.teeth, s_.On(0, -0.37f, 0.1f));
        return;
    }
    // A line of small balls bent into a smile or a frown.
    constexpr int kDots = 7;
    for (int i = 0; i < kDots; ++i) {
        const float u = -0.22f + 0.44f * static_cast<float>(i) / (kDots - 1);
        parts_.Add(under, "Lip", PartFactory::Sphere(0.055f * r), palette_.mouth,
                   s_.On(u, -0.46f + e.mouthBend * u * u, 0.07f, 0, Vec3(1.0f, 1.0f, 0.6f)));
    }
}

void HeadBuilder::Crop(heft::Transform& under, const Color& color) const {
    const float r = s_.r();
    const Vec3 a = s_.axes();
    parts_.Add(under, "Crop", PartFactory::Sphere(r), color,
               {s_.centre() + Vec3(0, 0.12f * r, -0.12f * r), Vec3(0.0f),
                Vec3(1.03f * a.x / r, 1.03f * a.y / r, 1.07f)});
}

heft::GameObject* HeadBuilder::Hair(int style) const {
    heft::GameObject* hair = Variant("Hair" + std::to_string(style));
    heft::Transform& t = hair->transform;
    const float r = s_.r();
    const Color color = palette_.hair[static_cast<std::size_t>(std::min(style, 2))];
    switch (style) {
    case 0: // short crop
        Crop(t, color);
        break;
    case 1: // flat-top: a crop with a squared block on top
        Crop(t, color);
        parts_.Add(t, "FlatTop",
                   PartFactory::RoundedBox(Vec3(1.95f * s_.axes().x, 0.95f * r, 1.85f * r), 0.25f * r), color,
                   {s_.centre() + Vec3(0, 0.88f * r, -0.1f * r)});
        break;
    case 2: { // mohawk: a crest of spikes from the forehead to the nape
        constexpr int kSpikes = 7;
        for (int i = 0; i < kSpikes; ++i) {
            const float f = static_cast<float>(i) / (kSpikes - 1);
            const float angle = (30.0f - 165.0f * f) * heft::Math::kDeg2Rad; // from the front over the top
            const float height = 1.6f + 0.9f * std::sin(f * heft::Math::kPi);
            const Vec3 onTop(0, s_.axes().y * std::cos(angle), s_.axes().z * std::sin(angle));
            parts_.Add(t, "Spike", PartFactory::Sphere(0.3f * r), color,
                       {s_.centre() + onTop * 1.08f, Vec3(angle * heft::Math::kRad2Deg, 0, 0),
                        Vec3(0.55f, height, 0.9f)});
        }
        break;
    }
    default: // bald
        break;
    }
    return hair;
}

void HeadBuilder::Moustache(heft::Transform& under, float thickness) const {
    const float r = s_.r();
    for (const float side : {-1.0f, 1.0f})
        parts_.Add(under, "Moustache", PartFactory::Capsule(thickness * r, 0.34f * r), palette_.beard,
                   s_.On(side * 0.13f, -0.29f, 0.03f, side * 72.0f));
}

heft::GameObject* HeadBuilder::Beard(int style) const {
    heft::GameObject* beard = Variant("Beard" + std::to_string(style));
    heft::Transform& t = beard->transform;
    const float r = s_.r();
    switch (style) {
    case 1: // goatee with a moustache
        Moustache(t, 0.07f);
        parts_.Add(t, "Goatee", PartFactory::RoundedBox(Vec3(0.34f * r, 0.3f * r, 0.25f * r), 0.1f * r),
                   palette_.beard, s_.On(0, -0.74f, -0.04f));
        break;
    case 2: // full beard: a bushy jaw from ear to ear below the mouth, and a thick moustache
        Moustache(t, 0.09f);
        parts_.Add(t, "FullBeard", PartFactory::Sphere(r), palette_.beard,
                   {s_.centre() + Vec3(0, -0.5f * r, 0.02f * r), Vec3(0.0f),
                    Vec3(0.98f * s_.axes().x / r, 0.62f, 0.95f)});
        break;
    default: // none
        break;
    }
    return beard;
}

} // namespace

HeadVariants HeadDresser::Dress(const heft::HumanoidRig& rig, int tier, const TierShape& shape,
                                const CharacterPalette& palette, const PartFactory& parts) {
    heft::Transform& head = rig.bone(B::Head);
    const heft::BonePrimitive ball = rig.Primitive(B::Head);
    const heft::Vec3 centre = ball.center + heft::Vec3(0, shape.neckLength, 0);
    const HeadSurface surface(centre, ball.radius, shape.headWidth);
    const Color skin = palette.skin[static_cast<std::size_t>(tier)];
    const float r = ball.radius;

    // The neck turns with the head, from inside the torso up into the skull.
    const float neckBottom = -0.05f, neckTop = centre.y - 0.4f * r;
    parts.Add(head, "Neck", PartFactory::Cylinder(shape.neckRadius, neckTop - neckBottom), skin,
              {Vec3(0, 0.5f * (neckTop + neckBottom), -0.01f)}, PartRole::Body);
    parts.Add(head, "Skull", PartFactory::Sphere(r), skin, {centre, Vec3(0.0f), surface.axes() / r},
              PartRole::Body);
    for (const float side : {-1.0f, 1.0f})
        parts.Add(
            head, "Ear", PartFactory::Sphere(0.22f * r), skin,
            {centre + Vec3(side * 0.97f * surface.axes().x, 0, -0.02f), Vec3(0.0f), Vec3(0.45f, 1.0f, 0.75f)},
            PartRole::Body);
    parts.Add(head, "Nose", PartFactory::Sphere(0.17f * r), skin,
              surface.On(0, -0.12f, 0.02f, 0, Vec3(0.8f, 1.0f, 0.85f)), PartRole::Body);

    const HeadBuilder builder(head, surface, palette, parts);
    HeadVariants v;
    for (int i = 0; i < 3; ++i)
        v.faces.push_back(builder.Face(kExpressions[i], i));
    for (int i = 0; i < 4; ++i)
        v.hair.push_back(builder.Hair(i));
    for (int i = 0; i < 3; ++i)
        v.beards.push_back(builder.Beard(i));
    return v;
}
