// The interface libraries as the builder writes them, read back through the reader's own PE
// reader: every picture id in its format, the key colour of the faces, the texts of both
// languages through windres, the checker's verdicts on damaged libraries, and the built-in
// pictures compiled into the programs.
#include "content/jpegdecoder.h"
#include "reading/readinglayout.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/resourcelibrary.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tools/quran-data/artwork/builtinpictures.h"
#include "tools/quran-data/artwork/faces.h"
#include "tools/quran-data/artwork/interfacelibraries.h"
#include "tools/quran-data/artwork/librarypictures.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Art;

namespace {

// Reads one picture by its id and decodes it by the format in spec, which the caller must give
// correctly. A missing id gives a null image, so size checks fail instead of crashing. Bitmaps
// come back with their key colour turned transparent.
QImage readPicture(const ResourceLibrary &library, const PictureSpec &spec)
{
    const auto bytes = library.rcData(spec.id);
    if (!bytes)
        return {};
    return spec.format == PictureFormat::Jpeg ? decodeJpeg(*bytes)
                                              : decodeTransparentBitmap(*bytes);
}

// Share of pixels that differ clearly between two pictures of one size.
double differingShare(const QImage &a, const QImage &b)
{
    // The loops run over the size of a, so b must have the same size.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three channel differences are added up and alpha is left out. For example 15 +
            // 15 + 11 = 41 counts as different, while 40 does not, so faint changes of shade are
            // ignored.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                40)
                ++differing;
        }
    return double(differing) / (a.width() * a.height());
}

} // namespace

