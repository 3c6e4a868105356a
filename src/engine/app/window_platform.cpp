#include "engine/app/window_platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/app_identity.h"
#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/device/url.h"
#include "engine/input/input.h"
#include "engine/input/sdl_gamepads.h"
#include "engine/input/sdl_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/app/script.h"
#include "engine/inspector/inspector.h"
#include "engine/inspector/inspector_gui.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/render_quality.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

RenderContext* gCurrent = nullptr;
VirtualGamepad* gVirtualPad = nullptr;
constexpr std::string_view kWindowIcon = "Textures/App/Icon128";

// Captures the error lines logged while it lives, so a failed start-up can hand the
// window's own reason to the app (which prints it as its one line) instead of logging twice.
// Information lines pass through.
class ErrorCapture {
 public:
  ErrorCapture() {
    previous_ = log::setSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Error) {
        forward(level, line);
        return;
      }
      if (!text_.empty()) text_ += "; ";
      text_ += line;
    });
  }
  ~ErrorCapture() { log::setSink(std::move(previous_)); }
  const std::string& text() const { return text_; }

 private:
  void forward(LogLevel level, std::string_view line) {
    if (previous_)
      previous_(level, line);
    else
      log::writeDefault(level, line);
  }
  LogSink previous_;
  std::string text_;
};

class WindowPlatform final : public Platform {
 public:
  bool open(const AppOptions& o, std::string& error) {
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    // Without either variable no display can be reached; asking SDL anyway only adds the
    // display libraries' own complaints to the one line the app prints.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
      error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
#endif
    WindowSettings s;
    s.vsync = Screen::vsync();
    s.msaaSamples = RenderQuality::settings().msaaSamples;
    if (o.width > 0 && o.height > 0) {
      s.width = o.width;
      s.height = o.height;
    }
    {
      ErrorCapture capture;
      if (!window_.open(s)) {
        error = capture.text().empty() ? "the window did not open" : capture.text();
        return false;
      }
      auto device = GlRenderDevice::create(kContextDialect);
      if (!device) {
        error = capture.text().empty() ? "no OpenGL 3.3 context" : capture.text();
        window_.close();
        return false;
      }
      const std::string gpu = device->description();
      if (RenderQuality::isDefault() && (gpu.find("llvmpipe") != std::string::npos ||
                                         gpu.find("softpipe") != std::string::npos ||
                                         gpu.find("SWR") != std::string::npos)) {
        RenderQuality::level(QualityLevel::Low);
        log::info("software rasteriser: drawing at Low quality (choose another with --quality)");
      }
      log::info("window ", window_.drawableSize().x, "x", window_.drawableSize().y, " on ",
                device->description(), " (", window_.videoDriver(), ")");
      context_ = std::make_unique<RenderContext>(std::move(device));
    }
    gCurrent = context_.get();
    setIcon();
    StateOut::add("window", [this](nlohmann::json& out) {
      out["icon"] = iconSet_;
      out["inspector"] = {{"open", Inspector::isOpen()}, {"drawn", inspectorGui_ != nullptr}};
      out["relativeMouse"] = SDL_GetRelativeMouseMode() == SDL_TRUE;
      out["swapInterval"] = SDL_GL_GetSwapInterval();
      out["padRumbles"] = gamepads_.rumbled();
      out["virtualPad"] = {{"plugged", virtualPad_.plugged()}, {"rumbles", virtualPad_.rumbles()}};
      const glm::ivec2 size = window_.drawableSize();
      out["size"] = {size.x, size.y};
      out["fullscreen"] = window_.isFullscreen();
    });
    // Scripts plug a virtual pad in and out and press it, through SDL as a real one.
    // Links (already checked by openUrl) go to the desktop's browser through SDL.
    previousUrlLauncher_ = setUrlLauncher([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      log::error("openUrl: the browser did not start: ", SDL_GetError());
      return false;
    });
    gVirtualPad = &virtualPad_;
    ScriptCommands::add("vpad", [](const nlohmann::json& step, std::string& why) {
      if (!gVirtualPad) {
        why = "no window, no pads";
        return false;
      }
      return gVirtualPad->runStep(step, why);
    });
    noteSize();
    previousApplier_ = Screen::setApplier([this](ScreenChange change) { apply(change); });
    return true;
  }

  ~WindowPlatform() override {
    StateOut::remove("window");
    gVirtualPad = nullptr;
    virtualPad_.unplug();
    setUrlLauncher(std::move(previousUrlLauncher_));
    Screen::setApplier(std::move(previousApplier_));
    if (gCurrent == context_.get()) gCurrent = nullptr;
    inspectorGui_.reset();  // its GL objects go while the context is current, too
    context_.reset();  // the GL device goes while its context is current
    window_.close();
  }

  bool pumpEvents() override {
    const glm::ivec2 points = window_.windowSize();
    const SdlWindowSize size{points.x, points.y, window_.pixelRatio()};
    window_.pollEvents([&](const SDL_Event& e) {
      if (inspectorGui_ && Inspector::isOpen() && inspectorGui_->feed(e)) return;
      if (!gamepads_.feed(e)) SdlInput::feed(e, size);
    });
    applyCapture();
    gamepads_.rumble();
    noteSize();
    const bool alt = Input::keyHeld(Key::LeftAlt) || Input::keyHeld(Key::RightAlt);
    if (Input::keyDown(Key::F11) || (alt && Input::keyDown(Key::Return))) window_.toggleFullscreen();
    return !window_.quitRequested();
  }

