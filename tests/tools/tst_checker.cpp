// The installation checker: a built folder passes, a copy with Windows letter case passes,
// and each planted fault is reported with its file.
#include "content/jpegdecoder.h"
#include "content/paradox/paradoxtable.h"
#include "tests/common/testregistry.h"
#include "tests/tools/tst_builder_fixture.h"
#include "tools/quran-data/checker.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <functional>

// Plants one fault in a copy of the built folder.
using Plant = std::function<void(const QString &)>;
// Allows a Plant to travel through the test data columns, from addColumn to QFETCH. The macro
// specialises a Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Plant)

namespace {

// Creates the target's parent folders file by file, so a folder without files is not carried over.
// QFile::copy does not overwrite, which is why callers pass a fresh temporary folder.
void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// Reads a whole table into memory, lets the caller change it, and writes it back through the
// encoder. The result is a well-formed table with one wrong value, so the checker meets the
// planted fault and not a damaged file. The name must be spelled as on disk.
void editTable(const QString &folder, const QString &name,
               const std::function<void(paradox::Table &)> &edit)
{
    const QString path = folder + QStringLiteral("/DB_ama/") + name;
    paradox::Table table = paradox::readTable(path.toStdString());
    edit(table);
    const paradox::EncodedTable encoded = paradox::encodeTable(table);
    QFile db(path);
    QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(reinterpret_cast<const char *>(encoded.db.data()), qsizetype(encoded.db.size()));
    // Tables with large fields keep them in a companion .MB file, which the main file refers to.
    // Both are rewritten together, or the references would no longer match; for pagesPich.db the
    // companion is pagesPich.MB.
    if (!encoded.mb.empty()) {
        QFile mb(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".MB"));
        QVERIFY(mb.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mb.write(reinterpret_cast<const char *>(encoded.mb.data()), qsizetype(encoded.mb.size()));
    }
}

// Works on integer columns: std::get throws if the cell holds another type.
int intAt(const paradox::Table &t, std::size_t row, const char *field)
{
    return int(std::get<std::int64_t>(t.rows[row][std::size_t(t.fieldIndex(field))]));
}

// The cast matters because the cell is a variant and intAt reads it back as std::int64_t.
void setInt(paradox::Table &t, std::size_t row, const char *field, int value)
{
    t.rows[row][std::size_t(t.fieldIndex(field))] = std::int64_t(value);
}

// The first row of a text line that holds two ayat.
std::size_t sharedLineRow(const paradox::Table &t)
{
    // Compares neighbouring rows, which share a text line when height, page and half all agree.
    // The test for a positive number skips rows that hold no numbered ayah. If no pair is found,
    // the result is 0.
    for (std::size_t i = 0; i + 1 < t.rows.size(); ++i) {
        if (intAt(t, i, "ylinefromtop") == intAt(t, i + 1, "ylinefromtop") &&
            intAt(t, i, "ayanum") > 0 && intAt(t, i, "pagenum") == intAt(t, i + 1, "pagenum") &&
            intAt(t, i, "halfnum") == intAt(t, i + 1, "halfnum"))
            return i;
    }
    return 0;
}

QString joined(const std::vector<Violation> &violations)
{
    QStringList lines;
    for (const Violation &v : violations)
        lines << v.toString();
    return lines.join(QLatin1Char('\n'));
}

// Tells the checker which surahs have sounds in the shared folder, matching what the fixture
// built.
CheckOptions checkOptions(const QString &folder)
{
    return {folder, fixture::soundSoras()};
}

} // namespace

// The built folder is shared with the builder tests, so nothing here may change it: faults are
// planted in temporary copies, and the tests that use the original only read it.
class CheckerTest : public QObject
{
    Q_OBJECT
private slots:
    void builtFolderPasses()
    {
        const QString folder = fixture::builtFolder();
        QVERIFY(!folder.isEmpty());
        const CheckReport report = checkFolder(checkOptions(folder));
        QVERIFY2(report.violations.empty(), qPrintable(joined(report.violations)));
        // The whole list is compared, so an additional note about a stray ayah would fail here
        // too.
        QCOMPARE(report.notes, QStringList{QStringLiteral("564/564 ayat on their Mushaf page")});
    }

