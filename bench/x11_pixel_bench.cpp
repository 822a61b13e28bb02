// Pixel reads on X11 through the backend (compare x11_bare_bench.cpp's bare
// round trip), and one sampling tick of the three channels through the core.
// Needs a display and res/*.wav in the current folder: bench/run_x11.sh.
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/program.h"
#include "monitor/channels.h"
#include "platform/x11/x11_platform.h"

namespace {

// The backend, or nullptr (and the benchmark skipped) without a display.
std::unique_ptr<bk::X11Platform> open_platform(benchmark::State& state) {
  try {
    return std::make_unique<bk::X11Platform>();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

void BM_X11ReadPixel(benchmark::State& state) {
  const auto platform = open_platform(state);
  if (!platform) return;
  for (auto _ : state) benchmark::DoNotOptimize(platform->read_pixel(100, 100));
}
BENCHMARK(BM_X11ReadPixel);

// The three sampling timers' handlers with every channel on, so each reads a
// real pixel, fills its swatches and repaints the panel.
void BM_X11SamplingTick(benchmark::State& state) {
  // Without the cues the start-up would stop at an error box.
  if (!std::filesystem::exists("res/tab.wav") || !std::filesystem::exists("res/mouseclick.wav")) {
    state.SkipWithError("needs res/*.wav in the current folder (bench/run_x11.sh)");
    return;
  }
  const auto platform = open_platform(state);
  if (!platform) return;
  bk::App app(*platform);
  app.start();
  bk::Monitor& monitor = *app.program().monitor;
  for (int i = 0; i < 3; ++i) monitor.switch_on(monitor.channel(i));
  for (auto _ : state) {
    monitor.cp_cur_colTimer();
    monitor.hp_cur_colTimer();
    monitor.mp_cur_colTimer();
  }
}
BENCHMARK(BM_X11SamplingTick);

}  // namespace
