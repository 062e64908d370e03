#pragma once
// Makes a size level gained during play felt: the screen flashes white, the follow camera
// punches in and the growth sting plays (sound 25). Only when the size level really rises with
// play under way: not at set-up nor for the upgrades bought before the first tap, and not at
// the size limit, where every weight posts OnChangeLevel while the level stays where it is.
// The model's growth, "Size Up!" and the burst round him are PlayerScale's.

#include "engine/core/Component.h"

namespace heft {
class Image;
class VirtualCamera;
} // namespace heft

class GrowthMoment : public heft::Behaviour {
public:
    static constexpr float kFlashAlpha = 0.55f; // of the white over the world at the flash
    static constexpr float kFlashTime = 0.35f;  // seconds it fades over
    static constexpr float kPunch = 0.12f;      // how much the lens narrows at the punch
    static constexpr float kPunchTime = 0.4f;   // seconds it eases back over

    heft::Image* flash = nullptr;                 // full-screen, over the world; shown only while it flashes
    heft::VirtualCamera* virtualCamera = nullptr; // the follow camera

    void OnChangeLevel();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Flash();

    int sizeLevel_ = 0; // the size level last seen
};
