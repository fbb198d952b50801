// Decoding one half-page picture, the largest decode of a half-page turn, and tinting an
// ayah's ink on it.
#include "bench/benchmain.h"
#include "bench/halfpagefixture.h"
#include "content/inktint.h"
#include "content/jpegdecoder.h"

#include <benchmark/benchmark.h>

static void BM_decodeHalfPage(benchmark::State &state)
{
    const QByteArray jpeg = encodeJpeg(benchHalfPage(), 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg));
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(BM_decodeHalfPage)->Unit(benchmark::kMicrosecond);

static void BM_tintAyah(benchmark::State &state)
{
    QImage image = benchHalfPage();
    for (auto _ : state) {
        for (const SegmentBox &box : benchAyah)
            tintBox(image, box, 100, QColor(255, 0, 0));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_tintAyah)->Unit(benchmark::kMicrosecond);

benchmain::Setup benchSetup()
{
    return {};
}
