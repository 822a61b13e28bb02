// Pixel reads on X11 through the backend (compare x11_bare_bench.cpp's bare
// round trips in the same run), and one sampling instant of the three
// channels through the core. Needs a display and res/*.wav in the current
// folder: bench/run_x11.sh (plain X11) or bench/run_xwayland.sh.
// BARKEEP_BENCH_POINT=x,y moves the points read (default 100,100), e.g.
// over another program's window under XWayland.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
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

bk::Point base_point() {
  bk::Point p{100, 100};
  if (const char* env = std::getenv("BARKEEP_BENCH_POINT")) std::sscanf(env, "%d,%d", &p.x, &p.y);
  return p;
}

void BM_X11ReadPixel(benchmark::State& state) {
  const auto platform = open_platform(state);
  if (!platform) return;
  const bk::Point p = base_point();
  for (auto _ : state) benchmark::DoNotOptimize(platform->read_pixel(p.x, p.y));
  if (platform->read_pixel(p.x, p.y) == bk::CLR_INVALID)
    state.SkipWithError("the point reads invalid");
}
BENCHMARK(BM_X11ReadPixel);

// Three points in one call: close together (one rectangle) or apart (three
// requests sent together).
void BM_X11ReadThreePoints(benchmark::State& state) {
  const auto platform = open_platform(state);
  if (!platform) return;
  const bk::Point p = base_point();
  const int step = static_cast<int>(state.range(0));
  const std::array<bk::Point, 3> points = {p, bk::Point{p.x + step, p.y + step / 4},
                                           bk::Point{p.x + step / 2, p.y + step / 2}};
  std::array<bk::Color, 3> out{};
  for (auto _ : state) {
    platform->read_pixels(points, out);
    benchmark::DoNotOptimize(out);
  }
  if (out[1] == bk::CLR_INVALID) state.SkipWithError("the points read invalid");
}
BENCHMARK(BM_X11ReadThreePoints)->Arg(20)->Arg(150);

// The three sampling timers' handlers at one instant with every channel on,
// so each takes a real pixel, fills its swatches and repaints the panel.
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
  bk::Program& program = app.program();
  while (program.Form4->Timer1.enabled()) program.Form4->Timer1Timer();  // the logo's end
  bk::Monitor& monitor = *program.monitor;
  const bk::Point p = base_point();
  for (int i = 0; i < 3; ++i) {
    monitor.switch_on(monitor.channel(i));
    monitor.channel(i).bar.set_position(p.x - 27, p.y - 10 + 28 * i);
  }
  // Each iteration is a new instant; the three timers are due at it.
  std::int64_t now = program.app.now();
  for (auto _ : state) {
    now += 500;
    program.app.advance_to(now);
  }
}
BENCHMARK(BM_X11SamplingTick);

}  // namespace
