/*
 * Opens an SDL window with an OpenGL context, pumps its events and reports its sizes. open works
 * through the video subsystem, the window and the context in that order, and each step that
 * succeeds is recorded in Impl. close undoes whatever is recorded there, so it serves failed
 * opens, reopening and destruction alike. The other methods check Impl first and do nothing, or
 * give a neutral value, while the window is closed.
 */
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/render/window.h"

namespace eng {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { close(); }

bool Window::open(const WindowSettings& requested) {
  // Opening again replaces the old window, and a failed attempt leaves the window closed.
  close();
  WindowSettings s = requested;
  if (s.width < 1 || s.height < 1) {
    log::error("window size ", s.width, "x", s.height, " is not usable; opening 1280x720");
    s.width = 1280;
    s.height = 720;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("no display available: ", SDL_GetError());
    return false;
  }
  // Recorded at once, so that each close() on the failure paths below also shuts the video
  // subsystem down.
  impl_->videoInit = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!s.allowOffscreen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    log::error("no display available (SDL fell back to its '", driver, "' video driver)");
    close();
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A browser's WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.msaaSamples > 0 ? s.msaaSamples : 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string& title = s.title.empty() ? appIdentity().title : s.title;
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                   s.height, flags);
  // Creation may have failed for another reason than multisampling; then the second try fails too
  // and the check after it reports the error.
  if (!impl_->window && s.msaaSamples > 0) {
    // A display without multisampled visuals still gets a window, with jagged edges.
    log::info("no ", s.msaaSamples, "x multisampling here (", SDL_GetError(), "); drawing without");
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                     s.height, flags);
  }
  if (!impl_->window) {
    log::error("cannot open a window: ", SDL_GetError());
    close();
    return false;
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    log::error("no OpenGL 3.3 core context: ", SDL_GetError());
    close();
    return false;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  fullscreen_ = s.fullscreen;
  quitRequested_ = false;
  // Comes after SDL_GL_MakeCurrent because the swap interval applies to the current context.
  setVsync(s.vsync);
  return true;
}

// Goes in reverse order of creation: the context needs its window, and both need the video
// subsystem. Clearing the fields makes a second call harmless and turns isOpen false.
void Window::close() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  impl_->context = nullptr;
  impl_->window = nullptr;
  impl_->videoInit = false;
}

bool Window::isOpen() const { return impl_->window != nullptr; }

void Window::pollEvents(const EventCallback& callback) {
  if (!impl_->videoInit) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Closing one of several windows sends only the window event, and SDL_QUIT follows the last
    // one, so either counts as a request. The flag stays set until the next successful open.
    if (e.type == SDL_QUIT) quitRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
    // The callback gets the quit and close events as well, after the flag is set.
    if (callback) callback(e);
  }
}

void Window::swap() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

glm::ivec2 Window::drawableSize() const {
  if (!impl_->window) return {0, 0};
  // A minimised window has nothing to draw on; the zero size also makes pixelRatio fall back to 1.
  if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) return {0, 0};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

// Measured in window units, which can be fewer than the pixels of drawableSize on a high-DPI
// display.
glm::ivec2 Window::windowSize() const {
  if (!impl_->window) return {0, 0};
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

float Window::pixelRatio() const {
  glm::ivec2 win = windowSize(), px = drawableSize();
  // A window 1280 units wide with 2560 drawable pixels gives 2.0. Testing both widths avoids a
  // division by zero and a ratio of zero.
  return win.x > 0 && px.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
}

bool Window::setFullscreen(bool on) {
  if (!impl_->window) return false;
  // The desktop variant covers the screen without changing the display mode. fullscreen_ follows
  // only after SDL agrees, so it keeps its old value on failure.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::error("cannot switch full screen ", on ? "on" : "off", ": ", SDL_GetError());
    return false;
  }
  fullscreen_ = on;
  return true;
}

void Window::setVsync(bool on) {
  if (!impl_->context) return;
  // Adaptive sync first: it tears rather than halving the frame rate on a late frame.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached when vsync is turned off, or when adaptive sync is refused and plain vsync is the next
  // choice. A refusal here is only logged; the window stays usable.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
    log::info("vsync ", on ? "on" : "off", " not available: ", SDL_GetError());
}

void Window::setTitle(std::string_view title) {
  // The view need not end in a null character, so it is copied into a string for SDL.
  if (impl_->window) SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

std::string Window::videoDriver() const {
  // Without the video subsystem the answer is an empty string, as it is when SDL names no driver.
  const char* d = impl_->videoInit ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}

SDL_Window* Window::sdlWindow() const { return impl_->window; }
void* Window::glContext() const { return impl_->context; }

}  // namespace eng
