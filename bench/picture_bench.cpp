// Unpacking an embedded picture on its first use: inflate plus BMP decode.
#include <benchmark/benchmark.h>

#include "resources/resources.h"

namespace bk {
namespace {

// Looks the picture up once, outside the timed loop, so each iteration times only decode_embedded
// of the same file; the byte rate counts the embedded file's size once per iteration, not the size
// of the decoded picture.
void BM_UnpackPicture(benchmark::State& state, const char* name, int scale) {
  const EmbeddedFile* f = find_embedded_picture(name, scale);
  for (auto _ : state) {
    auto b = decode_embedded(*f);
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f->size));
}
// Each picture at scales 1 and 2; the sheets take long enough to be reported in milliseconds.
BENCHMARK_CAPTURE(BM_UnpackPicture, fon_1x, "fon", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UnpackPicture, fon_2x, "fon", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UnpackPicture, sheet_1x, "sheet", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnpackPicture, sheet_2x, "sheet", 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bk
