/*
 * Builds walls and obstacles by hanging scaled MapKit parts under a root transform. BuildWallLook
 * lays a core and a coping, then bricks and a badge on each face, and ends with the number on top;
 * both kinds of number are drawn by Figure. BuildObstacleLook packs its arguments into an
 * ObstacleFrame and hands it to the one builder that fits the look. Nothing is remembered between
 * calls, and parts are only added, so building twice under one root doubles them.
 */
#include "game/maps/PieceModels.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/maps/MapKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using heft::Vec3;

// --- Walls ---

// Weak to strong: pale green, teal, blue, violet, pink, orange, red, crimson, deep purple, black.
constexpr std::array<std::uint32_t, 10> kWallColors{0xA5D6A7, 0x4FC3A1, 0x42A5F5, 0x7E6BF2, 0xEC5FA8,
                                                    0xFF8A3D, 0xE53935, 0xB0123B, 0x6A1B9A, 0x37303F};
constexpr float kWallW = MapWall::kWidth, kWallH = MapWall::kHeight, kWallD = MapWall::kDepth;
constexpr float kCapHeight = 0.08f; // the lighter coping along the top
// How far the bricks stand out from the core. The badges start from this raised surface, not from
// the core.
constexpr float kBrickProud = 0.015f;
// The gap between neighbouring bricks, half of it taken from each, and also the shortest brick
// that is drawn.
constexpr float kMortar = 0.04f;
constexpr int kBrickRows = 4;
constexpr float kBrickLength = 0.5f;

// The lit segments of a seven-segment digit, bits a..g: top, upper right, lower right, bottom,
// lower left, upper left, middle.
constexpr std::array<std::uint8_t, 10> kDigitSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                      0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Where a figure is drawn: its centre on a face, the face's reading directions (unit, at right
// angles) and the face's outward normal, all in the parent's space.
struct FigureFrame {
    Vec3 centre;
    Vec3 right;
    Vec3 up;
    // Used only to push the strokes off the face; their rotation comes from right and up alone.
    Vec3 normal;
    float height; // of one digit
    float width;  // of one digit
};

// A number in seven-segment digits, raised a little off the face.
void Figure(MapKit& kit, heft::Transform& parent, int number, const FigureFrame& f, std::uint32_t rgb) {
    // Negative numbers are drawn as 0. This also keeps a minus sign out of the string, which the
    // digit lookup below could not index.
    const std::string digits = std::to_string(std::max(0, number));
    const float stroke = f.height * 0.17f;
    const float pitch = f.width * 1.3f;
    const float raised = 0.012f;
    // The third axis must be right cross up, or the matrix would be a mirror and not a rotation.
    // For the badges and the top figure it points against f.normal, which does not show because a
    // box looks the same from both ends.
    const heft::Quat turn = glm::quat_cast(heft::Mat3(f.right, f.up, glm::cross(f.right, f.up)));
    const Vec3 euler = heft::Math::EulerAngles(turn);
    const float w = f.width, h = f.height;
    // Centre (along right, along up) and size (along right, along up) of each segment.
    const std::array<std::array<float, 4>, 7> segments{{{0, h / 2 - stroke / 2, w, stroke},
                                                        {w / 2 - stroke / 2, h / 4, stroke, h / 2},
                                                        {w / 2 - stroke / 2, -h / 4, stroke, h / 2},
                                                        {0, -h / 2 + stroke / 2, w, stroke},
                                                        {-w / 2 + stroke / 2, -h / 4, stroke, h / 2},
                                                        {-w / 2 + stroke / 2, h / 4, stroke, h / 2},
                                                        {0, 0, w, stroke}}};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Centres the whole number on the frame: a single digit gets shift 0, two digits get -0.5
        // and +0.5 of the pitch. The pitch of 1.3 widths leaves a gap of 0.3 widths between
        // digits.
        float shift = (static_cast<float>(i) - static_cast<float>(digits.size() - 1) / 2) * pitch;
        if (digits[i] == '1') shift -= w / 2 - stroke / 2; // its one stroke in the middle, not on the right
        const std::uint8_t lit = kDigitSegments[static_cast<std::size_t>(digits[i] - '0')];
        for (std::size_t s = 0; s < segments.size(); ++s) {
            if (!(lit & (1u << s))) continue;
            const auto& [u, v, lu, lv] = segments[s];
            // Moving out by half the thickness puts the back of each stroke exactly on the face.
            const Vec3 at = f.centre + f.right * (shift + u) + f.up * v + f.normal * (raised / 2);
            kit.Part(parent, "Figure", kit.box, rgb, {at, {lu, lv, raised}, euler});
        }
    }
}

