#pragma once
// The platforms the app's loop drives (eng::Platform, app.h):
//   WindowPlatform   the SDL window with its OpenGL 3.3 core context (vsync, resizable,
//                    high-DPI), the GL device and the render context. pumpEvents() feeds
//                    SDL's events to Input, notes the drawable size in Screen, toggles full
//                    screen on F11 or Alt+Enter and reports a closed window; present() builds
//                    and draws the frame and swaps; screenshot() saves the last frame as PNG.
//   HeadlessPlatform the null device under the same render context: the frame is built and
//                    counted every frame, nothing is drawn, screenshot() answers false.
// Created by the app before the world and destroyed after it (AppConfig::createPlatform and
// createHeadlessPlatform); main thread only.
#include <memory>
#include <string>

#include "engine/app/app.h"

namespace eng {

class RenderContext;

// Null, with the reason in `error` (the window's own one line), when there is no display or
// no OpenGL 3.3 context.
std::unique_ptr<Platform> createWindowPlatform(const AppOptions& options, std::string& error);
std::unique_ptr<Platform> createHeadlessPlatform(const AppOptions& options);

// A modal error box where a display can be reached (the start-up failures a player started from
// a desktop menu would otherwise never see); nothing without one.
void showErrorBox(const std::string& text);

// The render context behind the running platform, or null (no platform, tests, tools).
RenderContext* currentRenderContext();

}  // namespace eng
