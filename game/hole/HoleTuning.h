#pragma once
// The hole game's values that content sets on the scene's objects (tuning.json, section
// "AttackHole"): walking, the vision cone, the joystick, the colour flash, the camera and the
// player's look. Every key is required; ContentLoader reports a missing or bad one.

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <nlohmann/json_fwd.hpp>

class ContentFile;

struct HoleTuning {
    // PlayerMove
    float originSpeed = 6.0f; // world units per second at Speed 1
    float gravity = -20.0f;   // change of the falling speed per second (negative pulls down)
    // FieldOfView
    float viewRadius = 4.5f; // base reach, world units
    float viewAngle = 100;   // full opening angle, degrees
    heft::LayerMask targetMask = 0;
    heft::LayerMask obtaclesMask = 0;
    // Joystick
    float range = 0.5f; // in base widths
    bool fixedJoystick = false;
    // ChangeColorMaterial on the player's body
    heft::Color flashColor{1.0f, 0.25f, 0.2f, 1.0f};
    // Camera: the follow offset from the character (world axes), the look-down angle, the lens
    float cameraPitch = 50;    // degrees below the horizon
    float cameraDistance = 14; // along the look direction before the growth pull-back
    float defaultFov = 7.5f;   // ZoomCameraRig
    float zoomMinFov = 7.5f;   // follow-zoom limits: width 0 gives the narrow one, 1000 the wide one
    float zoomMaxFov = 11.0f;
    float zoomDamping = 0.6f; // seconds
    // The player's skin ids
    int face = 0, hair = 0, trouser = 0, beard = 0;

    // Reads the section; false after `file` recorded the first problem.
    bool Load(ContentFile& file, const nlohmann::json& section);
};
