// The page view's render of a half page: background, picture and an ayah's highlight into the
// kept image, and the tint alone when the ratio changes.
#include "content/jpegdecoder.h"
#include "reading/pagecanvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage halfPage()
{
    QImage page(halfPageWidth, halfPageHeight, QImage::Format_RGB32);
    page.fill(QColor(254, 252, 240));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    for (int y = 20; y < halfPageHeight; y += 24)
        for (int x = 10; x < 400; x += 7)
            painter.drawLine(x, y, x + 4, y - (x % 13));
    return page;
}

// Three full-width lines of 30 pixels.
const SegmentBox ayah[] = {{0, 100, 411, 129}, {0, 130, 411, 159}, {0, 160, 411, 189}};

} // namespace

static void BM_renderHalfWithHighlight(benchmark::State &state)
{
    const QImage picture = decodeJpeg(encodeJpeg(halfPage(), 90));
    PageCanvas canvas;
    for (auto _ : state) {
        canvas.render(picture, ayah, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_renderHalfWithHighlight)->Unit(benchmark::kMicrosecond);

static void BM_decodeAndRenderHalf(benchmark::State &state)
{
    const QByteArray jpeg = encodeJpeg(halfPage(), 90);
    PageCanvas canvas;
    for (auto _ : state) {
        canvas.render(decodeJpeg(jpeg), ayah, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_decodeAndRenderHalf)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
