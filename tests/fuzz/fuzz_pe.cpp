// Feeds arbitrary bytes to the PE resource reader as a library file, then reads every
// resource the parse accepted, and a spread of string ids, through the lookups.
#include "shell/pe/peresources.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const pe::ResourceImage image =
            pe::ResourceImage::parse(std::vector<std::uint8_t>(data, data + size));
        volatile std::uint32_t sink = 0;
        for (std::uint32_t id = 0; id < 600; ++id) {
            if (const auto bytes = image.rcData(id); bytes && !bytes->empty())
                sink = sink + bytes->front() + bytes->back();
            if (const auto text = image.string(id))
                sink = sink + std::uint32_t(text->size());
        }
        if (const auto text = image.string(0xFFFF))
            sink = sink + std::uint32_t(text->size());
    } catch (const pe::FormatError &) {
    }
    return 0;
}