    // Ayat off their printed page are named as information, not as faults: a folder copied
    // from elsewhere may follow another print.
    void ayatOffTheirMushafPageAreNamed_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<bool>("otherPrint"); // the page table differs, not the folder
        QTest::addColumn<QStringList>("notes");

        QTest::newRow("an ayah's lines moved to the page before")
            << Plant([](const QString &folder) {
                   // Only the page number of 79:16 is changed, on all of its rows, so exactly one
                   // ayah leaves its page and the count falls from 564 to 563.
                   editTable(folder, QStringLiteral("LINES_ama.DB"), [](paradox::Table &t) {
                       for (std::size_t i = 0; i < t.rows.size(); ++i) {
                           if (intAt(t, i, "soranum") == 79 && intAt(t, i, "ayanum") == 16)
                               setInt(t, i, "pagenum", 3);
                       }
                   });
               })
            << false
            << QStringList{QStringLiteral("563/564 ayat on their Mushaf page"),
                           QStringLiteral("  79:16 on page 3, not on page 4 (Mushaf page 584)")};
        // This plant receives the path of the page table, not of a folder. Moving the four ayat of
        // surah 112 from page 604 to 603 in the table leaves 564 - 4 = 560 matches, and the note
        // gathers the four into one range.
        QTest::newRow("another print with surah 112 a page earlier")
            << Plant([](const QString &table) {
                   QFile file(table);
                   QVERIFY(file.open(QIODevice::ReadWrite));
                   QByteArray text = file.readAll();
                   // Adjoining rows share a newline, and each pattern needs it on both sides, so
                   // every ayah gets a replacement of its own.
                   for (int aya = 1; aya <= 4; ++aya)
                       text.replace("\n112\t" + QByteArray::number(aya) + "\t604\n",
                                    "\n112\t" + QByteArray::number(aya) + "\t603\n");
                   // Cuts the file to nothing first, so the new text replaces the old instead of
                   // following it.
                   file.resize(0);
                   file.write(text);
               })
            << true
            << QStringList{QStringLiteral("560/564 ayat on their Mushaf page"),
                           QStringLiteral("  112:1-4 on page 24, not on page 23 "
                                          "(Mushaf page 603)")};
        QTest::newRow("no page table")
            << Plant([](const QString &table) { QVERIFY(QFile::remove(table)); }) << true
            << QStringList{QStringLiteral("pages not compared with the printed Mushaf")};
    }

    void ayatOffTheirMushafPageAreNamed()
    {
        QFETCH(Plant, plant);
        QFETCH(bool, otherPrint);
        QFETCH(QStringList, notes);
        QTemporaryDir copy;
        // Starts from the untouched shared folder. With another print, that folder stays and the
        // page table is swapped for an edited copy; otherwise the folder itself is swapped for an
        // edited copy.
        CheckOptions options = checkOptions(fixture::builtFolder());
        if (otherPrint) {
            options.mushafPages = copy.filePath(QStringLiteral("pages.tsv"));
            QVERIFY(QFile::copy(defaultMushafPagesPath(), options.mushafPages));
            plant(options.mushafPages);
        } else {
            copyFolder(fixture::builtFolder(), copy.path());
            options.folder = copy.path();
            plant(copy.path());
        }
        // A QVERIFY that fails inside a plant returns from the lambda alone. This check ends the
        // test there, so that a fault that was never planted is not taken for one the checker
        // missed.
        if (QTest::currentTestFailed())
            return;
        const CheckReport report = checkFolder(options);
        QCOMPARE(report.notes.size(), notes.size());
        // The sizes were compared first, so the index is valid in both lists. Matching the
        // beginning is enough, as a note may go on after the expected words.
        for (qsizetype i = 0; i < notes.size(); ++i)
            QVERIFY2(report.notes[i].startsWith(notes[i]), qPrintable(report.notes.join('\n')));
        // When just the page table differs, the folder is still the one that was built and must
        // show no violation. The plant that moves rows edits the folder, so no such claim is made
        // for it.
        if (otherPrint)
            QVERIFY2(report.violations.empty(), qPrintable(joined(report.violations)));
    }

    // A folder copied from Windows: other letter case in folder and file names.
    void windowsLetterCasePasses()
    {
        QTemporaryDir copy;
        copyFolder(fixture::builtFolder(), copy.path());
        // The folder is renamed first, so the paths below already use its new name.
        QVERIFY(QDir(copy.path()).rename(QStringLiteral("DB_ama"), QStringLiteral("db_AMA")));
        QVERIFY(QDir(copy.path() + QStringLiteral("/db_AMA"))
                    .rename(QStringLiteral("LINES_ama.DB"), QStringLiteral("lines_ama.db")));
        // Only the .MB file changes its case while pagesPich.db keeps its own, so the pair has to
        // be matched even though the two stems are now spelled differently.
        QVERIFY(QDir(copy.path() + QStringLiteral("/db_AMA"))
                    .rename(QStringLiteral("pagesPich.MB"), QStringLiteral("PAGESPICH.mb")));
        QVERIFY(QDir(copy.path())
                    .rename(QStringLiteral("Translations"), QStringLiteral("TRANSLATIONS")));
        const auto violations = runCheck(checkOptions(copy.path()));
        QVERIFY2(violations.empty(), qPrintable(joined(violations)));
    }

    // Each row holds the fault, the file the report must name, relative to the folder and with
    // forward slashes, and a part of the expected message.
    void plantedFaultIsFound_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");

        QTest::newRow("missing recitation") << Plant([](const QString &folder) {
            QVERIFY(QFile::remove(
                folder + QStringLiteral("/Translations/Sound_aya/sora103/Vardo/dunvel/a2.mp3")));
        }) << QStringLiteral("Translations/Sound_aya/sora103/Vardo/dunvel/a2.mp3")
                                            << QStringLiteral("missing sound file");
        QTest::newRow("missing spoken translation") << Plant([](const QString &folder) {
            QVERIFY(QFile::remove(
                folder + QStringLiteral("/Translations/Sound_trans/Lang/russ/sora108/t108_0.mp3")));
        }) << QStringLiteral("Translations/Sound_trans/Lang/russ/sora108/t108_0.mp3")
                                                    << QStringLiteral("missing sound file");
        // The file exists and is not empty, but 3000 letters x contain no 0xFF byte, with which an
        // MPEG frame begins. The check must therefore look into the content.
        QTest::newRow("sound that is no mp3") << Plant([](const QString &folder) {
            QFile f(folder + QStringLiteral("/Translations/Sound_aya/sora108/Vardo/Pesket/a3.mp3"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(3000, 'x'));
        }) << QStringLiteral("Translations/Sound_aya/sora108/Vardo/Pesket/a3.mp3")
                                              << QStringLiteral("not an MPEG audio file");
        QTest::newRow("box outside its picture")
            << Plant([](const QString &folder) {
                   // Row 40 gets a right edge of 450, beyond the picture width of 412.
                   editTable(folder, QStringLiteral("LINES_ama.DB"),
                             [](paradox::Table &t) { setInt(t, 40, "x2aya", 450); });
               })
            << QStringLiteral("DB_ama/LINES_ama.DB")
            << QStringLiteral("lies outside the 412 x 354 picture");
        QTest::newRow("overlapping segments") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("LINES_ama.DB"), [](paradox::Table &t) {
                // Text runs from right to left, so the following ayah on the line lies to the
                // left. Its right edge is put 5 pixels past the left edge of the ayah before it:
                // with x1aya at 200, the next x2aya becomes 205.
                const std::size_t i = sharedLineRow(t);
                setInt(t, i + 1, "x2aya", intAt(t, i, "x1aya") + 5);
            });
        }) << QStringLiteral("DB_ama/LINES_ama.DB")
                                              << QStringLiteral("overlaps");
        QTest::newRow("corrupt picture") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("pagesPich.db"), [](paradox::Table &t) {
                // The reference leads into the table's own cell, so shortening it changes the
                // table. Keeping a third of the bytes leaves a JPEG that breaks off early.
                auto &bytes = std::get<paradox::Bytes>(t.rows[5][2]);
                bytes.resize(bytes.size() / 3);
            });
        }) << QStringLiteral("DB_ama/pagesPich.db")
                                         << QStringLiteral("does not decode");
        QTest::newRow("picture too large") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("pagesPich.db"), [](paradox::Table &t) {
                // A valid picture with the usual height of 354 but a width of 500, so that its
                // size is the fault and not its encoding.
                QImage big(500, 354, QImage::Format_RGB32);
                big.fill(Qt::white);
                const QByteArray jpeg = encodeJpeg(big);
                t.rows[3][2] = paradox::Bytes(jpeg.begin(), jpeg.end());
            });
        }) << QStringLiteral("DB_ama/pagesPich.db")
                                           << QStringLiteral("larger than the view");
        QTest::newRow("missing translation row") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("Translations.db"), [](paradox::Table &t) {
                for (std::size_t i = 0; i < t.rows.size(); ++i) {
                    if (intAt(t, i, "SoraNum") == 95 && intAt(t, i, "AyaNum") == 4) {
                        // Erasing shifts the rows behind it, so the function returns at once
                        // instead of continuing the loop.
                        t.rows.erase(t.rows.begin() + std::ptrdiff_t(i));
                        return;
                    }
                }
            });
        }) << QStringLiteral("DB_ama/Translations.db")
                                                 << QStringLiteral("95:4 has no translation row");
        QTest::newRow("missing lines of an ayah") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("LINES_ama.DB"), [](paradox::Table &t) {
                // An ayah can take up several rows, one per segment, and all of them must go
                // before it counts as having no lines. Columns 2 and 3 hold the surah and the
                // ayah.
                std::erase_if(t.rows, [&](const auto &row) {
                    return std::get<std::int64_t>(row[2]) == 90 &&
                           std::get<std::int64_t>(row[3]) == 7;
                });
            });
        }) << QStringLiteral("DB_ama/LINES_ama.DB")
                                                  << QStringLiteral("90:7 has no lines");
        QTest::newRow("turn fraction above 1") << Plant([](const QString &folder) {
            editTable(folder, QStringLiteral("LINES_ama.DB"), [](paradox::Table &t) {
                for (auto &row : t.rows) {
                    if (std::get<double>(row[8]) > 0) {
                        // Column 8 is the delay of the turn and column 9 the time of the whole
                        // ayah. Setting a delay of 6000 against a time of 4000, for instance,
                        // gives a fraction of 1.5. The first row that has a turn is enough.
                        row[8] = std::get<double>(row[9]) * 1.5;
                        return;
                    }
                }
            });
        }) << QStringLiteral("DB_ama/LINES_ama.DB")
                                               << QStringLiteral("not within 0..1");
        QTest::newRow("missing table") << Plant([](const QString &folder) {
            QVERIFY(QFile::remove(folder + QStringLiteral("/DB_ama/QuranIndex.DB")));
        }) << QStringLiteral("DB_ama/QuranIndex.DB")
                                       << QStringLiteral("missing table");
    }

    // Runs once for each planted fault on a fresh copy, so the faults cannot add up.
    void plantedFaultIsFound()
    {
        QFETCH(Plant, plant);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir copy;
        copyFolder(fixture::builtFolder(), copy.path());
        plant(copy.path());
        if (QTest::currentTestFailed())
            return;
        const auto violations = runCheck(checkOptions(copy.path()));
        QVERIFY(!violations.empty());
        const bool found =
            std::any_of(violations.begin(), violations.end(), [&](const Violation &v) {
                // The file must match exactly and the message in part. One matching violation is
                // enough, since a single fault may lead to further reports.
                return v.file == file && v.message.contains(message);
            });
        QVERIFY2(found, qPrintable(joined(violations)));
    }

    void checkChangesNothing()
    {
        const QString folder = fixture::builtFolder();
        QVERIFY(!folder.isEmpty());
        QFile lines(folder + QStringLiteral("/DB_ama/LINES_ama.DB"));
        // The time is taken from a new QFileInfo before and after the check, so the second reading
        // comes from the disk and not from a stored value.
        const QDateTime before = QFileInfo(lines).lastModified();
        runCheck(checkOptions(folder));
        QCOMPARE(QFileInfo(lines).lastModified(), before);
        // A folder that does not exist gives a single violation, not one for each file that would
        // be expected in it.
        QVERIFY(runCheck({folder + QStringLiteral("/nothing-here"), std::nullopt}).size() == 1);
    }
};

QURAN_TEST(CheckerTest)
#include "tst_checker.moc"