// One face's bricks in staggered rows; `side` -1 for the front (-z), +1 for the back.
void Bricks(MapKit& kit, heft::Transform& root, std::uint32_t rgb, float side) {
    // The bricks share the height below the coping: (1.6 - 0.08) / 4 = 0.38 per row, of which 0.34
    // is brick and 0.04 mortar.
    const float rowHeight = (kWallH - kCapHeight) / kBrickRows;
    const float z = side * (kWallD / 2 + kBrickProud / 2);
    for (int row = 0; row < kBrickRows; ++row) {
        const float y = rowHeight * (static_cast<float>(row) + 0.5f);
        const std::uint32_t shade = row % 2 == 0 ? rgb : Lighten(rgb, 0.08f);
        // Odd rows start half a brick further left, so joints do not line up. On a wall 2.0 wide,
        // even rows hold four full bricks; odd rows start at -1.25 and hold three full bricks with
        // a half brick at each end.
        for (float edge = -kWallW / 2 - (row % 2 == 0 ? 0.0f : kBrickLength / 2); edge < kWallW / 2;
             edge += kBrickLength) {
            // The brick is cut at the wall's ends first and then loses half the mortar on both
            // sides, so a full brick is 0.46 long and a half brick 0.21.
            const float a = std::max(edge, -kWallW / 2) + kMortar / 2;
            const float b = std::min(edge + kBrickLength, kWallW / 2) - kMortar / 2;
            // Drops slivers that the cut leaves at an end, including any whose length would be
            // negative.
            if (b - a < kMortar) continue;
            kit.Part(root, "Brick", kit.box, shade,
                     {{(a + b) / 2, y, z}, {b - a, rowHeight - kMortar, kBrickProud}});
        }
    }
}

// The strength on a white badge in the middle of one face.
void FaceBadge(MapKit& kit, heft::Transform& root, int level, float side) {
    // The outer face of the bricks, 0.3 + 0.015 = 0.315 from the middle. The disc is 0.03 thick
    // and sits on it, and the digits in turn sit on the disc at 0.345.
    const float surface = side * (kWallD / 2 + kBrickProud);
    const float badge = 0.84f, thickness = 0.03f;
    const float y = (kWallH - kCapHeight) / 2;
    // The quarter turn about x points the cylinder's axis out of the wall. The size is given in
    // the cylinder's own axes, so the thickness stays in y.
    kit.Part(root, "Badge", kit.cylinder, 0xFFFFFF,
             {{0, y, surface + side * thickness / 2}, {badge, thickness, badge}, {90, 0, 0}});
    // Sized for two digits: they span about 0.67 by 0.5, which puts their corners 0.417 from the
    // centre, just inside the disc's radius of 0.42. Check this again when changing the badge, the
    // digit height or the pitch.
    const float digitHeight = 0.5f;
    // Read from outside the face: from the front, right is +x; from the back, -x.
    Figure(kit, root, level,
           {{0, y, surface + side * thickness},
            {-side, 0, 0},
            {0, 1, 0},
            {0, 0, side},
            digitHeight,
            digitHeight * 0.58f},
           0x2A2833);
}

// The strength on the coping, turned to read upright from the camera (world +z is up on screen).
void TopFigure(MapKit& kit, heft::Transform& root, int level, float rotY) {
    // The root itself is turned by rotY, so directions turned by -rotY in its space come out along
    // world x and z.
    const heft::Quat back = heft::Math::Euler({0, -rotY, 0});
    const Vec3 right = back * Vec3(1, 0, 0);
    const Vec3 up = back * Vec3(0, 0, 1);
    // The coping's extent along world x and z.
    const float c = std::abs(right.x), s = std::abs(right.z);
    // At right-angle yaws this is the exact top of the wall; at other angles it is the box around
    // it.
    const float extentX = c * kWallW + s * kWallD, extentZ = s * kWallW + c * kWallD;
    const int count = static_cast<int>(std::to_string(std::max(0, level)).size());
    const float height = std::min(0.75f * extentZ, 1.0f);
    // The width yields when the number would fill more than about three quarters of the extent. At
    // yaw 0 the height is 0.45 and one digit is 0.26 wide. At yaw 90 the height is capped at 1.0
    // and the 0.6 extent narrows one digit to 0.35, or two digits to 0.17 each.
    const float width = std::min(height * 0.58f, 0.75f * extentX / (1.3f * static_cast<float>(count)));
    Figure(kit, root, level, {{0, kWallH, 0}, right, up, {0, 1, 0}, height, width}, 0xFFFFFF);
}

