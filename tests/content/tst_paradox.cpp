// Paradox tables: tables written by pxlib (an independent writer) read right, our writer's
// output reads back exactly and pxlib reads its records, and damaged tables and blob files
// give paradox::Error naming the file instead of crashing, or, when damaged blobs are kept,
// null cells listed with that error while every other cell reads as written.
#include "content/paradox/paradoxtable.h"
#include "tests/common/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <functional>
#include <optional>

using namespace paradox;

namespace {

// std::visit picks the overload for the type the variant holds, so each kind of value gets its own
// wording and a null stands apart from an empty text or a zero. Doubles print with six decimals:
// 0.1 and 0.1000000001 both come out as "double 0.100000", so a failed comparison may show two
// equal-looking values.
std::string describe(const Value &v)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string &s) const { return "'" + s + "'"; }
        std::string operator()(std::int64_t i) const { return "int " + std::to_string(i); }
        std::string operator()(double d) const { return "double " + std::to_string(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const Bytes &b) const { return std::to_string(b.size()) + " bytes"; }
    };
    return std::visit(Visitor{}, v);
}

// Both operands are expanded twice, in the comparison and in the message, so they must have no
// side effects. Like QVERIFY2 it returns from the enclosing function on failure, which therefore
// has to return void.
#define COMPARE_VALUE(actual, expected)                                                            \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(QString::fromStdString(describe(actual) + " != " + describe(expected))))

