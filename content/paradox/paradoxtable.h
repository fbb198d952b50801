// Paradox table files (.DB records and their .MB blob files), read and written without any
// toolkit so the parser can be fuzzed on its own. Everything read from a file is checked
// against the file: a damaged table raises paradox::Error naming the file and the fault, or,
// when asked, a damaged blob only empties its own cell.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace paradox {

enum class FieldType : std::uint8_t
{
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct Field
{
    std::string name;
    FieldType type = FieldType::Alpha;
    // Bytes the field takes in a record. For blob types this is the in-record leader
    // (up to 240 bytes of the value) plus the 10-byte blob reference.
    std::uint16_t size = 0;
    // BCD only: digits after the decimal point (the header keeps this where other types keep
    // their size; a BCD field always takes 17 bytes).
    std::uint8_t decimals = 0;
};

using Bytes = std::vector<std::uint8_t>;

// One cell: empty (null), text (UTF-8, decoded from the table's code page), an integer
// (short, long, autoinc, date, time), a floating number (number, currency, timestamp),
// a logical, or the exact bytes of a blob / bytes field. Memo fields read as text; BLOB,
// formatted memo, OLE and graphic fields as their exact bytes (a graphic as the engine stored
// it, which may put a short header before the picture). BCD reads as a floating number.
using Value = std::variant<std::monostate, std::string, std::int64_t, double, bool, Bytes>;

// A blob that cannot be read from the blob file (cut short, missing file, bad block, ...).
struct DamagedCell
{
    std::size_t row = 0;   // index into Table::rows (file order, from 0)
    std::size_t field = 0; // index into Table::fields
    // What BlobDamage::Fail would have thrown: names the file, the field and the row (from 1).
    std::string message;
};

// Where the bytes of one blob cell lie in the blob file, for tables read with
// BlobBytes::Place. Checked against the blob file when the table was parsed.
struct BlobPlace
{
    std::size_t row = 0;    // index into Table::rows
    std::size_t field = 0;  // index into Table::fields
    std::size_t offset = 0; // from the start of the blob file
    std::size_t length = 0;
};

// A file's bytes as read, without the cost of clearing the memory first.
struct FileBytes
{
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    std::span<const std::uint8_t> span() const { return {data.get(), size}; }
};

struct Table
{
    std::vector<Field> fields;
    std::vector<std::vector<Value>> rows; // file order
    // Cells left null by BlobDamage::Keep, in row order; ignored by encodeTable.
    std::vector<DamagedCell> damaged;
    // BlobBytes::Place only: the cells left null whose bytes lie in the blob file, in row
    // order, and (from readTable) that file's content, which they point into. encodeTable
    // writes those cells as null: fill them first.
    std::vector<BlobPlace> blobPlaces;
    std::shared_ptr<const FileBytes> blobFile;
    int codePage = 1256;
    int primaryKeyFields = 0; // the first n fields form the primary key
    std::string name;         // the table name kept in the header (informational)

    // Index of the field with this name, matched without regard to ASCII case; -1 if none.
    int fieldIndex(std::string_view name) const;
};

class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a blob that cannot be read does. Faults of the .DB file itself (header, record
// blocks) always fail the whole table.
enum class BlobDamage
{
    Fail, // throw Error: the whole table is unreadable
    Keep, // leave the cell null and list it in Table::damaged; the other cells read as usual
};

// What a sound blob kept in the blob file reads as. Memo fields always read as their text,
// and blobs short enough to live in the record always as their bytes.
enum class BlobBytes
{
    Copy,  // the cell holds a copy of the bytes
    Place, // the cell stays null and Table::blobPlaces says where the bytes lie: a table of
           // large pictures is read without copying them
};

// Parses a table from memory. `mb` is the blob file's content (empty when the table has no
// blob file); `dbName` and `mbName` only name the files in error messages. With
// BlobBytes::Place the places refer to `mb`, which the caller keeps.
Table parseTable(std::span<const std::uint8_t> db, std::span<const std::uint8_t> mb,
                 const std::string &dbName, const std::string &mbName,
                 BlobDamage blobDamage = BlobDamage::Fail, BlobBytes blobBytes = BlobBytes::Copy);

// Reads `dbPath` and, when the table has blob fields that live outside the record, the .MB
// file beside it (its extension found without regard to case). With BlobBytes::Place the
// table keeps the blob file's content in Table::blobFile.
Table readTable(const std::string &dbPath, BlobDamage blobDamage = BlobDamage::Fail,
                BlobBytes blobBytes = BlobBytes::Copy);

// The bytes of a placed blob cell in the blob file content it was parsed from; Error when the
// place does not lie within `mb`.
std::span<const std::uint8_t> placedBytes(std::span<const std::uint8_t> mb, const BlobPlace &place);

struct EncodedTable
{
    Bytes db;
    Bytes mb; // empty when no field needs a blob file
};

// Encodes a table in the layout the database engine writes (text in `table.codePage`).
// Throws Error for values that do not fit their field.
EncodedTable encodeTable(const Table &table);

} // namespace paradox
