// MPEG audio frames of an .mp3 file: enough parsing to tell a real sound file from a damaged
// or foreign one and to measure its length, without decoding. Toolkit-free and bounds-checked
// (it reads installation folders copied from anywhere), so it is fuzzed on its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mp3 {

struct FrameHeader
{
    int version = 0;     // 10 = MPEG-1, 20 = MPEG-2, 25 = MPEG-2.5
    int layer = 0;       // 1, 2 or 3
    int bitrateKbps = 0; // never 0: free-format frames are not accepted
    int sampleRate = 0;
    int samplesPerFrame = 0;
    int channels = 0;
    std::size_t frameBytes = 0;
};

// Decodes the 4-byte frame header at the start of `bytes`; false when it is not one.
bool parseFrameHeader(std::span<const std::uint8_t> bytes, FrameHeader &header);

struct Summary
{
    bool ok = false;
    std::string error;           // why the data is not an MPEG audio stream, when !ok
    std::size_t audioFrames = 0; // frames of sound (an encoder's Xing/Info frame left out)
    std::uint64_t samples = 0;
    int sampleRate = 0;
    int channels = 0;
    std::size_t firstFrameOffset = 0;
    std::size_t trailingBytes = 0; // bytes after the last frame that are no tag

    double durationMs() const { return sampleRate ? double(samples) * 1000.0 / sampleRate : 0.0; }
};

// Walks the frames of a whole file: skips a leading ID3v2 tag, finds the first frame that is
// followed by another (or ends the data), then follows the frame chain up to a trailing ID3v1
// or APE tag. ok when at least one audio frame was found and every frame has the same sample
// rate.
Summary scanFrames(std::span<const std::uint8_t> data);

} // namespace mp3
