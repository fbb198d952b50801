// The stretcher's cost per second of sound, at each tempo the tests check: 10 seconds of the
// sink's format (44.1 kHz stereo, 16 bits; a voice-like mix of harmonics with a little noise)
// fed in the device's 20 ms pieces on one core. "realTimeRatio" is the seconds of sound
// stretched per second of CPU: well above 1 means the event loop keeps up with room to spare.
#include "bench/benchmain.h"
#include "playback/tempostretcher.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

namespace {

QByteArray voiceLike(double seconds)
{
    const int frames = int(seconds * 44100);
    QByteArray bytes(qsizetype(frames) * 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    QRandomGenerator random(7);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / 44100;
        const double f0 = 110 + 15 * std::sin(2 * std::numbers::pi * 0.7 * t);
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(2 * std::numbers::pi * f0 * h * t) / h;
        v = 0.25 * v + 0.02 * (random.generateDouble() - 0.5);
        out[2 * i] = out[2 * i + 1] = qint16(std::lrint(v * 20000));
    }
    return bytes;
}

} // namespace

static void BM_stretchPerSecondOfSound(benchmark::State &state)
{
    const double tempo = double(state.range(0)) / 100;
    static const QByteArray sound = voiceLike(10);
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    TempoStretcher stretcher(format);
    stretcher.setTempo(tempo);
    const qint64 piece = format.bytesForDuration(20000);
    QByteArray out;
    for (auto _ : state) {
        out.clear();
        stretcher.reset();
        for (qint64 at = 0; at < sound.size(); at += piece)
            stretcher.put(sound.constData() + at, std::min(piece, sound.size() - at), out);
        stretcher.finish(out);
        benchmark::DoNotOptimize(out.constData());
    }
    // Per iteration: 10 s of sound. Seconds of sound per second of time.
    state.counters["realTimeRatio"] =
        benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    // CPU time per second of sound (shown in the benchmark's own time units).
    state.counters["cpuPerSecondOfSound"] = benchmark::Counter(
        10.0 * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_stretchPerSecondOfSound)->Arg(50)->Arg(75)->Arg(125)->Arg(150)->Unit(benchmark::kMillisecond);

benchmain::Setup benchSetup()
{
    return {};
}
