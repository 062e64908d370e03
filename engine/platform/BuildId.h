#pragma once
// Which build of the game is running, as a recording names it: a replay runs only on the build
// that recorded (another build's code, or another compiler's floating point, plays another run).
// Two back ends:
// - BuildId.cpp: the desktop binary's GNU build id (the linker's hash of the program, always
//   written: HeftTargets.cmake asks for it), as hex digits;
// - web/BuildId.cpp: the browser build's digest, which scripts/web stamps into the page
//   (Module.heftBuild); the page's service worker keeps its files by the same digest.

#include <string>

namespace heft {

// The running build's id; "unidentified" when the build carries none.
const std::string& BuildId();

} // namespace heft
