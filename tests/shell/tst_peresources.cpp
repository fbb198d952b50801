// The PE resource reader against DLLs written by the mingw binutils, whole and damaged.
#include "shell/pe/peresources.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds two DLLs with the same resources, one PE32+ and one PE32, and checks what
// pe::ResourceImage makes of them. initTestCase fills m_pe64 and m_pe32, which the later tests
// read but never change. The lookup test compares ids with the contents that were put in, while
// the damage tests patch or cut a copy and expect pe::FormatError. layoutOf finds the offsets to
// patch by its own walk over the headers, so it has to be given an undamaged file.
std::vector<std::uint8_t> toVector(const QByteArray &bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Little-endian read without a bounds check. Each char goes through uint8_t first, since a signed
// 0xFF would otherwise widen to 0xFFFFFFFF and overwrite the higher bytes.
std::uint32_t rd32(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t rd16(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
// Writing through the non-const operator[] detaches the array, so a patched copy leaves the array
// it was taken from unchanged.
void wr32(QByteArray &b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}
void wr16(QByteArray &b, qsizetype at, std::uint16_t v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}

// Offsets of the structures a damaged copy changes, found by walking the file here.
struct Layout
{
    // File offsets, all of them; a field stays 0 when the walk finds nothing for it.
    qsizetype pe = 0, optional = 0, sections = 0, resourceDir = 0, rsrcRaw = 0;
    qsizetype firstTypeEntry = 0, firstDataEntry = 0, stringBlockData = 0;
    // A virtual address, unlike the fields above: the base for turning RVAs into file offsets.
    std::uint32_t rsrcVa = 0;
};

Layout layoutOf(const QByteArray &b)
{
    Layout l;
    l.pe = rd32(b, 0x3C);
    // 4 bytes of signature and 20 of file header come before the optional header.
    l.optional = l.pe + 24;
    l.sections = l.optional + rd16(b, l.pe + 20);
    const bool plus = rd16(b, l.optional) == 0x20b;
    // Data directories start at 112 in PE32+ and at 96 in PE32. They take 8 bytes each, so the
    // resource entry, index 2, is 16 further on.
    const std::uint32_t rva = rd32(b, l.optional + (plus ? 112 : 96) + 16);
    for (int i = 0; i < rd16(b, l.pe + 6); ++i) {
        const qsizetype s = l.sections + i * 40;
        const std::uint32_t va = rd32(b, s + 12), raw = rd32(b, s + 16);
        // With va 0x5000, raw data at 0x2200 and rva 0x5010, the directory is at file offset
        // 0x2210.
        if (rva >= va && rva < va + raw) {
            l.rsrcVa = va;
            l.rsrcRaw = rd32(b, s + 20);
            l.resourceDir = l.rsrcRaw + (rva - va);
        }
    }
    l.firstTypeEntry = l.resourceDir + 16;
    // The high bit of an entry's second word marks a subdirectory. The other bits count from the
    // resource root, not from the table that holds the entry.
    auto sub = [&](qsizetype entry) { return l.resourceDir + (rd32(b, entry + 4) & 0x7FFFFFFF); };
    const qsizetype names = sub(l.firstTypeEntry);
    // A directory has a 16-byte header, so +16 is its first entry. The levels go type, name,
    // language, and the language entry points to a data entry with the high bit clear, hence no
    // mask below.
    const qsizetype langs = sub(names + 16);
    l.firstDataEntry = l.resourceDir + rd32(b, langs + 16 + 4);
    // The RT_STRING (6) type's first block.
    const int types = rd16(b, l.resourceDir + 12) + rd16(b, l.resourceDir + 14);
    for (int i = 0; i < types; ++i) {
        const qsizetype e = l.firstTypeEntry + i * 8;
        if (rd32(b, e) == 6) {
            const qsizetype blockLangs = sub(sub(e) + 16);
            const qsizetype data = l.resourceDir + rd32(b, blockLangs + 16 + 4);
            // A data entry starts with an RVA, not an offset from the resource root, so it is
            // converted through the section.
            l.stringBlockData = l.rsrcRaw + (rd32(b, data) - l.rsrcVa);
        }
    }
    return l;
}

} // namespace

class PeResourcesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_pe64;
    QByteArray m_pe32;
    // The length is given because the data holds a zero byte, where a length taken from the
    // literal would stop: 17 characters and 3 raw bytes.
    const QByteArray m_picture = QByteArray("picture-174-bytes\x00\x01\xff", 20);
    const QByteArray m_other = QByteArray(1000, 'x');

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestDllSpec spec;
        spec.rcData = {{174, m_picture}, {537, m_other}, {65535, "last"}};
        // String ids are stored in blocks of 16: id 165 is entry 5 of block 165 / 16 + 1 = 11, and
        // 65535 is the last entry of block 4096.
        spec.strings = {{15, QStringLiteral("Пятнадцать")},
                        {16, QStringLiteral("ستة عشر")},
                        {165, QStringLiteral("Недостаточно памяти для картинки")},
                        {132, QStringLiteral("DejaVu Sans")},
                        {65535, QStringLiteral("z")}};
        QString error;
        for (bool pe32 : {false, true}) {
            spec.pe32 = pe32;
            const QString path =
                buildTestDll(m_dir.path(), pe32 ? "i386.dll" : "x64.dll", spec, &error);
            QVERIFY2(!path.isEmpty(), qPrintable(error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            (pe32 ? m_pe32 : m_pe64) = file.readAll();
        }
    }

    void lookups_data()
    {
        QTest::addColumn<bool>("pe32");
        QTest::newRow("PE32+") << false;
        QTest::newRow("PE32") << true;
    }
    void lookups()
    {
        QFETCH(bool, pe32);
        const auto image = pe::ResourceImage::parse(toVector(pe32 ? m_pe32 : m_pe64));
        QCOMPARE(image.isPe32Plus(), !pe32);

        // The marker keeps a missing resource apart from one that is present but empty.
        auto bytes = [&](std::uint32_t id) -> QByteArray {
            const auto data = image.rcData(id);
            return data ? QByteArray(reinterpret_cast<const char *>(data->data()), data->size())
                        : QByteArray("<none>");
        };
        QCOMPARE(bytes(174), m_picture);
        QCOMPARE(bytes(537), m_other);
        QCOMPARE(bytes(65535), QByteArray("last"));
        QCOMPARE(bytes(0x10000 + 174), m_picture); // only the low 16 bits count
        QCOMPARE(bytes(0xFFFF0000u + 537), m_other);
        QCOMPARE(bytes(175), QByteArray("<none>"));
        QCOMPARE(bytes(0), QByteArray("<none>"));

        auto text = [&](std::uint32_t id) -> QString {
            const auto s = image.string(id);
            return s ? QString::fromStdU16String(*s) : QStringLiteral("<none>");
        };
        // 15 ends block 1, 16 opens block 2, 165 sits in block 11.
        QCOMPARE(text(15), QStringLiteral("Пятнадцать"));
        QCOMPARE(text(16), QStringLiteral("ستة عشر"));
        QCOMPARE(text(165), QStringLiteral("Недостаточно памяти для картинки"));
        QCOMPARE(text(132), QStringLiteral("DejaVu Sans"));
        QCOMPARE(text(65535), QStringLiteral("z"));
        QCOMPARE(text(0x10000 + 16), QStringLiteral("ستة عشر"));
        // Id 15 makes block 1 exist, so 14 reaches an entry of length zero, which has to read as
        // missing and not as an empty string.
        QCOMPARE(text(14), QStringLiteral("<none>")); // a block that exists, an empty entry
        QCOMPARE(text(17), QStringLiteral("<none>"));
        QCOMPARE(text(500), QStringLiteral("<none>")); // no such block
        // An RT_RCDATA id is not a string, nor the other way round.
        QVERIFY(!image.resource(pe::rtString, 174));
    }

    void noResourceDirectory()
    {
        QByteArray copy = m_pe64;
        const Layout l = layoutOf(copy);
        // Only the RVA is cleared and the size stays. This counts as a file without resources and
        // parses, whereas a size of 0 with the RVA kept is rejected below.
        wr32(copy, l.optional + 112 + 16, 0); // resource directory RVA
        const auto image = pe::ResourceImage::parse(toVector(copy));
        QCOMPARE(image.resourceCount(), std::size_t(0));
        QVERIFY(!image.rcData(174));
        QVERIFY(!image.string(15));
    }

    void damagedFilesAreRejected_data()
    {
        QTest::addColumn<bool>("pe32");
        QTest::addColumn<QByteArray>("bytes");

        for (bool pe32 : {false, true}) {
            const QByteArray whole = pe32 ? m_pe32 : m_pe64;
            // Offsets come from the whole file once; the edits below work on copies with the same
            // layout.
            const Layout l = layoutOf(whole);
            const char *kind = pe32 ? "PE32" : "PE32+";
            const qsizetype dirs = l.optional + (pe32 ? 96 : 112);
            auto row = [&](const char *name, QByteArray bytes) {
                QTest::addRow("%s %s", kind, name) << pe32 << bytes;
            };
            // Hands the edit a copy by reference and returns it, so each row carries exactly one
            // change.
            auto changed = [&](auto edit) {
                QByteArray copy = whole;
                edit(copy);
                return copy;
            };
            // Cuts.
            row("empty", {});
            // 40 bytes end before the field at 0x3C that gives the PE header's offset.
            row("cut in the DOS header", whole.left(40));
            row("cut before the PE header", whole.left(l.pe + 2));
            row("cut in the optional header", whole.left(l.optional + 60));
            // One complete 40-byte section header and 10 bytes of the next.
            row("cut in the section table", whole.left(l.sections + 50));
            // The 16-byte directory header and half of its first entry.
            row("cut in the resource directory", whole.left(l.resourceDir + 20));
            row("cut in the resource data", whole.left(l.stringBlockData + 4));
            row("last byte missing", whole.left(whole.size() - 1));
            // Corruptions.
            row("no MZ", changed([](QByteArray &b) { b[0] = 'X'; }));
            // Near the 32-bit limit on purpose: 0xFFFFFFF0 + 24 wraps to 8, so a bounds check on a
            // 32-bit sum would let it through.
            row("PE header offset past the end",
                changed([](QByteArray &b) { wr32(b, 0x3C, 0xFFFFFFF0u); }));
            row("no PE signature", changed([&](QByteArray &b) { b[l.pe] = 'X'; }));
            row("unknown magic", changed([&](QByteArray &b) { wr16(b, l.optional, 0x107); }));
            row("huge optional header",
                changed([&](QByteArray &b) { wr16(b, l.pe + 20, 0xFFFF); }));
            // 65535 headers of 40 bytes would need 2621400 bytes.
            row("huge section count", changed([&](QByteArray &b) { wr16(b, l.pe + 6, 0xFFFF); }));
            row("section raw data past the end",
                changed([&](QByteArray &b) { wr32(b, l.sections + 20, 0x7FFFFFF0u); }));
            row("resource RVA in no section",
                changed([&](QByteArray &b) { wr32(b, dirs + 16, 0x7FFF0000u); }));
            row("resource directory of size 0",
                changed([&](QByteArray &b) { wr32(b, dirs + 20, 0); }));
            row("huge resource size",
                changed([&](QByteArray &b) { wr32(b, dirs + 20, 0xFFFFFFF0u); }));
            row("huge entry count",
                changed([&](QByteArray &b) { wr16(b, l.resourceDir + 14, 0xFFFF); }));
            // Offset 0 with the directory bit set leads back to the root, so a reader that
            // followed it without a limit would never finish.
            row("directory loop", changed([&](QByteArray &b) {
                    wr32(b, l.firstTypeEntry + 4,
                         0x80000000u); // the type's subdirectory is the root
                }));
            row("subdirectory past the end", changed([&](QByteArray &b) {
                    wr32(b, l.firstTypeEntry + 4, 0x80000000u | 0x7FFFFF00u);
                }));
            // Clearing the high bit makes the type entry claim a data entry where the name level
            // should be.
            row("data entry where a directory belongs", changed([&](QByteArray &b) {
                    wr32(b, l.firstTypeEntry + 4, rd32(b, l.firstTypeEntry + 4) & 0x7FFFFFFF);
                }));
            row("data RVA in no section",
                changed([&](QByteArray &b) { wr32(b, l.firstDataEntry, 0x7FFFFF00u); }));
            row("data size past the section",
                changed([&](QByteArray &b) { wr32(b, l.firstDataEntry + 4, 0x00100000u); }));
            // Adding 0xFFFFFFFF to an RVA in 32 bits gives the RVA minus 1, which looks like an
            // end inside the section.
            row("data size wraps",
                changed([&](QByteArray &b) { wr32(b, l.firstDataEntry + 4, 0xFFFFFFFFu); }));
            // The block's first 16-bit unit is the length of its first string, here 32767 units or
            // 65534 bytes.
            row("string entry longer than its block",
                changed([&](QByteArray &b) { wr16(b, l.stringBlockData, 0x7FFF); }));
        }
    }
    void damagedFilesAreRejected()
    {
        QFETCH(QByteArray, bytes);
        // No lookup follows, so parse itself has to find the damage, even in string blocks and
        // data entries.
        QVERIFY_THROWS_EXCEPTION(pe::FormatError, pe::ResourceImage::parse(toVector(bytes)));
    }
};

QURAN_TEST(PeResourcesTest)
#include "tst_peresources.moc"
