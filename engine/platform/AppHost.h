#pragma once
// Where the app's frames come from; App::Run hands them over here. Two back ends:
// - DesktopHost.cpp: a loop that calls App::Frame until it asks to stop, then returns; between
//   frames App::PaceFrame holds a loop that vsync does not pace to the display's refresh.
// - web/BrowserHost.cpp: the page's animation-frame callback calls App::Frame, so the
//   browser stays responsive between frames. The call never returns (the page keeps the app
//   alive); a stop ends the callback after App::Finish. It also syncs the profile's folder
//   to the browser's storage after every save and lets the page read the automation dump.

namespace heft {

class App;

void HostFrames(App& app);

} // namespace heft
