/*
 * Measures CPU time per section of a frame as self time. Scopes form a stack through top_ and, on
 * closing, add their share to one shared sample; beginFrame empties that sample and endFrame
 * stores it. What is recorded between endFrame and the next beginFrame is therefore dropped. The
 * two memory queries stand apart and read process figures from Linux.
 */
#include "engine/core/frame_profile.h"

#include <cstdio>

#include "engine/core/time.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace eng {

const char* frameSectionName(FrameSection section) {
  switch (section) {
    case FrameSection::Update:
      return "update";
    case FrameSection::Physics:
      return "physics";
    case FrameSection::Navigation:
      return "navigation";
    case FrameSection::Animation:
      return "animation";
    case FrameSection::FrameBuild:
      return "frameBuild";
    case FrameSection::GpuSubmit:
      return "gpuSubmit";
    case FrameSection::Present:
      return "present";
    case FrameSection::Count:
      break;
  }
  return "?";
}

void FrameProfile::enable(bool on) {
  enabled_ = on;
  top_ = nullptr;
  current_ = {};
  samples_.clear();
  // A long session measures every frame; growing the table in steps would itself show up as
  // page faults in the frames it measures.
  if (on) samples_.reserve(1 << 14);
}

void FrameProfile::Scope::close() {
  const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
  // With a 10 ms scope around a 3 ms one, elapsed is 10 and inner_ is 3, so 7 ms count for the
  // outer section.
  current_.seconds[static_cast<std::size_t>(section_)] += static_cast<float>(elapsed - inner_);
  // The parent gets the full time, deeper scopes included, as those report only to their direct
  // parent.
  if (parent_) parent_->inner_ += elapsed;
  top_ = parent_;
}

void FrameProfile::beginFrame() {
  if (!enabled_) return;
  current_ = {};
  frameStart_ = Clock::now();
}

void FrameProfile::endFrame() {
  if (!enabled_) return;
  current_.frameSeconds = static_cast<float>(std::chrono::duration<double>(Clock::now() - frameStart_).count());
  current_.playedSeconds = Time::unscaledDeltaTime();
  samples_.push_back(current_);
}

void FrameProfile::noteDraw(int drawCalls, int triangles) {
  if (!enabled_) return;
  // A negative count adds nothing; cast to unsigned, -1 would add 4294967295.
  current_.drawCalls += static_cast<std::uint32_t>(drawCalls > 0 ? drawCalls : 0);
  current_.triangles += static_cast<std::uint32_t>(triangles > 0 ? triangles : 0);
}

std::uint64_t peakResidentBytes() {
#if defined(__linux__)
  rusage usage{};
  // Linux reports ru_maxrss in kibibytes.
  if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;
#endif
  return 0;
}

std::uint64_t residentBytes() {
#if defined(__linux__)
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  // statm counts in pages, and its second field is the resident part.
  if (read == 2) return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#endif
  return 0;
}

}  // namespace eng
