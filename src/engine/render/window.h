#pragma once
// The game window with its OpenGL 3.3 core context (SDL2 underneath, hidden here).
// Owned by the app's main loop; open it before creating the GL device, close it after the
// device is gone. Main thread only.
//
// open() returns false with one clear error line when there is no display (or only SDL's
// offscreen driver, unless allowed), when the window or the GL 3.3 context cannot be made;
// the app then runs headless. Sizes are in pixels of the drawable (high-DPI aware).
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title;  // empty: the app's (app_identity.h)
  int width = 1280;  // window size in screen units; below 1 falls back to 1280x720 with one line
  int height = 720;
  bool vsync = true;
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless full screen
  bool highDpi = true;
  bool hidden = false;  // for tests and off-screen captures
  int msaaSamples = 0;  // multisampled anti-aliasing; 0 none (falls back to none if refused)
  // Accept SDL's offscreen (EGL, no display) driver; for tests and screenshot tools.
  bool allowOffscreen = false;
};

class Window {
 public:
  using EventCallback = std::function<void(const SDL_Event&)>;

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const WindowSettings& settings);
  void close();
  bool isOpen() const;

  // Hands every pending event to the callback (input, UI), after noting resizes and quit.
  void pollEvents(const EventCallback& callback);
  bool quitRequested() const { return quitRequested_; }
  void clearQuitRequest() { quitRequested_ = false; }

  void swap();
  // GL pixels; 0x0 while minimised (the renderer then skips the screen).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  // Drawable pixels per window unit (2 on a typical high-DPI screen).
  float pixelRatio() const;

  bool setFullscreen(bool on);
  bool isFullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  void setVsync(bool on);
  void setTitle(std::string_view title);
  // The SDL video driver in use ("x11", "wayland", "offscreen"), or "" when closed.
  std::string videoDriver() const;

  // For the developer inspector's SDL/OpenGL backends only.
  SDL_Window* sdlWindow() const;
  void* glContext() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
  bool fullscreen_ = false;
};

}  // namespace eng
