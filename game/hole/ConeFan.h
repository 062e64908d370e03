#pragma once
// Draws the vision cone on the floor: a soft translucent fan whose radius and opening follow
// the FieldOfView it belongs to, so the player sees the real reach and angle. Drawing only.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

class FieldOfView;

class ConeFan : public heft::Behaviour {
public:
    FieldOfView* cone = nullptr; // read every frame

    // A flat fan of radius 1 opening `angleDegrees` about +z, facing up.
    static heft::MeshPtr BuildMesh(float angleDegrees);
    // The fan's rim, `width` wide (a fraction of the radius): a band along the arc and along
    // both straight edges, lying just above the fan, so the fan reads on any floor.
    static heft::MeshPtr BuildOutline(float angleDegrees, float width);

    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
