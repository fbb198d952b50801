// Resources of a Windows PE image (PE32 or PE32+) read as plain data: the interface
// libraries are resource-only DLLs, and none of their code is ever run. Free of Qt so the
// clang fuzz build can compile it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pe {

class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr std::uint16_t rtString = 6;
constexpr std::uint16_t rtRcData = 10;

class ResourceImage
{
public:
    // Parses the headers and walks the whole resource directory. Every offset, RVA, size and
    // count is checked against the file; anything out of bounds, a directory reached twice or
    // a tree of the wrong shape raises FormatError, so a damaged file never half-loads.
    // An image without a resource directory is valid and holds no resources.
    static ResourceImage parse(std::vector<std::uint8_t> bytes);

    // The bytes of resource (type, id), first language; only the low 16 bits of the id count.
    std::optional<std::span<const std::uint8_t>> resource(std::uint16_t type,
                                                          std::uint32_t id) const;
    std::optional<std::span<const std::uint8_t>> rcData(std::uint32_t id) const
    {
        return resource(rtRcData, id);
    }
    // String table entry `id` (block id / 16 + 1, entry id mod 16) as UTF-16; nullopt when
    // the block is missing or the entry is empty.
    std::optional<std::u16string> string(std::uint32_t id) const;

    bool isPe32Plus() const { return m_pe32Plus; }
    std::size_t resourceCount() const { return m_entries.size(); }

private:
    struct Slice
    {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<std::uint8_t> m_bytes;
    std::map<std::pair<std::uint16_t, std::uint16_t>, Slice> m_entries;
    bool m_pe32Plus = false;

    friend class Parser;
};

} // namespace pe
