#pragma once
// `heft --bench startup`: how long the game takes from its start to its first frame, beside a
// floor program that opens the same window, clears it and swaps (heft-startup-floor, built
// beside the game). Each is started as a fresh process several times and timed from the start
// to the line it prints once its first frame is shown (--first-frame): the game headless and
// offscreen (SDL_VIDEODRIVER=offscreen, the window's size from --window), each with a new data
// folder of its own, and the floor offscreen. Prints one JSON line of medians:
//   {"bench":"startup","floorMs":..,"heftMs":..(headless),"heftOffscreenMs":..,"verdict":..}
// Exit 0 when both of the game's figures are within 2x of the floor, 1 when one is not or a
// program could not run.

#include "app/AppOptions.h"

int RunStartupBench(const AppOptions& options);
