#include "shell/pe/peresources.h"

#include <set>

namespace pe {

namespace {

constexpr std::uint32_t highBit = 0x80000000u;

struct Section
{
    std::uint64_t virtualAddress;
    std::uint64_t rawSize;
    std::uint64_t rawOffset;
};

} // namespace

// Reads the structures of one image; every read goes through the checked accessors.
class Parser
{
public:
    explicit Parser(const std::vector<std::uint8_t> &bytes) : m_bytes(bytes) {}

    void run(ResourceImage &image)
    {
        if (m_bytes.size() < 64 || m_bytes[0] != 'M' || m_bytes[1] != 'Z')
            throw FormatError("not a PE image: no MZ header");
        const std::uint64_t peOffset = u32(0x3C, m_bytes.size());
        need(peOffset, 24, m_bytes.size(), "PE header");
        if (u32(peOffset, m_bytes.size()) != 0x00004550u)
            throw FormatError("not a PE image: no PE signature");
        const std::uint64_t fileHeader = peOffset + 4;
        const std::uint32_t sectionCount = u16(fileHeader + 2, m_bytes.size());
        const std::uint32_t optionalSize = u16(fileHeader + 16, m_bytes.size());
        const std::uint64_t optional = fileHeader + 20;
        need(optional, optionalSize, m_bytes.size(), "optional header");
        const std::uint64_t optionalEnd = optional + optionalSize;

        const std::uint32_t magic = u16(optional, optionalEnd);
        std::uint64_t countField = 0;
        std::uint64_t directories = 0;
        if (magic == 0x10b) {
            countField = optional + 92;
            directories = optional + 96;
        } else if (magic == 0x20b) {
            image.m_pe32Plus = true;
            countField = optional + 108;
            directories = optional + 112;
        } else {
            throw FormatError("unknown optional header magic");
        }
        const std::uint32_t directoryCount = u32(countField, optionalEnd);

        const std::uint64_t sectionTable = optionalEnd;
        need(sectionTable, std::uint64_t(sectionCount) * 40, m_bytes.size(), "section table");
        for (std::uint32_t i = 0; i < sectionCount; ++i) {
            const std::uint64_t at = sectionTable + std::uint64_t(i) * 40;
            Section s{u32(at + 12, m_bytes.size()), u32(at + 16, m_bytes.size()),
                      u32(at + 20, m_bytes.size())};
            if (s.rawSize > 0)
                need(s.rawOffset, s.rawSize, m_bytes.size(), "section data");
            m_sections.push_back(s);
        }

        // Data directory 2 is the resource directory; an image may have none.
        if (directoryCount <= 2)
            return;
        const std::uint64_t resourceRva = u32(directories + 16, optionalEnd);
        const std::uint64_t resourceSize = u32(directories + 20, optionalEnd);
        if (resourceRva == 0)
            return;
        if (resourceSize == 0)
            throw FormatError("resource directory of size 0");
        const Section *section = sectionOf(resourceRva, resourceSize);
        if (!section)
            throw FormatError("resource directory outside every section");
        m_base = section->rawOffset + (resourceRva - section->virtualAddress);
        // Directory structures may not leave the section that holds the directory's start.
        m_limit = section->rawOffset + section->rawSize;

        walkTypes(image);
    }

private:
    void need(std::uint64_t offset, std::uint64_t size, std::uint64_t limit, const char *what) const
    {
        if (offset > limit || size > limit - offset)
            throw FormatError(std::string(what) + " outside the file");
    }
    std::uint32_t u16(std::uint64_t offset, std::uint64_t limit) const
    {
        need(offset, 2, limit, "field");
        return std::uint32_t(m_bytes[offset]) | std::uint32_t(m_bytes[offset + 1]) << 8;
    }
    std::uint32_t u32(std::uint64_t offset, std::uint64_t limit) const
    {
        need(offset, 4, limit, "field");
        return u16(offset, limit) | u16(offset + 2, limit) << 16;
    }

    const Section *sectionOf(std::uint64_t rva, std::uint64_t size) const
    {
        for (const Section &s : m_sections) {
            if (rva >= s.virtualAddress && rva - s.virtualAddress <= s.rawSize &&
                size <= s.rawSize - (rva - s.virtualAddress))
                return &s;
        }
        return nullptr;
    }

    struct Entry
    {
        bool named;
        std::uint16_t id;
        bool directory;
        std::uint64_t target; // offset of the subdirectory or data entry
    };

