// Reading and writing Paradox tables. The .DB file is a header (field types, names, code page)
// followed by fixed-size blocks of records chained by block numbers; blob fields keep a leader
// and a 10-byte reference in the record and, when longer than the leader, their bytes in the
// .MB file. Numbers are big-endian with the sign bit flipped so that all-zero bytes mean null.
// Every offset, count and length comes from the file, so each is checked before use.
#include "content/paradox/paradoxtable.h"

#include "content/paradox/codepages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace paradox {
namespace {

constexpr std::size_t commonHeaderSize = 0x58;
constexpr std::size_t extendedHeaderSize = 0x78;
constexpr std::size_t blockHeaderSize = 6;
constexpr std::size_t blobReferenceSize = 10;
constexpr std::size_t mbChunk = 4096;
constexpr std::size_t singleBlobHeader = 9;
constexpr std::size_t subBlockHeader = 12;
constexpr std::size_t subEntrySize = 5;
constexpr std::size_t subEntries = 64;
constexpr std::size_t subDataStart = 0x150; // first 16-byte chunk after the pointer array
constexpr std::size_t subThreshold = 2048;  // longer blobs get a block of their own
constexpr int defaultCodePage = 1256;

std::uint16_t le16(std::span<const std::uint8_t> d, std::size_t at)
{
    return std::uint16_t(d[at] | (d[at + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at)
{
    return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) |
           (std::uint32_t(d[at + 2]) << 16) | (std::uint32_t(d[at + 3]) << 24);
}

void put16(Bytes &d, std::size_t at, std::uint16_t v)
{
    d[at] = std::uint8_t(v);
    d[at + 1] = std::uint8_t(v >> 8);
}

void put32(Bytes &d, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = std::uint8_t(v >> (8 * i));
}

bool allZero(std::span<const std::uint8_t> d)
{
    return std::all_of(d.begin(), d.end(), [](std::uint8_t b) { return b == 0; });
}

bool isBlobType(FieldType t)
{
    return t == FieldType::Memo || t == FieldType::Blob || t == FieldType::FormattedMemo ||
           t == FieldType::Ole || t == FieldType::Graphic;
}

bool isTextType(FieldType t)
{
    return t == FieldType::Alpha || t == FieldType::Memo;
}

// The record size of fixed-size types; 0 for the types whose size the header gives.
int fixedSize(FieldType t)
{
    switch (t) {
    case FieldType::Logical:
        return 1;
    case FieldType::Short:
        return 2;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
        return 4;
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
        return 8;
    case FieldType::Bcd:
        return 17;
    default:
        return 0;
    }
}

bool isKnownType(std::uint8_t t)
{
    switch (FieldType(t)) {
    case FieldType::Alpha:
    case FieldType::Date:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Logical:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::Time:
    case FieldType::Timestamp:
    case FieldType::AutoInc:
    case FieldType::Bcd:
    case FieldType::Bytes:
        return true;
    }
    return false;
}

// Minimum and maximum record size of a field of each type with a size of its own.
bool validVariableSize(FieldType t, unsigned size)
{
    switch (t) {
    case FieldType::Alpha:
    case FieldType::Bytes:
        return size >= 1 && size <= 255;
    case FieldType::Memo:
        return size >= 11 && size <= 250;
    case FieldType::Blob:
    case FieldType::FormattedMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
        return size >= 10 && size <= 250;
    default:
        return false;
    }
}

std::string hex(unsigned v)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    s += digits[(v >> 4) & 15];
    s += digits[v & 15];
    return s;
}

double decodeDouble(std::span<const std::uint8_t> d)
{
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u = (u << 8) | d[i];
    if (u & 0x8000000000000000ULL)
        u &= ~0x8000000000000000ULL;
    else
        u = ~u;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

void encodeDouble(std::uint8_t *d, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    if (u & 0x8000000000000000ULL)
        u = ~u;
    else
        u |= 0x8000000000000000ULL;
    for (int i = 7; i >= 0; --i, u >>= 8)
        d[i] = std::uint8_t(u);
}

// BCD: the first byte carries the sign (high bit set for positive numbers), then 32 decimal
// digits in nibbles, the last `decimals` of them after the point; negative numbers keep every
// digit nibble inverted.
double decodeBcd(std::span<const std::uint8_t> d, int decimals)
{
    const bool negative = !(d[0] & 0x80);
    double v = 0;
    for (int i = 2; i < 34; ++i) {
        int nibble = (i % 2) ? (d[i / 2] & 0x0F) : (d[i / 2] >> 4);
        if (negative)
            nibble ^= 0x0F;
        v = v * 10 + std::min(nibble, 9);
    }
    v /= std::pow(10.0, decimals);
    return negative ? -v : v;
}

class TableParser
{
public:
    TableParser(std::span<const std::uint8_t> db, std::span<const std::uint8_t> mb,
                const std::string &dbName, const std::string &mbName, BlobDamage blobDamage,
                BlobBytes blobBytes)
        : m_db(db), m_mb(mb), m_dbName(dbName), m_mbName(mbName), m_blobDamage(blobDamage),
          m_blobBytes(blobBytes)
    {}

    Table parse()
    {
        readHeader();
        readRecords();
        return std::move(m_table);
    }

private:
    [[noreturn]] void fail(const std::string &what) const { throw Error(m_dbName + ": " + what); }
    [[noreturn]] void failBlob(const std::string &what) const
    {
        throw Error(m_mbName + ": " + what);
    }

    std::string fieldLabel(std::size_t field) const
    {
        return "field '" + m_table.fields[field].name + "' of row " + std::to_string(m_row);
    }

    void readHeader()
    {
        if (m_db.size() < commonHeaderSize)
            fail("the file is too short to be a table (" + std::to_string(m_db.size()) + " bytes)");
        m_recordSize = le16(m_db, 0x00);
        m_headerSize = le16(m_db, 0x02);
        const std::uint8_t fileType = m_db[0x04];
        const std::uint8_t blockKb = m_db[0x05];
        m_numRecords = le32(m_db, 0x06);
        m_fileBlocks = le16(m_db, 0x0C);
        m_firstBlock = le16(m_db, 0x0E);
        const unsigned numFields = le16(m_db, 0x21);
        const unsigned keyFields = le16(m_db, 0x23);
        const std::uint8_t version = m_db[0x39];

        if (fileType != 0 && fileType != 2)
            fail("not a table file (file type " + std::to_string(fileType) + ")");
        if (version < 3 || version > 12)
            fail("unknown file version " + std::to_string(version));
        if (blockKb < 1 || blockKb > 32)
            fail("unknown block size code " + std::to_string(blockKb));
        m_blockSize = std::size_t(blockKb) * 1024;
        if (numFields < 1 || numFields > 255)
            fail("the header gives " + std::to_string(numFields) + " fields");
        if (keyFields > numFields)
            fail("the primary key has " + std::to_string(keyFields) + " fields of " +
                 std::to_string(numFields));
        if (m_recordSize == 0 || m_recordSize + blockHeaderSize > m_blockSize)
            fail("record size " + std::to_string(m_recordSize) + " does not fit a block of " +
                 std::to_string(m_blockSize) + " bytes");
        if (m_headerSize > m_db.size())
            fail("the header (" + std::to_string(m_headerSize) +
                 " bytes) lies beyond the end of the file");

        const bool extended = version >= 5;
        const std::size_t fieldInfo = extended ? extendedHeaderSize : commonHeaderSize;
        const bool encrypted = extended ? le32Checked(0x5C) != 0 : le32(m_db, 0x25) != 0;
        if (encrypted)
            fail("the table is encrypted");
        int codePage = extended ? le16Checked(0x6A) : 0;
        if (codePage == 0)
            codePage = defaultCodePage;

        // Field types, a pointer and one pointer per field, the table name, the field names.
        const std::size_t tableNameSize = version >= 12 ? 261 : 79;
        const std::size_t tableNameAt = fieldInfo + numFields * 2 + 4 + numFields * 4;
        const std::size_t namesAt = tableNameAt + tableNameSize;
        if (namesAt > m_headerSize)
            fail("the header (" + std::to_string(m_headerSize) + " bytes) is too short for " +
                 std::to_string(numFields) + " fields");

        m_table.codePage = codePage;
        m_table.primaryKeyFields = int(keyFields);
        std::size_t total = 0;
        bool hasText = false;
        for (unsigned i = 0; i < numFields; ++i) {
            const std::uint8_t type = m_db[fieldInfo + 2 * i];
            const std::uint8_t size = m_db[fieldInfo + 2 * i + 1];
            const std::string number = "field " + std::to_string(i + 1);
            if (!isKnownType(type))
                fail(number + " has the unknown type " + hex(type));
            Field field;
            field.type = FieldType(type);
            if (field.type == FieldType::Bcd) {
                if (size > 32)
                    fail(number + " is a BCD field with " + std::to_string(size) + " decimals");
                field.size = 17;
                field.decimals = size;
            } else if (int fixed = fixedSize(field.type)) {
                if (size != fixed)
                    fail(number + " of type " + hex(type) + " has the size " +
                         std::to_string(size));
                field.size = size;
            } else {
                if (!validVariableSize(field.type, size))
                    fail(number + " of type " + hex(type) + " has the size " +
                         std::to_string(size));
                field.size = size;
            }
            hasText = hasText || isTextType(field.type);
            total += field.size;
            m_table.fields.push_back(field);
        }
        if (total != m_recordSize)
            fail("the record size " + std::to_string(m_recordSize) +
                 " does not match its fields (" + std::to_string(total) + " bytes)");
        if (hasText && !isSupportedCodePage(codePage))
            fail("code page " + std::to_string(codePage) + " is not supported");

        m_table.name = cString(tableNameAt, tableNameSize);
        std::size_t at = namesAt;
        for (Field &field : m_table.fields) {
            const auto end = std::find(m_db.begin() + at, m_db.begin() + m_headerSize, 0);
            if (end == m_db.begin() + m_headerSize)
                fail("the field names run past the end of the header");
            const std::size_t length = std::size_t(end - (m_db.begin() + at));
            field.name = text({m_db.data() + at, length});
            at += length + 1;
        }
    }

    std::uint16_t le16Checked(std::size_t at) const
    {
        if (at + 2 > m_headerSize)
            fail("the header is too short (" + std::to_string(m_headerSize) + " bytes)");
        return le16(m_db, at);
    }

    std::uint32_t le32Checked(std::size_t at) const
    {
        if (at + 4 > m_headerSize)
            fail("the header is too short (" + std::to_string(m_headerSize) + " bytes)");
        return le32(m_db, at);
    }

    std::string cString(std::size_t at, std::size_t max) const
    {
        std::size_t n = 0;
        while (n < max && m_db[at + n] != 0)
            ++n;
        return text({m_db.data() + at, n});
    }

    std::string text(std::span<const std::uint8_t> bytes) const
    {
        return decodeCodePage(m_table.codePage,
                              {reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    }

    void readRecords()
    {
        if (m_fileBlocks == 0 || m_firstBlock == 0) {
            if (m_numRecords != 0)
                fail("the header counts " + std::to_string(m_numRecords) +
                     " records but names no record block");
            return;
        }
        // Block numbers beyond the file fail below, so this bounds the loop and the memory.
        const std::size_t blocksInFile = (m_db.size() - m_headerSize) / m_blockSize + 1;
        std::vector<bool> visited(blocksInFile + 1, false);
        m_table.rows.reserve(std::min<std::size_t>(m_numRecords, m_db.size() / m_recordSize));

        std::size_t block = m_firstBlock;
        while (block != 0) {
            const std::string name = "record block " + std::to_string(block);
            const std::size_t at = m_headerSize + (block - 1) * m_blockSize;
            if (block > blocksInFile || at + blockHeaderSize > m_db.size())
                fail(name + " lies beyond the end of the file");
            if (visited[block])
                fail("the chain of record blocks returns to block " + std::to_string(block));
            visited[block] = true;
            const std::size_t next = le16(m_db, at);
            const int lastOffset = std::int16_t(le16(m_db, at + 4));
            if (lastOffset >= 0) {
                if (lastOffset % m_recordSize != 0)
                    fail(name + " gives its last record at offset " + std::to_string(lastOffset) +
                         ", not a record boundary");
                const std::size_t count = std::size_t(lastOffset) / m_recordSize + 1;
                const std::size_t bytes = count * m_recordSize;
                if (blockHeaderSize + bytes > m_blockSize)
                    fail(name + " claims " + std::to_string(count) +
                         " records, more than a block holds");
                if (at + blockHeaderSize + bytes > m_db.size())
                    fail(name + " is cut short by the end of the file");
                for (std::size_t r = 0; r < count; ++r)
                    readRecord(at + blockHeaderSize + r * m_recordSize);
            }
            block = next;
        }
        if (m_table.rows.size() != m_numRecords)
            fail("the header counts " + std::to_string(m_numRecords) +
                 " records but the blocks hold " + std::to_string(m_table.rows.size()));
    }

    void readRecord(std::size_t at)
    {
        ++m_row;
        std::vector<Value> row;
        row.reserve(m_table.fields.size());
        for (std::size_t f = 0; f < m_table.fields.size(); ++f) {
            const Field &field = m_table.fields[f];
            row.push_back(readValue(f, m_db.subspan(at, field.size)));
            at += field.size;
        }
        m_table.rows.push_back(std::move(row));
    }

    Value readValue(std::size_t f, std::span<const std::uint8_t> d)
    {
        const Field &field = m_table.fields[f];
        if (isBlobType(field.type)) {
            if (m_blobDamage == BlobDamage::Fail)
                return readBlob(f, d);
            // Everything readBlob rejects concerns this one cell; the record around it is whole.
            try {
                return readBlob(f, d);
            } catch (const Error &e) {
                m_table.damaged.push_back({m_table.rows.size(), f, e.what()});
                return {};
            }
        }
        if (allZero(d))
            return {};
        switch (field.type) {
        case FieldType::Alpha: {
            const auto length = std::size_t(std::find(d.begin(), d.end(), 0) - d.begin());
            if (length == 0)
                return {};
            return text(d.first(length));
        }
        case FieldType::Short:
            return std::int64_t(std::int16_t(((d[0] << 8) | d[1]) ^ 0x8000));
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc: {
            const std::uint32_t u = (std::uint32_t(d[0]) << 24) | (std::uint32_t(d[1]) << 16) |
                                    (std::uint32_t(d[2]) << 8) | d[3];
            return std::int64_t(std::int32_t(u ^ 0x80000000U));
        }
        case FieldType::Number:
        case FieldType::Currency:
        case FieldType::Timestamp:
            return decodeDouble(d);
        case FieldType::Logical:
            return (d[0] & 0x7F) != 0;
        case FieldType::Bcd:
            return decodeBcd(d, field.decimals);
        case FieldType::Bytes:
            return Bytes(d.begin(), d.end());
        default:
            return {};
        }
    }

    Value blobValue(std::size_t f, std::span<const std::uint8_t> bytes) const
    {
        if (m_table.fields[f].type == FieldType::Memo)
            return text(bytes);
        return Bytes(bytes.begin(), bytes.end());
    }

    // A sound blob of the blob file: its bytes, or only its place.
    Value storedValue(std::size_t f, std::size_t offset, std::size_t length)
    {
        if (m_blobBytes == BlobBytes::Place && m_table.fields[f].type != FieldType::Memo) {
            m_table.blobPlaces.push_back({m_table.rows.size(), f, offset, length});
            return {};
        }
        return blobValue(f, m_mb.subspan(offset, length));
    }

    Value readBlob(std::size_t f, std::span<const std::uint8_t> d)
    {
        const std::size_t leader = d.size() - blobReferenceSize;
        const std::uint32_t place = le32(d, leader);
        const std::uint32_t length = le32(d, leader + 4);
        if (length == 0)
            return {};
        if (length <= leader)
            return blobValue(f, d.first(length));
        const std::string label = fieldLabel(f);
        const std::size_t block = place & 0xFFFFFF00U;
        const unsigned index = place & 0xFF;
        if (block == 0)
            fail(label + " has a blob of " + std::to_string(length) +
                 " bytes with no place in the blob file");
        if (m_mb.empty())
            failBlob("the blob file is missing or empty, but " + label + " keeps " +
                     std::to_string(length) + " bytes there");
        if (block + 3 > m_mb.size())
            failBlob("the blob of " + label + " lies beyond the end of the file");
        const std::uint8_t type = m_mb[block];
        const std::size_t blockBytes = std::size_t(le16(m_mb, block + 1)) * mbChunk;
        if (type == 2) {
            if (index != 0xFF)
                failBlob("the blob of " + label + " names entry " + std::to_string(index) +
                         " of a single-blob block");
            if (block + singleBlobHeader > m_mb.size())
                failBlob("the blob block of " + label + " is cut short by the end of the file");
            const std::uint32_t stored = le32(m_mb, block + 3);
            if (stored != length)
                failBlob("the blob of " + label + " has " + std::to_string(stored) +
                         " bytes where the record says " + std::to_string(length));
            if (singleBlobHeader + std::size_t(length) > blockBytes)
                failBlob("the blob of " + label + " runs past the end of its block");
            if (block + singleBlobHeader + length > m_mb.size())
                failBlob("the blob of " + label + " is cut short by the end of the file");
            return storedValue(f, block + singleBlobHeader, length);
        }
        if (type == 3) {
            if (index >= subEntries)
                failBlob("the blob of " + label + " names entry " + std::to_string(index) +
                         " of a block of 64");
            const std::size_t entry = block + subBlockHeader + index * subEntrySize;
            if (entry + subEntrySize > m_mb.size())
                failBlob("the blob of " + label + " lies beyond the end of the file");
            const std::size_t start = std::size_t(m_mb[entry]) * 16;
            const std::size_t chunks = m_mb[entry + 1];
            const std::size_t lastChunk = m_mb[entry + 4];
            if (start == 0 || chunks == 0 || lastChunk == 0 || lastChunk > 16)
                failBlob("the blob of " + label + " points at a deleted entry");
            const std::size_t stored = (chunks - 1) * 16 + lastChunk;
            if (stored != length)
                failBlob("the blob of " + label + " has " + std::to_string(stored) +
                         " bytes where the record says " + std::to_string(length));
            if (start + length > std::max(blockBytes, mbChunk))
                failBlob("the blob of " + label + " runs past the end of its block");
            if (block + start + length > m_mb.size())
                failBlob("the blob of " + label + " is cut short by the end of the file");
            return storedValue(f, block + start, length);
        }
        failBlob("the blob of " + label + " points at a block of type " + std::to_string(type));
    }

    std::span<const std::uint8_t> m_db;
    std::span<const std::uint8_t> m_mb;
    const std::string &m_dbName;
    const std::string &m_mbName;
    const BlobDamage m_blobDamage;
    const BlobBytes m_blobBytes;
    Table m_table;
    std::size_t m_recordSize = 0;
    std::size_t m_headerSize = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_numRecords = 0;
    std::size_t m_fileBlocks = 0;
    std::size_t m_firstBlock = 0;
    std::size_t m_row = 0;
};

// ---- writing ----

class TableEncoder
{
public:
    explicit TableEncoder(const Table &table) : m_table(table) {}

    EncodedTable encode()
    {
        checkFields();
        EncodedTable out;
        out.db = header();
        const std::size_t perBlock = (m_blockSize - blockHeaderSize) / m_recordSize;
        const std::size_t rows = m_table.rows.size();
        const std::size_t blocks = (rows + perBlock - 1) / perBlock;
        out.db.resize(m_headerSize + blocks * m_blockSize, 0);
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t at = m_headerSize + b * m_blockSize;
            const std::size_t first = b * perBlock;
            const std::size_t count = std::min(perBlock, rows - first);
            put16(out.db, at, std::uint16_t(b + 1 < blocks ? b + 2 : 0));
            put16(out.db, at + 2, std::uint16_t(b));
            put16(out.db, at + 4, std::uint16_t((count - 1) * m_recordSize));
            for (std::size_t r = 0; r < count; ++r)
                writeRecord(first + r, out.db.data() + at + blockHeaderSize + r * m_recordSize);
        }
        out.mb = std::move(m_mb);
        return out;
    }

private:
    [[noreturn]] static void fail(const std::string &what) { throw Error(what); }

    std::string fieldLabel(std::size_t field, std::size_t row) const
    {
        return "field '" + m_table.fields[field].name + "' of row " + std::to_string(row + 1);
    }

    std::string encodeText(std::string_view utf8, const std::string &label) const
    {
        std::string out;
        if (!encodeCodePage(m_table.codePage, utf8, out))
            fail(label + ": the text has a character that code page " +
                 std::to_string(m_table.codePage) + " cannot hold");
        return out;
    }

    void checkFields()
    {
        const auto &fields = m_table.fields;
        if (fields.empty() || fields.size() > 255)
            fail("a table has 1 to 255 fields, not " + std::to_string(fields.size()));
        if (!isSupportedCodePage(m_table.codePage))
            fail("code page " + std::to_string(m_table.codePage) + " is not supported");
        if (m_table.primaryKeyFields < 0 || std::size_t(m_table.primaryKeyFields) > fields.size())
            fail("the primary key cannot have " + std::to_string(m_table.primaryKeyFields) +
                 " fields");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field &field = fields[i];
            const std::string label = "field '" + field.name + "'";
            if (!isKnownType(std::uint8_t(field.type)))
                fail(label + " has an unknown type");
            if (field.name.empty() || field.name.find('\0') != std::string::npos)
                fail("field " + std::to_string(i + 1) + " needs a name");
            m_names.push_back(encodeText(field.name, label));
            if (field.type == FieldType::Bcd) {
                if (field.size != 17 || field.decimals > 32)
                    fail(label + ": a BCD field takes 17 bytes and up to 32 decimals");
            } else if (int fixed = fixedSize(field.type)) {
                if (field.size != fixed)
                    fail(label + " must take " + std::to_string(fixed) + " bytes");
            } else if (!validVariableSize(field.type, field.size)) {
                fail(label + " cannot take " + std::to_string(field.size) + " bytes");
            }
            m_recordSize += field.size;
        }
        for (std::size_t r = 0; r < m_table.rows.size(); ++r)
            if (m_table.rows[r].size() != fields.size())
                fail("row " + std::to_string(r + 1) + " has " +
                     std::to_string(m_table.rows[r].size()) + " values for " +
                     std::to_string(fields.size()) + " fields");
        // The engine's default block is 2 KB; larger records get the next size that holds one.
        m_blockSize = 2048;
        while (m_recordSize + blockHeaderSize > m_blockSize && m_blockSize < 32768)
            m_blockSize *= 2;
        if (m_recordSize + blockHeaderSize > m_blockSize)
            fail("a record of " + std::to_string(m_recordSize) + " bytes is too large");
        const std::size_t perBlock = (m_blockSize - blockHeaderSize) / m_recordSize;
        if ((m_table.rows.size() + perBlock - 1) / perBlock > 0xFFFF)
            fail("too many rows for one table file");
    }

    Bytes header()
    {
        const std::size_t n = m_table.fields.size();
        const std::size_t tableNameSize = 261;
        std::size_t namesSize = 0;
        for (const std::string &name : m_names)
            namesSize += name.size() + 1;
        static const char sortOrder[] = "ascii";
        const std::size_t used = extendedHeaderSize + n * 2 + 4 + n * 4 + tableNameSize +
                                 namesSize + n * 2 + sizeof sortOrder;
        m_headerSize = (used + 0x7FF) / 0x800 * 0x800;
        if (m_headerSize > 0xF800)
            fail("the field names do not fit a table header");

        const std::size_t perBlock = (m_blockSize - blockHeaderSize) / m_recordSize;
        const std::size_t blocks = (m_table.rows.size() + perBlock - 1) / perBlock;
        Bytes h(m_headerSize, 0);
        put16(h, 0x00, std::uint16_t(m_recordSize));
        put16(h, 0x02, std::uint16_t(m_headerSize));
        h[0x04] = m_table.primaryKeyFields > 0 ? 0 : 2;
        h[0x05] = std::uint8_t(m_blockSize / 1024);
        put32(h, 0x06, std::uint32_t(m_table.rows.size()));
        put16(h, 0x0A, std::uint16_t(blocks)); // next block to use
        put16(h, 0x0C, std::uint16_t(blocks)); // blocks in the file
        put16(h, 0x0E, std::uint16_t(blocks ? 1 : 0));
        put16(h, 0x10, std::uint16_t(blocks));
        put16(h, 0x21, std::uint16_t(n));
        put16(h, 0x23, std::uint16_t(m_table.primaryKeyFields));
        put32(h, 0x25, 0xFF00FF00U); // encryption moved to the extended header
        h[0x2D] = 1;                 // header change counts
        h[0x2E] = 1;
        h[0x39] = 12; // 7.x
        put16(h, 0x3A, std::uint16_t(blocks));
        h[0x3E] = 0x1F;
        h[0x3F] = 0x0F;
        put32(h, 0x49, std::uint32_t(lastAutoInc()));
        put16(h, 0x51, std::uint16_t(used));
        h[0x56] = 0x20;
        put16(h, 0x58, 0x010C);
        put16(h, 0x5A, 0x010C);
        put16(h, 0x64, std::uint16_t(n + 1));
        put16(h, 0x66, std::uint16_t(0x20 + n * 6 + 4 + tableNameSize + namesSize));
        put16(h, 0x68, std::uint16_t(n));
        put16(h, 0x6A, std::uint16_t(m_table.codePage));
        h[0x6C] = 1;
        h[0x6D] = 1;
        put16(h, 0x6E, std::uint16_t(0x18 + n * 8 + 4 + tableNameSize + namesSize + 8));

        std::size_t at = extendedHeaderSize;
        for (const Field &field : m_table.fields) {
            h[at++] = std::uint8_t(field.type);
            h[at++] = field.type == FieldType::Bcd ? field.decimals : std::uint8_t(field.size);
        }
        at += 4 + n * 4; // run-time pointers, zero on disk
        std::string tableName;
        if (!encodeCodePage(m_table.codePage, m_table.name, tableName))
            fail("the table name has a character that code page " +
                 std::to_string(m_table.codePage) + " cannot hold");
        std::memcpy(h.data() + at, tableName.data(), std::min(tableName.size(), tableNameSize - 1));
        at += tableNameSize;
        for (const std::string &name : m_names) {
            std::memcpy(h.data() + at, name.data(), name.size());
            at += name.size() + 1;
        }
        for (std::size_t i = 0; i < n; ++i, at += 2)
            put16(h, at, std::uint16_t(i + 1));
        std::memcpy(h.data() + at, sortOrder, sizeof sortOrder);
        return h;
    }

    std::int64_t lastAutoInc() const
    {
        std::int64_t last = 0;
        for (std::size_t f = 0; f < m_table.fields.size(); ++f)
            if (m_table.fields[f].type == FieldType::AutoInc)
                for (const auto &row : m_table.rows)
                    if (const auto *v = std::get_if<std::int64_t>(&row[f]))
                        last = std::max(last, *v);
        return last;
    }

    void writeRecord(std::size_t row, std::uint8_t *d)
    {
        for (std::size_t f = 0; f < m_table.fields.size(); ++f) {
            writeValue(f, row, m_table.rows[row][f], d);
            d += m_table.fields[f].size;
        }
    }

    std::int64_t integer(const Value &v, const std::string &label, std::int64_t limit) const
    {
        const auto *i = std::get_if<std::int64_t>(&v);
        if (!i)
            fail(label + " takes an integer");
        // The most negative value of each width is the encoding of null.
        if (*i > limit || *i < -limit)
            fail(label + ": " + std::to_string(*i) + " does not fit the field");
        return *i;
    }

    double number(const Value &v, const std::string &label) const
    {
        if (const auto *d = std::get_if<double>(&v))
            return *d;
        if (const auto *i = std::get_if<std::int64_t>(&v))
            return double(*i);
        fail(label + " takes a number");
    }

    void writeValue(std::size_t f, std::size_t row, const Value &v, std::uint8_t *d)
    {
        const Field &field = m_table.fields[f];
        if (std::holds_alternative<std::monostate>(v))
            return; // all zero: null
        const std::string label = fieldLabel(f, row);
        switch (field.type) {
        case FieldType::Alpha: {
            const auto *s = std::get_if<std::string>(&v);
            if (!s)
                fail(label + " takes text");
            const std::string bytes = encodeText(*s, label);
            if (bytes.find('\0') != std::string::npos)
                fail(label + ": the text holds a NUL character");
            if (bytes.size() > field.size)
                fail(label + ": " + std::to_string(bytes.size()) +
                     " bytes of text do not fit the field's " + std::to_string(field.size));
            std::memcpy(d, bytes.data(), bytes.size());
            return;
        }
        case FieldType::Short: {
            const auto u = std::uint16_t(std::uint16_t(integer(v, label, 32767)) ^ 0x8000);
            d[0] = std::uint8_t(u >> 8);
            d[1] = std::uint8_t(u);
            return;
        }
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc: {
            const auto u = std::uint32_t(integer(v, label, 2147483647)) ^ 0x80000000U;
            for (int i = 0; i < 4; ++i)
                d[i] = std::uint8_t(u >> (24 - 8 * i));
            return;
        }
        case FieldType::Number:
        case FieldType::Currency:
        case FieldType::Timestamp:
            encodeDouble(d, number(v, label));
            return;
        case FieldType::Logical: {
            const auto *b = std::get_if<bool>(&v);
            if (!b)
                fail(label + " takes a logical");
            d[0] = *b ? 0x81 : 0x80;
            return;
        }
        case FieldType::Bcd:
            writeBcd(number(v, label), field.decimals, label, d);
            return;
        case FieldType::Bytes: {
            const auto *b = std::get_if<Bytes>(&v);
            if (!b)
                fail(label + " takes bytes");
            if (b->size() > field.size)
                fail(label + ": " + std::to_string(b->size()) + " bytes do not fit the field's " +
                     std::to_string(field.size));
            std::copy(b->begin(), b->end(), d);
            return;
        }
        default:
            writeBlob(f, v, label, d);
            return;
        }
    }

    void writeBcd(double value, int decimals, const std::string &label, std::uint8_t *d) const
    {
        const bool negative = value < 0;
        double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
        if (!std::isfinite(scaled) || scaled >= 1e32)
            fail(label + ": the number does not fit the field");
        int digits[32] = {};
        for (int i = 31; i >= 0 && scaled > 0; --i) {
            const double q = std::floor(scaled / 10);
            digits[i] = int(scaled - q * 10);
            scaled = q;
        }
        d[0] = std::uint8_t((negative ? 0x40 : 0x80) | decimals);
        for (int i = 0; i < 32; ++i) {
            const int nibble = negative ? (digits[i] ^ 0x0F) : digits[i];
            const int at = 1 + i / 2;
            d[at] = std::uint8_t(i % 2 ? (d[at] | nibble) : (nibble << 4));
        }
    }

    void writeBlob(std::size_t f, const Value &v, const std::string &label, std::uint8_t *d)
    {
        const Field &field = m_table.fields[f];
        std::string text;
        std::span<const std::uint8_t> bytes;
        if (const auto *b = std::get_if<Bytes>(&v)) {
            bytes = *b;
        } else if (const auto *s = std::get_if<std::string>(&v);
                   s && (field.type == FieldType::Memo || field.type == FieldType::FormattedMemo)) {
            text = encodeText(*s, label);
            bytes = {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
        } else {
            fail(label + " takes bytes");
        }
        if (bytes.empty())
            return;
        const std::size_t leader = field.size - blobReferenceSize;
        const std::size_t maxBlob = 0xFFFFu * mbChunk - singleBlobHeader;
        if (bytes.size() > maxBlob)
            fail(label + ": a blob of " + std::to_string(bytes.size()) + " bytes is too large");
        std::copy_n(bytes.begin(), std::min(leader, bytes.size()), d);
        std::uint32_t place = 0;
        std::uint16_t modification = 0;
        if (bytes.size() > leader) {
            place = bytes.size() > subThreshold ? putSingleBlob(bytes, label)
                                                : putSubBlob(bytes, label);
            modification = 1;
        }
        std::uint8_t *ref = d + leader;
        for (int i = 0; i < 4; ++i) {
            ref[i] = std::uint8_t(place >> (8 * i));
            ref[4 + i] = std::uint8_t(bytes.size() >> (8 * i));
        }
        ref[8] = std::uint8_t(modification);
        ref[9] = std::uint8_t(modification >> 8);
    }

    void startBlobFile()
    {
        if (!m_mb.empty())
            return;
        m_mb.assign(mbChunk, 0);
        m_mb[0] = 0;       // header block
        put16(m_mb, 1, 1); // one 4 KB chunk
        put16(m_mb, 3, 1); // modification count, 1 after a restructure
        put16(m_mb, 0x0B, std::uint16_t(mbChunk));
        put16(m_mb, 0x0D, std::uint16_t(mbChunk));
        m_mb[0x10] = 16;
        put16(m_mb, 0x11, std::uint16_t(subEntries));
        put16(m_mb, 0x13, std::uint16_t(subThreshold));
    }

    std::size_t appendBlock(std::size_t chunks, const std::string &label)
    {
        const std::size_t at = m_mb.size();
        if (at + chunks * mbChunk > 0xFFFFF000U)
            fail(label + ": the blob file would grow beyond 4 GB");
        m_mb.resize(at + chunks * mbChunk, 0);
        return at;
    }

    std::uint32_t putSingleBlob(std::span<const std::uint8_t> bytes, const std::string &label)
    {
        startBlobFile();
        const std::size_t chunks = (singleBlobHeader + bytes.size() + mbChunk - 1) / mbChunk;
        const std::size_t at = appendBlock(chunks, label);
        m_mb[at] = 2;
        put16(m_mb, at + 1, std::uint16_t(chunks));
        put32(m_mb, at + 3, std::uint32_t(bytes.size()));
        put16(m_mb, at + 7, 1);
        std::copy(bytes.begin(), bytes.end(), m_mb.begin() + std::ptrdiff_t(at + singleBlobHeader));
        return std::uint32_t(at) | 0xFF;
    }

    // Small blobs share 4 KB blocks in 16-byte chunks; the pointer entries are taken from the
    // last one down, as the engine does.
    std::uint32_t putSubBlob(std::span<const std::uint8_t> bytes, const std::string &label)
    {
        startBlobFile();
        const std::size_t chunks = (bytes.size() + 15) / 16;
        if (m_subBlock == 0 || m_subUsed == subEntries || m_subFree + chunks * 16 > mbChunk) {
            m_subBlock = appendBlock(1, label);
            m_mb[m_subBlock] = 3;
            put16(m_mb, m_subBlock + 1, 1);
            m_subUsed = 0;
            m_subFree = subDataStart;
        }
        const std::size_t index = subEntries - 1 - m_subUsed++;
        const std::size_t entry = m_subBlock + subBlockHeader + index * subEntrySize;
        m_mb[entry] = std::uint8_t(m_subFree / 16);
        m_mb[entry + 1] = std::uint8_t(chunks);
        put16(m_mb, entry + 2, 1);
        m_mb[entry + 4] = std::uint8_t(bytes.size() - (chunks - 1) * 16);
        std::copy(bytes.begin(), bytes.end(),
                  m_mb.begin() + std::ptrdiff_t(m_subBlock + m_subFree));
        m_subFree += chunks * 16;
        return std::uint32_t(m_subBlock) | std::uint32_t(index);
    }

    const Table &m_table;
    std::vector<std::string> m_names;
    std::size_t m_recordSize = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_headerSize = 0;
    Bytes m_mb;
    std::size_t m_subBlock = 0;
    std::size_t m_subUsed = 0;
    std::size_t m_subFree = 0;
};

FileBytes readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(path.string() + ": cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw Error(path.string() + ": cannot read the file");
    in.seekg(0);
    FileBytes file;
    file.size = static_cast<std::size_t>(size);
    // Every byte is overwritten by the read, so the memory is not cleared first.
    file.data = std::make_unique_for_overwrite<std::uint8_t[]>(file.size);
    if (size > 0 && !in.read(reinterpret_cast<char *>(file.data.get()), size))
        throw Error(path.string() + ": cannot read the file");
    // A file that grew meanwhile is read as it was when its size was taken.
    return file;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// The blob file beside the table: same name, extension ".mb" in any letter case (a name that
// differs only in case is taken when no exact one exists, as on the file system the tables
// come from).
std::filesystem::path findBlobFile(const std::filesystem::path &dbPath)
{
    namespace fs = std::filesystem;
    const std::string stem = dbPath.stem().string();
    fs::path folder = dbPath.parent_path();
    if (folder.empty())
        folder = ".";
    fs::path exact, loose;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (!equalNoCase(name.extension().string(), ".mb"))
            continue;
        if (name.stem().string() == stem)
            exact = it->path();
        else if (equalNoCase(name.stem().string(), stem))
            loose = it->path();
    }
    return !exact.empty() ? exact : loose;
}

} // namespace

int Table::fieldIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (equalNoCase(fields[i].name, name))
            return int(i);
    return -1;
}

Table parseTable(std::span<const std::uint8_t> db, std::span<const std::uint8_t> mb,
                 const std::string &dbName, const std::string &mbName, BlobDamage blobDamage,
                 BlobBytes blobBytes)
{
    return TableParser(db, mb, dbName, mbName, blobDamage, blobBytes).parse();
}

std::span<const std::uint8_t> placedBytes(std::span<const std::uint8_t> mb, const BlobPlace &place)
{
    if (place.offset > mb.size() || place.length > mb.size() - place.offset)
        throw Error("a blob place lies beyond the end of its blob file");
    return mb.subspan(place.offset, place.length);
}

Table readTable(const std::string &dbPath, BlobDamage blobDamage, BlobBytes blobBytes)
{
    namespace fs = std::filesystem;
    const FileBytes dbFile = readFile(dbPath);
    const std::span<const std::uint8_t> db = dbFile.span();
    // Fields are checked by the parser; here only whether any could need the blob file.
    bool hasBlobs = false;
    if (db.size() >= commonHeaderSize) {
        const std::size_t n = le16(db, 0x21);
        const std::size_t info = db[0x39] >= 5 ? extendedHeaderSize : commonHeaderSize;
        for (std::size_t i = 0; i < n && info + 2 * i < db.size(); ++i)
            hasBlobs = hasBlobs || isBlobType(FieldType(db[info + 2 * i]));
    }
    auto mb = std::make_shared<FileBytes>();
    fs::path mbPath = fs::path(dbPath).replace_extension(".MB");
    if (hasBlobs) {
        if (const fs::path found = findBlobFile(dbPath); !found.empty()) {
            mbPath = found;
            *mb = readFile(found);
        }
    }
    Table table = parseTable(db, mb->span(), dbPath, mbPath.string(), blobDamage, blobBytes);
    if (!table.blobPlaces.empty())
        table.blobFile = std::move(mb);
    return table;
}

EncodedTable encodeTable(const Table &table)
{
    return TableEncoder(table).encode();
}

} // namespace paradox
