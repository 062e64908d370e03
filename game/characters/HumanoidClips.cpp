/*
 * Gathers the clips made by the locomotion, slap, reaction and crowd builders into one table.
 * Shared() fills it on the first call and returns the same object afterwards, while All() flattens
 * it into a list.
 */
#include "game/characters/HumanoidClips.h"

#include "game/characters/CrowdClips.h"
#include "game/characters/LocomotionClips.h"
#include "game/characters/ReactionClips.h"
#include "game/characters/SlapClips.h"

using namespace heft;

const HumanoidClips& HumanoidClips::Shared() {
    static const HumanoidClips clips = [] {
        HumanoidClips c;
        c.idle = LocomotionClips::Idle();
        c.walk = LocomotionClips::Walk();
        c.spin = LocomotionClips::Spin();
        // The loop bounds come from SlapClips but the arrays have fixed sizes, so kNormalCount
        // must not exceed 3, nor kMegaCount 8.
        for (int i = 0; i < SlapClips::kNormalCount; ++i)
            c.normalSlaps[static_cast<std::size_t>(i)] = SlapClips::Normal(i);
        for (int i = 0; i < SlapClips::kMegaCount; ++i)
            c.megaSlaps[static_cast<std::size_t>(i)] = SlapClips::Mega(i);
        c.getNormalSlap = ReactionClips::GetNormalSlap();
        c.getMegaSlap = ReactionClips::GetMegaSlap();
        c.win = ReactionClips::Win();
        c.screenIdles = {ReactionClips::ScreenIdle(0), ReactionClips::ScreenIdle(1)};
        c.sad = ReactionClips::Sad();
        c.happy = ReactionClips::Happy();
        c.clapping = CrowdClips::Clapping();
        c.raylling = CrowdClips::Raylling();
        c.cheering = CrowdClips::Cheering();
        return c;
    }();
    return clips;
}

// Returns 3 + 3 + 8 + 10 = 24 clips. The fields are listed by hand, so a new one has to be added
// here too.
std::vector<ClipPtr> HumanoidClips::All() const {
    std::vector<ClipPtr> all{idle, walk, spin};
    all.insert(all.end(), normalSlaps.begin(), normalSlaps.end());
    all.insert(all.end(), megaSlaps.begin(), megaSlaps.end());
    for (const ClipPtr& c : {getNormalSlap, getMegaSlap, win, screenIdles[0], screenIdles[1], sad, happy,
                             clapping, raylling, cheering})
        all.push_back(c);
    return all;
}
