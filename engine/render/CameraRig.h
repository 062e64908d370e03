#pragma once
// Drives the main Camera from the virtual cameras: in LateUpdate (after every behaviour's
// LateUpdate, so targets have moved) it updates the enabled virtual camera with the highest
// priority (the latest enabled wins a tie) and copies its state to the main camera, then places
// the enabled viewport anchors in front of it. Logic only; runs headless.

#include "engine/core/System.h"

#include <vector>

namespace heft {

class ViewportAnchor;
class VirtualCamera;

class CameraRig : public System {
public:
    CameraRig();
    ~CameraRig() override;
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // The virtual camera driving the main camera now; may be null.
    VirtualCamera* Live() const;
    void AddAnchor(ViewportAnchor& anchor);
    void RemoveAnchor(ViewportAnchor& anchor);

    void LateUpdate() override;

private:
    std::vector<VirtualCamera*> cameras_; // in enabling order
    std::vector<ViewportAnchor*> anchors_;
};

} // namespace heft
