// Feeds arbitrary bytes to the Paradox table parser: the first two bytes give the length of
// the .DB part, the rest is the .MB blob file. Both ways of treating damaged blobs are parsed
// and must agree: strict parsing fails exactly when the lenient one fails or keeps a damaged
// cell, in the latter case with the first damaged cell's message. Blobs read by place must lie
// within the blob file and hold exactly the bytes a copying read gives, with the same damage.
#include "content/paradox/paradoxtable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t dbSize = std::size_t(data[0]) | (std::size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    if (dbSize > size)
        dbSize = size;
    const std::span<const std::uint8_t> db(data, dbSize), mb(data + dbSize, size - dbSize);

    std::optional<std::string> strictError;
    try {
        paradox::parseTable(db, mb, "fuzz.db", "fuzz.mb");
    } catch (const paradox::Error &e) {
        strictError = e.what();
    }
    try {
        const paradox::Table kept =
            paradox::parseTable(db, mb, "fuzz.db", "fuzz.mb", paradox::BlobDamage::Keep);
        check(kept.damaged.empty() != strictError.has_value());
        for (const paradox::DamagedCell &cell : kept.damaged) {
            check(cell.row < kept.rows.size() && cell.field < kept.fields.size());
            check(std::holds_alternative<std::monostate>(kept.rows[cell.row][cell.field]));
        }
        if (strictError)
            check(kept.damaged.front().message == *strictError);

        paradox::Table placed = paradox::parseTable(
            db, mb, "fuzz.db", "fuzz.mb", paradox::BlobDamage::Keep, paradox::BlobBytes::Place);
        check(placed.damaged.size() == kept.damaged.size());
        for (std::size_t i = 0; i < kept.damaged.size(); ++i)
            check(placed.damaged[i].message == kept.damaged[i].message);
        for (const paradox::BlobPlace &place : placed.blobPlaces) {
            check(place.row < placed.rows.size() && place.field < placed.fields.size());
            check(place.offset <= mb.size() && place.length <= mb.size() - place.offset);
            auto &cell = placed.rows[place.row][place.field];
            check(std::holds_alternative<std::monostate>(cell));
            const auto bytes = paradox::placedBytes(mb, place);
            cell = paradox::Bytes(bytes.begin(), bytes.end());
        }
        // Blob cells alone: a number field may read as NaN, which equals nothing.
        check(placed.rows.size() == kept.rows.size());
        for (std::size_t r = 0; r < kept.rows.size(); ++r)
            for (std::size_t f = 0; f < kept.fields.size(); ++f)
                if (std::holds_alternative<paradox::Bytes>(kept.rows[r][f]) ||
                    std::holds_alternative<paradox::Bytes>(placed.rows[r][f]))
                    check(placed.rows[r][f] == kept.rows[r][f]);
    } catch (const paradox::Error &) {
        // A fault of the .DB itself; strict parsing may have stopped at a blob before it.
        check(strictError.has_value());
    }
    return 0;
}