// The libraries are built once, in initTestCase(), into a temporary folder that lives as long as
// the test object. The other slots only read from that folder; those that need a damaged or
// renamed library make their own folder.
class InterfaceLibrariesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;
    // Slot 0 holds the Arabic library and slot 1 the Russian one. initTestCase() and library()
    // both work out the index this way and must stay in step.
    std::shared_ptr<const ResourceLibrary> m_library[2];

    // Dereferences without a check: initTestCase() has verified both pointers, and QTest runs no
    // test slot when initTestCase() fails.
    const ResourceLibrary &library(Lang lang) const
    {
        return *m_library[lang == Lang::Arabic ? 0 : 1];
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Two surahs are enough for the list of names here. sameInputsSameBytes() repeats this
        // list word for word, and its comparison fails if only one of the two is changed.
        const QList<SurahName> names{
            {1, QStringLiteral("الفاتحة"), QStringLiteral("Открывающая Коран")},
            {78, QStringLiteral("النبإ"), QStringLiteral("Весть")}};
        QString error;
        QVERIFY2(buildInterfaceLibraries(m_folder.path(), &error, names), qPrintable(error));
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            const QString file = m_folder.filePath(libraryPath(lang));
            // Each library is loaded through the program's own ResourceLibrary, so the later tests
            // see what the windows would see, not the builder's data in memory.
            m_library[lang == Lang::Arabic ? 0 : 1] = ResourceLibrary::load(file, &error);
            QVERIFY2(m_library[lang == Lang::Arabic ? 0 : 1], qPrintable(file + ": " + error));
        }
    }

    void fileNames()
    {
        QCOMPARE(libraryPath(Lang::Arabic), QStringLiteral("Ara2/quran_ara.dll"));
        QCOMPARE(libraryPath(Lang::Russian), QStringLiteral("rus2/quran_rus.dll"));
        // The builder and the program each have their own function for the path. If they drift
        // apart, the program looks for a file the builder never wrote.
        QCOMPARE(resourceLibraryFile(InterfaceLanguage::Arabic), libraryPath(Lang::Arabic));
        QCOMPARE(resourceLibraryFile(InterfaceLanguage::Russian), libraryPath(Lang::Russian));
    }

    void everyPictureInItsFormat_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("arabic") << int(Lang::Arabic);
        QTest::newRow("russian") << int(Lang::Russian);
    }
    void everyPictureInItsFormat()
    {
        QFETCH(int, lang);
        const ResourceLibrary &lib = library(Lang(lang));
        // Counted so that the total at the end also notices a face that has dropped out of the
        // list, which the loop alone would pass over.
        int bitmaps = 0;
        for (const PictureSpec &spec : pictureSpecs()) {
            const auto bytes = lib.rcData(spec.id);
            QVERIFY2(bytes && !bytes->isEmpty(), qPrintable(QString::number(spec.id)));
            const auto *d = reinterpret_cast<const uchar *>(bytes->data());
            if (spec.format == PictureFormat::Jpeg) {
                // FF D8 is the marker that opens a JPEG stream. The full decode after it shows
                // that more than the first bytes are right.
                QVERIFY2(d[0] == 0xFF && d[1] == 0xD8, qPrintable(QString::number(spec.id)));
                QVERIFY(!decodeJpeg(*bytes).isNull());
                continue;
            }
            ++bitmaps;
            QCOMPARE(QByteArray(bytes->data(), 2), QByteArray("BM"));
            // The file header takes 14 bytes, and the bit count stands 14 bytes into the info
            // header after it, so at 28. The compression field follows at 30. Both are
            // little-endian on any machine.
            QCOMPARE(qFromLittleEndian<quint16>(d + 28), quint16(24)); // no alpha channel
            QCOMPARE(qFromLittleEndian<quint32>(d + 30), quint32(0));  // uncompressed
            const QImage picture = decodeTransparentBitmap(*bytes);
            // The outside is cut away by the bottom-left key; the middle of a face stays (the
            // credits are lines of text on the key, so their middle may be a gap).
            QCOMPARE(qAlpha(picture.pixel(0, picture.height() - 1)), 0);
            if (spec.id != 537)
                QVERIFY2(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)) == 255,
                         qPrintable(QString::number(spec.id)));
        }
        QCOMPARE(bitmaps, 67); // 51 reading-window faces, 15 of the other windows, the credits
    }

    // The checks read the bottom-left pixel, because that is the pixel whose colour the decoder
    // takes as the key to cut away.
    void keyColourIsTheGroundTheFaceStandsOn()
    {
        // Faces of the reading and start windows stand on cream, the dialog buttons on the
        // print dialog's green: the key is that colour, so soft edges blend into it.
        struct Case
        {
            int id;
            QColor key;
        };
        const Case cases[] = {{490, cream()},      {517, cream()},     {523, cream()},
                              {327, cream()},      {537, cream()},     {467, panelGreen()},
                              {468, panelGreen()}, {478, panelGreen()}};
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            for (const Case &c : cases) {
                const auto bytes = library(lang).rcData(c.id);
                QVERIFY(bytes);
                // Loaded with Qt's plain BMP reader rather than readPicture(), which would have
                // made the key pixel transparent and hidden its colour.
                QImage raw;
                QVERIFY(raw.loadFromData(*bytes, "BMP"));
                QCOMPARE(raw.pixelColor(0, raw.height() - 1), c.key);
            }
        }
    }

    // Takes the expected size from ReadingLayout, not from numbers written here, so a change of
    // layout asks for new faces without any edit to this test.
    void readingFacesTakeTheirControlsSize()
    {
        // A picture control takes its picture's size: a face of another size would move the
        // window's layout.
        const struct
        {
            // Each entry names a control and the three pictures it shows in turn. The ids are
            // listed one by one since the third does not always follow the second, as with 490,
            // 491 and 508.
            const char *control;
            int ids[3];
        } buttons[] = {
            {"firstSora_bt_im", {480, 481, 482}},    {"playAya_bt_im", {490, 491, 508}},
            {"pause_bt_im", {493, 494, 509}},        {"quranIndex_im", {502, 503, 504}},
            {"color_bt_im", {514, 515, 516}},        {"nextHalf_im", {517, 518, 519}},
            {"close_bt", {523, 524, 525}},           {"repeatAya_bt_im", {526, 527, 529}},
            {"playTargamaSoun_bt", {530, 531, 533}}, {"group_bt_im", {534, 535, 536}}};
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            const InterfaceLanguage code = lang;
            for (const auto &b : buttons) {
                // Looked up for each language, because a control can have another width in the
                // other one, as the index button does.
                const QSize expected =
                    ReadingLayout::control(QString::fromLatin1(b.control), code).rect.size();
                for (int id : b.ids)
                    QCOMPARE(readPicture(library(lang), {id, PictureFormat::Bitmap}).size(),
                             expected);
            }
        }
        // The Russian index button is wider, for its longer caption.
        QVERIFY(readPicture(library(Lang::Russian), {502, PictureFormat::Bitmap}).width() >
                readPicture(library(Lang::Arabic), {502, PictureFormat::Bitmap}).width());
    }

    // Families of pictures are checked at both ends. The 114 titles run from 207 to 207 + 113 =
    // 320 and the 114 list items from 333 to 446, so a shifted range shows up at its last id.
    void pictureSizes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("start background") << 174 << QSize(795, 582);
        QTest::newRow("part title") << 206 << QSize(121, 40);
        QTest::newRow("surah 1 title") << 207 << QSize(121, 40);
        QTest::newRow("surah 114 title") << 320 << QSize(121, 40);
        QTest::newRow("reciter item") << 329 << QSize(108, 21);
        QTest::newRow("surah 1 item") << 333 << QSize(108, 21);
        QTest::newRow("surah 114 item") << 446 << QSize(108, 21);
        QTest::newRow("index background") << 463 << QSize(800, 600);
        QTest::newRow("report emblem text") << 458 << QSize(243, 115);
        QTest::newRow("error message") << 538 << QSize(600, 200);
        QTest::newRow("credits") << 537 << QSize(300, 537);
    }
    void pictureSizes()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        // The list is searched to get the picture's format along with its id, since readPicture()
        // chooses the decoder by it.
        for (const PictureSpec &spec : pictureSpecs())
            if (spec.id == id)
                for (Lang lang : {Lang::Arabic, Lang::Russian})
                    QCOMPARE(readPicture(library(lang), spec).size(), size);
    }

    void creditsFitTheirPicture()
    {
        // The credits scroll as one picture: every line must end above its bottom edge, and
        // the top holds the title.
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            const QImage credits = readPicture(library(lang), {537, PictureFormat::Bitmap});
            // The ground of the credits is the key colour, which decoding has made transparent. A
            // pixel with some alpha is therefore ink.
            auto rowHasInk = [&](int y) {
                for (int x = 0; x < credits.width(); ++x)
                    if (qAlpha(credits.pixel(x, y)) != 0)
                        return true;
                return false;
            };
            // With a height of 537 these are rows 531 to 536. Ink in them would mean that the last
            // line touches the edge or is cut by it.
            for (int y = credits.height() - 6; y < credits.height(); ++y)
                QVERIFY2(!rowHasInk(y), qPrintable(QString::number(y)));
            bool titled = false;
            // Stops at the first row with ink; one such row among the top 60 is enough to show
            // that a title is there.
            for (int y = 0; y < 60 && !titled; ++y)
                titled = rowHasInk(y);
            QVERIFY(titled);
        }
    }

    // Every surah name of both languages fits a list item at a readable size (one line, or
    // two), never cut off: the longest Russian names among them.
    void namesFitTheirItems_data()
    {
        // The column type must be the same Lang that QFETCH names, because QTest checks the two
        // types against each other at run time.
        QTest::addColumn<Lang>("lang");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines"); // at most
        QTest::newRow("short") << Lang::Russian << "Весть" << 1;
        QTest::newRow("Открывающая Коран") << Lang::Russian << "Открывающая Коран" << 2;
        QTest::newRow("Созвездия Зодиака") << Lang::Russian << "Созвездия Зодиака" << 2;
        QTest::newRow("Предвечернее время") << Lang::Russian << "Предвечернее время" << 2;
        QTest::newRow("Пальмовые волокна") << Lang::Russian << "Пальмовые волокна" << 2;
        QTest::newRow("the longest") << Lang::Russian << "Страсть к приумножению" << 2;
        QTest::newRow("Arabic") << Lang::Arabic << "الإنشقاق" << 1;
        QTest::newRow("Arabic reciter") << Lang::Arabic << "عبد الباسط عبد الصمد" << 1;
    }
    void namesFitTheirItems()
    {
        QFETCH(Lang, lang);
        QFETCH(QString, name);
        QFETCH(int, lines);
        const QRectF box = listNameRect(lang);
        const TextFit fit =
            fitName(name, lang, box.size(), lang == Lang::Arabic ? 16 : 12, listMinPixel);
        QVERIFY(!fit.elided);
        // QFont answers -1 for a font whose size was set in points, so this line also demands a
        // font sized in pixels.
        QVERIFY2(fit.font.pixelSize() >= 10, qPrintable(QString::number(fit.font.pixelSize())));
        QVERIFY(fit.lines.size() <= lines);
        // Joining the lines must give the name back exactly: no word may be lost, and a break may
        // only replace a space.
        QCOMPARE(fit.lines.join(QLatin1Char(' ')), name);
        // The widths are measured again with the chosen font, so the test does not rely on what
        // fitName() says of itself.
        const QFontMetricsF metrics(fit.font);
        for (const QString &line : fit.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= box.width(), qPrintable(line));
        // Two lines need twice the line step in height. One pixel over the box is allowed.
        if (fit.lines.size() == 2)
            QVERIFY(2 * fit.lineStep <= box.height() + 1);
    }

    // The part number "30" stands centred in the start picture's star.
    void partNumberCentredInItsStar()
    {
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            const QImage start = readPicture(library(lang), {174, PictureFormat::Jpeg});
            // The dark ink inside the inner star (radius 28).
            double sumX = 0, sumY = 0, left = 1e9, right = -1, top = 1e9, bottom = -1;
            int count = 0;
            // Looks at a square of 49 by 49 pixels round the star's centre, from -24 to +24 in
            // both directions.
            for (int y = int(startStarCentre.y()) - 24; y <= int(startStarCentre.y()) + 24; ++y)
                for (int x = int(startStarCentre.x()) - 24; x <= int(startStarCentre.x()) + 24; ++x)
                    if (qGray(start.pixel(x, y)) < 80) {
                        sumX += x;
                        sumY += y;
                        left = std::min<double>(left, x);
                        right = std::max<double>(right, x);
                        top = std::min<double>(top, y);
                        bottom = std::max<double>(bottom, y);
                        ++count;
                    }
            // Without this check a picture with no number would give a meaningless centre from the
            // starting limits, (1e9 - 1) / 2.
            QVERIFY(count > 30);
            // The centre of the box round the ink, not the mean of its pixels: ink from 390 to 410
            // gives 400 however the strokes are spread between them. A heavier digit on one side
            // so does not shift the result.
            const QPointF inkCentre((left + right) / 2, (top + bottom) / 2);
            QVERIFY2(
                std::abs(inkCentre.x() - startStarCentre.x()) <= 1.5 &&
                    std::abs(inkCentre.y() - startStarCentre.y()) <= 1.5,
                qPrintable(
                    QStringLiteral("ink centred at %1, %2").arg(inkCentre.x()).arg(inkCentre.y())));
        }
    }

    // The error message window's cancel button stands in the green bay inside the picture's
    // frame, clear of the frame itself.
    void errorMessageButtonInsideItsFrame()
    {
        const QRectF button(486, 135, 100, 40); // the window's place for face 468
        // The panel is shrunk by 4 pixels on each side to leave out its frame. The two checks
        // below then nest the button in the bay and the bay in this inner area.
        const QRectF inner = errorMessagePanel.adjusted(4, 4, -4, -4);
        QVERIFY(errorMessageButtonBay.contains(button));
        QVERIFY(inner.contains(errorMessageButtonBay));
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            const QImage face = readPicture(library(lang), {468, PictureFormat::Bitmap});
            QCOMPARE(face.size(), button.size().toSize());
            // The picture's own pixels around the button: the bay's green on all four sides.
            const QImage message = readPicture(library(lang), {538, PictureFormat::Jpeg});
            const QColor bay = panelGreen();
            // The button covers x 486 to 586 and y 135 to 175. The points lie just outside it, at
            // the middle of each side: 3 pixels to the left, 1 to the right, 3 above and 2 below.
            for (const QPoint at :
                 {QPoint(483, 155), QPoint(587, 155), QPoint(536, 132), QPoint(536, 177)}) {
                const QColor seen = message.pixelColor(at);
                // JPEG does not keep colours exactly, so the three channel differences together
                // may come to less than 40 instead of having to be zero.
                QVERIFY2(
                    std::abs(seen.red() - bay.red()) + std::abs(seen.green() - bay.green()) +
                            std::abs(seen.blue() - bay.blue()) <
                        40,
                    qPrintable(
                        QStringLiteral("%1,%2 is %3").arg(at.x()).arg(at.y()).arg(seen.name())));
            }
        }
    }

    void hoverAndPressedDiffer()
    {
        // Each triple is the normal, hover and pressed face of one button, in that order; the
        // comparisons below depend on it.
        const int triples[][3] = {{480, 481, 482}, {490, 491, 508}, {493, 494, 509},
                                  {502, 503, 504}, {526, 527, 529}, {530, 531, 533},
                                  {327, 469, 470}, {467, 475, 476}};
        for (Lang lang : {Lang::Arabic, Lang::Russian}) {
            for (const auto &t : triples) {
                const QImage normal = readPicture(library(lang), {t[0], PictureFormat::Bitmap});
                const QImage hover = readPicture(library(lang), {t[1], PictureFormat::Bitmap});
                const QImage pressed = readPicture(library(lang), {t[2], PictureFormat::Bitmap});
                // All three pairs are compared, since a pressed face could differ from the normal
                // one and still look just like the hover face. More than 30 % of the pixels have
                // to change clearly.
                QVERIFY2(differingShare(normal, hover) > 0.3, qPrintable(QString::number(t[1])));
                QVERIFY2(differingShare(normal, pressed) > 0.3, qPrintable(QString::number(t[2])));
                QVERIFY2(differingShare(hover, pressed) > 0.3, qPrintable(QString::number(t[2])));
            }
        }
    }

    void textsSurviveTheResourceCompiler_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        const struct
        {
            Lang lang;
            const char *name;
        } langs[] = {{Lang::Arabic, "ar"}, {Lang::Russian, "ru"}};
        // The rows come from the builder's own text list, so a new text is tested as soon as it is
        // added. The language goes into the row name because the same id occurs in both.
        for (const auto &l : langs)
            for (const LibraryText &t : libraryTexts(l.lang))
                QTest::addRow("%s %d", l.name, t.id) << int(l.lang) << t.id << t.text;
    }
    void textsSurviveTheResourceCompiler()
    {
        QFETCH(int, lang);
        QFETCH(int, id);
        QFETCH(QString, text);
        // The expected text is the source string and the other side is what the finished library
        // returns, so a wrong code page or a lost escape on the way shows as a difference.
        QCOMPARE(library(Lang(lang)).text(id), text);
    }

    void textsSayWhatTheyMustSay()
    {
        // Character sets as the windows use them, and the OK captions.
        QCOMPARE(library(Lang::Arabic).text(133), QStringLiteral("178"));
        QCOMPARE(library(Lang::Russian).text(133), QStringLiteral("204"));
        // toInt() gives 0 for a text that is no number, so this one comparison asks for a number
        // and for a positive one.
        QVERIFY(library(Lang::Arabic).text(134).toInt() > 0);
        QVERIFY(library(Lang::Russian).text(153).contains(QStringLiteral("суры")));
        QVERIFY(library(Lang::Arabic).text(153).contains(QStringLiteral("السورة")));
        QCOMPARE(library(Lang::Russian).text(156), QStringLiteral("ОК"));
    }

    void checkerPassesWhatTheBuilderWrote()
    {
        // The checker reports problems as a list of strings, and an empty list means that it found
        // none.
        QCOMPARE(checkInterfaceLibraries(m_folder.path()), QStringList());
    }

    void checkerFindsDamage()
    {
        // A library with one face missing, one face stored as JPEG, a picture of garbage bytes
        // and two texts wrong.
        QList<LibraryPicture> pictures = libraryPictures(Lang::Russian, {});
        QList<LibraryText> texts = libraryTexts(Lang::Russian);
        // remove_if only moves the kept pictures forward; erase then cuts off the tail, so picture
        // 490 is truly absent from the library.
        pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                      [](const LibraryPicture &p) { return p.id == 490; }),
                       pictures.end());
        // Only the format field of 517 is changed. The checker goes by the picture's place in the
        // list of specs, which asks for a bitmap there.
        for (LibraryPicture &p : pictures) {
            if (p.id == 517)
                p.format = PictureFormat::Jpeg;
        }
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const LibraryText &t) { return t.id == 156; }),
                    texts.end());
        // Text 134 is read as a number, so a word in its place has to be reported even though the
        // text is present.
        for (LibraryText &t : texts)
            if (t.id == 134)
                t.text = QStringLiteral("large");
        QString error;
        // Links the altered lists directly. The result is a sound library with wrong contents, so
        // the checker gets as far as looking at pictures and texts.
        const QByteArray dll = linkLibrary(pictures, texts, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("damaged.dll")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(dll);
        // Closing writes out what QFile still buffers; the checker opens the file by name and
        // would otherwise read an incomplete one.
        file.close();
        const QStringList problems = checkLibraryFile(file.fileName());
        // The whole list is compared, so wording and order count too: pictures before texts, and
        // no further complaint about undamaged entries.
        QCOMPARE(problems, QStringList({QStringLiteral("picture 490 missing"),
                                        QStringLiteral("picture 517: not a 24-bit \"BM\" bitmap"),
                                        QStringLiteral("text 134 \"large\" is not a whole number"),
                                        QStringLiteral("text 156 missing")}));
        // A file that is no library at all, and a missing one.
        QVERIFY(!checkLibraryFile(dir.filePath(QStringLiteral("none.dll"))).isEmpty());
        // The text opens with MZ, the mark of a Windows program file, so a reader that looked only
        // at the first two bytes would accept it.
        QFile junk(dir.filePath(QStringLiteral("junk.dll")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("MZ not really");
        junk.close();
        QVERIFY(!checkLibraryFile(junk.fileName()).isEmpty());
    }

    void checkerFindsLibrariesInAnyLetterCase()
    {
        // A folder copied from Windows may spell the folders and files in other cases.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ARA2")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Rus2")));
        // Folder, name and extension all differ in case from libraryPath(). On a file system that
        // tells cases apart, the checker has to search for the names.
        QVERIFY(QFile::copy(m_folder.filePath(libraryPath(Lang::Arabic)),
                            dir.filePath(QStringLiteral("ARA2/Quran_Ara.DLL"))));
        QVERIFY(QFile::copy(m_folder.filePath(libraryPath(Lang::Russian)),
                            dir.filePath(QStringLiteral("Rus2/QURAN_RUS.dll"))));
        QCOMPARE(checkInterfaceLibraries(dir.path()), QStringList());
        // With one library removed, the checker must report that one alone and still find the
        // other under its changed name.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Rus2/QURAN_RUS.dll"))));
        const QStringList problems = checkInterfaceLibraries(dir.path());
        QCOMPARE(problems.size(), 1);
        // The message names the file by its standard path, not by the spelling used in this
        // folder.
        QVERIFY(problems.first().startsWith(QStringLiteral("rus2/quran_rus.dll: ")));
    }

    void sameInputsSameBytes()
    {
        QString error;
        // Builds the Arabic library a second time from equal input. A time stamp, a temporary path
        // or an unsettled order inside the file would make the bytes differ from those on disk.
        const QByteArray again =
            buildLibraryDll(Lang::Arabic,
                            {{1, QStringLiteral("الفاتحة"), QStringLiteral("Открывающая Коран")},
                             {78, QStringLiteral("النبإ"), QStringLiteral("Весть")}},
                            &error);
        QVERIFY2(!again.isEmpty(), qPrintable(error));
        QCOMPARE(again, readFile(m_folder.filePath(libraryPath(Lang::Arabic))));
    }

    void bitmapRowsArePaddedAndBottomUp_data()
    {
        QTest::addColumn<int>("width");
        // The widths cover each case of padding to a multiple of 4 bytes: width 4 needs none, 1
        // and 5 need one byte, 2 needs two, and 3 and 7 need three.
        for (int w : {1, 2, 3, 4, 5, 7})
            QTest::addRow("width %d", w) << w;
    }
    void bitmapRowsArePaddedAndBottomUp()
    {
        QFETCH(int, width);
        QImage picture(width, 3, QImage::Format_RGB888);
        // Red grows with x and green with y, so a swapped column, row or channel gives a different
        // picture.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixelColor(x, y, QColor(40 * x, 80 * y, 7));
        const QByteArray bmp = encodeBitmap(picture);
        // The headers take 14 + 40 = 54 bytes, and each row is rounded up to a multiple of 4. At
        // width 5 a row of 15 bytes becomes 16, which makes 54 + 3 * 16 = 102.
        QCOMPARE(bmp.size(), 54 + ((width * 3 + 3) & ~3) * 3);
        // The first stored row is the bottom one.
        QCOMPARE(uchar(bmp[54 + 1]), uchar(160));
        QImage back;
        QVERIFY(back.loadFromData(bmp, "BMP"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB888), picture);
    }

    void builtinPicturesCompiledIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << "main_services_im" << QSize(885, 665);
        QTest::newRow("start close") << "close_im" << QSize(46, 46);
        QTest::newRow("credits frame") << "Image1" << QSize(410, 367);
        QTest::newRow("credits close") << "Image2" << QSize(16, 16);
        QTest::newRow("emblem") << "QRImage1" << QSize(108, 109);
        QTest::newRow("page badge")
            << "currentPage_bt_im"
            << ReadingLayout::control("currentPage_bt_im", InterfaceLanguage::Arabic).rect.size();
        // Adds a row for each caption picture, with the size its control has in the layout. Names
        // with _rus_ are looked up in the Russian layout and the others in the Arabic one;
        // pictures that are not captions are passed over.
        for (const QString &name : builtinPictureNames()) {
            const ReadingLayout::Control c =
                ReadingLayout::control(name, name.contains("_rus_") ? InterfaceLanguage::Russian
                                                                    : InterfaceLanguage::Arabic);
            if (c.kind == ReadingLayout::Kind::Caption && !c.name.isEmpty())
                QTest::newRow(qPrintable(name)) << name << c.rect.size();
        }
    }
    void builtinPicturesCompiledIn()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // Asks for the picture compiled into the program, while the last check draws it afresh
        // with builtinPicture(). A change to the drawing code without regenerating the stored
        // pictures makes the two differ.
        const QImage picture = builtinImage(name);
        QCOMPARE(picture.size(), size);
        // What the programs hold is what the generator draws.
        QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32),
                 builtinPicture(name).convertToFormat(QImage::Format_ARGB32));
    }

    void builtinCaptionsAndFrame()
    {
        QCOMPARE(builtinPictureNames().size(), 30);
        int captions = 0;
        // Each comparison adds 1 or 0. Here all names are looked up in the Arabic layout, those
        // with _rus_ included.
        for (const QString &name : builtinPictureNames())
            captions += ReadingLayout::control(name, InterfaceLanguage::Arabic).kind ==
                        ReadingLayout::Kind::Caption;
        QCOMPARE(captions, 24);
        // The credits frame's corners are the window's colour, so the window takes its shape;
        // its middle is not.
        const QImage frame = builtinImage(QStringLiteral("Image1"));
        QCOMPARE(frame.pixelColor(0, 0), creditsKeyColour());
        // The picture is 410 by 367, so this is its bottom-right pixel, and 205, 183 below is its
        // middle.
        QCOMPARE(frame.pixelColor(409, 366), creditsKeyColour());
        QVERIFY(frame.pixelColor(205, 183) != creditsKeyColour());
        // An unknown name must give a null image, not a substitute picture.
        QVERIFY(builtinImage(QStringLiteral("noSuchPicture")).isNull());
    }
};

// The moc file is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header; its code needs the full class above it.
QURAN_TEST(InterfaceLibrariesTest)
#include "tst_interfacelibraries.moc"
