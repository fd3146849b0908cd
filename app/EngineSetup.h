#pragma once
// The services the executable puts into a context, shared with the tools that
// load the game's scenes headless (tools/levels) so that a scene there runs as
// it does in the game. The executable adds the window or the headless devices,
// the audio system and its own watchers in between; see app/main.cpp for the
// order, which is the order the services are called in each frame.

namespace fp {

class Engine;

// Scene loading, navigation and the game's start-up hooks: before the first scene.
void InstallContentServices(Engine& engine);
// A virtual screen of the given size, input from replays only, and the renderer's
// scene walk with no GPU.
void InstallHeadlessDevices(Engine& engine, int widthPx, int heightPx);
// Canvases and UI events, animation, and the optional debug overlay: after the
// input service and the renderer.
void InstallFrameServices(Engine& engine, bool debugDraw);

}  // namespace fp