// --- Obstacles ---

struct ObstacleFrame {
    // Held by reference, so a frame must not outlive the build call that made it.
    MapKit& kit;
    heft::Transform& root;
    // Full sizes along the root's x, y and z. Most builders express their parts as fractions of
    // these.
    float w, h, d;
    MapTheme theme;
    int variant;
};

// The part must have a MeshRenderer, which everything returned by MapKit::Part does. Builders call
// this on one chosen part, since Part leaves shadows off by default.
void Shadow(heft::GameObject* part) {
    part->GetComponent<heft::MeshRenderer>()->castShadow = true;
}

void Crate(const ObstacleFrame& o) {
    constexpr std::uint32_t kWood = 0xE3A45F, kFrame = 0xB46F33;
    MapKit& kit = o.kit;
    // The body is 6% smaller than the crate, so the bands and posts, which reach the full size,
    // stand out from it on all sides.
    Shadow(
        kit.Part(o.root, "Body", kit.box, kWood, {{0, o.h / 2, 0}, {o.w * 0.94f, o.h * 0.94f, o.d * 0.94f}}));
    const float band = o.h * 0.12f;
    kit.Part(o.root, "Band", kit.box, kFrame, {{0, band / 2, 0}, {o.w, band, o.d}});
    kit.Part(o.root, "Band", kit.box, kFrame, {{0, o.h - band / 2, 0}, {o.w, band, o.d}});
    // Taken from the shorter side, so posts stay square and in proportion on a long crate. Their
    // centres are moved in by half a post to keep the outer faces flush with the bands.
    const float post = std::min(o.w, o.d) * 0.12f;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            kit.Part(o.root, "Post", kit.box, kFrame,
                     {{x * (o.w - post) / 2, o.h / 2, z * (o.d - post) / 2}, {post, o.h, post}});
    // A diagonal brace across the front and the back.
    const float span = std::hypot(o.w, o.h) * 0.8f;
    // The slope of the face's diagonal: 45 degrees on a square face. The sign flips with the face
    // below, so both braces slant the same way when each is seen from outside.
    const float tilt = std::atan2(o.h, o.w) * heft::Math::kRad2Deg;
    for (const float z : {-1.0f, 1.0f})
        kit.Part(o.root, "Brace", kit.box, kFrame,
                 {{0, o.h / 2, z * o.d * 0.48f}, {span, band * 0.8f, 0.04f}, {0, 0, z * tilt}});
}

void Pillar(const ObstacleFrame& o) {
    const bool stone = o.theme == MapTheme::Park || o.theme == MapTheme::Beach;
    const std::uint32_t body = stone ? 0xF1E6D2 : 0xC4CAD3, trim = stone ? 0xD7C3A2 : 0x9AA3AF;
    MapKit& kit = o.kit;
    // Trim grows with the pillar up to a height of 5 and then stays at 0.4. The column fills what
    // is left between base and cap.
    const float trimHeight = std::min(o.h * 0.08f, 0.4f);
    Shadow(kit.Part(o.root, "Column", kit.cylinder, body,
                    {{0, o.h / 2, 0}, {o.w * 0.82f, o.h - 2 * trimHeight, o.d * 0.82f}}));
    kit.Part(o.root, "Base", kit.box, trim, {{0, trimHeight / 2, 0}, {o.w, trimHeight, o.d}});
    kit.Part(o.root, "Cap", kit.box, trim, {{0, o.h - trimHeight / 2, 0}, {o.w, trimHeight, o.d}});
    // Pillars lower than 2.4 carry the band at half height. It is slightly wider than the column
    // (0.84 against 0.82), so it is not buried in it.
    if (!stone) // a hazard band at eye height
        kit.Part(o.root, "Band", kit.cylinder, 0xFFC107,
                 {{0, std::min(1.2f, o.h / 2), 0}, {o.w * 0.84f, 0.3f, o.d * 0.84f}});
}