// Makes content that betrays bytes taken from the wrong place. i * 31 alone would repeat every 256
// bytes, so a read that is off by a 4096-byte block would go unnoticed; adding i >> 8 shifts each
// stretch of 256 by one. With seed 1, byte 0 is 7 and byte 256 is 8. The sequence repeats after
// 65536 bytes.
Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = std::uint8_t((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

// A failed check here leaves this helper, not the test that called it; the test goes on unless it
// asks QTest::currentTestFailed(). The file is closed when f goes out of scope, so it can be read
// as soon as the helper returns.
void writeFile(const QString &path, const Bytes &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(reinterpret_cast<const char *>(data.data()), qint64(data.size())),
             qint64(data.size()));
}

// Runs `parse` and returns the error message, or nothing when it parsed.
std::optional<std::string> errorOf(const std::function<void()> &parse)
{
    // Another exception type than paradox::Error passes through, so a stray standard exception is
    // not taken for a proper refusal. A QCOMPARE failing inside `parse` returns from that lambda
    // alone: the result is then "no error" although the test is already marked as failed.
    try {
        parse();
    } catch (const Error &e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Builds a column without decimals of its own; a test that needs them sets `decimals` afterwards,
// as roundTripAllTypes does for its Bcd column. The size is narrowed to 16 bits, so 256 still
// reaches the writer, which is what the "alpha size" row of writerRejects needs.
Field field(const char *name, FieldType type, int size)
{
    Field f;
    f.name = name;
    f.type = type;
    f.size = std::uint16_t(size);
    return f;
}

// Users pick an entry with r % 6, so a change in the number of entries has to be made there too.
// The empty entry makes rows 3, 9, 15 and so on store a null text. The narrowest column given
// these texts is an Alpha of 30 bytes, which the longest one has to fit.
const char *const arabic[] = {"بسم الله الرحمن الرحيم", "عمّ يتساءلون", "سورة النبأ", "",
                              "قُلْ هُوَ اللَّهُ أَحَدٌ",         "الفاتحة"};

// --- pxlib as an independent writer -----------------------------------------------------------

struct PxField
{
    const char *name;
    int type;
    int length; // record bytes, or decimals for BCD
};

// Writes a table with pxlib; `fill` puts each row's values into the record buffer.
void writeWithPxlib(const QString &path, const std::vector<PxField> &columns, int rows,
                    const char *encoding, int keyFields,
                    const std::function<void(pxdoc_t *, int row, char *record)> &fill,
                    const QString &blobPath = {})
{
    pxdoc_t *doc = PX_new();
    QVERIFY(doc);
    // pxlib owns the field list and frees it with its own allocator.
    auto *fields =
        static_cast<pxfield_t *>(doc->malloc(doc, sizeof(pxfield_t) * columns.size(), "fields"));
    // The names are duplicated through pxlib as well, because they are released together with the
    // field list.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns[i].name);
        fields[i].px_ftype = char(columns[i].type);
        // A BCD column takes 17 bytes of the record whatever its decimals, so for it `length` goes
        // into the decimals instead. offsets() uses the same 17 and has to be changed along with
        // this.
        fields[i].px_flen = columns[i].type == pxfBCD ? 17 : columns[i].length;
        fields[i].px_fdc = columns[i].type == pxfBCD ? columns[i].length : 0;
    }
    // The encoded path is held in a variable because constData() points into it and must stay
    // valid through the call.
    const QByteArray file = QFile::encodeName(path);
    QCOMPARE(PX_create_file(doc, fields, int(columns.size()), file.constData(),
                            keyFields ? pxfFileTypIndexDB : pxfFileTypNonIndexDB),
             0);
    // Callers pass UTF-8 text and pxlib converts it while a row is being filled, so both encodings
    // have to be set before the first record.
    QCOMPARE(PX_set_parameter(doc, "targetencoding", encoding), 0);
    QCOMPARE(PX_set_parameter(doc, "inputencoding", "UTF-8"), 0);
    if (keyFields)
        QCOMPARE(PX_set_value(doc, "numprimkeys", float(keyFields)), 0);
    // The blob file has to be attached before the loop, since `fill` may hand pxlib blobs that do
    // not fit the record.
    if (!blobPath.isEmpty())
        QCOMPARE(PX_set_blob_file(doc, QFile::encodeName(blobPath).constData()), 0);
    std::vector<char> record(std::size_t(PX_get_recordsize(doc)));
    for (int r = 0; r < rows; ++r) {
        // Zero bytes are how the format stores null. Clearing the buffer for each row makes a
        // field that `fill` skips read as null; without it the field would keep the value of the
        // row before.
        std::fill(record.begin(), record.end(), 0);
        fill(doc, r, record.data());
        QVERIFY(PX_put_record(doc, record.data()) >= 0);
    }
    // Closing finishes the file, which the caller reads as soon as this helper returns.
    PX_close(doc);
    PX_delete(doc);
}

// Record offsets of the fields of a pxlib column list.
std::vector<int> offsets(const std::vector<PxField> &columns)
{
    // Each field starts where the one before it ends. For the columns of pxlibTableReads this
    // gives 0, 2, 62, 66, 74, 82, 83, 87, 91, 99 and 103, in a record of 109 bytes.
    std::vector<int> at;
    int pos = 0;
    for (const PxField &f : columns) {
        at.push_back(pos);
        pos += f.type == pxfBCD ? 17 : f.length;
    }
    return at;
}

// --- a hand-built table of an older file version ---------------------------------------------

// Two fields (Alpha 12 "Name", Short "Num") and the given rows, laid out as the older engines
// wrote them: no extended header before version 4.x, a 79-byte table name before 7.x.
Bytes legacyTable(int version, const std::vector<std::pair<std::string, int>> &rows, int codePage)
{
    // Versions 3 and 4 have the short header; 9, 11 and 12, the others used here, have the
    // extended one with the code page.
    const bool extended = version >= 5;
    // A record is 12 bytes of text and 2 of number. After its 6-byte header a block of 0x400 bytes
    // has room for 72 such records, so `rows` must not be longer.
    const std::size_t headerSize = 0x800, blockSize = 0x400, recordSize = 14;
    // What is not written below stays zero and counts on it: the terminator after the table name,
    // the padding of short texts, an empty name read as null, and the block's link to a next
    // block, where zero ends the chain.
    Bytes db(headerSize + blockSize, 0);
    // Header numbers are little-endian and written byte by byte, so the result does not depend on
    // the machine. The records further down use the opposite order.
    auto put16 = [&](std::size_t at, unsigned v) {
        db[at] = std::uint8_t(v);
        db[at + 1] = std::uint8_t(v >> 8);
    };
    // Record size and header size come first, then the file type (2, a table without a key), the
    // block size in KB and the record count. Of the count only the low byte is set, which limits
    // `rows` to 255.
    put16(0x00, recordSize);
    put16(0x02, headerSize);
    db[0x04] = 2;
    db[0x05] = 1;
    db[0x06] = std::uint8_t(rows.size());
    // One block in the file, one in use, and block 1 is both the first and the last of the chain.
    put16(0x0A, 1);
    put16(0x0C, 1);
    put16(0x0E, 1);
    put16(0x10, 1);
    put16(0x21, 2);
    db[0x39] = std::uint8_t(version);
    // In the short header this place belongs to other content, so for versions 3 and 4 the
    // `codePage` argument has no effect.
    if (extended)
        put16(0x6A, unsigned(codePage));
    // The column descriptions follow the header directly, a byte of type and a byte of size for
    // each: 0x01 with 12 for the text, 0x03 with 2 for the number.
    std::size_t at = extended ? 0x78 : 0x58;
    db[at++] = 0x01;
    db[at++] = 12;
    db[at++] = 0x03;
    db[at++] = 2;
    // Skips the pointer to the table name and one pointer for each of the two fields, 12 bytes
    // that stay zero.
    at += 4 + 2 * 4;
    std::memcpy(&db[at], "legacy.db", 9);
    // The table name has a fixed room, and the field names start after it, not after the name's
    // own end. A wrong width here would shift both field names.
    at += version >= 12 ? 261 : 79;
    // The nine bytes are "Name" and "Num" with a terminator each. memcpy is needed because a
    // string copy would stop at the first zero.
    std::memcpy(&db[at], "Name\0Num\0", 9);
    std::size_t rec = headerSize + 6;
    for (const auto &[name, num] : rows) {
        std::memcpy(&db[rec], name.data(), name.size());
        // A Short is stored with its sign bit flipped and the high byte first, so stored bytes
        // sort like the numbers. 7 becomes 80 07, -3 becomes 7F FD, and 0 becomes 80 00, which
        // keeps it apart from the 00 00 of a null.
        const unsigned v = unsigned(num) ^ 0x8000;
        db[rec + 12] = std::uint8_t(v >> 8);
        db[rec + 13] = std::uint8_t(v);
        rec += recordSize;
    }
    // The block header holds the distance from the first record to the last, not a count: three
    // rows give 2 * 14 = 28. `rows` therefore must not be empty.
    put16(headerSize + 4, unsigned((rows.size() - 1) * recordSize));
    return db;
}

// --- a table of our own with blobs of many sizes ---------------------------------------------

Table blobTable()
{
    // A blob column keeps its first size - 10 bytes in the record, so the columns differ in what
    // they leave for the blob file: Data keeps 10 bytes, Note 1, Rich 20, Pic and Obj none.
    Table t;
    t.name = "blobs.db";
    t.fields = {field("Id", FieldType::Short, 2),
                field("Data", FieldType::Blob, 20),
                field("Note", FieldType::Memo, 11),
                field("Pic", FieldType::Graphic, 10),
                field("Rich", FieldType::FormattedMemo, 30),
                field("Obj", FieldType::Ole, 10)};
    // Sizes around the leader, the 16-byte chunks, the suballocation threshold and the 4 KB
    // blocks of the blob file.
    const std::size_t sizes[] = {0,    1,    9,    10,   11,   19,    20,   21,   31,
                                 32,   33,   255,  1000, 2047, 2048,  2049, 3760, 4087,
                                 4088, 4096, 4097, 8183, 8184, 12345, 65536};
    // The sizes 9, 10 and 11 lie around Data's 10 bytes. A blob with blocks of its own has 9 bytes
    // of header in front, so 4087 still fills one 4096-byte block and 4088 needs a second; 8183
    // and 8184 do the same at two blocks.
    int id = 0;
    for (std::size_t size : sizes) {
        std::vector<Value> row;
        row.push_back(std::int64_t(++id));
        // Size 0 is written as null because an empty blob would come back as null anyway. The
        // seeds differ from column to column, so a blob delivered to the wrong cell of its row
        // does not compare equal.
        row.push_back(size ? Value(pattern(size, unsigned(id))) : Value());
        std::string note;
        for (std::size_t i = 0; i < size; ++i)
            note += char('a' + (i + id) % 26);
        row.push_back(size ? Value(note) : Value());
        row.push_back(size ? Value(pattern(size, unsigned(id + 100))) : Value());
        row.push_back(size ? Value(pattern(size / 2 + 1, unsigned(id + 200))) : Value());
        // Unlike the columns before it, this one has 1 to 50 bytes in each of these rows, also
        // where the size is 0.
        row.push_back(Value(pattern(size % 50 + 1, unsigned(id + 300))));
        t.rows.push_back(std::move(row));
    }
    // Enough small blobs to fill several suballocated blocks (64 entries each).
    for (int i = 0; i < 150; ++i)
        t.rows.push_back({std::int64_t(++id), pattern(21 + i % 40, unsigned(i)), "short memo text",
                          Value(), Value(), Value()});
    // The result has 175 rows, 25 for the sizes and 150 with small blobs.
    return t;
}

// Compares columns, code page, key and cells, but not the table name, the damage list or the blob
// places; tests that care check those themselves. A failure returns only from this helper.
void compareTables(const Table &actual, const Table &expected)
{
    QCOMPARE(actual.fields.size(), expected.fields.size());
    for (std::size_t f = 0; f < expected.fields.size(); ++f) {
        QCOMPARE(actual.fields[f].name, expected.fields[f].name);
        QCOMPARE(actual.fields[f].type, expected.fields[f].type);
        QCOMPARE(actual.fields[f].size, expected.fields[f].size);
        QCOMPARE(actual.fields[f].decimals, expected.fields[f].decimals);
    }
    QCOMPARE(actual.codePage, expected.codePage);
    QCOMPARE(actual.primaryKeyFields, expected.primaryKeyFields);
    QCOMPARE(actual.rows.size(), expected.rows.size());
    for (std::size_t r = 0; r < expected.rows.size(); ++r)
        for (std::size_t f = 0; f < expected.fields.size(); ++f) {
            // The actual value is only looked at, while the expected one is copied because it may
            // be turned into null before the comparison.
            const Value &a = actual.rows[r][f];
            Value e = expected.rows[r][f];
            // Empty text and empty blobs are stored as null.
            if (const auto *s = std::get_if<std::string>(&e); s && s->empty())
                e = Value();
            // Variants are equal only if they hold the same type, so an integer 1 does not pass
            // for a double 1.0. A lost sign of -0.0 does pass, since it equals 0.0. The row in the
            // message counts from 1, as in the library's errors.
            if (a != e)
                QFAIL(qPrintable(QStringLiteral("row %1 field %2: %3 != %4")
                                     .arg(r + 1)
                                     .arg(QString::fromStdString(expected.fields[f].name),
                                          QString::fromStdString(describe(a)),
                                          QString::fromStdString(describe(e)))));
        }
}

// A table parsed with BlobDamage::Keep against the table that was written: every damaged
// cell is null and names the blob file, every other cell is as written.
void compareKept(const Table &kept, const Table &expected, const std::string &mbName)
{
    QCOMPARE(kept.rows.size(), expected.rows.size());
    // Starts from the written table and nulls the cells reported as damaged. Comparing the whole
    // of it at the end also catches a cell that was lost without being reported.
    Table sound = expected;
    for (const DamagedCell &cell : kept.damaged) {
        // Checked first because the cell is used as an index right below.
        QVERIFY(cell.row < kept.rows.size() && cell.field < kept.fields.size());
        COMPARE_VALUE(kept.rows[cell.row][cell.field], Value());
        // Cells count rows from 0 and messages from 1: a cell with row 1 must speak of "row 2".
        const std::string place = "field '" + expected.fields[cell.field].name + "' of row " +
                                  std::to_string(cell.row + 1);
        QVERIFY2(cell.message.find(place) != std::string::npos, cell.message.c_str());
        // rfind with position 0 tests for a prefix. A reference that has no place in the blob file
        // is a matter of the record, so its message need not begin with the blob file's name.
        QVERIFY2(cell.message.rfind(mbName + ": ", 0) == 0 ||
                     cell.message.find("no place in the blob file") != std::string::npos,
                 cell.message.c_str());
        sound.rows[cell.row][cell.field] = Value();
    }
    compareTables(kept, sound);
}

} // namespace

// Covers the format from three sides: pxlib writes and we read, we write and read back, we write
// and pxlib reads; the remaining tests damage what our writer made. Qt Test runs a slot once for
// each row of the slot with the same name and "_data". Files live in a QTemporaryDir, which
// removes them when the test ends.
class ParadoxTableTest : public QObject
{
    Q_OBJECT
private slots:
    void pxlibTableReads_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<int>("keyFields");
        QTest::newRow("arabic, one block") << 3 << "CP1256" << 1256 << 0;
        // 700 records of 109 bytes are more than the largest block, 32 KB, can hold, so the reader
        // has to follow the chain of blocks.
        QTest::newRow("arabic, many blocks, keyed") << 700 << "CP1256" << 1256 << 2;
        QTest::newRow("russian") << 40 << "CP1251" << 1251 << 0;
        QTest::newRow("dos russian") << 40 << "CP866" << 866 << 1;
    }
    // Every type pxlib writes, with nulls, across several record blocks.
    void pxlibTableReads()
    {
        QFETCH(int, rows);
        QFETCH(QString, encoding);
        QFETCH(int, codePage);
        QFETCH(int, keyFields);
        const std::vector<PxField> columns = {
            {"PageNum", pxfShort, 2},  {"Name", pxfAlpha, 60},    {"Count", pxfLong, 4},
            {"Delay", pxfNumber, 8},   {"Price", pxfCurrency, 8}, {"Flag", pxfLogical, 1},
            {"Day", pxfDate, 4},       {"Clock", pxfTime, 4},     {"Stamp", pxfTimestamp, 8},
            {"Serial", pxfAutoInc, 4}, {"Raw", pxfBytes, 6},
        };
        const std::vector<int> at = offsets(columns);
        const char *const russian[] = {"Во имя Аллаха", "О чём они спрашивают", "", "Ёжик"};
        // Both lists contain an empty text, so the Name column gets its nulls from here and not
        // from isNull.
        auto text = [&](int r) -> std::string {
            return codePage == 1256 ? arabic[r % 6] : russian[r % 4];
        };
        // Nulls move diagonally through the table: row 0 has them in fields 0 and 7, row 1 in
        // field 6, row 4 in fields 3 and 10. Writing and checking share this rule. Name and Serial
        // do not follow it.
        auto isNull = [](int r, int f) { return (r + f) % 7 == 0; };
        QTemporaryDir dir;
        const QString path = dir.filePath("PXLIB.DB");
        const QByteArray enc = encoding.toLatin1();
        writeWithPxlib(path, columns, rows, enc.constData(), keyFields,
                       [&](pxdoc_t *doc, int r, char *rec) {
                           auto skip = [&](int f) { return isNull(r, f); };
                           if (!skip(0))
                               PX_put_data_short(doc, rec + at[0], 2, short(r - 350));
                           const std::string s = text(r);
                           PX_put_data_alpha(doc, rec + at[1], 60, const_cast<char *>(s.c_str()));
                           if (!skip(2))
                               PX_put_data_long(doc, rec + at[2], 4, r * 100003 - 5000000);
                           // Steps of 0.25 are exact in binary. Row 70 gives 0.0 and is not a null
                           // there (70 + 3 is no multiple of 7), so in the long table a stored
                           // zero has to stay apart from null.
                           if (!skip(3))
                               PX_put_data_double(doc, rec + at[3], 8, r * 0.25 - 17.5);
                           if (!skip(4))
                               PX_put_data_double(doc, rec + at[4], 8, r * 1.01);
                           // Even rows write false, which must come back as false and not as null.
                           if (!skip(5))
                               PX_put_data_byte(doc, rec + at[5], 1, char(r % 2));
                           if (!skip(6))
                               PX_put_data_long(doc, rec + at[6], 4, 728783 + r);
                           if (!skip(7))
                               PX_put_data_long(doc, rec + at[7], 4, r * 1000);
                           if (!skip(8))
                               PX_put_data_double(doc, rec + at[8], 8, 63000000000000.0 + r);
                           PX_put_data_long(doc, rec + at[9], 4, r + 1);
                           if (!skip(10)) {
                               // The first byte wraps above 255, so row 300 writes 44. The
                               // expected bytes below are cut to 8 bits in the same way.
                               char raw[6] = {char(r), 1, 2, 3, 4, char(0xFF)};
                               PX_put_data_bytes(doc, rec + at[10], 6, raw);
                           }
                       });
        // A failed check inside writeWithPxlib returned only from there. Without this stop the
        // test would go on to read a missing or half-written table.
        if (QTest::currentTestFailed())
            return;
        const Table t = readTable(path.toStdString());
        QCOMPARE(t.codePage, codePage);
        QCOMPARE(t.primaryKeyFields, keyFields);
        QCOMPARE(t.fields.size(), columns.size());
        for (std::size_t f = 0; f < columns.size(); ++f) {
            QCOMPARE(t.fields[f].name, std::string(columns[f].name));
            // Holds because FieldType uses the type codes of the file format, the same numbers as
            // pxlib's constants.
            QCOMPARE(int(t.fields[f].type), columns[f].type);
        }
        // Column names are found whatever their letter case, and an unknown name gives -1.
        QCOMPARE(t.fieldIndex("pagenum"), 0);
        QCOMPARE(t.fieldIndex("RAW"), 10);
        QCOMPARE(t.fieldIndex("nothing"), -1);
        QCOMPARE(int(t.rows.size()), rows);
        for (int r = 0; r < rows; ++r) {
            const auto &row = t.rows[std::size_t(r)];
            // Turns the value into null in exactly the cells the writing side skipped.
            auto expect = [&](int f, Value v) { return isNull(r, f) ? Value() : v; };
            COMPARE_VALUE(row[0], expect(0, std::int64_t(r - 350)));
            COMPARE_VALUE(row[1], text(r).empty() ? Value() : Value(text(r)));
            COMPARE_VALUE(row[2], expect(2, std::int64_t(r * 100003 - 5000000)));
            // The same expression as in the writing lambda, so even a value such as r * 1.01,
            // which is not exact in binary, has to match to the last bit.
            COMPARE_VALUE(row[3], expect(3, r * 0.25 - 17.5));
            COMPARE_VALUE(row[4], expect(4, r * 1.01));
            COMPARE_VALUE(row[5], expect(5, r % 2 == 1));
            // Dates, times and timestamps are compared as the plain numbers stored, integers for
            // the first two and a double for the third; no calendar conversion is involved.
            COMPARE_VALUE(row[6], expect(6, std::int64_t(728783 + r)));
            COMPARE_VALUE(row[7], expect(7, std::int64_t(r * 1000)));
            COMPARE_VALUE(row[8], expect(8, 63000000000000.0 + r));
            COMPARE_VALUE(row[9], Value(std::int64_t(r + 1)));
            const Bytes raw = {std::uint8_t(r), 1, 2, 3, 4, 0xFF};
            COMPARE_VALUE(row[10], expect(10, raw));
        }
    }

    // Blob columns written by pxlib: short ones in the record, longer ones in its .MB file
    // (suballocated and single blocks).
    void pxlibBlobsRead()
    {
        const std::vector<PxField> columns = {{"Id", pxfShort, 2}, {"Data", pxfBLOb, 25}};
        // Of its 25 bytes the Data column keeps 15 for content, so 14 and 15 stay in the record
        // and 16 is the first size that needs the blob file.
        const int sizes[] = {0,    1,    14,   15, 16, 17, 100, 2047, 2048, 2049,
                             4087, 4088, 9000, 30, 31, 32, 33,  500,  70000};
        const int rows = int(std::size(sizes));
        QTemporaryDir dir;
        const QString path = dir.filePath("BLOBS.DB");
        writeWithPxlib(
            path, columns, rows, "CP1256", 0,
            [&](pxdoc_t *doc, int r, char *rec) {
                PX_put_data_short(doc, rec, 2, short(r));
                // A size of 0 leaves the cleared record as it is, which reads as null. The Id
                // takes 2 bytes, hence the fixed offset 2 for the blob.
                if (sizes[r]) {
                    Bytes data = pattern(std::size_t(sizes[r]), unsigned(r));
                    PX_put_data_blob(doc, rec + 2, 25, reinterpret_cast<char *>(data.data()),
                                     sizes[r]);
                }
            },
            dir.filePath("BLOBS.MB"));
        if (QTest::currentTestFailed())
            return;
        const Table t = readTable(path.toStdString());
        QCOMPARE(int(t.rows.size()), rows);
        for (int r = 0; r < rows; ++r) {
            COMPARE_VALUE(t.rows[std::size_t(r)][0], Value(std::int64_t(r)));
            // Made again from the same size and seed as when it was written.
            const Value expected =
                sizes[r] ? Value(pattern(std::size_t(sizes[r]), unsigned(r))) : Value();
            COMPARE_VALUE(t.rows[std::size_t(r)][1], expected);
        }
    }

    // Where the table carries no code page the reader falls back to 1256: versions 3 and 4 cannot
    // store one, and the 11 row stores 0. The 12 row takes the branch with the 261-byte table
    // name.
    void olderFileVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<int>("expectedCodePage");
        QTest::newRow("3.0") << 3 << 0 << 1256;
        QTest::newRow("3.5") << 4 << 0 << 1256;
        QTest::newRow("4.x") << 9 << 1251 << 1251;
        QTest::newRow("5.x, no code page") << 11 << 0 << 1256;
        QTest::newRow("7.x") << 12 << 1252 << 1252;
    }
    void olderFileVersions()
    {
        QFETCH(int, version);
        QFETCH(int, codePage);
        QFETCH(int, expectedCodePage);
        // The byte 0xE9 goes in undecoded, so its meaning depends on the code page in effect: й in
        // 1251, é in 1252. The empty name must read as null, while the number 0 must not.
        const Bytes db = legacyTable(version, {{"Ab\xE9", 7}, {"", -3}, {"xyz", 0}}, codePage);
        // An empty span will do for the blob file, as neither column is a blob.
        const Table t = parseTable(db, {}, "legacy.db", "legacy.mb");
        QCOMPARE(t.codePage, expectedCodePage);
        QCOMPARE(t.name, std::string("legacy.db"));
        QCOMPARE(t.fields.size(), std::size_t(2));
        QCOMPARE(t.fields[1].name, std::string("Num"));
        QCOMPARE(t.rows.size(), std::size_t(3));
        const char *e9 = expectedCodePage == 1256   ? "Abé" // 0xE9 in cp1256 is é too
                         : expectedCodePage == 1251 ? "Abй"
                                                    : "Abé";
        COMPARE_VALUE(t.rows[0][0], Value(std::string(e9)));
        COMPARE_VALUE(t.rows[0][1], Value(std::int64_t(7)));
        COMPARE_VALUE(t.rows[1][0], Value());
        COMPARE_VALUE(t.rows[1][1], Value(std::int64_t(-3)));
        COMPARE_VALUE(t.rows[2][1], Value(std::int64_t(0)));
    }

    // Our writer's output reads back exactly: every type, text in the table's code page.
    void roundTripAllTypes()
    {
        Table t;
        t.name = "ALLTYPES.DB";
        t.codePage = 1256;
        // The key covers SoraNum and AyaNum, yet the rows are not in key order: SoraNum runs 2,
        // -3, 4, -5 from the third row on. They are expected back in the order given.
        t.primaryKeyFields = 2;
        t.fields = {field("SoraNum", FieldType::Short, 2),   field("AyaNum", FieldType::Long, 4),
                    field("Text", FieldType::Alpha, 40),     field("Delay", FieldType::Number, 8),
                    field("Price", FieldType::Currency, 8),  field("Last", FieldType::Logical, 1),
                    field("Day", FieldType::Date, 4),        field("Clock", FieldType::Time, 4),
                    field("Stamp", FieldType::Timestamp, 8), field("Serial", FieldType::AutoInc, 4),
                    field("Raw", FieldType::Bytes, 5),       field("Amount", FieldType::Bcd, 17)};
        // Applies to Amount, the last column. Its values are multiples of 0.25, so four decimals
        // hold them exactly.
        t.fields.back().decimals = 4;
        for (int r = 0; r < 400; ++r) {
            // The products are computed as int: at 399 rows in, r * 5000011 is 1995004389 and
            // still fits. From r = 430 on it would overflow, so the loop cannot simply be made
            // longer.
            std::vector<Value> row = {
                std::int64_t(r % 2 ? -r : r),
                std::int64_t(r * 5000011 - 2000000000),
                std::string(arabic[r % 6]),
                r % 5 ? Value(r / 3.0 - 50) : Value(),
                Value(r * 0.01),
                Value(r % 3 == 0),
                std::int64_t(700000 + r),
                std::int64_t(r * 86),
                Value(6.3e13 + r * 1000.5),
                std::int64_t(r + 1),
                r % 4 ? Value(pattern(5, unsigned(r))) : Value(),
                Value((r - 200) * 0.25),
            };
            t.rows.push_back(row);
        }
        // Upper limits: the largest Short and Long, and a text that fills all 40 bytes of its
        // column with no room for a terminator.
        t.rows[0] = {std::int64_t(32767),
                     std::int64_t(2147483647),
                     std::string(40, 'x'),
                     Value(-0.0),
                     Value(1e300),
                     Value(false),
                     Value(),
                     Value(),
                     Value(),
                     std::int64_t(1),
                     Value(),
                     Value(0.0)};
        // Lower limits, one above the smallest 16-bit and 32-bit numbers. With the sign bit
        // flipped, -32768 would become 00 00, the null; writerRejects checks that it is refused.
        t.rows[1] = {std::int64_t(-32767),
                     std::int64_t(-2147483647),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     Value(),
                     std::int64_t(2),
                     Value(),
                     Value()};
        const EncodedTable enc = encodeTable(t);
        QVERIFY(enc.mb.empty());
        QCOMPARE(enc.db[0x39], std::uint8_t(12));           // 7.x
        QCOMPARE(enc.db[0x05], std::uint8_t(2));            // 2 KB blocks
        QCOMPARE(enc.db[0x04], std::uint8_t(0));            // keyed
        QCOMPARE(enc.db[0x6A] | (enc.db[0x6B] << 8), 1256); // code page
        // After the header of 0x800 bytes come whole blocks only, even where the last is partly
        // filled.
        QCOMPARE((enc.db.size() - 0x800) % 2048, std::size_t(0));
        const Table back = parseTable(enc.db, {}, "ALLTYPES.DB", "ALLTYPES.MB");
        compareTables(back, t);
        // Checked here because compareTables leaves the name out.
        QCOMPARE(back.name, t.name);
    }

    // Blobs of every blob type, in the record and in the .MB, through files on disk; the blob
    // file is found with its extension in any letter case.
    void roundTripBlobs()
    {
        const Table t = blobTable();
        const EncodedTable enc = encodeTable(t);
        QVERIFY(!enc.mb.empty());
        // The blob file is made of 4 KB blocks, its header block included.
        QCOMPARE(enc.mb.size() % 4096, std::size_t(0));
        QTemporaryDir dir;
        writeFile(dir.filePath("Blobs.DB"), enc.db);
        writeFile(dir.filePath("Blobs.mb"), enc.mb);
        const Table back = readTable(dir.filePath("Blobs.DB").toStdString());
        compareTables(back, t);
    }

    void roundTripCodePages_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("text");
        QTest::newRow("1256") << 1256 << QStringLiteral("النبأ پچژگ ،؛؟");
        QTest::newRow("1251") << 1251 << QStringLiteral("Съешь же ещё этих мягких булок");
        QTest::newRow("1252") << 1252 << QStringLiteral("Café € „quoted“ ß");
        QTest::newRow("437") << 437 << QStringLiteral("Ça ñ ½ ░▒▓ │┤");
        QTest::newRow("866") << 866 << QStringLiteral("Ёлка дом №");
    }
    void roundTripCodePages()
    {
        QFETCH(int, codePage);
        QFETCH(QString, text);
        Table t;
        t.codePage = codePage;
        // The same text goes two ways: the Alpha keeps it in the record, while a Memo of size 11
        // keeps one byte there and sends longer text through the blob file.
        t.fields = {field("Текст", FieldType::Alpha, 80), field("Memo", FieldType::Memo, 11)};
        // Field names are stored in the table's code page as well, so the Cyrillic name can be
        // used only with the two Cyrillic pages.
        if (codePage != 1251 && codePage != 866)
            t.fields[0].name = "Text";
        const std::string utf8 = text.toStdString();
        t.rows = {{utf8, utf8}};
        const EncodedTable enc = encodeTable(t);
        const Table back = parseTable(enc.db, enc.mb, "cp.db", "cp.mb");
        compareTables(back, t);
    }

    // pxlib, reading independently, agrees with the records our writer produced.
    void pxlibReadsOurRecords()
    {
        // The fixed offsets further down follow from these sizes: 0, 2, 6, 36 and 44. A change to
        // a column here moves those behind it.
        Table t;
        t.name = "OURS.DB";
        t.fields = {field("PageNum", FieldType::Short, 2), field("HalfNum", FieldType::Long, 4),
                    field("Name", FieldType::Alpha, 30), field("Time", FieldType::Number, 8),
                    field("Last", FieldType::Logical, 1)};
        for (int r = 0; r < 300; ++r)
            t.rows.push_back({std::int64_t(r - 100), std::int64_t(r * 70000),
                              std::string(arabic[r % 6]), Value(r * 0.5), Value(r % 2 == 0)});
        QTemporaryDir dir;
        const QString path = dir.filePath("OURS.DB");
        writeFile(path, encodeTable(t).db);

        pxdoc_t *doc = PX_new();
        QCOMPARE(PX_open_file(doc, QFile::encodeName(path).constData()), 0);
        // Tells pxlib to hand text out as UTF-8, so it can be compared with the literals directly.
        QCOMPARE(PX_set_parameter(doc, "targetencoding", "UTF-8"), 0);
        QCOMPARE(PX_get_num_records(doc), 300);
        QCOMPARE(PX_get_num_fields(doc), 5);
        std::vector<char> rec(std::size_t(PX_get_recordsize(doc)));
        for (int r = 0; r < 300; ++r) {
            QVERIFY(PX_get_record(doc, r, rec.data()));
            short s = 0;
            long l = 0;
            double d = 0;
            char b = 0, *alpha = nullptr;
            // pxlib's getters return 1 for a value and 0 for null. Row 100 has the PageNum 0 and
            // must still give 1, so the zero was not written as a null.
            QCOMPARE(PX_get_data_short(doc, rec.data(), 2, &s), 1);
            QCOMPARE(int(s), r - 100);
            QCOMPARE(PX_get_data_long(doc, rec.data() + 2, 4, &l), 1);
            QCOMPARE(l, long(r * 70000));
            const int got = PX_get_data_alpha(doc, rec.data() + 6, 30, &alpha);
            // Empty text was written as null, so pxlib has no string to give and there is nothing
            // to free.
            if (std::string(arabic[r % 6]).empty()) {
                QCOMPARE(got, 0);
            } else {
                QCOMPARE(got, 1);
                QCOMPARE(std::string(alpha), std::string(arabic[r % 6]));
                // pxlib allocated the string with the document's allocator, and the caller has to
                // give it back the same way.
                doc->free(doc, alpha);
            }
            QCOMPARE(PX_get_data_double(doc, rec.data() + 36, 8, &d), 1);
            QCOMPARE(d, r * 0.5);
            QCOMPARE(PX_get_data_byte(doc, rec.data() + 44, 1, &b), 1);
            QCOMPARE(int(b), r % 2 == 0 ? 1 : 0);
        }
        PX_close(doc);
        PX_delete(doc);
    }

    // `type` decides whether `text` or `integer` is used; the other column is a filler. The
    // integer is 64 bits wide so that 32768 reaches the writer uncut. Messages are matched as
    // parts of the error.
    void writerRejects_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("integer");
        QTest::addColumn<QString>("message");
        const int alpha = int(FieldType::Alpha), shortType = int(FieldType::Short);
        QTest::newRow("not in cp1256")
            << alpha << 20 << 1256 << "Ёж" << 0LL << "field 'F' of row 2: the text has a character";
        QTest::newRow("not in cp1251") << alpha << 20 << 1251 << "سلام" << 0LL
                                       << "field 'F' of row 2: the text has a character";
        QTest::newRow("too long") << alpha << 3 << 1256 << "abcd" << 0LL
                                  << "field 'F' of row 2: 4 bytes of text do not fit";
        QTest::newRow("short too big")
            << shortType << 2 << 1256 << "" << 32768LL << "field 'F' of row 2: 32768 does not fit";
        // As a number -32768 fits 16 bits, but its stored form is the one that means null, so it
        // would be lost silently.
        QTest::newRow("short null value") << shortType << 2 << 1256 << "" << -32768LL
                                          << "field 'F' of row 2: -32768 does not fit";
        // The table stores a column's size in one byte, so 255 is the limit. The column itself is
        // refused, which is why this message names no row.
        QTest::newRow("alpha size")
            << alpha << 256 << 1256 << "a" << 0LL << "field 'F' cannot take 256 bytes";
    }
    void writerRejects()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(int, codePage);
        QFETCH(QString, text);
        QFETCH(qlonglong, integer);
        QFETCH(QString, message);
        Table t;
        t.codePage = codePage;
        t.fields = {field("F", FieldType(type), size)};
        const Value v = FieldType(type) == FieldType::Alpha ? Value(text.toStdString())
                                                            : Value(std::int64_t(integer));
        const Value fine =
            FieldType(type) == FieldType::Alpha ? Value(std::string("a")) : Value(std::int64_t(1));
        // The sound first row makes the error name row 2, which shows that the writer counts rows
        // and does not just report the first.
        t.rows = {{fine}, {v}};
        const auto error = errorOf([&] { encodeTable(t); });
        QVERIFY(error);
        QVERIFY2(error->find(message.toStdString()) != std::string::npos, error->c_str());
    }

    // Cutting the table or its blob file anywhere gives an error naming that file, or, where
    // the cut only took unused space, the same rows. Keeping damaged blobs, a cut .DB still
    // fails, while a cut blob file loses only the blobs it cut off.
    void truncatedFiles()
    {
        const Table t = blobTable();
        const EncodedTable enc = encodeTable(t);
        int errors = 0;
        // Cuts lie 7 bytes apart through the header and the start of the first block, up to 0x900,
        // and 301 apart in the record blocks. The fine part alone makes 330 cuts.
        for (std::size_t cut = 0; cut < enc.db.size(); cut += cut < 0x900 ? 7 : 301) {
            const std::span<const std::uint8_t> db(enc.db.data(), cut);
            const auto error = errorOf([&] {
                const Table back = parseTable(db, enc.mb, "BLOBS.DB", "BLOBS.MB");
                QCOMPARE(back.rows.size(), t.rows.size());
            });
            if (error) {
                ++errors;
                QVERIFY2(error->rfind("BLOBS.DB: ", 0) == 0, error->c_str());
            }
            const auto keptError =
                errorOf([&] { parseTable(db, enc.mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep); });
            // BlobDamage::Keep must change nothing for a cut .DB: the same message, or parsing in
            // both cases.
            QCOMPARE(keptError.value_or("parsed"), error.value_or("parsed"));
        }
        // Guards the loop itself: a parser that accepted every cut would otherwise get through
        // without one message being checked.
        QVERIFY(errors > 100);
        errors = 0;
        // About 500 cuts at most, and never closer than 97 bytes, so the time stays bounded if
        // blobTable grows.
        const std::size_t step = std::max<std::size_t>(97, enc.mb.size() / 500);
        for (std::size_t cut = 0; cut < enc.mb.size(); cut += step) {
            const std::span<const std::uint8_t> mb(enc.mb.data(), cut);
            const auto error = errorOf([&] {
                const Table back = parseTable(enc.db, mb, "BLOBS.DB", "BLOBS.MB");
                compareTables(back, t);
            });
            if (error) {
                ++errors;
                QVERIFY2(error->rfind("BLOBS.MB: ", 0) == 0, error->c_str());
            }
            const Table kept = parseTable(enc.db, mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep);
            compareKept(kept, t, "BLOBS.MB");
            // compareKept returns only from itself; stopping here avoids repeating one failure for
            // hundreds of cuts.
            if (QTest::currentTestFailed())
                return;
            // Ties the two modes together: damage is listed exactly when the strict read fails,
            // and the first cell listed carries the message the strict read threw.
            QCOMPARE(kept.damaged.empty(), !error);
            if (error)
                QCOMPARE(kept.damaged.front().message, *error);
        }
        QVERIFY(errors > 100);
    }

    // Three pictures, the second cut short by the end of the blob file: it alone is lost.
    // The first and third share a block of small blobs in front of the second's own block.
    void cutBlobLosesOnlyItsCell()
    {
        Table t;
        // A Graphic of size 10 keeps nothing in the record, so all three pictures lie in the blob
        // file.
        t.fields = {field("Id", FieldType::Short, 2), field("Pic", FieldType::Graphic, 10)};
        t.rows = {{std::int64_t(1), pattern(1000, 1)},
                  {std::int64_t(2), pattern(5000, 2)},
                  {std::int64_t(3), pattern(1200, 3)}};
        EncodedTable enc = encodeTable(t);
        QCOMPARE(enc.mb.size(), std::size_t(4 * 4096)); // header, small blobs, the 5000 bytes
        // Leaves the header, the block of small blobs and the first 2500 bytes of the big one. Its
        // 5000 bytes and their header took two blocks, so the cut falls in the first of them.
        enc.mb.resize(2 * 4096 + 2500);
        const std::string message =
            "BLOBS.MB: the blob of field 'Pic' of row 2 is cut short by the end of the file";

        // Without the last argument the result has to be that of BlobDamage::Fail, which the next
        // check passes explicitly.
        QCOMPARE(
            errorOf([&] { parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB"); }).value_or("parsed"),
            message);
        QCOMPARE(errorOf([&] {
                     parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Fail);
                 }).value_or("parsed"),
                 message);

        const Table kept = parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep);
        QCOMPARE(kept.damaged.size(), std::size_t(1));
        QCOMPARE(kept.damaged[0].row, std::size_t(1));
        QCOMPARE(kept.damaged[0].field, std::size_t(1));
        QCOMPARE(kept.damaged[0].message, message);
        COMPARE_VALUE(kept.rows[0][1], Value(pattern(1000, 1)));
        COMPARE_VALUE(kept.rows[1][0], Value(std::int64_t(2)));
        COMPARE_VALUE(kept.rows[1][1], Value());
        COMPARE_VALUE(kept.rows[2][1], Value(pattern(1200, 3)));
    }

    // The offsets fit the table that corruptFiles builds: records of 2 + 15 + 8 = 25 bytes in 2 KB
    // blocks after a header of 0x800. Changing that table means working them out again.
    void corruptFiles_data()
    {
        QTest::addColumn<QString>("file");     // which file is damaged: "db" or "mb"
        QTest::addColumn<int>("offset");       // negative: from the first record's blob reference
        QTest::addColumn<QByteArray>("bytes"); // written there
        QTest::addColumn<QString>("message");
        // Appends the bytes as listed without swapping, so callers write numbers low byte first:
        // {0xE7, 0x03} is 999.
        auto le = [](std::initializer_list<int> b) {
            QByteArray a;
            for (int x : b)
                a.append(char(x));
            return a;
        };
        QTest::newRow("file type") << "db" << 0x04 << le({1}) << "not a table file";
        QTest::newRow("version") << "db" << 0x39 << le({13}) << "unknown file version 13";
        QTest::newRow("block size 0") << "db" << 0x05 << le({0}) << "unknown block size";
        QTest::newRow("block size 33") << "db" << 0x05 << le({33}) << "unknown block size";
        QTest::newRow("record size 0") << "db" << 0x00 << le({0, 0}) << "record size 0";
        QTest::newRow("record size huge") << "db" << 0x00 << le({0xFF, 0xFF}) << "record size";
        QTest::newRow("record size off") << "db" << 0x00 << le({3, 0}) << "does not match";
        QTest::newRow("header beyond end")
            << "db" << 0x02 << le({0, 0xF0}) << "lies beyond the end of the file";
        QTest::newRow("header too small") << "db" << 0x02 << le({0x80, 0}) << "too short";
        QTest::newRow("no fields") << "db" << 0x21 << le({0, 0}) << "0 fields";
        QTest::newRow("many fields") << "db" << 0x21 << le({0x2C, 0x01}) << "300 fields";
        QTest::newRow("key fields") << "db" << 0x23 << le({9, 0}) << "primary key";
        QTest::newRow("field type") << "db" << 0x78 << le({0x30}) << "unknown type 0x30";
        QTest::newRow("field size") << "db" << 0x79 << le({4}) << "has the size 4";
        QTest::newRow("encrypted") << "db" << 0x5C << le({1, 2, 3, 4}) << "encrypted";
        QTest::newRow("code page") << "db" << 0x6A << le({0x39, 0x30}) << "code page 12345";
        QTest::newRow("record count")
            << "db" << 0x06 << le({0xFF, 0xFF, 0xFF, 0x7F}) << "records but the blocks hold";
        QTest::newRow("first block beyond")
            << "db" << 0x0E << le({0xE7, 0x03}) << "record block 999 lies beyond the end";
        // The first two bytes of a block are the number of the next one. This changes the second
        // block's link, the row below the first block's own.
        QTest::newRow("chain cycle") << "db" << 0x800 + 2048 << le({1, 0}) << "returns to block 1";
        QTest::newRow("chain to itself") << "db" << 0x800 << le({1, 0}) << "returns to block 1";
        QTest::newRow("chain beyond")
            << "db" << 0x800 << le({0xFF, 0x7F}) << "record block 32767 lies beyond";
        // 0x61A8 is 25000, a multiple of the 25-byte record, so the boundary test lets it through
        // and the size test has to catch it. The 5 in "block misaligned" is the opposite case.
        QTest::newRow("block overfull")
            << "db" << 0x804 << le({0xA8, 0x61}) << "more than a block holds";
        QTest::newRow("block misaligned") << "db" << 0x804 << le({5, 0}) << "not a record boundary";
        QTest::newRow("blob beyond mb") << "db" << -1 << le({0xFF, 0xFF, 0xFF, 0x7F})
                                        << "BLOBS.MB: the blob of field 'Data' of row";
        QTest::newRow("blob length huge") << "db" << -2 << le({0xFF, 0xFF, 0xFF, 0xFF})
                                          << "bytes where the record says 4294967295";
        // The low byte of a reference is the entry within a block and the rest is the block's
        // place. Here the place becomes 0, the blob file's header block.
        QTest::newRow("blob in header block")
            << "db" << -1 << le({0xFF, 0, 0, 0}) << "with no place in the blob file";
        // Overwrites only the entry number with 64; a block of small blobs has entries 0 to 63.
        QTest::newRow("blob index beyond 64") << "db" << -1 << le({0x40}) << "of a block of 64";
        QTest::newRow("blob block type") << "mb" << 0x1000 << le({4}) << "block of type 4";
        // The first suballocated block starts at 0x1000, with a 12-byte head and then entries of 5
        // bytes. Entries are handed out from the end, so the first record's blob has entry 63.
        QTest::newRow("deleted entry")
            << "mb" << 0x1000 + 12 + 63 * 5 + 4 << le({0}) << "deleted entry";
        // An entry begins with its position in 16-byte chunks: 0xFF * 16 is 4080, and the 100-byte
        // blob would then end at 4180, past the 4096 of the block.
        QTest::newRow("entry beyond block")
            << "mb" << 0x1000 + 12 + 63 * 5 << le({0xFF}) << "runs past the end of its block";
    }
    void corruptFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A small table whose first record keeps a 100-byte blob in a suballocated block.
        Table t;
        // Data keeps 15 - 10 = 5 bytes in the record, so all blobs, 100 bytes and longer, go to
        // the blob file.
        t.fields = {field("Id", FieldType::Short, 2), field("Data", FieldType::Blob, 15),
                    field("Name", FieldType::Alpha, 8)};
        for (int r = 0; r < 300; ++r)
            t.rows.push_back({std::int64_t(r), pattern(100 + r, unsigned(r)), std::string("x")});
        EncodedTable enc = encodeTable(t);
        QCOMPARE(enc.db[0x05], std::uint8_t(2)); // the offsets above assume 2 KB blocks
        Bytes &target = file == "db" ? enc.db : enc.mb;
        // Negative offsets: -1 the blob reference's place, -2 its length.
        const std::size_t reference = 0x800 + 6 + 2 + 5;
        const std::size_t at = offset == -1   ? reference
                               : offset == -2 ? reference + 4
                                              : std::size_t(offset);
        QVERIFY(at + std::size_t(bytes.size()) <= target.size());
        std::memcpy(target.data() + at, bytes.constData(), std::size_t(bytes.size()));
        const auto error = errorOf([&] { parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB"); });
        QVERIFY2(error, "the damaged table parsed");
        QVERIFY2(error->find(message.toStdString()) != std::string::npos, error->c_str());
        // Damage to the table's own structure must be blamed on the .DB. For blob damage either
        // file may be named, so the name is left empty and find() then matches at 0.
        const std::string name = file == "db" && offset >= 0 ? "BLOBS.DB: " : "";
        QVERIFY2(error->rfind("BLOBS.", 0) == 0 && error->find(name) == 0, error->c_str());

        // Keeping damaged blobs: a fault of the .DB's own structure still fails the table; a
        // damaged blob leaves the first record's blob (and those sharing its block) null.
        std::optional<Table> kept;
        const auto keptError = errorOf(
            [&] { kept = parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep); });
        if (file == "db" && offset >= 0) {
            QCOMPARE(keptError.value_or("parsed"), *error);
            // The table as a whole was refused, so there are no kept cells to look at.
            return;
        }
        // The message is guarded because it may be evaluated even when the check passes, and
        // keptError is then empty.
        QVERIFY2(!keptError, keptError ? keptError->c_str() : "");
        QVERIFY(!kept->damaged.empty());
        QCOMPARE(kept->damaged[0].row, std::size_t(0));
        QCOMPARE(kept->damaged[0].field, std::size_t(1));
        QCOMPARE(kept->damaged[0].message, *error);
        compareKept(*kept, t, "BLOBS.MB");
    }

    // A table keeping blobs in its blob file needs that file; one whose blobs all fit the
    // records does not.
    // Blobs read by place instead of copied: every sound blob of the blob file is a place whose
    // bytes are the ones a copying read gives, memo text and blobs within the record read as
    // values, and with a blob file cut short the damaged cells are neither values nor places.
    void placedBlobsReadAsCopied()
    {
        const Table t = blobTable();
        const EncodedTable enc = encodeTable(t);
        QTemporaryDir dir;
        writeFile(dir.filePath("Blobs.DB"), enc.db);
        writeFile(dir.filePath("Blobs.MB"), enc.mb);
        const std::string path = dir.filePath("Blobs.DB").toStdString();
        // Takes the table by value and puts the bytes of each place into its null cell, so a
        // placed read can be compared like a copied one without changing the original.
        const auto filled = [](Table table, std::span<const std::uint8_t> mb) {
            for (const BlobPlace &place : table.blobPlaces) {
                const auto bytes = placedBytes(mb, place);
                table.rows[place.row][place.field] = Bytes(bytes.begin(), bytes.end());
            }
            return table;
        };

        const Table placed = readTable(path, BlobDamage::Fail, BlobBytes::Place);
        QVERIFY(placed.blobFile);
        QCOMPARE(placed.blobFile->size, enc.mb.size());
        // Counts the blobs that must have become places: those longer than the size - 10 bytes
        // their column keeps in the record. get_if has to be tested first, since for the Id column
        // 2 - 10 would wrap to a huge number.
        std::size_t beyondRecord = 0;
        for (const auto &row : t.rows)
            for (std::size_t f = 0; f < t.fields.size(); ++f)
                if (const auto *b = std::get_if<Bytes>(&row[f]);
                    b && t.fields[f].type != FieldType::Memo &&
                    b->size() > std::size_t(t.fields[f].size) - 10)
                    ++beyondRecord;
        QCOMPARE(placed.blobPlaces.size(), beyondRecord);
        std::size_t lastRow = 0;
        for (const BlobPlace &place : placed.blobPlaces) {
            // Places come ordered by row; equal rows are allowed, as one row can have several.
            QVERIFY(place.row >= lastRow);
            lastRow = place.row;
            QVERIFY(t.fields[place.field].type != FieldType::Memo);
            COMPARE_VALUE(placed.rows[place.row][place.field], Value());
        }
        compareTables(filled(placed, placed.blobFile->span()), t);
        // Parsed from memory, the places point into the bytes given.
        const Table fromMemory =
            parseTable(enc.db, enc.mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Fail, BlobBytes::Place);
        // No file was opened, so the table holds no content itself: the caller's bytes must
        // outlive the use of its places.
        QVERIFY(!fromMemory.blobFile);
        compareTables(filled(fromMemory, enc.mb), t);
        // Read by copying, the table keeps no blob file.
        QVERIFY(
            !readTable(dir.filePath("Blobs.DB").toStdString(), BlobDamage::Fail, BlobBytes::Copy)
                 .blobFile);

        for (const std::size_t cut : {enc.mb.size() / 3, enc.mb.size() * 2 / 3}) {
            const std::span<const std::uint8_t> mb(enc.mb.data(), cut);
            const Table copied = parseTable(enc.db, mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep);
            const Table kept =
                parseTable(enc.db, mb, "BLOBS.DB", "BLOBS.MB", BlobDamage::Keep, BlobBytes::Place);
            QVERIFY(!kept.damaged.empty());
            QCOMPARE(kept.damaged.size(), copied.damaged.size());
            for (std::size_t i = 0; i < kept.damaged.size(); ++i) {
                QCOMPARE(kept.damaged[i].message, copied.damaged[i].message);
                // A damaged cell must not also have a place, or a caller would read bytes already
                // reported as lost.
                for (const BlobPlace &place : kept.blobPlaces)
                    QVERIFY(place.row != kept.damaged[i].row ||
                            place.field != kept.damaged[i].field);
            }
            compareKept(filled(kept, mb), t, "BLOBS.MB");
        }
        // A place beyond the content given is refused, not read.
        QVERIFY(errorOf([&] { placedBytes(enc.mb, {0, 1, enc.mb.size() - 10, 11}); }));
        // The offset is close to the largest size_t, so offset + size wraps round to 4. A bounds
        // check on the plain sum would accept it.
        QVERIFY(errorOf([&] { placedBytes(enc.mb, {0, 1, std::size_t(-4), 8}); }));
    }

    void blobFileBeside()
    {
        QTemporaryDir dir;
        Table t;
        // A Graphic of size 60 keeps 50 bytes in the record, which the first picture fills
        // exactly.
        t.fields = {field("Id", FieldType::Short, 2), field("Pic", FieldType::Graphic, 60)};
        t.rows = {{std::int64_t(1), pattern(50, 1)}, {std::int64_t(2), Value()}};
        EncodedTable small = encodeTable(t);
        QVERIFY(small.mb.empty());
        writeFile(dir.filePath("inline.db"), small.db);
        // No blob file exists beside this table, so reading it shows that none is asked for while
        // no record refers to one.
        const Table back = readTable(dir.filePath("inline.db").toStdString());
        compareTables(back, t);

        t.rows.push_back({std::int64_t(3), pattern(5000, 3)});
        const EncodedTable big = encodeTable(t);
        writeFile(dir.filePath("pages.DB"), big.db);
        const std::string path = dir.filePath("pages.DB").toStdString();
        const auto missing = errorOf([&] { readTable(path); });
        QVERIFY(missing);
        QVERIFY2(missing->find("pages.MB: the blob file is missing") != std::string::npos,
                 missing->c_str());
        // The first two rows need no blob file, so the error has to point at the third.
        QVERIFY2(missing->find("field 'Pic' of row 3") != std::string::npos, missing->c_str());
        const Table kept = readTable(path, BlobDamage::Keep);
        QCOMPARE(kept.damaged.size(), std::size_t(1));
        QCOMPARE(kept.damaged[0].message, *missing);
        // readTable names the blob file with its whole path, so the expected prefix is the path
        // too.
        compareKept(kept, t, dir.filePath("pages.MB").toStdString());
        writeFile(dir.filePath("PAGES.mB"), big.mb); // another case, as a Windows copy may have
        compareTables(readTable(path), t);

        const auto absent = errorOf([&] { readTable(dir.filePath("none.DB").toStdString()); });
        // The message is looked at only if there is one; a missing .DB must give a paradox::Error
        // naming it, not an empty table.
        QVERIFY(absent && absent->find("none.DB") != std::string::npos);
    }
};

// The .moc file included below is needed because a class with Q_OBJECT is declared in this source
// file and not in a header.
QURAN_TEST(ParadoxTableTest)
#include "tst_paradox.moc"