    // The entries of the directory at `offset` (relative to the resource base).
    std::vector<Entry> directory(std::uint64_t offset)
    {
        if (!m_visited.insert(offset).second)
            throw FormatError("resource directory reached twice (a loop or shared subtree)");
        const std::uint64_t at = m_base + offset;
        need(at, 16, m_limit, "resource directory");
        const std::uint64_t count = std::uint64_t(u16(at + 12, m_limit)) + u16(at + 14, m_limit);
        need(at + 16, count * 8, m_limit, "resource directory entries");
        std::vector<Entry> entries;
        entries.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t e = at + 16 + i * 8;
            const std::uint32_t name = u32(e, m_limit);
            const std::uint32_t data = u32(e + 4, m_limit);
            Entry entry{(name & highBit) != 0, std::uint16_t(name & 0xFFFF), (data & highBit) != 0,
                        data & ~highBit};
            if (entry.named) {
                // A length-prefixed UTF-16 name; unused here, but it must lie in the section.
                const std::uint64_t s = m_base + (name & ~highBit);
                need(s + 2, std::uint64_t(u16(s, m_limit)) * 2, m_limit, "resource name");
            }
            entries.push_back(entry);
        }
        return entries;
    }

    ResourceImage::Slice dataEntry(std::uint64_t offset)
    {
        const std::uint64_t at = m_base + offset;
        need(at, 16, m_limit, "resource data entry");
        const std::uint64_t rva = u32(at, m_limit);
        const std::uint64_t size = u32(at + 4, m_limit);
        if (size == 0)
            return {0, 0};
        const Section *s = sectionOf(rva, size);
        if (!s)
            throw FormatError("resource data outside every section");
        return {std::size_t(s->rawOffset + (rva - s->virtualAddress)), std::size_t(size)};
    }

    void walkTypes(ResourceImage &image)
    {
        for (const Entry &type : directory(0)) {
            if (!type.directory)
                throw FormatError("resource type entry without a name directory");
            for (const Entry &name : directory(type.target)) {
                if (!name.directory)
                    throw FormatError("resource name entry without a language directory");
                bool first = true;
                for (const Entry &lang : directory(name.target)) {
                    if (lang.directory)
                        throw FormatError("resource tree deeper than type, name, language");
                    const ResourceImage::Slice slice = dataEntry(lang.target);
                    if (!first || type.named || name.named)
                        continue;
                    first = false;
                    if (type.id == rtString)
                        checkStringBlock(slice);
                    image.m_entries.emplace(std::make_pair(type.id, name.id), slice);
                }
            }
        }
    }

    // A string table block holds 16 length-prefixed UTF-16 entries; padding may follow.
    void checkStringBlock(const ResourceImage::Slice &slice) const
    {
        const std::uint64_t end = std::uint64_t(slice.offset) + slice.size;
        std::uint64_t pos = slice.offset;
        for (int i = 0; i < 16; ++i) {
            if (pos == end && i == 0)
                return; // an empty block holds no strings
            const std::uint64_t length = u16(pos, end);
            need(pos + 2, length * 2, end, "string table entry");
            pos += 2 + length * 2;
        }
    }

    const std::vector<std::uint8_t> &m_bytes;
    std::vector<Section> m_sections;
    std::set<std::uint64_t> m_visited;
    std::uint64_t m_base = 0;
    std::uint64_t m_limit = 0;
};

ResourceImage ResourceImage::parse(std::vector<std::uint8_t> bytes)
{
    ResourceImage image;
    image.m_bytes = std::move(bytes);
    Parser(image.m_bytes).run(image);
    return image;
}

std::optional<std::span<const std::uint8_t>> ResourceImage::resource(std::uint16_t type,
                                                                     std::uint32_t id) const
{
    const auto it = m_entries.find({type, std::uint16_t(id & 0xFFFF)});
    if (it == m_entries.end())
        return std::nullopt;
    return std::span<const std::uint8_t>(m_bytes.data() + it->second.offset, it->second.size);
}

std::optional<std::u16string> ResourceImage::string(std::uint32_t id) const
{
    const std::uint32_t low = id & 0xFFFF;
    const auto block = resource(rtString, low / 16 + 1);
    if (!block)
        return std::nullopt;
    const std::span<const std::uint8_t> data = *block;
    std::size_t pos = 0;
    // The block was checked when the image was parsed; the bounds are tested again anyway.
    for (std::uint32_t i = 0; i <= low % 16; ++i) {
        if (pos + 2 > data.size())
            return std::nullopt;
        const std::size_t length = std::size_t(data[pos]) | std::size_t(data[pos + 1]) << 8;
        if (pos + 2 + length * 2 > data.size())
            return std::nullopt;
        if (i == low % 16) {
            if (length == 0)
                return std::nullopt;
            std::u16string text(length, u'\0');
            for (std::size_t k = 0; k < length; ++k)
                text[k] = char16_t(data[pos + 2 + 2 * k] | data[pos + 3 + 2 * k] << 8);
            return text;
        }
        pos += 2 + length * 2;
    }
    return std::nullopt;
}

} // namespace pe