struct FenceStyle {
    std::uint32_t panel, post;
    bool hedge; // one rounded green mass, no posts
};

FenceStyle FenceFor(MapTheme theme) {
    switch (theme) {
    case MapTheme::Park:
        return {0x3FAE4A, 0x2E8B3A, true};
    case MapTheme::Beach:
        return {0xE2B47A, 0xA8733F, false};
    case MapTheme::Yard:
        return {0xA9BACB, 0x5D6D7E, false};
    case MapTheme::Dock:
        return {0x5E9FD8, 0xF5C518, false};
    case MapTheme::City:
        return {0xD9D2C5, 0xA59D90, false};
    }
    // Reached only by a theme value without a case above; it gets the same look as Yard.
    return {0xA9BACB, 0x5D6D7E, false};
}

void FenceWall(const ObstacleFrame& o) {
    const FenceStyle style = FenceFor(o.theme);
    MapKit& kit = o.kit;
    if (style.hedge) {
        kit.Part(o.root, "Hedge", kit.roundedBox, style.panel, {{0, o.h / 2, 0}, {o.w, o.h, o.d}});
        // The lighter top ends 0.01 above the hedge, so the two upper surfaces do not lie in the
        // same plane and flicker.
        kit.Part(o.root, "Top", kit.roundedBox, Lighten(style.panel, 0.18f),
                 {{0, o.h - 0.15f, 0}, {o.w * 0.96f, 0.32f, o.d * 0.96f}});
        return;
    }
    // The fence runs along its longer side, and along x when both are equal. The code below works
    // in along and across terms, and `local` swaps them back to x and z.
    const bool alongX = o.w >= o.d;
    const float length = alongX ? o.w : o.d, thick = alongX ? o.d : o.w;
    const auto local = [&](float along, float y, float across, float sizeAlong, float sizeY,
                           float sizeAcross) {
        return alongX ? PartPlacement{{along, y, across}, {sizeAlong, sizeY, sizeAcross}}
                      : PartPlacement{{across, y, along}, {sizeAcross, sizeY, sizeAlong}};
    };
    // No blob: a round one would spill far past a long thin panel.
    kit.Part(o.root, "Panel", kit.box, style.panel,
             local(0, o.h * 0.48f, 0, length, o.h * 0.96f, thick * 0.6f));
    kit.Part(o.root, "Rail", kit.box, style.post, local(0, o.h - 0.06f, 0, length, 0.12f, thick));
    // Posts stand about 2.5 apart: a length of 10 gives 5. The minimum of two puts one at each end
    // and keeps the division by posts - 1 below from being a division by zero.
    const int posts = std::max(2, static_cast<int>(std::round(length / 2.5f)) + 1);
    for (int i = 0; i < posts; ++i) {
        // The end posts are moved in by half their thickness to finish flush with the panel. With
        // length 10 and thickness 0.2 they stand at -4.9, -2.45, 0, 2.45 and 4.9.
        const float along = -length / 2 + thick / 2 + (length - thick) * static_cast<float>(i) / (posts - 1);
        kit.Part(o.root, "Post", kit.box, style.post, local(along, o.h / 2, 0, thick, o.h, thick));
    }
}

