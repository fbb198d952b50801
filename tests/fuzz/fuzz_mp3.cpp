// Feeds arbitrary bytes to the MPEG audio frame scanner of the installation checker.
#include "tools/quran-data/mp3frames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const mp3::Summary summary = mp3::scanFrames({data, size});
    if (summary.ok && summary.samples == 0)
        __builtin_trap();
    return 0;
}
