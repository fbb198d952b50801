// Pictures and texts by id from a language library, into image controls; the choice and the
// loading of the library files.
#include "content/jpegdecoder.h"
#include "shell/imagecontrol.h"
#include "shell/resourcelibrary.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Builds one small resource DLL with good and bad pictures and texts, then reads it back through
// the resource library and into image controls. The library is made once, before the other tests,
// and its handle and file path are shared by them; tests that need damaged, renamed or rewritten
// files work on copies in their own folders. Two outcomes are kept apart throughout: a picture
// that is missing empties the control quietly, while one whose bytes do not decode raises
// PictureError and leaves the control as it was.
const QColor keyColour(255, 0, 255);

QImage testPicture(int width, int height, QColor colour)
{
    // A new QImage holds undefined pixels until it is filled. RGB32 has no transparency, so any
    // that shows up later comes from the loading.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 24-bit bitmap whose bottom-left pixel has the key colour, which also fills a square in
// the middle; the rest is green.
QByteArray testBitmap()
{
    // Converted to 24 bits per pixel so that the file written carries no alpha channel.
    QImage image = testPicture(20, 10, QColor(0, 160, 0)).convertToFormat(QImage::Format_RGB888);
    // The painter is a temporary that ends with this statement, so it no longer holds the image
    // when the next line changes a pixel. The square covers columns 8 to 11 and rows 3 to 6.
    QPainter(&image).fillRect(8, 3, 4, 4, keyColour);
    // Rows count from the top, so in a picture ten rows high row 9 is the bottom one.
    image.setPixelColor(0, 9, keyColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Hidden message boxes that still exist among the top-level widgets do not count.
bool messageBoxOpen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(w) && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class ResourceLibraryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the built DLL, kept because later tests copy the file itself. It lies in m_dir,
    // which is declared first and so is removed after the handle below is released.
    QString m_arabic;
    ResLibHandle m_library;

private slots:
    // QTest runs this once before the other slots, and skips them if it fails, so they can use the
    // library without checking it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestDllSpec spec;
        // Ids 174, 175 and 537 are good pictures. The ones from 300 to 303 fail in different ways:
        // plain text, a wrong signature, a right signature with no bitmap behind it, and a JPEG
        // cut off after 200 bytes.
        spec.rcData = {{174, encodeJpeg(testPicture(40, 30, Qt::blue))},
                       {175, encodeJpeg(testPicture(12, 7, Qt::red))},
                       {537, testBitmap()},
                       {300, QByteArray("this is not a JPEG picture")},
                       {301, QByteArray("XM this is not a bitmap")},
                       {302, QByteArray("BM but nothing of a bitmap follows")},
                       {303, encodeJpeg(testPicture(40, 30, Qt::blue)).left(200)}};
        // Windows stores strings in blocks of 16, with id / 16 + 1 as the block number. So 15 is
        // the last entry of block 1 and 16 the first of block 2, which tries both sides of a
        // block's edge.
        spec.strings = {{15, QStringLiteral("Пятнадцать")},
                        {16, QStringLiteral("ستة عشر")},
                        {165, QStringLiteral("Недостаточно памяти")}};
        QString error;
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("src")));
        m_arabic =
            buildTestDll(m_dir.filePath(QStringLiteral("src")), "quran_ara.dll", spec, &error);
        QVERIFY2(!m_arabic.isEmpty(), qPrintable(error));
        m_library = ResourceLibrary::load(m_arabic, &error);
        QVERIFY2(m_library, qPrintable(error));
    }

    void pictureTakesItsSize_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("174") << 174 << QSize(40, 30);
        QTest::newRow("175") << 175 << QSize(12, 7);
        // Resource ids have 16 bits. 0x30000 + 174 keeps 174 in its low 16 bits and must find the
        // same picture.
        QTest::newRow("high bits ignored") << (0x30000 + 174) << QSize(40, 30);
    }
    void pictureTakesItsSize()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        QWidget window;
        window.resize(300, 200);
        ImageControl image(&window);
        // The starting size differs from both pictures, so the comparison below cannot pass unless
        // the load resizes the control. The position must stay.
        image.setGeometry(10, 10, 100, 100);
        loadResJpeg(m_library, &image, id);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.picture().size(), size);
        QCOMPARE(image.pos(), QPoint(10, 10));
    }

    void alignedToParentKeepsParentSize()
    {
        QWidget window;
        window.resize(300, 200);
        window.show(); // a hidden window's resizing is only delivered when it is shown
        ImageControl image(&window);
        image.setAlignedToParent(true);
        loadResJpeg(m_library, &image, 174);
        // The control fills its parent while the picture inside keeps its own 40 x 30 pixels.
        QCOMPARE(image.geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(image.picture().size(), QSize(40, 30));
        window.resize(500, 400);
        QCOMPARE(image.size(), QSize(500, 400));
        loadResJpeg(m_library, &image, 4242); // missing: the picture goes, the size stays
        QCOMPARE(image.size(), QSize(500, 400));
        QVERIFY(image.picture().isNull());
    }

    void missingPictureEmptiesControl_data()
    {
        QTest::addColumn<bool>("nullLibrary");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("bitmap");
        QTest::newRow("missing id, JPEG") << false << 176 << false;
        QTest::newRow("missing id, bitmap") << false << 538 << true;
        // Id 15 exists in the library, but as a string. Pictures are looked up by kind as well as
        // by number.
        QTest::newRow("string id is no picture") << false << 15 << false;
        QTest::newRow("null library, JPEG") << true << 174 << false;
        QTest::newRow("null library, bitmap") << true << 537 << true;
    }
    void missingPictureEmptiesControl()
    {
        QFETCH(bool, nullLibrary);
        QFETCH(int, id);
        QFETCH(bool, bitmap);
        const ResLibHandle library = nullLibrary ? nullptr : m_library;
        QWidget window;
        ImageControl image(&window);
        loadResJpeg(m_library, &image, 174); // something to lose
        QCOMPARE(image.size(), QSize(40, 30));
        bitmap ? loadResBitmap(library, &image, id) : loadResJpeg(library, &image, id);
        QCOMPARE(image.size(), QSize(0, 0));
        QVERIFY(image.picture().isNull());
        // Lets events already queued run first, so a message box opened by a delayed call would be
        // seen too.
        QCoreApplication::processEvents();
        QVERIFY(!messageBoxOpen());
    }

    void badBytesRaiseAndKeepPicture_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("bitmap");
        QTest::newRow("JPEG: text") << 300 << false;
        QTest::newRow("JPEG: cut short") << 303 << false;
        // The bytes are a good bitmap, but each loader accepts its own format and does not try the
        // other.
        QTest::newRow("JPEG: a bitmap") << 537 << false;
        QTest::newRow("bitmap: no BM header") << 301 << true;
        QTest::newRow("bitmap: BM and nothing") << 302 << true;
        QTest::newRow("bitmap: a JPEG") << 174 << true;
    }
    void badBytesRaiseAndKeepPicture()
    {
        QFETCH(int, id);
        QFETCH(bool, bitmap);
        QWidget window;
        ImageControl image(&window);
        loadResJpeg(m_library, &image, 175);
        const QImage before = image.picture();
        // The macro takes a single expression, hence the choice between the loaders inside it.
        QVERIFY_THROWS_EXCEPTION(PictureError, bitmap ? loadResBitmap(m_library, &image, id)
                                                      : loadResJpeg(m_library, &image, id));
        // Size and picture are those of 175, so decoding has to succeed before the control is
        // touched.
        QCOMPARE(image.size(), QSize(12, 7));
        QCOMPARE(image.picture(), before);
    }

    void bitmapBottomLeftColourIsTransparent()
    {
        QWidget window;
        ImageControl image(&window);
        loadResBitmap(m_library, &image, 537);
        const QImage picture = image.picture();
        QCOMPARE(image.size(), QSize(20, 10));
        QCOMPARE(qAlpha(picture.pixel(0, 9)), 0); // the key pixel itself
        // This point lies inside the square, far from the corner, so each pixel of the key colour
        // becomes transparent and not just the one it was read from.
        QCOMPARE(qAlpha(picture.pixel(9, 4)), 0); // the key colour elsewhere
        QCOMPARE(picture.pixelColor(0, 0), QColor(0, 160, 0));
        QCOMPARE(picture.pixelColor(19, 9), QColor(0, 160, 0));

        // Drawn over red, the key colour shows the red; the rest stays green.
        QImage canvas(20, 10, QImage::Format_RGB32);
        canvas.fill(Qt::red);
        // The flags leave out the window background, which would otherwise be painted over the red
        // canvas and hide what shows through.
        image.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(canvas.pixelColor(9, 4), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(2, 2), QColor(0, 160, 0));
    }

    void texts_data()
    {
        QTest::addColumn<bool>("nullLibrary");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("15") << false << 15 << QStringLiteral("Пятнадцать");
        QTest::newRow("16") << false << 16 << QStringLiteral("ستة عشر");
        QTest::newRow("165") << false << 165 << QStringLiteral("Недостаточно памяти");
        QTest::newRow("high bits") << false << (0x10000 + 16) << QStringLiteral("ستة عشر");
        // Block 2 exists because of string 16, but its entry for 17 is empty. For 1000 the block
        // itself, number 63, is absent. Both give an empty text.
        QTest::newRow("no entry in a block") << false << 17 << QString();
        QTest::newRow("no block") << false << 1000 << QString();
        QTest::newRow("null library") << true << 15 << QString();
    }
    void texts()
    {
        QFETCH(bool, nullLibrary);
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(loadResText(nullLibrary ? nullptr : m_library, id), text);
    }

    void libraryFiles_data()
    {
        QTest::addColumn<QStringList>("present"); // files copied from the built library
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("loads");
        const QString ara = QStringLiteral("Ara2/quran_ara.dll");
        const QString rus = QStringLiteral("rus2/quran_rus.dll");
        QTest::newRow("Arabic") << QStringList{ara} << 1101 << true;
        QTest::newRow("Russian") << QStringList{rus} << 1102 << true;
        // The names differ from those in the first row in letter case alone, so the search must
        // ignore case in the folder and in the file, even on a file system that does not.
        QTest::newRow("letter case of a Windows copy")
            << QStringList{QStringLiteral("ARA2/Quran_Ara.DLL")} << 1101 << true;
        // The other language's library is no substitute: the load fails instead of showing the
        // wrong language.
        QTest::newRow("Russian missing, Arabic present") << QStringList{ara} << 1102 << false;
        QTest::newRow("Arabic missing, Russian present") << QStringList{rus} << 1101 << false;
        QTest::newRow("nothing") << QStringList{} << 1101 << false;
        QTest::newRow("no language chosen") << QStringList{ara, rus} << 0 << false;
        QTest::newRow("damaged file") << QStringList{QStringLiteral("cut:") + ara} << 1101 << false;
        QTest::newRow("a folder of the name")
            << QStringList{QStringLiteral("dir:") + ara} << 1101 << false;
    }
    void libraryFiles()
    {
        QFETCH(QStringList, present);
        QFETCH(int, language);
        QFETCH(bool, loads);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QFile source(m_arabic);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // Taken by value because the marker is cut off below. Both markers, cut: and dir:, are
        // four characters long.
        for (QString file : present) {
            const bool cut = file.startsWith(QLatin1String("cut:"));
            const bool dir = file.startsWith(QLatin1String("dir:"));
            file = file.mid(cut || dir ? 4 : 0);
            const QString path = work.filePath(file);
            // For a dir: row the folder is made under the library's own name, so the name is found
            // but cannot be read as a file.
            QVERIFY(QDir().mkpath(dir ? path : QFileInfo(path).path()));
            if (dir)
                continue;
            // Closed at the end of each pass, which puts the bytes on disk before the library is
            // loaded.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(cut ? bytes.left(bytes.size() / 2) : bytes);
        }
        QStringList failures;
        const ResLibHandle library =
            loadLanguageLibrary(InterfaceLanguage(language), work.path(),
                                [&](const QString &message) { failures << message; });
        QCOMPARE(bool(library), loads);
        if (loads) {
            QVERIFY(failures.isEmpty());
            // Every copy comes from the same DLL, so text 15 is the same whichever language the
            // row loads.
            QCOMPARE(loadResText(library, 15), QStringLiteral("Пятнадцать"));
        } else {
            // Exactly one message is expected, and its closing space is part of the text compared.
            QCOMPARE(failures, QStringList{QStringLiteral("Unable to load the local DLL ")});
        }
    }

    // A library loaded again while a handle of it is held and its file is unchanged is a new
    // handle over what was read and decoded then; a changed file, or one no handle holds any
    // more, is read anew. A picture that does not decode is never kept.
    void loadedAgainWhileUnchanged()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Ara2")));
        const QString file = work.filePath(QStringLiteral("Ara2/quran_ara.dll"));
        QVERIFY(QFile::copy(m_arabic, file));
        const auto load = [&] { return loadLanguageLibrary(InterfaceLanguage::Arabic, work.path()); };
        using Kind = ResourceLibrary::PictureKind;

        ResLibHandle first = load();
        QVERIFY(first);
        const int jpegs[] = {174, 300};
        const int bitmaps[] = {537, 301};
        // Each list holds one good id and one whose bytes do not decode. The bad ones must not
        // raise here, and the checks below show that nothing was kept for them.
        decodeAhead(first, jpegs, bitmaps);
        ResLibHandle again = load();
        // Two handles, one set of contents: sharing is checked on contents(), since comparing
        // handles would say they differ.
        QVERIFY(again && again != first);
        QCOMPARE(again->contents(), first->contents());
        QCOMPARE(again->keptPicture(174, Kind::Jpeg)->size(), QSize(40, 30));
        QVERIFY(again->keptPicture(537, Kind::Bitmap));
        QVERIFY(!again->keptPicture(300, Kind::Jpeg));
        QVERIFY(!again->keptPicture(301, Kind::Bitmap));
        QWidget window;
        ImageControl image(&window);
        // Having failed during the decoding ahead does not turn a bad picture into a missing one:
        // loading it into a control still raises.
        QVERIFY_THROWS_EXCEPTION(PictureError, loadResJpeg(again, &image, 300));
        loadResJpeg(again, &image, 174);
        QCOMPARE(image.picture().size(), QSize(40, 30));

        // The file written again: read anew, nothing decoded yet.
        QThread::msleep(10);
        {
            QFile out(file);
            // ReadWrite does not truncate, so the old bytes can be read and then written over in
            // place. The enclosing block closes the file before it is loaded again.
            QVERIFY(out.open(QIODevice::ReadWrite));
            const QByteArray bytes = out.readAll();
            QVERIFY(out.seek(0));
            QCOMPARE(out.write(bytes), bytes.size());
        }
        ResLibHandle rewritten = load();
        QVERIFY(rewritten->contents() != first->contents());
        // The handle first is still alive and has 174 decoded, but that belongs to the old
        // contents and must not be passed on.
        QVERIFY(!rewritten->keptPicture(174, Kind::Jpeg));
        decodeAhead(rewritten, jpegs, {});
        QVERIFY(rewritten->keptPicture(174, Kind::Jpeg));

        // No handle of it held any more: read anew.
        const std::weak_ptr<ResourceLibrary::Contents> before = rewritten->contents();
        // All three have to go: first and again share the old contents, while rewritten holds the
        // new ones that the weak pointer watches without keeping them alive.
        first.reset();
        again.reset();
        rewritten.reset();
        // Proves that nothing else, such as a store of loaded libraries, still owns the contents.
        QVERIFY(before.expired());
        const ResLibHandle fresh = load();
        QVERIFY(fresh);
        // The file has not changed since the last load, yet 174 has to be decoded again, because
        // its picture went with the last handle.
        QVERIFY(!fresh->keptPicture(174, Kind::Jpeg));
    }
};

QURAN_TEST(ResourceLibraryTest)
#include "tst_resourcelibrary.moc"