  void present(World& world) override {
    const glm::ivec2 size = window_.drawableSize();
    context_->draw(size.x, size.y);
    // Read after the frame ran, so a scripted press counts as a real one.
    if (Input::keyDown(Key::F1)) Inspector::toggle();
    if (Inspector::isOpen()) {
      // Made the first time it opens: a run that never opens it never sets up its GUI.
      if (!inspectorGui_) inspectorGui_ = std::make_unique<InspectorGui>(window_.sdlWindow(), window_.glContext());
      Inspector::noteFrame(Time::unscaledDeltaTime());
      inspectorGui_->draw(world, context_->stats(), size.x, size.y);
    }
    FrameProfile::Scope profile(FrameSection::Present);
    window_.swap();
  }

  bool screenshot(const std::string& path) override {
    // The swapped frame cannot be read back: draw the last frame again and read that.
    context_->redraw();
    if (inspectorGui_ && Inspector::isOpen()) inspectorGui_->redrawLast();
    return context_->saveScreenshot(path);
  }

 private:
  // The game's capture request (Input::capturePointer) as SDL's relative mouse mode: the cursor
  // hides and stays in the window, and motion keeps coming at the window's edge.
  void applyCapture() {
    const bool want = Input::pointerCaptured();
    if (want == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
    if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0 && !captureRefused_) {
      captureRefused_ = true;
      log::error("the pointer cannot be captured here (", SDL_GetError(), "); the mouse aims with the cursor free");
    }
  }

  // The taskbar and window switcher show the game's own icon (generated with the content).
  void setIcon() {
    const std::string_view png[] = {".png"};
    const auto path = resolveResourcePath(kWindowIcon, png);
    SDL_Surface* icon = path ? IMG_Load(path->c_str()) : nullptr;
    if (!icon) {
      log::error("no window icon: ", path ? std::string(IMG_GetError()) : "resource " + std::string(kWindowIcon) + " missing");
      return;
    }
    SDL_SetWindowIcon(window_.sdlWindow(), icon);
    SDL_FreeSurface(icon);
    iconSet_ = true;
  }

  // The drawable size is what Screen reports; a minimised window (0x0) keeps the last size.
  void noteSize() {
    const glm::ivec2 size = window_.drawableSize();
    if (size.x > 0 && size.y > 0) Screen::noteWindowSize(size.x, size.y);
  }

  void apply(ScreenChange change) {
    SDL_Window* w = window_.sdlWindow();
    if (!w) return;
    if (change == ScreenChange::Vsync) {
      window_.setVsync(Screen::vsync());
      return;
    }
    if (change == ScreenChange::SleepTimeout) {
      if (Screen::neverSleep())
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
      return;
    }
    if (Screen::fullScreen() != window_.isFullscreen()) window_.setFullscreen(Screen::fullScreen());
    if (!window_.isFullscreen()) {
      // Screen sizes are drawable pixels; SDL sizes windows in points.
      const float ratio = window_.pixelRatio();
      SDL_SetWindowSize(w, static_cast<int>(static_cast<float>(Screen::width()) / ratio + 0.5f),
                        static_cast<int>(static_cast<float>(Screen::height()) / ratio + 0.5f));
    }
    noteSize();
  }

  Window window_;
  SdlGamepads gamepads_;
  VirtualGamepad virtualPad_;  // after the pads: unplugged before their subsystem stops
  bool iconSet_ = false;
  bool captureRefused_ = false;
  std::unique_ptr<RenderContext> context_;
  std::unique_ptr<InspectorGui> inspectorGui_;  // null until the inspector first opens
  Screen::Applier previousApplier_;
  UrlLauncher previousUrlLauncher_;
};

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform() : context_(std::make_unique<NullRenderDevice>()) { gCurrent = &context_; }
  ~HeadlessPlatform() override {
    if (gCurrent == &context_) gCurrent = nullptr;
  }

  bool pumpEvents() override { return true; }
  void present(World&) override { context_.draw(Screen::width(), Screen::height()); }
  bool screenshot(const std::string& path) override {
    log::error("screenshot '", path, "' not taken: a headless run draws no pixels");
    return false;
  }

 private:
  RenderContext context_;
};

}  // namespace

std::unique_ptr<Platform> createWindowPlatform(const AppOptions& options, std::string& error) {
  auto platform = std::make_unique<WindowPlatform>();
  if (!platform->open(options, error)) return nullptr;
  return platform;
}

std::unique_ptr<Platform> createHeadlessPlatform(const AppOptions&) {
  return std::make_unique<HeadlessPlatform>();
}

RenderContext* currentRenderContext() { return gCurrent; }

void showErrorBox(const std::string& text) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, appIdentity().title.c_str(), text.c_str(), nullptr) != 0)
    log::error("no message box: ", SDL_GetError());
}

}  // namespace eng
