// What the user is told when something goes wrong: the texts in both interface languages,
// each naming its file (a path inside Arabic text as an isolated left-to-right run), the
// faults that errors carry, the standard report that words them, and a damaged button face
// reported once however often the mouse passes over it.
#include "content/contentdatabase.h"
#include "content/jpegdecoder.h"
#include "playback/audioresult.h"
#include "playback/soundfaulttext.h"
#include "shell/faulttexts.h"
#include "shell/picturebutton.h"
#include "shell/readerapplication.h"
#include "shell/resourceids.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <QTest>


namespace {

constexpr QChar isolateStart(0x2066);
constexpr QChar isolateEnd(0x2069);

bool hasScript(const QString &text, QChar::Script script)
{
    for (const QChar c : text)
        if (c.script() == script)
            return true;
    return false;
}

// The language's own script is there, and the other's is not.
bool inLanguage(const QString &text, InterfaceLanguage language)
{
    const bool arabic = hasScript(text, QChar::Script_Arabic);
    const bool cyrillic = hasScript(text, QChar::Script_Cyrillic);
    return language == InterfaceLanguage::Russian ? cyrillic && !arabic : arabic && !cyrillic;
}

const QString soundFile = QStringLiteral("/inst/Translations/Sound_trans/Lang/sora98/a3.mp3");

} // namespace

class FaultTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void pathRuns_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("run");
        QTest::newRow("Arabic: an isolated left-to-right run")
            << InterfaceLanguage::Arabic << ".../Lang//sora98/"
            << QString(isolateStart) + QStringLiteral(".../Lang//sora98/") + isolateEnd;
        QTest::newRow("Russian: in quotation marks")
            << InterfaceLanguage::Russian << "/a/b.db" << QStringLiteral("«/a/b.db»");
    }
    void pathRuns()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, path);
        QFETCH(QString, run);
        QCOMPARE(faulttext::pathRun(language, path), run);
        // Inside a message the run stands whole, and nothing but it is isolated.
        const QString message = faulttext::tableMissing(language, path);
        QVERIFY2(message.contains(run), qPrintable(message));
        QCOMPARE(message.count(isolateStart), language == InterfaceLanguage::Arabic ? 1 : 0);
        QCOMPARE(message.count(isolateEnd), message.count(isolateStart));
    }

    void numbers()
    {
        QCOMPARE(faulttext::number(InterfaceLanguage::Arabic, 447), QStringLiteral("٤٤٧"));
        QCOMPARE(faulttext::number(InterfaceLanguage::Russian, 447), QStringLiteral("447"));
        QCOMPARE(faulttext::halfPagePlace(InterfaceLanguage::Arabic, 12, 2),
                 QStringLiteral("الصفحة ١٢، النصف ٢"));
        QCOMPARE(faulttext::halfPagePlace(InterfaceLanguage::Russian, 12, 2),
                 QStringLiteral("страницы 12, половины 2"));
    }

    // The sound device's texts: in the language, and naming the sound file wherever a file is
    // at fault.
    void soundFaults_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<bool>("namesFile");
        for (const InterfaceLanguage language :
             {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const char *name = language == InterfaceLanguage::Arabic ? "Arabic" : "Russian";
            const auto row = [&](const char *what, quint32 code, bool namesFile) {
                QTest::addRow("%s, %s", name, what) << language << code << namesFile;
            };
            row("not open", quint32(audioresult::NotOpen), false);
            row("not found", quint32(audioresult::FileNotFound), true);
            row("name too long", quint32(audioresult::NameTooLong), true);
            row("no output", quint32(audioresult::NoOutput), false);
            row("cannot load", quint32(audioresult::CannotLoad), true);
            row("load timeout", quint32(audioresult::LoadTimeout), true);
            row("playback failed", quint32(audioresult::PlaybackFailed), true);
        }
    }
    void soundFaults()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(quint32, code);
        QFETCH(bool, namesFile);
        const QString text = faulttext::soundFault(language, code, soundFile);
        QVERIFY2(inLanguage(text, language), qPrintable(text));
        QCOMPARE(text.contains(soundFile), namesFile);
        QVERIFY(text.endsWith(QLatin1Char('.')));
        // Without a file name (an empty translation file name), no empty run and no doubled
        // space is left where the name would stand.
        const QString unnamed = faulttext::soundFault(language, code);
        QVERIFY2(inLanguage(unnamed, language), qPrintable(unnamed));
        QVERIFY2(!unnamed.contains(QChar(0x2066)) && !unnamed.contains(QStringLiteral("«»")) &&
                     !unnamed.contains(QStringLiteral("  ")) &&
                     !unnamed.contains(QStringLiteral(" .")),
                 qPrintable(unnamed));
    }

    void unknownSoundFaultIsEmpty()
    {
        QCOMPARE(faulttext::soundFault(InterfaceLanguage::Arabic, 99, soundFile),
                 QString());
    }

    // Every fault an error can carry, worded in each language with its file.
    void faults_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("site");
        for (const InterfaceLanguage language :
             {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const char *name = language == InterfaceLanguage::Arabic ? "Arabic" : "Russian";
            const auto row = [&](const char *what, Fault::Kind kind, Fault::Site site) {
                QTest::addRow("%s, %s", name, what) << language << int(kind) << int(site);
            };
            row("registry", Fault::Kind::AliasRegistryUnreadable, Fault::Site::None);
            row("missing table", Fault::Kind::TableMissing, Fault::Site::None);
            row("unreadable table", Fault::Kind::TableUnreadable, Fault::Site::None);
            row("table not writable", Fault::Kind::TableNotWritable, Fault::Site::None);
            row("file not writable", Fault::Kind::FileNotWritable, Fault::Site::None);
            row("picture", Fault::Kind::PictureDamaged, Fault::Site::None);
            row("library picture", Fault::Kind::PictureDamaged, Fault::Site::LibraryPicture);
            row("half page", Fault::Kind::PictureDamaged, Fault::Site::HalfPage);
            row("translation", Fault::Kind::PictureDamaged, Fault::Site::Translation);
        }
    }
    void faults()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(int, kind);
        QFETCH(int, site);
        Fault fault = Fault::of(Fault::Kind(kind), QStringLiteral("/inst/DB_ama/pagesPich.db"));
        fault.site = Fault::Site(site);
        fault.first = 7;
        fault.second = 2;
        const QString text = faulttext::faultText(fault, QStringLiteral("technical"), language);
        QVERIFY2(inLanguage(text, language), qPrintable(text));
        QVERIFY2(text.contains(faulttext::pathRun(language, fault.file)), qPrintable(text));
        if (fault.site != Fault::Site::None)
            QVERIFY2(text.contains(faulttext::number(language, 7)), qPrintable(text));
        // No interface language yet: the technical text.
        QCOMPARE(
            faulttext::faultText(fault, QStringLiteral("technical"), InterfaceLanguage::Unchosen),
            QStringLiteral("technical"));
    }

    void aliasNotRegistered()
    {
        const Fault fault =
            Fault::of(Fault::Kind::AliasNotRegistered, {}, QStringLiteral("Trans_RUS"));
        for (const InterfaceLanguage language :
             {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            const QString text = faulttext::faultText(fault, QString(), language);
            QVERIFY2(inLanguage(text, language), qPrintable(text));
            QVERIFY(text.contains(QLatin1String("Trans_RUS")));
            QVERIFY(text.contains(QLatin1String("linkdb")));
        }
    }

    // The standard report words what an error carries; other errors keep their text.
    void standardReport()
    {
        RecordingDialogs dialogs;
        const QString file = QStringLiteral("/inst/DB_ama/Translations.db");
        showException(ContentError(QStringLiteral("Table file %1 does not exist").arg(file),
                                   Fault::of(Fault::Kind::TableMissing, file)),
                      InterfaceLanguage::Russian);
        showException(std::runtime_error("plain"), InterfaceLanguage::Russian);
        const PictureError picture = locatedPictureError(
            PictureError("JPEG error: x"), QStringLiteral("/inst/DB_ama/pagesPich.db"),
            Fault::Site::HalfPage, 3, 2);
        showException(picture, InterfaceLanguage::Arabic);
        QCOMPARE(
            dialogs.texts(RecordingDialogs::Kind::Exception),
            (QStringList{faulttext::tableMissing(InterfaceLanguage::Russian, file),
                         QStringLiteral("plain."),
                         faulttext::damagedPicture(
                             InterfaceLanguage::Arabic, QStringLiteral("/inst/DB_ama/pagesPich.db"),
                             faulttext::halfPagePlace(InterfaceLanguage::Arabic, 3, 2))}));
    }

    // A damaged hover face: the button keeps its normal face, and the user hears of it once
    // however often the mouse comes and goes.
    void damagedFaceReportedOnce()
    {
        QTemporaryDir dir;
        TestDllSpec spec;
        spec.rcData[resid::okFaces.normal] = testBitmap(67, 20, QColor(0, 90, 0));
        spec.rcData[resid::okFaces.hover] = QByteArray("BM but not a bitmap");
        spec.rcData[resid::okFaces.pressed] = testBitmap(76, 20, QColor(0, 90, 0));
        QString error;
        const QString dll = buildTestDll(dir.path(), QStringLiteral("faces.dll"), spec, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        const ResLibHandle library = ResourceLibrary::load(dll);
        QVERIFY(library);

        RecordingDialogs dialogs;
        QWidget window;
        auto *control = new ImageControl(&window);
        PictureButtonGroup group(
            &window, [library] { return library; }, [] { return InterfaceLanguage::Russian; });
        group.add(control, resid::okFaces);
        group.loadNormalFaces();
        window.show();
        for (int i = 0; i < 3; ++i) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(control, &enter);
            QCOMPARE(control->width(), 67);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(control, &leave);
        }
        QCOMPARE(
            dialogs.texts(RecordingDialogs::Kind::Exception),
            QStringList{faulttext::damagedPicture(
                InterfaceLanguage::Russian, dll,
                faulttext::libraryPicturePlace(InterfaceLanguage::Russian, resid::okFaces.hover))});
    }
};

QURAN_TEST(FaultTextsTest)
#include "tst_faulttexts.moc"