// A flat, earthy outcrop with moss on its top and grass round its foot: nothing like the
// round slate-blue boulder weights, which a player must not take for it.
void Rock(const ObstacleFrame& o) {
    constexpr std::uint32_t kStone = 0x8A7763, kMoss = 0x6DAF45, kGrass = 0x5E9E3A;
    MapKit& kit = o.kit;
    // Turns neighbouring variants to clearly different angles, yet the same variant to the same
    // one: variant 1 gives 47 degrees, variant 8 gives 376 % 360 = 16.
    const float yaw = static_cast<float>(o.variant * 47 % 360);
    // Slabs stacked flat, each narrower than the one under it, the lowest sunk into the ground.
    const std::array<std::array<float, 3>, 3> layers{
        {{0.0f, 0.5f, 1.0f}, {0.45f, 0.35f, 0.82f}, {0.75f, 0.25f, 0.6f}}};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Bottom and height are fractions of the rock's height, spread is a fraction of its width
        // and depth. The slabs cover 0 to 0.5, 0.45 to 0.8 and 0.75 to 1, so each overlaps the
        // next and no gap opens between them.
        const auto& [bottom, height, spread] = layers[i];
        heft::GameObject* slab =
            kit.Part(o.root, "Slab", kit.roundedBox, i == 1 ? Darken(kStone, 0.08f) : kStone,
                     {{0, o.h * (bottom + height / 2), 0},
                      {o.w * spread, o.h * height, o.d * spread},
                      {0, yaw + 25.0f * i, 0}});
        if (i == 0) Shadow(slab);
    }
    // A flattened sphere centred on the top surface: its lower half is hidden in the rock and the
    // upper half forms a low mound.
    kit.Part(o.root, "Moss", kit.sphere, kMoss,
             {{0, o.h, 0}, {o.w * 0.55f, o.h * 0.12f, o.d * 0.5f}, {0, yaw + 50, 0}});
    for (int i = 0; i < 4; ++i) {
        const heft::Quat turn = heft::Math::Euler({0, yaw + 90.0f * i + 20, 0});
        // The ring's radius comes from the longer side, just over half of it, so the tufts stand
        // clear of the rock's foot. On a long rock those beside the short side stand further off.
        const Vec3 at = turn * Vec3(0, 0, std::max(o.w, o.d) * 0.52f);
        kit.Part(o.root, "Tuft", kit.cone, kGrass, {{at.x, 0.15f, at.z}, {0.35f, 0.3f, 0.35f}});
    }
}

constexpr std::array<std::uint32_t, 3> kLeaves{0x46B94C, 0x2F9E48, 0x62C95A};
constexpr std::uint32_t kBark = 0x8D5A3B;

// The trunk reaches 0.5 of the height and the lower crown starts at 0.32, so the trunk's end is
// hidden. The upper crown tops out at exactly the full height. Both crowns are wider than the
// obstacle's footprint.
void RoundTree(const ObstacleFrame& o, std::uint32_t leaves) {
    MapKit& kit = o.kit;
    kit.Part(o.root, "Trunk", kit.cylinder, kBark,
             {{0, o.h * 0.25f, 0}, {o.w * 0.28f, o.h * 0.5f, o.d * 0.28f}});
    Shadow(kit.Part(o.root, "Crown", kit.sphere, leaves,
                    {{0, o.h * 0.6f, 0}, {o.w * 1.55f, o.h * 0.56f, o.d * 1.55f}}));
    kit.Part(o.root, "Crown", kit.sphere, Lighten(leaves, 0.15f),
             {{0, o.h * 0.8f, 0}, {o.w * 1.1f, o.h * 0.4f, o.d * 1.1f}});
}

void Pine(const ObstacleFrame& o, std::uint32_t leaves) {
    MapKit& kit = o.kit;
    kit.Part(o.root, "Trunk", kit.cylinder, kBark,
             {{0, o.h * 0.15f, 0}, {o.w * 0.26f, o.h * 0.3f, o.d * 0.26f}});
    // Centre height, height and spread, as fractions of the tree's size. The tiers cover 0.24 to
    // 0.68, 0.49 to 0.87 and 0.72 to 1, so each starts below the tip of the one beneath, and the
    // lowest hides the trunk's end at 0.3.
    const std::array<std::array<float, 3>, 3> tiers{
        {{0.46f, 0.44f, 1.6f}, {0.68f, 0.38f, 1.2f}, {0.86f, 0.28f, 0.8f}}};
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const auto& [y, height, spread] = tiers[i];
        heft::GameObject* tier = kit.Part(o.root, "Tier", kit.cone, i == 1 ? Lighten(leaves, 0.1f) : leaves,
                                          {{0, o.h * y, 0}, {o.w * spread, o.h * height, o.d * spread}});
        if (i == 0) Shadow(tier);
    }
}

