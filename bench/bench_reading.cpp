// The page view's render of a half page: background, picture and an ayah's highlight into the
// kept image, from a decoded picture and with the decode.
#include "bench/benchmain.h"
#include "bench/halfpagefixture.h"
#include "content/jpegdecoder.h"
#include "reading/pagecanvas.h"

#include <benchmark/benchmark.h>

static void BM_renderHalfWithHighlight(benchmark::State &state)
{
    const QImage picture = decodeJpeg(encodeJpeg(benchHalfPage(), 90));
    PageCanvas canvas;
    for (auto _ : state) {
        canvas.render(picture, benchAyah, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_renderHalfWithHighlight)->Unit(benchmark::kMicrosecond);

static void BM_decodeAndRenderHalf(benchmark::State &state)
{
    const QByteArray jpeg = encodeJpeg(benchHalfPage(), 90);
    PageCanvas canvas;
    for (auto _ : state) {
        canvas.render(decodeJpeg(jpeg), benchAyah, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_decodeAndRenderHalf)->Unit(benchmark::kMicrosecond);

benchmain::Setup benchSetup()
{
    return {};
}
