// The surah index window over a fixture table and a test library built with the mingw tools:
// what it shows when it opens, the columns of each language, the two filters, the page
// buttons and their limits, the row clicks that move the reading position and the one that
// shows the localized message, the activation reset, the cancel button, a missing table, and
// the opener with its global pointer.
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "index/surahindexwindow.h"
#include "shell/faulttexts.h"
#include "shell/localizedmessagewindow.h"
#include "shell/resourceids.h"
#include "shell/boxdialogs.h"
#include "shell/userdialogs.h"
#include "index/indextexts.h"
#include "tests/common/controltextscheck.h"
#include "tests/common/languagerows.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/index/indexfixture.h"
#include "tests/shell/testdll.h"
#include "tests/shell/testpictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <QWindow>

using indexfixture::Places;

namespace {

// Picture widths tell which picture a control shows: a surah's name picture is 20 + its
// position in the reader's list, the Meccan picture 60, the Medinan one 70, a button face its
// id less 440.
int nameWidth(int sora)
{
    return 20 + int(indexfixture::readerSurahs().indexOf(sora));
}
constexpr int meccanWidth = 60;
constexpr int medinanWidth = 70;
int faceWidth(int id)
{
    return id - 440;
}

TestDllSpec indexLibrary()
{
    TestDllSpec spec;
    spec.rcData[resid::indexBackground] = testJpeg(800, 600, QColor(230, 240, 220));
    spec.rcData[resid::surahTypePicture] = testJpeg(120, 72, QColor(40, 110, 70));
    for (int s : indexfixture::readerSurahs())
        spec.rcData[resid::surahItem(s)] = testJpeg(nameWidth(s), 23, QColor(20, 60, 40));
    spec.rcData[resid::meccanPicture] = testJpeg(meccanWidth, 23, QColor(200, 180, 120));
    spec.rcData[resid::medinanPicture] = testJpeg(medinanWidth, 23, QColor(120, 180, 200));
    for (int id : {468, 477, 478, 517, 518, 519, 520, 521, 522})
        spec.rcData[id] = testBitmap(faceWidth(id), 30, QColor(200, 160, 40));
    spec.strings[resid::fontNameText] = QStringLiteral("DejaVu Sans");
    spec.strings[resid::fontCharsetText] = QStringLiteral("178");
    spec.strings[resid::fontSizeText] = QStringLiteral("10");
    spec.strings[resid::notInProgramText] = QStringLiteral("Этой суры нет в программе");
    spec.strings[resid::okCaptionText] = QStringLiteral("OK");
    return spec;
}

// The reading window as the index sees it: the calls in their order.
struct FakeReader
{
    int currSora() const { return sora; }
    void setCurrSora(int s)
    {
        sora = s;
        calls << QStringLiteral("setCurrSora %1").arg(s);
    }
    void setCurrAya(int a)
    {
        aya = a;
        calls << QStringLiteral("setCurrAya %1").arg(a);
    }
    void showAyaHalf()
    {
        calls << (indexVisible && indexVisible() ? QStringLiteral("showAyaHalf, index open")
                                                 : QStringLiteral("showAyaHalf"));
    }
    int sora = 80;
    int aya = 5;
    QStringList calls;
    std::function<bool()> indexVisible;
};

void click(QWidget *control, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(control);
    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    QTest::mouseClick(control, button, {}, QPoint(3, 3));
}

} // namespace

class SurahIndexWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ResLibHandle m_library;
    QString m_tables;    // medinan 98, 99, 110; surah 113 of no known place
    QString m_noMedinan; // every surah Meccan
    QString m_missing;   // no index table
    const Places m_places{{98, 99, 110}, {113}};

    struct Index
    {
        Index(SurahIndexWindowTest &test, InterfaceLanguage language, QString tables = {},
              ResLibHandle library = {})
            : target(reader)
        {
            const QString folder = tables.isEmpty() ? test.m_tables : tables;
            window = std::make_unique<TSoraIndex_frm>(
                nullptr, library ? library : test.m_library, language,
                [folder] { return std::make_unique<ContentDatabase>(TableFolder{folder}); },
                target);
            reader.indexVisible = [this] { return window->isVisible(); };
        }
        TSoraIndex_frm &operator*() { return *window; }
        TSoraIndex_frm *operator->() { return window.get(); }

        RecordingDialogs dialogs;
        FakeReader reader;
        SurahIndexTargetOf<FakeReader> target;
        std::unique_ptr<TSoraIndex_frm> window;
    };

    // The surah numbers of the shown rows from the top; a row must show all four of its
    // controls or none, and no shown row may follow a hidden one.
    static QList<int> shownRows(const TSoraIndex_frm &w)
    {
        QList<int> surahs;
        bool hiddenAbove = false;
        for (int row = 1; row <= 15; ++row) {
            int shown = 0;
            for (const QString &prefix : TSoraIndex_frm::rowPrefixes)
                shown += w.rowControl(prefix, row)->isVisibleTo(&w) ? 1 : 0;
            if (shown != 0 && shown != 4)
                return {-2}; // a half-shown row
            if (shown == 0) {
                hiddenAbove = true;
                continue;
            }
            const int sora = TSoraIndex_frm::tagOf(w.rowControl(QStringLiteral("soraNum_lb"), row));
            surahs << (hiddenAbove ? -1 : sora);
        }
        return surahs;
    }

    static QList<int> expectedPage(const Places &places, int order, int page)
    {
        return indexfixture::pagesOf(indexfixture::listed(places, order)).value(page - 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString error;
        const QString dll =
            buildTestDll(m_dir.path(), QStringLiteral("index.dll"), indexLibrary(), &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        m_library = ResourceLibrary::load(dll);
        QVERIFY(m_library);
        QDir root(m_dir.path());
        for (const char *name : {"tables", "nomedinan", "missing"})
            QVERIFY(root.mkpath(QLatin1String(name)));
        m_tables = root.filePath(QStringLiteral("tables"));
        m_noMedinan = root.filePath(QStringLiteral("nomedinan"));
        m_missing = root.filePath(QStringLiteral("missing"));
        indexfixture::writeIndexTable(m_tables, m_places);
        indexfixture::writeIndexTable(m_noMedinan, Places{});
    }

    void opensOnTheFullList()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        QCOMPARE(w.objectName(), QStringLiteral("SoraIndex_frm"));
        QCOMPARE(w.size(), QSize(800, 600));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        // Tables, pictures and faces are in place before the window shows.
        QVERIFY(w.QuranIndex_tb()->isActive());
        QCOMPARE(w.pagingInfo()->pagesCount(), 0);
        QCOMPARE(w.Index_back_im->geometry(), QRect(0, 0, 800, 600));
        QVERIFY(w.Index_back_im->stretch());
        QCOMPARE(w.soraType_im->geometry(), QRect(672, 22, 120, 72));
        QCOMPARE(w.cancelButton_im->geometry(), QRect(678, 528, faceWidth(468), 30));
        QCOMPARE(w.prevSora_bt_im->geometry(), QRect(426, 558, faceWidth(517), 30));
        QCOMPARE(w.nextSora_bt_im->geometry(), QRect(332, 558, faceWidth(520), 30));
        QCOMPARE(w.makkaSora_rb->geometry(), QRect(762, 34, 14, 17));
        QCOMPARE(w.madenahSora_rb->geometry(), QRect(763, 68, 14, 17));
        QVERIFY(w.makkaSora_rb->text().isEmpty());
        QCOMPARE(w.makkaSora_rb->palette().color(QPalette::Window), QColor(0x5E, 0x80, 0x70));

        w.show();
        QVERIFY(!w.makkaSora_rb->isChecked());
        QVERIFY(!w.madenahSora_rb->isChecked());
        QCOMPARE(w.pagingInfo()->pagesCount(), 3);
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        // Row 1: surah 1 with its seven ayat, Meccan; every control carries the surah.
        QCOMPARE(qobject_cast<QLabel *>(w.control(QStringLiteral("soraNum_lb1")))->text(),
                 QStringLiteral("1"));
        QCOMPARE(qobject_cast<QLabel *>(w.control(QStringLiteral("NumOfAya_lb1")))->text(),
                 QStringLiteral("7"));
        QCOMPARE(w.control(QStringLiteral("soraName_lb1"))->width(), nameWidth(1));
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb1"))->width(), meccanWidth);
        for (const QString &prefix : TSoraIndex_frm::rowPrefixes)
            QCOMPARE(TSoraIndex_frm::tagOf(w.rowControl(prefix, 1)), 1);
        // Row 15: surah 91.
        QCOMPARE(qobject_cast<QLabel *>(w.control(QStringLiteral("NumOfAya_lb15")))->text(),
                 QStringLiteral("15"));
        QCOMPARE(w.control(QStringLiteral("soraName_lb15"))->width(), nameWidth(91));
        QVERIFY(index.dialogs.shown.isEmpty());
    }

    void rowsAndPictures()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        click(w.nextSora_bt_im);
        // Page 2: 92..106, surah 98 in row 7 is Medinan.
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 2));
        QCOMPARE(w.control(QStringLiteral("soraName_lb7"))->width(), nameWidth(98));
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb7"))->width(), medinanWidth);
        QCOMPARE(qobject_cast<QLabel *>(w.control(QStringLiteral("NumOfAya_lb7")))->text(),
                 QStringLiteral("8"));
        click(w.nextSora_bt_im);
        // Page 3: 107..114, rows 9 to 15 hidden. Surah 113 (row 7) has no known place: its
        // place picture stays the one the row showed last, surah 98's.
        QCOMPARE(shownRows(w), (QList<int>{107, 108, 109, 110, 111, 112, 113, 114}));
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb7"))->width(), medinanWidth);
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb4"))->width(), medinanWidth); // 110
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb8"))->width(), meccanWidth);  // 114
        QCOMPARE(TSoraIndex_frm::tagOf(w.control(QStringLiteral("whereDescend_lb7"))), 113);
        // The cursor: hand on the pictures.
        QCOMPARE(w.control(QStringLiteral("soraName_lb1"))->cursor().shape(),
                 Qt::PointingHandCursor);
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb1"))->cursor().shape(),
                 Qt::PointingHandCursor);
        QVERIFY(index.dialogs.shown.isEmpty());
    }

    // What a screen reader says, in each language: the fixed controls as the table has them,
    // and each row the surah it shows, following the paging.
    void controlsAreNamed_data()
    {
        addInterfaceLanguageRows();
    }
    void controlsAreNamed()
    {
        QFETCH(InterfaceLanguage, language);
        Index index(*this, language);
        TSoraIndex_frm &w = *index;
        w.show();
        const QString fault = controlTextsFault(&w, IndexTexts::controls(), language);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        click(w.nextSora_bt_im);
        // Page 2: surah 98 in row 7, Medinan, 8 ayat.
        const auto says = [&w](const char *control) {
            return accessibleText(w.control(QLatin1String(control)), QAccessible::Name);
        };
        QCOMPARE(says("soraName_lb7"), surahWords(98, language));
        QCOMPARE(says("soraNum_lb7"), IndexTexts::rowNumber(98, language));
        QCOMPARE(says("NumOfAya_lb7"), IndexTexts::rowAyaCount(QStringLiteral("8"), language));
        QCOMPARE(says("whereDescend_lb7"), IndexTexts::rowPlace(2, language));
        QCOMPARE(says("whereDescend_lb9"), IndexTexts::rowPlace(1, language)); // 100
        for (const char *control : {"soraName_lb7", "soraNum_lb7", "NumOfAya_lb7", "whereDescend_lb7"}) {
            QVERIFY2(says(control).contains(scriptOf(language)), control);
            QCOMPARE(accessibleText(w.control(QLatin1String(control)), QAccessible::Description),
                     IndexTexts::rowDescription(language));
        }
        click(w.nextSora_bt_im);
        QCOMPARE(says("soraName_lb7"), surahWords(113, language));
    }

    void columns_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QList<int>>("lefts"); // name, number, ayah count, place
        QTest::addColumn<Qt::LayoutDirection>("numbers");
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic << QList<int>{492, 405, 311, 176}
                                << Qt::RightToLeft;
        QTest::newRow("Russian") << InterfaceLanguage::Russian << QList<int>{176, 311, 405, 492}
                                 << Qt::LeftToRight;
    }

    void columns()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QList<int>, lefts);
        QFETCH(Qt::LayoutDirection, numbers);
        Index index(*this, language);
        TSoraIndex_frm &w = *index;
        w.show();
        for (int row = 1; row <= 15; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QWidget *c = w.rowControl(TSoraIndex_frm::rowPrefixes[column], row);
                QVERIFY(c);
                QCOMPARE(c->x(), lefts[column]);
                const bool picture = column == 0 || column == 3;
                QCOMPARE(c->y(), (picture ? 146 : 151) + 23 * (row - 1));
                if (!picture) {
                    const auto *label = qobject_cast<const QLabel *>(c);
                    QCOMPARE(label->size(), QSize(74, 23));
                    QCOMPARE(label->layoutDirection(), numbers);
                    QCOMPARE(label->font().pixelSize(), 11);
                    QVERIFY(label->alignment() & Qt::AlignHCenter);
                }
            }
        }
        // The window keeps its own direction.
        QCOMPARE(w.layoutDirection(), Qt::RightToLeft);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("pages");
        QTest::newRow("Meccan") << "makkaSora_rb" << 1 << 3;
        QTest::newRow("Medinan") << "madenahSora_rb" << 2 << 1;
    }

    void filters()
    {
        QFETCH(QString, radio);
        QFETCH(int, order);
        QFETCH(int, pages);
        Index index(*this, InterfaceLanguage::Russian);
        TSoraIndex_frm &w = *index;
        w.show();
        click(w.nextSora_bt_im);
        click(qobject_cast<QWidget *>(w.control(radio)));
        QCOMPARE(w.pagingInfo()->pagesCount(), pages);
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), expectedPage(m_places, order, 1));
        for (int row = 1; row <= shownRows(w).size(); ++row)
            QCOMPARE(w.control(QStringLiteral("whereDescend_lb%1").arg(row))->width(),
                     order == 1 ? meccanWidth : medinanWidth);
        // A click on the button already checked shows its list again from page 1.
        click(w.nextSora_bt_im);
        click(qobject_cast<QWidget *>(w.control(radio)));
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), expectedPage(m_places, order, 1));
    }

    void pageButtonLimits()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        click(w.prevSora_bt_im);
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        for (int page = 2; page <= 3; ++page) {
            click(w.nextSora_bt_im);
            QCOMPARE(w.pagingInfo()->shownPage(), page);
            QCOMPARE(shownRows(w), expectedPage(m_places, 0, page));
        }
        click(w.nextSora_bt_im);
        QCOMPARE(w.pagingInfo()->shownPage(), 3);
        QCOMPARE(shownRows(w).size(), 8);
        click(w.prevSora_bt_im);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 2));
        // A press with another button turns no page.
        click(w.nextSora_bt_im, Qt::RightButton);
        QCOMPARE(w.pagingInfo()->shownPage(), 2);
        // The faces of the three buttons.
        QCOMPARE(w.buttons()->button(QStringLiteral("cancelButton_im"))->faces()->hover, 477);
        QCOMPARE(w.buttons()->button(QStringLiteral("prevSora_bt_im"))->faces()->pressed, 519);
        QCOMPARE(w.buttons()->button(QStringLiteral("nextSora_bt_im"))->faces()->hover, 521);
    }

    void emptyList()
    {
        Index index(*this, InterfaceLanguage::Arabic, m_noMedinan);
        TSoraIndex_frm &w = *index;
        w.show();
        click(w.madenahSora_rb);
        QCOMPARE(w.pagingInfo()->pagesCount(), 0);
        QCOMPARE(shownRows(w), QList<int>{});
        click(w.nextSora_bt_im);
        click(w.prevSora_bt_im);
        QCOMPARE(shownRows(w), QList<int>{});
        QVERIFY(index.dialogs.shown.isEmpty());
    }

    void rowClick_data()
    {
        QTest::addColumn<int>("pagesForward");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("surah 1 by its name")
            << 0 << "soraName_lb1" << QStringList{"setCurrSora 1", "setCurrAya 1", "showAyaHalf"};
        QTest::newRow("surah 78 by its number")
            << 0 << "soraNum_lb2" << QStringList{"setCurrSora 78", "setCurrAya 0", "showAyaHalf"};
        QTest::newRow("surah 91 by its ayah count")
            << 0 << "NumOfAya_lb15" << QStringList{"setCurrSora 91", "setCurrAya 0", "showAyaHalf"};
        QTest::newRow("surah 98 by its place")
            << 1 << "whereDescend_lb7"
            << QStringList{"setCurrSora 98", "setCurrAya 0", "showAyaHalf"};
        QTest::newRow("surah 114 on the last page")
            << 2 << "soraName_lb8" << QStringList{"setCurrSora 114", "setCurrAya 0", "showAyaHalf"};
    }

    void rowClick()
    {
        QFETCH(int, pagesForward);
        QFETCH(QString, control);
        QFETCH(QStringList, calls);
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        for (int i = 0; i < pagesForward; ++i)
            click(w.nextSora_bt_im);
        // Other buttons do not click.
        click(w.control(control), Qt::RightButton);
        QCOMPARE(index.reader.calls, QStringList{});
        click(w.control(control));
        // The index is closed before the reading window shows the new half page.
        QCOMPARE(index.reader.calls, calls);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.pagingInfo(), nullptr);
        QVERIFY(!w.QuranIndex_tb()->isActive());
        QVERIFY(index.dialogs.shown.isEmpty());
    }

    void surahOutsideTheReader()
    {
        Index index(*this, InterfaceLanguage::Russian);
        TSoraIndex_frm &w = *index;
        w.show();
        QTRY_VERIFY(w.isActiveWindow());
        // No list holds such a surah; a row that carried one shows the message.
        QWidget *row3 = w.control(QStringLiteral("soraNum_lb3"));
        row3->setProperty("Tag", 50);
        bool shown = false, ownedByIndex = false;
        QTimer::singleShot(0, this, [&] {
            if (Tmessage_loc_frm *m = message_loc_frm) {
                shown = m->isVisible();
                ownedByIndex = m->parentWidget() == &w;
                QTest::mouseClick(m->ok_bt, Qt::LeftButton);
                if (m->isVisible())
                    m->close();
            }
        });
        click(row3);
        QVERIFY(shown);
        QVERIFY(ownedByIndex);
        QCOMPARE(message_loc_frm, nullptr);
        QCOMPARE(index.reader.calls, QStringList{});
        QCOMPARE(index.reader.sora, 80);
        QVERIFY(w.isVisible());
        QVERIFY(w.pagingInfo());
        QVERIFY(index.dialogs.shown.isEmpty());
    }

    void activationReset()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        QTRY_VERIFY(w.isActiveWindow());
        const auto meccanPage2 = [&] {
            click(w.makkaSora_rb);
            click(w.nextSora_bt_im);
            QCOMPARE(shownRows(w), expectedPage(m_places, 1, 2));
        };

        // Another window of the program takes the focus and gives it back: the full list,
        // page 1, and the radio button as it was.
        meccanPage2();
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        QVERIFY(w.makkaSora_rb->isChecked());

        // The whole program loses the focus to another application and gets it back: the
        // page stays. (The offscreen platform has no other application; the two notices it
        // would send are sent here.)
        meccanPage2();
        emit qGuiApp->focusWindowChanged(nullptr);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
        emit qGuiApp->focusWindowChanged(w.windowHandle());
        QCOMPARE(w.pagingInfo()->shownPage(), 2);
        QCOMPARE(shownRows(w), expectedPage(m_places, 1, 2));
    }

    void backFromTheMessage()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        QTRY_VERIFY(w.isActiveWindow());
        click(w.madenahSora_rb);
        QCOMPARE(shownRows(w), (QList<int>{98, 99, 110}));
        w.control(QStringLiteral("soraName_lb2"))->setProperty("Tag", 2);
        QTimer::singleShot(0, this, [] {
            if (Tmessage_loc_frm *m = message_loc_frm) {
                QTRY_VERIFY(m->isActiveWindow());
                QTest::mouseClick(m->ok_bt, Qt::LeftButton);
            }
        });
        click(w.control(QStringLiteral("soraName_lb2")));
        QCOMPARE(message_loc_frm, nullptr);
        // A window manager gives the focus back to the index; the offscreen platform leaves
        // it nowhere, so the test does it.
        QVERIFY(!w.isActiveWindow());
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(shownRows(w), (QList<int>{98, 99, 110}));
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        QTRY_COMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        QVERIFY(w.madenahSora_rb->isChecked());
        QCOMPARE(index.reader.calls, QStringList{});
    }

    void cancel()
    {
        Index index(*this, InterfaceLanguage::Arabic);
        TSoraIndex_frm &w = *index;
        w.show();
        click(w.cancelButton_im);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.pagingInfo(), nullptr);
        QVERIFY(!w.QuranIndex_tb()->isActive());
        QCOMPARE(index.reader.calls, QStringList{});
        QCOMPARE(index.reader.sora, 80);
        QCOMPARE(index.reader.aya, 5);
        // Escape closes the index as the cancel button does.
        Index again(*this, InterfaceLanguage::Arabic);
        again->show();
        QTest::keyClick(again.window.get(), Qt::Key_Escape);
        QVERIFY(!again->isVisible());
        QCOMPARE(again.reader.calls, QStringList{});
    }

    // The surah the keyboard's marked row carries, from where its frame stands.
    static int markedSurah(const TSoraIndex_frm &w)
    {
        if (!w.rowMarker()->isVisibleTo(&w))
            return 0;
        const int row = (w.rowMarker()->y() - 146) / 23 + 1;
        return TSoraIndex_frm::tagOf(w.rowControl(QStringLiteral("soraNum_lb"), row));
    }

    // The rows as a keyboard list: the list has the keys when the index opens; Down, Page Down,
    // Home, End and typed digits move the marked row across the pages, Return opens the marked
    // surah as a click on its row does, a filter gives a new list marked at its top.
    void keyboardList_data()
    {
        addInterfaceLanguageRows();
    }
    void keyboardList()
    {
        QFETCH(InterfaceLanguage, language);
        Index index(*this, language);
        TSoraIndex_frm &w = *index;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), &w);
        QCOMPARE(markedSurah(w), 1);
        QTest::keyClick(&w, Qt::Key_Down);
        QCOMPARE(markedSurah(w), 78);
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.pagingInfo()->shownPage(), 2);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 2));
        QCOMPARE(markedSurah(w), 93);
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(w.pagingInfo()->shownPage(), 3);
        QCOMPARE(markedSurah(w), 114);
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.pagingInfo()->shownPage(), 1);
        QCOMPARE(markedSurah(w), 1);
        // The page buttons mark their page's first row.
        click(w.nextSora_bt_im);
        QCOMPARE(markedSurah(w), 92);
        // A filter: the Medinan list, marked at its top.
        click(w.madenahSora_rb);
        QCOMPARE(markedSurah(w), 98);
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(markedSurah(w), 110);
        click(w.makkaSora_rb);
        QCOMPARE(markedSurah(w), 1);
        w.setFocus();
        QTest::keyClicks(&w, QStringLiteral("98"));
        QCOMPARE(w.pagingInfo()->shownPage(), 1); // the Meccan list has no 98: 9 chose 90
        QCOMPARE(markedSurah(w), 90);
        QCOMPARE(index.reader.calls, QStringList{});
        // On the full list "98" marks surah 98 on the second page, and Return opens it.
        Index all(*this, language);
        all->show();
        all->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(all.window.get()));
        QTest::keyClicks(all.window.get(), QStringLiteral("98"));
        QCOMPARE(all->pagingInfo()->shownPage(), 2);
        QCOMPARE(markedSurah(*all), 98);
        QTest::keyClick(all.window.get(), Qt::Key_Return);
        QVERIFY(!all->isVisible());
        QCOMPARE(all.reader.calls,
                 (QStringList{"setCurrSora 98", "setCurrAya 0", "showAyaHalf"}));
    }

    // A screen reader hears the marked row as the list's focused item (the end-to-end run
    // hears it through the accessibility bus): its cells' words, following every move.
    void markedRowIsTold()
    {
        Index index(*this, InterfaceLanguage::Russian);
        TSoraIndex_frm &w = *index;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto told = [&w] { return w.rowMarker()->accessibleName(); };
        QVERIFY2(told().startsWith(IndexTexts::rowName(1, InterfaceLanguage::Russian)),
                 qPrintable(told()));
        QTest::keyClick(&w, Qt::Key_Down);
        QVERIFY2(told().startsWith(IndexTexts::rowName(78, InterfaceLanguage::Russian)),
                 qPrintable(told()));
        QTest::keyClick(&w, Qt::Key_End);
        QVERIFY2(told().startsWith(IndexTexts::rowName(114, InterfaceLanguage::Russian)),
                 qPrintable(told()));
        QVERIFY(told().contains(IndexTexts::rowNumber(114, InterfaceLanguage::Russian)));
    }

    void missingTable()
    {
        Index index(*this, InterfaceLanguage::Arabic, m_missing);
        TSoraIndex_frm &w = *index;
        // Said once; the window still opens with its pictures and no rows.
        QCOMPARE(index.dialogs.texts(RecordingDialogs::Kind::Exception).size(), 1);
        QVERIFY(index.dialogs.texts().first().contains(QLatin1String("QuranIndex")));
        w.show();
        QCOMPARE(w.Index_back_im->picture().size(), QSize(800, 600));
        QCOMPARE(shownRows(w), QList<int>{});
        click(w.nextSora_bt_im);
        click(w.makkaSora_rb);
        QCOMPARE(shownRows(w), QList<int>{});
        QCOMPARE(index.dialogs.shown.size(), 1);
        click(w.cancelButton_im);
        QVERIFY(!w.isVisible());
    }

    // A damaged place picture (Meccan, 447) and a damaged name picture (surah 80): each is
    // reported once, in the interface language, naming the library and the picture; its
    // controls show nothing while every row still shows; paging and the filters go on
    // without another report. The report box taking the focus and giving it back is not a
    // return from another window: the list stays where it was.
    void damagedPictures_data()
    {
        addInterfaceLanguageRows();
    }
    void damagedPictures()
    {
        QFETCH(InterfaceLanguage, language);
        TestDllSpec spec = indexLibrary();
        spec.rcData[resid::meccanPicture] = QByteArray(200, 'x');
        QByteArray cut = spec.rcData[resid::surahItem(80)];
        cut.truncate(cut.size() / 2);
        spec.rcData[resid::surahItem(80)] = cut;
        QString error;
        const QString dll = buildTestDll(m_dir.path(), QStringLiteral("damaged.dll"), spec, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        const ResLibHandle library = ResourceLibrary::load(dll);
        QVERIFY(library);

        Index index(*this, language, {}, library);
        TSoraIndex_frm &w = *index;
        w.show();
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        const QStringList reports = index.dialogs.texts(RecordingDialogs::Kind::Exception);
        QCOMPARE(reports,
                 (QStringList{faulttext::damagedPicture(
                                  language, dll,
                                  faulttext::libraryPicturePlace(language, resid::meccanPicture)),
                              faulttext::damagedPicture(language, dll,
                                                        faulttext::libraryPicturePlace(
                                                            language, resid::surahItem(80)))}));
        // Row 1 (surah 1, Meccan): no place picture; row 4 (surah 80): no name picture.
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb1"))->size(), QSize(0, 0));
        QCOMPARE(w.control(QStringLiteral("soraName_lb1"))->width(), nameWidth(1));
        QCOMPARE(w.control(QStringLiteral("soraName_lb4"))->size(), QSize(0, 0));
        QCOMPARE(TSoraIndex_frm::tagOf(w.control(QStringLiteral("soraNum_lb4"))), 80);

        click(w.nextSora_bt_im);
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 2));
        QCOMPARE(w.control(QStringLiteral("whereDescend_lb7"))->width(), medinanWidth);
        click(w.makkaSora_rb);
        click(w.nextSora_bt_im);
        QCOMPARE(shownRows(w), expectedPage(m_places, 1, 2));
        QCOMPARE(index.dialogs.shown.size(), 2);

        // The report box of the program takes the focus and gives it back.
        const auto box =
            makeReportBox(QMessageBox::Critical, QStringLiteral("Quran"), reports.first(), &w);
        box->show();
        box->activateWindow();
        QTRY_VERIFY(box->isActiveWindow());
        box->close();
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(w.pagingInfo()->shownPage(), 2);
        QCOMPARE(shownRows(w), expectedPage(m_places, 1, 2));
        QCOMPARE(index.dialogs.shown.size(), 2);
    }

    void noLibrary()
    {
        // Without a library the pictures and faces are empty; the numbers still show and a
        // click on them still jumps.
        FakeReader reader;
        SurahIndexTargetOf<FakeReader> target(reader);
        RecordingDialogs dialogs;
        const QString folder = m_tables;
        TSoraIndex_frm w(
            nullptr, nullptr, InterfaceLanguage::Arabic,
            [folder] { return std::make_unique<ContentDatabase>(TableFolder{folder}); }, target);
        w.show();
        QCOMPARE(shownRows(w), expectedPage(m_places, 0, 1));
        QCOMPARE(w.control(QStringLiteral("soraName_lb1"))->size(), QSize(0, 0));
        click(w.control(QStringLiteral("soraNum_lb2")));
        QCOMPARE(reader.calls, (QStringList{"setCurrSora 78", "setCurrAya 0", "showAyaHalf"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void openerJumps()
    {
        RecordingDialogs dialogs;
        FakeReader reader;
        SurahIndexTargetOf<FakeReader> target(reader);
        QWidget owner;
        const QString folder = m_tables;
        bool held = false, visible = false, modal = false, ownedByOpener = false;
        QString firstRow;
        QTimer::singleShot(0, this, [&] {
            if (TSoraIndex_frm *w = SoraIndex_frm) {
                held = true;
                visible = w->isVisible();
                modal = w->isModal();
                ownedByOpener = w->parentWidget() == &owner;
                firstRow =
                    qobject_cast<QLabel *>(w->control(QStringLiteral("soraNum_lb1")))->text();
                reader.indexVisible = [w] { return w->isVisible(); };
                QTest::mouseClick(w->control(QStringLiteral("NumOfAya_lb2")), Qt::LeftButton);
                if (w->isVisible())
                    w->close(); // let the test go on and fail below
            }
        });
        openSurahIndex(
            &owner, m_library, InterfaceLanguage::Arabic,
            [folder] { return std::make_unique<ContentDatabase>(TableFolder{folder}); }, target);
        QVERIFY(held);
        QVERIFY(visible);
        QVERIFY(modal);
        QVERIFY(ownedByOpener);
        QCOMPARE(firstRow, QStringLiteral("1"));
        QCOMPARE(SoraIndex_frm, nullptr);
        QVERIFY(owner.findChildren<TSoraIndex_frm *>().isEmpty());
        QCOMPARE(reader.calls, (QStringList{"setCurrSora 78", "setCurrAya 0", "showAyaHalf"}));
        QCOMPARE(reader.sora, 78);
        QCOMPARE(reader.aya, 0);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void openerCancel()
    {
        RecordingDialogs dialogs;
        FakeReader reader;
        SurahIndexTargetOf<FakeReader> target(reader);
        QWidget owner;
        const QString folder = m_tables;
        QTimer::singleShot(0, this, [&] {
            if (TSoraIndex_frm *w = SoraIndex_frm) {
                QTest::mouseClick(w->cancelButton_im, Qt::LeftButton, {}, QPoint(3, 3));
                if (w->isVisible())
                    w->close();
            }
        });
        openSurahIndex(
            &owner, m_library, InterfaceLanguage::Russian,
            [folder] { return std::make_unique<ContentDatabase>(TableFolder{folder}); }, target);
        QCOMPARE(SoraIndex_frm, nullptr);
        QCOMPARE(reader.calls, QStringList{});
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QURAN_TEST(SurahIndexWindowTest)
#include "tst_surahindexwindow.moc"
