// Leaks inside the system's font and GL stacks (fontconfig's parsed configuration, Mesa's
// EGL/GLX set-up, SDL's D-Bus session) are theirs and happen once per process; keep them out
// of the sanitizer runs of every program that links the engine, so a leak of our own still
// fails them. Without LeakSanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:libgallium\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libdbus\n";
}