void Palm(const ObstacleFrame& o) {
    constexpr std::uint32_t kFrond = 0x4CC24F, kNut = 0x7A4A25;
    MapKit& kit = o.kit;
    const float top = o.h * 0.86f;
    for (int i = 0; i < 4; ++i) {
        // The middle of each quarter of the trunk: 0.125, 0.375, 0.625 and 0.875. With it the
        // pieces step sideways for a slight lean and narrow from 0.29 to 0.23 of the width. The
        // extra 0.05 in height overlaps the joints.
        const float t = (static_cast<float>(i) + 0.5f) / 4;
        kit.Part(o.root, "Trunk", kit.cylinder, i % 2 == 0 ? 0xB98A5A : 0xA67748,
                 {{o.w * 0.06f * t, top * t, 0},
                  {o.w * (0.3f - 0.08f * t), top / 4 + 0.05f, o.d * (0.3f - 0.08f * t)}});
    }
    for (int i = 0; i < 6; ++i) {
        // Six fronds 60 degrees apart, with the whole crown turned by the variant so that palms in
        // a row differ.
        const float yaw = static_cast<float>(o.variant * 23 + i * 60);
        const heft::Quat turn = heft::Math::Euler({0, yaw, 0});
        // A frond is 1.6 widths long and centred 0.75 widths out, so its inner end passes just
        // beyond the trunk's axis and the six meet without a hole.
        const Vec3 out = turn * Vec3(0, 0, o.w * 0.75f);
        heft::GameObject* frond =
            kit.Part(o.root, "Frond", kit.roundedBox, i % 2 == 0 ? kFrond : Lighten(kFrond, 0.15f),
                     {{out.x, top - 0.05f * o.h, out.z}, {o.w * 0.5f, 0.06f, o.w * 1.6f}, {18, yaw, 0}});
        if (i != 0) continue;
        Shadow(frond); // one frond's blob, widened to the whole crown
        frond->GetComponent<heft::MeshRenderer>()->shadowScale = 1.6f;
    }
    for (const float x : {-0.1f, 0.12f})
        kit.Part(o.root, "Nut", kit.sphere, kNut,
                 {{o.w * x, top - 0.08f * o.h, o.w * 0.08f}, Vec3(o.w * 0.18f)});
}

void Tree(const ObstacleFrame& o) {
    if (o.theme == MapTheme::Beach) return Palm(o);
    // There are three leaf colours and the pine test below also works modulo 3, so for variants
    // from 0 up pines get the third colour and round trees the first two. Variant 5 is a pine in
    // the third colour. Changing the palette's size breaks this pairing.
    const std::uint32_t leaves = kLeaves[static_cast<std::size_t>(o.variant) % kLeaves.size()];
    if (o.variant % 3 == 2) return Pine(o, leaves);
    RoundTree(o, leaves);
}

void Bench(const ObstacleFrame& o) {
    constexpr std::uint32_t kWood = 0xD08A45, kIron = 0x3E4552;
    MapKit& kit = o.kit;
    // Seat towards -z, backrest on the +z side of the bench's own frame.
    Shadow(kit.Part(o.root, "Seat", kit.box, kWood,
                    {{0, o.h * 0.48f, -o.d * 0.1f}, {o.w, o.h * 0.09f, o.d * 0.7f}}));
    kit.Part(o.root, "Back", kit.box, kWood, {{0, o.h * 0.8f, o.d * 0.38f}, {o.w, o.h * 0.28f, o.d * 0.12f}});
    // The legs run from the ground into the seat. The stays cover 0.37 to 0.87 of the height, and
    // the backrest, which starts at 0.66, hangs on them.
    for (const float x : {-0.42f, 0.42f}) {
        kit.Part(o.root, "Leg", kit.box, kIron,
                 {{o.w * x, o.h * 0.24f, -o.d * 0.1f}, {0.08f, o.h * 0.48f, o.d * 0.6f}});
        kit.Part(o.root, "Stay", kit.box, kIron,
                 {{o.w * x, o.h * 0.62f, o.d * 0.38f}, {0.08f, o.h * 0.5f, 0.08f}});
    }
}

constexpr std::array<std::uint32_t, 5> kContainerColors{0xE0523F, 0x2D7DD2, 0x3BA55C, 0xF39C12, 0x8E5BD6};

