#include "tools/quran-data/mp3frames.h"

#include <cstring>

namespace mp3 {
namespace {

// Kilobits per second by [MPEG-1 ? 0 : 1][layer - 1][index]; 0 = free format, -1 = invalid.
constexpr int bitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}},
};

constexpr int sampleRates[3] = {44100, 48000, 32000};

bool startsWith(std::span<const std::uint8_t> bytes, const char *text)
{
    const std::size_t n = std::strlen(text);
    return bytes.size() >= n && std::memcmp(bytes.data(), text, n) == 0;
}

// Size of an ID3v2 tag at the start of `bytes`, 0 when there is none.
std::size_t id3v2Size(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 10 || !startsWith(bytes, "ID3"))
        return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (bytes[std::size_t(i)] & 0x80)
            return 0;
        size = (size << 7) | bytes[std::size_t(i)];
    }
    size += 10;
    if (bytes[5] & 0x10)
        size += 10; // footer
    return size;
}

// Whether the frame holds the encoder's Xing / Info header instead of sound.
bool isInfoFrame(std::span<const std::uint8_t> frame, const FrameHeader &h)
{
    if (h.layer != 3)
        return false;
    std::size_t sideInfo;
    if (h.version == 10)
        sideInfo = h.channels == 1 ? 17 : 32;
    else
        sideInfo = h.channels == 1 ? 9 : 17;
    const std::size_t at = 4 + sideInfo;
    if (frame.size() < at + 4)
        return false;
    const auto tag = frame.subspan(at, 4);
    return startsWith(tag, "Xing") || startsWith(tag, "Info");
}

} // namespace

bool parseFrameHeader(std::span<const std::uint8_t> bytes, FrameHeader &h)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    const int bitrateIndex = (bytes[2] >> 4) & 15;
    const int rateIndex = (bytes[2] >> 2) & 3;
    const int padding = (bytes[2] >> 1) & 1;
    const int channelMode = (bytes[3] >> 6) & 3;
    if (versionBits == 1 || layerBits == 0 || rateIndex == 3)
        return false;
    h.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    h.layer = 4 - layerBits;
    const int kbps = bitrates[h.version == 10 ? 0 : 1][h.layer - 1][bitrateIndex];
    if (kbps <= 0)
        return false;
    h.bitrateKbps = kbps;
    h.sampleRate = sampleRates[rateIndex] / (h.version == 10 ? 1 : h.version == 20 ? 2 : 4);
    h.channels = channelMode == 3 ? 1 : 2;
    if (h.layer == 1) {
        h.samplesPerFrame = 384;
        h.frameBytes = std::size_t((12 * kbps * 1000 / h.sampleRate + padding) * 4);
    } else if (h.layer == 2 || h.version == 10) {
        h.samplesPerFrame = 1152;
        h.frameBytes = std::size_t(144 * kbps * 1000 / h.sampleRate + padding);
    } else {
        h.samplesPerFrame = 576;
        h.frameBytes = std::size_t(72 * kbps * 1000 / h.sampleRate + padding);
    }
    return h.frameBytes >= 4;
}

Summary scanFrames(std::span<const std::uint8_t> data)
{
    Summary s;
    std::size_t pos = id3v2Size(data);
    if (pos > data.size()) {
        s.error = "the ID3 tag runs past the end of the file";
        return s;
    }

    // The first frame: a header whose successor is also a frame header, or which ends the data.
    FrameHeader h;
    bool found = false;
    for (; pos + 4 <= data.size(); ++pos) {
        if (!parseFrameHeader(data.subspan(pos), h))
            continue;
        const std::size_t next = pos + h.frameBytes;
        FrameHeader following;
        if (next == data.size() ||
            (next < data.size() && parseFrameHeader(data.subspan(next), following) &&
             following.sampleRate == h.sampleRate)) {
            found = true;
            break;
        }
    }
    if (!found) {
        s.error = "no MPEG audio frame found";
        return s;
    }
    s.firstFrameOffset = pos;
    s.sampleRate = h.sampleRate;
    s.channels = h.channels;

    bool first = true;
    while (pos < data.size()) {
        const auto rest = data.subspan(pos);
        if (!parseFrameHeader(rest, h)) {
            if (startsWith(rest, "TAG") && rest.size() == 128)
                break;
            if (startsWith(rest, "APETAGEX") || startsWith(rest, "LYRICSBEGIN"))
                break;
            s.trailingBytes = rest.size();
            break;
        }
        if (h.sampleRate != s.sampleRate) {
            s.error = "the sample rate changes at byte " + std::to_string(pos);
            return s;
        }
        if (h.frameBytes > rest.size()) {
            s.trailingBytes = rest.size(); // a last frame cut short
            break;
        }
        if (!(first && isInfoFrame(rest.first(h.frameBytes), h))) {
            ++s.audioFrames;
            s.samples += std::uint64_t(h.samplesPerFrame);
        }
        first = false;
        pos += h.frameBytes;
    }
    if (s.audioFrames == 0) {
        s.error = "no MPEG audio frame with sound";
        return s;
    }
    s.ok = true;
    return s;
}

} // namespace mp3
