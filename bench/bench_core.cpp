// Core engine timings, printed in one run; nothing here passes or fails.
//   bench_core [DIR]   DIR: where the temporary store goes (default: the system temp folder),
//                      so the figures can be taken on the storage the game will use.
// Each section prints its work next to a baseline measured on the same machine.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Summary {
  double median = 0;
  double p99 = 0;
  double worst = 0;
  std::size_t worstIndex = 0;
};

Summary summarize(const std::vector<double>& samples) {
  Summary s;
  if (samples.empty()) return s;
  const auto worst = std::max_element(samples.begin(), samples.end());
  s.worst = *worst;
  s.worstIndex = static_cast<std::size_t>(worst - samples.begin());
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  s.median = sorted[sorted.size() / 2];
  s.p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  return s;
}

// ---------------------------------------------------------------- preferences store

constexpr int kWrites = 20000;
constexpr int kWarmUpWrites = 20000;

struct WriteRun {
  std::vector<double> micros;                        // one per write
  std::vector<std::pair<int, double>> checkpointAt;  // write index, its duration
  std::vector<double> sceneLoadCheckpoints;          // checkpoint() calls between writes
};

// The game's pattern: a handful of keys rewritten with new values, mixed kinds.
// sceneEvery > 0 calls checkpoint() after every that many writes, as scene loads do.
WriteRun runWrites(const fs::path& file, int writes, int autoCheckpointFrames, int sceneEvery) {
  fs::remove(file);
  eng::PrefsStore store;
  store.setAutoCheckpoint(autoCheckpointFrames);
  store.open(file.string());
  WriteRun run;
  run.micros.reserve(static_cast<std::size_t>(writes));
  std::uint64_t checkpoints = store.stats().writeCheckpoints;
  for (int i = 0; i < writes; ++i) {
    const std::string key = "Key" + std::to_string(i % 16);
    auto start = Clock::now();
    if (i % 8 == 7)
      store.setString(key, "04/0" + std::to_string(i % 9 + 1) + "/2024 12:00:00");
    else if (i % 4 == 3)
      store.setFloat(key, static_cast<float>(i) * 0.25f);
    else
      store.setInt(key, i);
    run.micros.push_back(microsSince(start));
    if (store.stats().writeCheckpoints != checkpoints) {
      checkpoints = store.stats().writeCheckpoints;
      run.checkpointAt.emplace_back(i, run.micros.back());
    }
    if (sceneEvery > 0 && (i + 1) % sceneEvery == 0) {
      start = Clock::now();
      store.checkpoint();
      run.sceneLoadCheckpoints.push_back(microsSince(start));
    }
  }
  store.close();
  return run;
}

// What synchronous=FULL would add to every write: one 4 KiB append made durable.
double fsyncMicros(const fs::path& dir) {
  const fs::path file = dir / "fsync.probe";
  const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd < 0) return 0;
  std::vector<char> page(4096, 'x');
  std::vector<double> samples;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    if (::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size())) break;
    ::fdatasync(fd);
    samples.push_back(microsSince(start));
  }
  ::close(fd);
  fs::remove(file);
  return summarize(samples).median;
}

void printRun(const char* title, const WriteRun& run, double baseline) {
  const Summary s = summarize(run.micros);
  std::printf("%s\n", title);
  std::printf("  one write:  median %.1f us  p99 %.1f us  worst %.1f us (write #%zu)\n", s.median, s.p99,
              s.worst, s.worstIndex);
  if (baseline > 0) std::printf("  median write / one fsync: %.3f\n", s.median / baseline);
  if (run.checkpointAt.empty()) {
    std::printf("  checkpoints inside writes: none\n");
  } else {
    std::vector<double> costs;
    for (const auto& [index, micros] : run.checkpointAt) costs.push_back(micros);
    const Summary c = summarize(costs);
    std::printf(
        "  checkpoints inside writes: %zu, first at write #%d; those writes: median %.1f us, worst %.1f us\n",
        run.checkpointAt.size(), run.checkpointAt.front().first, c.median, c.worst);
  }
  if (!run.sceneLoadCheckpoints.empty()) {
    const Summary c = summarize(run.sceneLoadCheckpoints);
    std::printf("  checkpoint() at each of %zu scene loads: median %.1f us, worst %.1f us\n",
                run.sceneLoadCheckpoints.size(), c.median, c.worst);
  }
}

void benchStore(const fs::path& parent) {
  std::error_code ec;
  const fs::path dir = parent / ("farshot-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir, ec);
  const fs::path file = dir / "prefs.sqlite3";
  std::printf("== Preferences store: %d writes to %s\n", kWrites, file.c_str());

  const double fsync = fsyncMicros(dir);
  std::printf("baseline: 4 KiB append + fdatasync on that folder: median %.1f us\n", fsync);

  runWrites(file, kWarmUpWrites, 0, 0);  // page cache, allocator and clocks settle first
  printRun("SQLite's own auto-checkpoint (every 1000 WAL frames):", runWrites(file, kWrites, 1000, 0), fsync);
  printRun("store default (auto off), checkpoint() every 500 writes as at scene loads:",
           runWrites(file, kWrites, 0, 500), fsync);
  printRun("store default, never a scene load (only the kWalFrameCap safety net):",
           runWrites(file, kWrites, 0, 0), fsync);

  fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- components per frame

struct Empty : eng::Component {
  void update() override {}
};

// ns per component per frame for n enabled components with an empty update.
double nsPerComponent(int n) {
  eng::World world;
  for (int i = 0; i < n; ++i) world.createObject("C").addComponent<Empty>();
  for (int i = 0; i < 10; ++i) world.step(1.0 / 60);  // starts and warm caches
  constexpr int kFrames = 200;
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) world.step(1.0 / 60);
  return microsSince(start) * 1000.0 / kFrames / n;
}

void benchComponentsPerFrame() {
  const double small = nsPerComponent(1000);
  const double large = nsPerComponent(10000);
  // Per-frame cost ratio 10k/1k: linear growth reads about 10.
  std::printf("components: %.1f ns/component/frame at 1000, %.1f at 10000; frame cost ratio 10k/1k = %.2f\n",
              small, large, large * 10000 / (small * 1000));
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  benchStore(dir);
  benchComponentsPerFrame();
  return 0;
}
