#pragma once
// Adds the presentation systems to an engine: the render scene, the follow-camera rig, the
// particle simulation and the UI (all logic, headless too) and, when a GL context exists, the
// GL renderer with the canvas drawn over the scene. Call it before scenes are built, so
// renderers, cameras and canvases find their systems when they are enabled.

namespace heft {

class Engine;

void InstallPresentation(Engine& engine, bool withGl);

} // namespace heft
