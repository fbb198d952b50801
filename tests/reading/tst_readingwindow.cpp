// The reading window on fixture tables, without a library and with a virtual sound device:
// what it shows when it opens, what a click on the page does, the highlight's ratio and
// colour, the option fields' lock, the Russian placement, and damaged pictures.
#include "content/contentdatabase.h"
#include "content/wincolor.h"
#include "playback/soundpaths.h"
#include "playback/virtualaudiodevice.h"
#include "shell/picturecombobox.h"
#include "reading/readinglayout.h"
#include "reading/pagecanvas.h"
#include "reading/pageview.h"
#include "reading/readingpreparation.h"
#include "reading/readingwindow.h"
#include "shell/faulttexts.h"
#include "shell/resourceids.h"
#include "shell/updown.h"
#include "shell/imagecontrol.h"
#include "tests/common/languagerows.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QRect box11(100, 40, 201, 41);  // 1:1
const QRect box13(10, 80, 181, 41);   // 1:3
const QRect box783(10, 120, 391, 211); // 78:3 on page 2, half 1

} // namespace

class ReadingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Every control the window keeps a pointer to is one the layout table makes, of its kind,
    // in both languages; one missing, or of another kind, is named.
    void controlsBindFromTheLayoutTable()
    {
        for (const InterfaceLanguage language :
             {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            QWidget window;
            QHash<QString, QWidget *> made = makeReadingControls(&window, language);
            QCOMPARE(made.size(), qsizetype(ReadingLayout::controls(language).size()));
            for (const ReadingLayout::Control &c : ReadingLayout::controls(language)) {
                QWidget *w = made.value(c.name);
                QVERIFY2(w && w->objectName() == c.name, qPrintable(c.name));
                QCOMPARE(w->geometry(), c.rect);
            }
            ReadingControls controls;
            QString missing;
            QVERIFY2(controls.bind(made, &missing), qPrintable(missing));
            QCOMPARE(controls.sora_cb, made.value(QStringLiteral("sora_cb")));
            QCOMPARE(controls.Image2->parentWidget(), controls.ScrollBox1->widget());
            made.remove(QStringLiteral("aya_ud"));
            QVERIFY(!controls.bind(made, &missing));
            QCOMPARE(missing, QStringLiteral("aya_ud"));
            made.insert(QStringLiteral("aya_ud"), controls.aya_ed); // an edit for an up-down
            QVERIFY(!controls.bind(made, &missing));
            QCOMPARE(missing, QStringLiteral("aya_ud"));
        }
    }

    // Tab goes once round every control that takes it: from the page to the transport row,
    // the half-page row, the left and right panels and last the top bar, each row in the
    // interface language's reading direction, and back to the page.
    void tabGoesRoundInReadingOrder_data()
    {
        addInterfaceLanguageRows();
    }
    void tabGoesRoundInReadingOrder()
    {
        QFETCH(InterfaceLanguage, language);
        Reader r({}, language, {}, true);
        Tamm_frm &w = *r.window;
        w.show();
        QWidget *page = w.control(QStringLiteral("PaintBox1"));
        QList<QWidget *> chain{page};
        for (QWidget *at = page->nextInFocusChain(); at != page && chain.size() < 200;
             at = at->nextInFocusChain()) {
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&w) && at->isEnabled())
                chain << at;
        }
        QSet<QWidget *> takers;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(&w) && c->isEnabled())
                takers.insert(c);
        }
        QCOMPARE(QSet<QWidget *>(chain.begin(), chain.end()), takers);
        QCOMPARE(chain.size(), takers.size());
        auto at = [&](const char *name) {
            return chain.indexOf(w.findChild<QWidget *>(QLatin1String(name)));
        };
        const QStringList order{"PaintBox1", "playAya_bt_im", "pageNum_ed", "sora_cb",
                                "TrackBar1", "quranIndex_im"};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(at(qPrintable(order[i - 1])) < at(qPrintable(order[i])),
                     qPrintable(order[i]));
        // The transport row in the reading direction.
        QList<int> xs;
        for (QWidget *c : chain) {
            const QPoint p = c->mapTo(&w, QPoint());
            if (p.y() == 507)
                xs << p.x();
        }
        QCOMPARE(xs.size(), 7);
        for (int i = 1; i < xs.size(); ++i)
            QVERIFY(language == InterfaceLanguage::Arabic ? xs[i] < xs[i - 1] : xs[i] > xs[i - 1]);
    }

    void opensOnTheFirstAyah()
    {
        Reader r;
        Tamm_frm &w = *r.window;
        QCOMPARE(w.size(), ReadingLayout::windowSize);
        QCOMPARE(w.session().currSora(), 1);
        QCOMPARE(w.session().currAya(), 1);
        QCOMPARE(w.session().currPage(), 1);
        QCOMPARE(w.session().currHalf(), 1);
        QCOMPARE(w.session().telawaBy(), 2);
        QCOMPARE(w.sora_cb->count(), 38);
        QCOMPARE(w.sora_cb->currentIndex(), 0);
        QCOMPARE(w.telawaBy_cb->count(), 4);
        QCOMPARE(w.telawaBy_cb->currentIndex(), 1);
        QCOMPARE(w.aya_ud->minimum(), 1);
        QCOMPARE(w.aya_ud->maximum(), 7);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("1"));
        QCOMPARE(w.highlightFactor_lb->text(), QStringLiteral("60 % "));
        QCOMPARE(w.langNames_cb->count(), 1);
        // Page 1, half 1 with 1:1's ink in red, and 1:1's translation below it.
        QVERIFY(!w.session().pagePicture().isNull());
        QVERIFY(r.inkIn(box11) > 500);
        QCOMPARE(r.inkIn(box13), 0);
        QVERIFY(readingfixture::mostlyColour(w.Image2->picture(),
                                             readingfixture::translationColour(1, 1)));
        // No library in the working folder: said once, and the end of the run asked for.
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Message),
                 QStringList{unableToLoadLocalDll});
        QCOMPARE(r.dialogs.terminations, QList<int>{1});
        // Every control of the layout exists under its name at its place.
        for (const ReadingLayout::Control &c : ReadingLayout::controls(InterfaceLanguage::Arabic)) {
            QWidget *control = w.control(c.name);
            QVERIFY2(control, qPrintable(c.name));
            if (c.kind != ReadingLayout::Kind::Picture && c.kind != ReadingLayout::Kind::PictureButton)
                QCOMPARE(control->geometry(), c.rect);
        }
    }

    // A damaged surah-name picture and a damaged reciter picture of the interface library:
    // the window opens all the same, says so once, naming the library, and leaves just those
    // items without a picture (still named for screen readers).
    // Every library picture the window shows when it opens is among those decoded ahead for
    // it: with them kept, opening decodes nothing more.
    void picturesDecodedAheadAreAllItNeeds()
    {
        ResLibHandle held;
        int keptBefore = -1;
        Reader r({}, InterfaceLanguage::Arabic, {}, true, [&](ReadingWindowSetup &setup) {
            held = loadLanguageLibrary(InterfaceLanguage::Arabic, setup.workingDir, {});
            if (!held)
                return;
            const OpeningPictures pictures = readingWindowPictures();
            decodeAhead(held, pictures.jpegs, pictures.bitmaps);
            keptBefore = held->keptPictureCount();
        });
        QVERIFY2(held, qPrintable(r.libraryError));
        QVERIFY(keptBefore > 0);
        r.show();
        QCOMPARE(r.window->library()->contents(), held->contents());
        QCOMPARE(held->keptPictureCount(), keptBefore);
        // A hover face was not decoded ahead: it is decoded and kept when it is first shown.
        r.window->buttons()->button(QStringLiteral("nextHalf_im"))->loadFace(resid::nextHalfFaces.hover);
        QCOMPARE(held->keptPictureCount(), keptBefore + 1);
    }

    void damagedListPictures()
    {
        QTemporaryDir library;
        TestDllSpec spec;
        for (int reciter = 1; reciter <= 4; ++reciter)
            spec.rcData[resid::reciterItem(reciter)] = testJpeg(60, 20, QColor(0, 0, 200));
        for (int item = 0; item < 38; ++item)
            spec.rcData[resid::surahItem(soraOfItem(item))] = testJpeg(90, 20, QColor(0, 150, 0));
        spec.rcData[resid::surahItem(80)] = QByteArray(64, 'x');
        spec.rcData[resid::reciterItem(2)] = QByteArray("not a picture at all");
        QString error;
        QVERIFY(QDir(library.path()).mkpath(QStringLiteral("Ara2")));
        const QString dll = buildTestDll(library.filePath(QStringLiteral("Ara2")),
                                         QStringLiteral("quran_ara.dll"), spec, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        Reader r({}, InterfaceLanguage::Arabic, {}, false,
                 [&](ReadingWindowSetup &setup) { setup.workingDir = library.path(); });
        Tamm_frm &w = *r.window;
        const QStringList said = r.dialogs.texts(RecordingDialogs::Kind::Exception);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QLatin1String("quran_ara.dll")), qPrintable(said[0]));
        QVERIFY(r.dialogs.terminations.isEmpty());
        QCOMPARE(w.sora_cb->count(), 38);
        QCOMPARE(w.telawaBy_cb->count(), 4);
        QVERIFY(w.sora_cb->itemPicture(3).isNull()); // surah 80
        QCOMPARE(w.sora_cb->itemPicture(2).width(), 90);
        QCOMPARE(w.sora_cb->itemPicture(37).width(), 90);
        QVERIFY(w.telawaBy_cb->itemPicture(1).isNull()); // reciter 2
        QCOMPARE(w.telawaBy_cb->itemPicture(3).width(), 60);
        QVERIFY(!w.sora_cb->itemText(3).isEmpty());
        QVERIFY(!w.telawaBy_cb->itemText(1).isEmpty());
        r.show();
        QVERIFY(w.isVisible());
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Exception).size(), 1);
    }

    void showProbesTheSoundInstallation()
    {
        Reader r;
        r.show();
        QCOMPARE(r.device->calls.first(), QStringLiteral("open ") + probeSoundPath(r.work.path()));
        QVERIFY(r.dialogs.texts(RecordingDialogs::Kind::ErrorBox).isEmpty());

        // A missing probe file: the player's error box, and the window stays usable.
        Reader missing;
        missing.withProbe = false;
        missing.show();
        QCOMPARE(missing.dialogs.shown.last().kind, RecordingDialogs::Kind::ErrorBox);
        QCOMPARE(missing.dialogs.shown.last().caption, QStringLiteral("MCI Error"));
        QVERIFY(missing.window->isVisible());
        missing.click(150, 110);
        QCOMPARE(missing.window->session().currAya(), 3);
    }

    void clickSelectsAndRecites()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        r.device->calls.clear();
        r.click(150, 110);
        QCOMPARE(w.session().currAya(), 3);
        QVERIFY(r.inkIn(box13) > 500);
        QCOMPARE(r.inkIn(box11), 0);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("3"));
        QVERIFY(readingfixture::mostlyColour(w.Image2->picture(),
                                             readingfixture::translationColour(1, 3)));
        QCOMPARE(r.device->calls,
                 (QStringList{QStringLiteral("close"),
                              QStringLiteral("open ") + ayaSoundPath(1, 3, 2, r.work.path()),
                              QStringLiteral("play")}));

        // Between two spans, on an edge, below the last line, or with the right button:
        // nothing changes and nothing plays.
        r.device->calls.clear();
        r.click(195, 110);
        r.click(190, 110);
        r.click(200, 300);
        r.click(300, 100, Qt::RightButton);
        QCOMPARE(w.session().currAya(), 3);
        QVERIFY(r.device->calls.isEmpty());

        // The title line: the surah without an ayah; the ayah edit and the old highlight stay,
        // nothing new plays, and the recitation of 1:3 ends as with every other move.
        r.click(200, 30);
        QCOMPARE(w.session().currSora(), 1);
        QCOMPARE(w.session().currAya(), -1);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("3"));
        QVERIFY(r.inkIn(box13) > 500);
        QCOMPARE(r.device->calls, QStringList{QStringLiteral("close")});
    }

    void clickOnTheContinuationOfAnAyah()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        w.session().setCurrSora(78);
        w.session().setCurrAya(4);
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(w.session().currHalf(), 2);
        QCOMPARE(w.pageNum_ed->text(), QStringLiteral("2"));
        r.device->calls.clear();
        // The top line of half 2 holds the end of 78:3, which begins on half 1: the view goes
        // back there and the recitation starts.
        r.click(300, 20);
        QCOMPARE(w.session().currAya(), 3);
        QCOMPARE(w.session().currHalf(), 1);
        QVERIFY(r.inkIn(box783) > 1000);
        QVERIFY(r.device->calls.contains(QStringLiteral("open ") +
                                         ayaSoundPath(78, 3, 2, r.work.path())));
    }

    void ratioAndColour()
    {
        Reader r;
        Tamm_frm &w = *r.window;
        const int at60 = r.inkIn(readingfixture::greyStroke);
        QCOMPARE(at60, 0);
        w.TrackBar1->setValue(100);
        QCOMPARE(w.highlightFactor_lb->text(), QStringLiteral("100 % "));
        const int at100 = r.inkIn(readingfixture::greyStroke);
        QVERIFY(at100 > 50);
        // Lowering the ratio removes nothing until the next full paint.
        w.TrackBar1->setValue(60);
        QCOMPARE(r.inkIn(readingfixture::greyStroke), at100);
        w.session().PaintBox1Paint();
        QCOMPARE(r.inkIn(readingfixture::greyStroke), 0);

        // A cancelled colour dialog still repaints; a chosen colour stays for the run.
        w.TrackBar1->setValue(100);
        w.TrackBar1->setValue(60);
        QCOMPARE(r.inkIn(readingfixture::greyStroke), at100);
        w.color_bt_imClick();
        QCOMPARE(r.inkIn(readingfixture::greyStroke), 0);
        QCOMPARE(highlightColor, 255u);
        r.chosenColour = QColor(0, 0, 255);
        w.color_bt_imClick();
        QCOMPARE(highlightColor, toWinColor(QColor(0, 0, 255)));
        QVERIFY(r.inkIn(box11, QColor(0, 0, 255)) > 500);
        QCOMPARE(r.inkIn(box11), 0);
        Reader next;
        QVERIFY(next.inkIn(box11, QColor(0, 0, 255)) > 500);
    }

    void repeatOptionsLockAndMessage()
    {
        Reader r;
        Tamm_frm &w = *r.window;
        const QList<QLineEdit *> edits{w.fromAya_ed, w.toAya_ed, w.NoOfAyaRepeat_ed, w.times_ed,
                                       w.delay_ed};
        const QList<UpDown *> upDowns{w.fromAya_ud, w.toAya_ud, w.NoOfAyaRepeat_ud, w.times_ud,
                                      w.delay_ud};
        for (QLineEdit *e : edits)
            QVERIFY(e->isReadOnly());
        for (UpDown *u : upDowns)
            QVERIFY(!u->isEnabled());
        QVERIFY(w.continuePlay_rb->isChecked());
        QVERIFY(w.ayaAndTargamaSound_rb->isChecked());
        QVERIFY(!w.repeatAya_bt_im->isEnabled());
        w.session().repeatOptions().unlockRepeatOptions();
        for (QLineEdit *e : edits)
            QVERIFY(!e->isReadOnly());
        for (UpDown *u : upDowns)
            QVERIFY(u->isEnabled());
        w.session().repeatOptions().lockRepeatOptions();
        for (QLineEdit *e : edits)
            QVERIFY(e->isReadOnly());
        QVERIFY(!w.times_pn->isEnabled());

        // In range mode a click checks the pause and the count, says so, and goes on.
        r.dialogs.clear();
        w.continueAya_rb->setChecked(true);
        QTest::keyClicks(w.times_ed, QStringLiteral("x"));
        r.click(150, 110, Qt::RightButton);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Message),
                 QStringList{QStringLiteral("فضلا أدخل قيم صحيحة لعدد مرات التكرار والفاصل الزمني")});
        r.click(150, 110);
        QCOMPARE(w.session().currAya(), 3);
    }

    void russianPlacement()
    {
        Reader r({}, InterfaceLanguage::Russian);
        Tamm_frm &w = *r.window;
        QCOMPARE(QLocale().language(), QLocale::Russian);
        // Qt's own dialogs speak Russian too (the colour dialog, the message boxes).
        QCOMPARE(QCoreApplication::translate("QColorDialog", "&Basic colors"),
                 QStringLiteral("&Основные цвета"));
        for (const char *name : {"continuePlay_rb", "times_pn", "repeatAya_bt_im", "color_bt_im"})
            QCOMPARE(w.control(QLatin1String(name))->pos(),
                     ReadingLayout::control(QLatin1String(name), InterfaceLanguage::Russian).rect.topLeft());
        for (QWidget *c : std::initializer_list<QWidget *>{w.highlightFactor_lb, w.currTime_lb, w.pageNum_ed,
                                               w.aya_ed, w.times_ed, w.fromAya_ed})
            QCOMPARE(c->layoutDirection(), Qt::LeftToRight);
        QVERIFY(w.aya_ed->alignment() & Qt::AlignLeft);
        // Nothing is mirrored: the page view stays where the layout puts it.
        QCOMPARE(w.PaintBox1->geometry(), QRect(242, 74, 412, 354));
        QLocale::setDefault(QLocale::c());

        Reader arabic;
        QCOMPARE(arabic.window->times_ed->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(arabic.window->continuePlay_rb->pos(), QPoint(848, 293));
    }

    void damagedPictures()
    {
        readingfixture::Options options;
        options.pageBlobs[{1, 1}] = QByteArray("no picture");
        options.translationBlobs[{1, 3}] = QByteArray("no picture either");
        Reader r(options);
        Tamm_frm &w = *r.window;
        // Creation completes with a plain page numbered 1 in the view, and says in the
        // interface language which picture failed.
        const QImage placeholder = w.session().pagePicture();
        QCOMPARE(placeholder.size(), QSize(412, 354));
        QCOMPARE(placeholder.pixelColor(4, 4), pageBackground());
        QVERIFY(placeholder != placeholderHalfPage(faulttext::number(InterfaceLanguage::Arabic, 2)));
        QCOMPARE(placeholder, placeholderHalfPage(faulttext::number(InterfaceLanguage::Arabic, 1)));
        QCOMPARE(w.sora_cb->count(), 38);
        const QStringList errors = r.dialogs.texts(RecordingDialogs::Kind::Exception);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QLatin1String("pagesPich.db")) &&
                     errors[0].contains(faulttext::halfPagePlace(InterfaceLanguage::Arabic, 1, 1)),
                 qPrintable(errors[0]));
        // A damaged translation is reported once, however often the view repaints.
        r.dialogs.clear();
        w.session().setCurrAya(3);
        w.session().PaintBox1Paint();
        w.TrackBar1->setValue(70);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Exception).size(), 1);
        QVERIFY(readingfixture::mostlyColour(w.Image2->picture(),
                                             readingfixture::translationColour(1, 1)));
        // Every other half page still works.
        w.session().setCurrSora(78);
        w.session().setCurrAya(4);
        QCOMPARE(w.session().currPage(), 2);
        QVERIFY(!w.session().pagePicture().isNull());
        // Coming back to the damaged half shows its plain page again and says nothing more.
        r.dialogs.clear();
        w.session().goToPage(1);
        QCOMPARE(w.session().view(), (PageHalf{1, 1}));
        QCOMPARE(w.session().pagePicture(), placeholder);
        QVERIFY(r.dialogs.texts(RecordingDialogs::Kind::Exception).isEmpty());
    }

    // Without its translation table the window says so once, in the interface language, and
    // the pages still turn and the surah still reads.
    void missingTranslationTable()
    {
        readingfixture::Options options;
        options.missing << QStringLiteral("Translations.db");
        Reader r(options);
        Tamm_frm &w = *r.window;
        const QStringList errors = r.dialogs.texts(RecordingDialogs::Kind::Exception);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QLatin1String("Translations.db")) &&
                     errors[0].contains(QChar(0x0627)),
                 qPrintable(errors[0]));
        QVERIFY(w.session().contentReady());
        const QImage first = w.session().pagePicture();
        QCOMPARE(first.size(), QSize(412, 354));
        QCOMPARE(w.langNames_cb->count(), 1);
        // Forward from surah 1: page 2, half 1.
        w.session().stepHalf(true);
        QCOMPARE(w.session().view(), (PageHalf{2, 1}));
        QVERIFY(!w.session().pagePicture().isNull());
        QVERIFY(w.session().pagePicture() != first);
        QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Exception), errors);
    }

    void itemDrawing()
    {
        Reader r;
        QImage canvas(137, 22, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        const QImage blank = canvas;
        QPainter painter(&canvas);
        r.window->telawaBy_cb->drawItem(painter, canvas.rect(), 4);
        r.window->sora_cb->drawItem(painter, canvas.rect(), 38);
        painter.end();
        QCOMPARE(canvas, blank);
    }
};

QURAN_TEST(ReadingWindowTest)
#include "tst_readingwindow.moc"