void Container(const ObstacleFrame& o) {
    const std::uint32_t paint =
        kContainerColors[static_cast<std::size_t>(o.variant) % kContainerColors.size()];
    MapKit& kit = o.kit;
    heft::GameObject* body = kit.Part(o.root, "Body", kit.box, paint, {{0, o.h / 2, 0}, {o.w, o.h, o.d}});
    // For example, a 6 by 2.4 container casts none, because 6 is more than twice 2.4, while a 3 by
    // 2.4 one does.
    if (std::max(o.w, o.d) < 2 * std::min(o.w, o.d)) Shadow(body); // a round blob suits squat ones only
    kit.Part(o.root, "Roof", kit.box, Lighten(paint, 0.2f),
             {{0, o.h + 0.02f, 0}, {o.w * 0.96f, 0.04f, o.d * 0.96f}});
    const bool alongX = o.w >= o.d;
    const float length = alongX ? o.w : o.d, across = alongX ? o.d : o.w;
    // About one rib per 0.8 of length, within 3 to 16 so that short containers still look ribbed
    // and long ones do not pile up parts. A length of 6 gives 7.
    const int ribs = std::clamp(static_cast<int>(length / 0.8f), 3, 16);
    for (int i = 0; i < ribs; ++i) {
        // Each rib stands in the middle of an equal slot, so none lands on a corner.
        const float along = -length / 2 + length * (static_cast<float>(i) + 0.5f) / ribs;
        for (const float side : {-1.0f, 1.0f}) {
            // The offset is half the rib's thickness, so its inner side touches the wall and the
            // rib projects 0.06 beyond the obstacle's size. The doors below are set on the ends in
            // the same way and project 0.04.
            const float off = side * (across / 2 + 0.03f);
            const Vec3 at = alongX ? Vec3(along, o.h / 2, off) : Vec3(off, o.h / 2, along);
            const Vec3 size = alongX ? Vec3(0.1f, o.h * 0.88f, 0.06f) : Vec3(0.06f, o.h * 0.88f, 0.1f);
            kit.Part(o.root, "Rib", kit.box, Darken(paint, 0.14f), {at, size});
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float off = side * (length / 2 + 0.02f);
        const Vec3 at = alongX ? Vec3(off, o.h / 2, 0) : Vec3(0, o.h / 2, off);
        const Vec3 size =
            alongX ? Vec3(0.04f, o.h * 0.92f, across * 0.92f) : Vec3(across * 0.92f, o.h * 0.92f, 0.04f);
        kit.Part(o.root, "Doors", kit.box, Darken(paint, 0.25f), {at, size});
    }
}

} // namespace

// The level is used directly as the index, so 0 and anything below give the first colour, and 9
// and anything above the last.
std::uint32_t PieceModels::WallColor(int level) {
    return kWallColors[static_cast<std::size_t>(
        std::clamp(level, 0, static_cast<int>(kWallColors.size()) - 1))];
}

void PieceModels::BuildWallLook(MapKit& kit, heft::Transform& root, int level, float rotY) {
    const std::uint32_t brick = WallColor(level);
    // The core is darker than the bricks because it shows through the gaps between them as mortar.
    // It is also the wall's only shadow caster.
    kit.Part(root, "Core", kit.box, Darken(brick, 0.3f),
             {{0, (kWallH - kCapHeight) / 2, 0}, {kWallW, kWallH - kCapHeight, kWallD}}, true);
    // The coping overhangs the core by 0.03 on each side, more than the bricks' 0.015, so it
    // covers their upper edges.
    kit.Part(root, "Coping", kit.box, Lighten(brick, 0.25f),
             {{0, kWallH - kCapHeight / 2, 0}, {kWallW + 0.06f, kCapHeight, kWallD + 0.06f}});
    for (const float side : {-1.0f, 1.0f}) {
        Bricks(kit, root, brick, side);
        FaceBadge(kit, root, level, side);
    }
    TopFigure(kit, root, level, rotY);
}

void PieceModels::BuildObstacleLook(MapKit& kit, heft::Transform& root, const MapObstacle& obstacle,
                                    MapTheme theme, int variant) {
    const ObstacleFrame frame{kit, root, obstacle.w, obstacle.h, obstacle.d, theme, variant};
    // A look without a case here adds no parts at all.
    switch (obstacle.look) {
    case ObstacleLook::Crate:
        return Crate(frame);
    case ObstacleLook::Pillar:
        return Pillar(frame);
    case ObstacleLook::Fence:
        return FenceWall(frame);
    case ObstacleLook::Rock:
        return Rock(frame);
    case ObstacleLook::Tree:
        return Tree(frame);
    case ObstacleLook::Bench:
        return Bench(frame);
    case ObstacleLook::Container:
        return Container(frame);
    }
}
