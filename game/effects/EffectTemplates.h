#pragma once
// The look of every effect the EffectManager spawns, built as templates of a scene (the
// persistent one) and handed to the manager. Sizes are world units for a character of about
// 1.9 at scale 1; the bursts on the character follow his scale.
//
//   0  a slap's impact: a white flash, a ring of stars and a few confetti strips
//   1  a confetti burst: strips in six bright colours that flutter down
//   2  upgrade shimmer before play: cyan, blue and pale gold stars rising round him, a ring on the floor
//   3  growth: a burst of golden stars, a golden ring on the floor and a soft flash
//   4  bonus weight absorbed: golden stars and a warm glow at the cone
//   debris of a wall: tumbling chunks in the wall's colours and a puff of dust
//   floating text: white, size 72, dark outline and drop shadow, rising 90 units
//   coins on the canvas: fourteen burst out, hang and are pulled into their counter
//
// Every burst and the debris switch themselves off (OffPool) once their particles are gone.

namespace heft {
class Scene;
}

class EffectManager;

void BuildEffectTemplates(EffectManager& manager, heft::Scene& owner);
