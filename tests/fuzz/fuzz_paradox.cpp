// Feeds arbitrary bytes to the Paradox table parser: the first two bytes give the length of
// the .DB part, the rest is the .MB blob file.
#include "content/paradox/paradoxtable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t dbSize = std::size_t(data[0]) | (std::size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    if (dbSize > size)
        dbSize = size;
    try {
        paradox::parseTable({data, dbSize}, {data + dbSize, size - dbSize}, "fuzz.db", "fuzz.mb");
    } catch (const paradox::Error &) {
    }
    return 0;
}
