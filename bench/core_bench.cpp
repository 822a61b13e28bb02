// What the core costs, on the simulated desktop: composing the panel's
// picture, repainting one swatch, one sampling tick, one potion tick, a profile save and load.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/app.h"
#include "app/program.h"
#include "platform/sim/sim_process.h"

namespace {

using namespace bk;

struct Running {
  SimDesktop desk;
  SimProcess first{desk};
  App app{first};
  Program& p = app.program();
  std::filesystem::path dir;

  // On a screen of `dpi` dots per inch (192: the panel at 2x).
  explicit Running(int dpi = kBaseDpi) : desk(1920, 1080, dpi) {
    dir = std::filesystem::temp_directory_path() / ("barkeep-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    desk.set_executable_path((dir / "Barkeep.exe").string());
    first.attach(app);
    app.start();
    desk.advance(9000);
    for (int i = 0; i < 3; ++i) p.monitor->channel(i).capture.click();
  }
  ~Running() { std::filesystem::remove_all(dir); }
};

void BM_ComposePanel(benchmark::State& state) {
  Running r;
  for (auto _ : state) benchmark::DoNotOptimize(r.p.Form4->compose());
}
BENCHMARK(BM_ComposePanel);

// The same at 2x: four times the pixels, from the 2x pictures.
void BM_ComposePanel2x(benchmark::State& state) {
  Running r(192);
  for (auto _ : state) benchmark::DoNotOptimize(r.p.Form4->compose());
}
BENCHMARK(BM_ComposePanel2x);

// What a sampling tick that changes one swatch costs to show: the panel's
// stale part composed again and presented.
void repaint_swatch(benchmark::State& state, int dpi) {
  Running r(dpi);
  Label& swatch = r.p.Form4->sLabel3;
  int shade = 0;
  for (auto _ : state) {
    swatch.set_color(rgb(shade, 0, 0));
    shade = (shade + 1) % 256;
    r.p.app.flush();
  }
}
void BM_RepaintSwatch(benchmark::State& state) {
  repaint_swatch(state, kBaseDpi);
}
BENCHMARK(BM_RepaintSwatch);
void BM_RepaintSwatch2x(benchmark::State& state) {
  repaint_swatch(state, 192);
}
BENCHMARK(BM_RepaintSwatch2x);

void BM_SamplingTick(benchmark::State& state) {
  Running r;
  r.p.monitor->hp_no_chClick();
  for (auto _ : state) r.p.monitor->hp_cur_colTimer();
}
BENCHMARK(BM_SamplingTick);

void BM_PotionTickEqual(benchmark::State& state) {
  Running r;
  r.p.monitor->hp_cur_colTimer();
  r.p.monitor->hp_etalon_colClick();
  for (auto _ : state) r.p.monitor->F11Timer();
}
BENCHMARK(BM_PotionTickEqual);

void BM_ProfileSave(benchmark::State& state) {
  Running r;
  for (auto _ : state) r.p.layout->save_profile();
}
BENCHMARK(BM_ProfileSave);

void BM_ProfileLoad(benchmark::State& state) {
  Running r;
  r.p.layout->save_profile();
  for (auto _ : state) r.p.layout->load_profile();
}
BENCHMARK(BM_ProfileLoad);

void BM_OneMinuteOfMonitoring(benchmark::State& state) {
  // Three channels on, monitoring active, bars full: 360 sampling ticks and
  // the potion checks of a minute of virtual time.
  Running r;
  r.p.monitor->cp_no_chClick();
  r.p.monitor->hp_no_chClick();
  r.p.monitor->mp_no_chClick();
  r.p.monitoring->toggle_monitoring();
  for (auto _ : state) r.desk.advance(60000);
}
BENCHMARK(BM_OneMinuteOfMonitoring)->Unit(benchmark::kMillisecond);

}  // namespace
