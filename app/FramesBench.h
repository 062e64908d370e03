#pragma once
// `heft --bench frames`: the frame rate the player gets, with a window (a display, Xvfb or
// SDL_VIDEODRIVER=offscreen) at --window's size and the render quality fitting itself (or as
// --quality pins it). Two fresh runs with the bot playing: the test level's hole game, then its
// duel; each counts the frames shown in its game's scene after the first kSettle seconds there
// (the quality steps down within those). Prints one JSON line:
//   {"bench":"frames","window":"WxH","hole":{"fps":..,"cpuMsPerFrame":..,"quality":..},"duel":{..}}
// (cpuMsPerFrame: the CPU every thread of the process spent per frame, the software
// rasteriser's too: steadier than the rate on a machine others are loading).
// Exit 0 when both keep kTargetFps, 1 when one does not or no window could open, 3 for bad
// content.

#include "app/AppOptions.h"

int RunFramesBench(const AppOptions& options);
