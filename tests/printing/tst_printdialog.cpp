// The print range dialog on a small installation: its lists and pictures, the placement per
// language, the font, the surah and up-down handlers, the typed numbers, and printing through
// a recorder in place of the preview window; then the preview window's own commands.
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/worktable.h"
#include "printing/printjob.h"
#include "printing/reportpreview.h"
#include "printing/transdatamodule.h"
#include "printing/transoptions.h"
#include "printing/transreport.h"
#include "shell/faulttexts.h"
#include "shell/picturecombobox.h"
#include "shell/resourceids.h"
#include "shell/updown.h"
#include "printing/transoptionstexts.h"
#include "tests/common/controltextscheck.h"
#include "tests/common/languagerows.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"
#include "tests/printing/printingfixtures.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds 55 rows: seven for surah 1, which has no ayah 0, 41 for surah 78 and seven for surah 114,
// both starting with an ayah 0 row. The 40 gives those two surahs lower pictures than the 100
// pixels of surah 1, and printTwoRanges counts its pages from these heights. Changing the rows or
// heights shifts the expected keys, limits and page counts in both classes.
std::vector<fixtures::TranslationRow> tableRows()
{
    std::vector<fixtures::TranslationRow> rows;
    for (int aya = 1; aya <= 7; ++aya)
        rows.push_back(printfixtures::row(1, aya));
    for (int aya = 0; aya <= 40; ++aya)
        rows.push_back(printfixtures::row(78, aya, 40));
    for (int aya = 0; aya <= 6; ++aya)
        rows.push_back(printfixtures::row(114, aya, 40));
    return rows;
}

// Joins the keys in list order, so {1,5} and {78,0} become "1:5 78:0". A comparison with such a
// text checks the order of the records as well as their number.
QString keysText(const QList<AyahKey> &keys)
{
    QStringList parts;
    for (const AyahKey &key : keys)
        parts << QStringLiteral("%1:%2").arg(key.sora).arg(key.aya);
    return parts.join(QLatin1Char(' '));
}

// Walks the dataset itself from first to eof, so its cursor is left at the end. Call it when
// nobody else depends on the current record.
QList<AyahKey> workingKeys(Dataset &work)
{
    QList<AyahKey> keys;
    for (work.first(); !work.eof(); work.next())
        keys.append({int(work.fieldInt(QStringLiteral("soranum"))),
                     int(work.fieldInt(QStringLiteral("ayanum")))});
    return keys;
}

// What the preview would have shown, recorded while it is "open".
struct PreviewVisit
{
    // The fields are filled by position in init(), so their order must match the braces there:
    // keys, link, page count.
    QString keys;
    // Kept as a value because the link is gone once the print has returned; printTwoRanges checks
    // both states.
    bool linked = false;
    int pages = 0;
};

} // namespace

// Each test works on a new folder of tables, a new data module and a new report form, while one
// picture library serves the whole class. The tests set up a Ttrans_options_frm, drive it through
// its widgets or handlers, and then read m_visits, where the replaced openPreview callback has
// noted what a print would have shown.
class PrintDialogTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests. The library is not changed by them, so building it once is
    // enough; damagedPictures makes its own copy in another folder.
    void initTestCase()
    {
        QVERIFY(m_libraryDir.isValid());
        QString error;
        m_library = printfixtures::loadPrintingLibrary(m_libraryDir.path(), &error);
        QVERIFY2(m_library, qPrintable(error));
    }

    // Runs before every test and every data row. The tables have to be in the folder before the
    // data module is built on it.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        printfixtures::writeTables(m_dir->path(), tableRows());
        m_module = std::make_unique<Ttrans_dm_fm>(TableFolder{m_dir->path()});
        m_form = std::make_unique<Ttrans_rep_fm>();
        m_visits.clear();
        // The callback stands where the preview window would open, so a print in a test returns
        // without waiting for a user. It looks up m_module when it is called, so a test may
        // replace the module after init(). A failed QVERIFY here leaves only the lambda, and the
        // missing visit then shows in the test's own count.
        m_form->openPreview = [this](QWidget *owner, const TranslationReport &report) {
            QVERIFY(owner);
            m_visits.append({keysText(workingKeys(*m_module->transTemp_tb)),
                             m_module->Translations_tb->masterSource() == m_module->transTemp_tb,
                             report.pageCount()});
        };
    }

    // Takes things down in the reverse of init(): the form and the module go before the folder
    // whose tables the module was opened on.
    void cleanup()
    {
        m_form.reset();
        m_module.reset();
        m_dir.reset();
    }

    // The dialog from the keyboard: it opens on the reading window's surah, whole; Tab goes in
    // reading order from the range's start to its end, then to OK and Cancel; Return prints,
    // or cancels from the cancel button; Escape cancels.
    void keyboard_data()
    {
        addInterfaceLanguageRows();
    }
    void keyboard()
    {
        QFETCH(InterfaceLanguage, language);
        {
            // The last argument is the reading window's surah. Given it, the dialog proposes the
            // surah from 1 to its last ayah, here 1 to 6; creation() leaves it out and gets 1 to
            // 1.
            Ttrans_options_frm dialog(nullptr, m_library, language, *m_module, *m_form, 114);
            QCOMPARE(dialog.startSora, 114);
            QCOMPARE(dialog.endSora, 114);
            QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("1"));
            QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("6"));
            dialog.show();
            dialog.activateWindow();
            // Keyboard focus belongs to the active window, so without this wait focusWidget()
            // could be null and the key clicks below would have no target.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.startSora_cb->setFocus(Qt::TabFocusReason);
            QList<QWidget *> order{QApplication::focusWidget()};
            // Six Tabs give seven entries with the starting widget. The last must be the start
            // list again, which proves that the ring closes and holds no further stop.
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget();
            }
            const QList<QWidget *> expected{dialog.startSora_cb, dialog.startAya_ed,
                                            dialog.endSora_cb,   dialog.endAya_ed,
                                            dialog.okButton_im,  dialog.cancelButton_im,
                                            dialog.startSora_cb};
            QCOMPARE(order, expected);
            // Return from a field prints the range.
            dialog.endAya_ed->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.endAya_ed, Qt::Key_Return);
            QCOMPARE(m_visits.size(), 1);
            // The fields say 1 to 6, yet seven records are printed: a range that starts at ayah 1
            // of a surah takes its ayah 0 row along.
            QCOMPARE(m_visits[0].keys, QStringLiteral("114:0 114:1 114:2 114:3 114:4 114:5 114:6"));
            QVERIFY(dialog.isVisible());
            // Space on OK prints too; Return on Cancel closes.
            dialog.okButton_im->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.okButton_im, Qt::Key_Space);
            QCOMPARE(m_visits.size(), 2);
            dialog.cancelButton_im->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.cancelButton_im, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            // Still two visits: Return on Cancel has closed the dialog without also setting off
            // the printing that Return does in a field.
            QCOMPARE(m_visits.size(), 2);
        }
        {
            // A second dialog, since the first is closed. Surah 1 has seven ayat, so the end
            // differs from the first block, and m_visits carries on from its count of 2.
            Ttrans_options_frm dialog(nullptr, m_library, language, *m_module, *m_form, 1);
            QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("7"));
            dialog.show();
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(m_visits.size(), 2);
        }
    }

    void creation()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        // The lists hold surah 1 and surahs 78 to 114, 1 + 37 = 38 items. Index 0 is surah 1 and
        // index i above it is surah 77 + i, so 1 is 78, 3 is 80 and 37 is 114. The indexes in the
        // other tests rest on this.
        QCOMPARE(dialog.startSora_cb->count(), 38);
        QCOMPARE(dialog.endSora_cb->count(), 38);
        QCOMPARE(dialog.soraNamePics.size(), 38);
        QCOMPARE(dialog.startSora_cb->itemPicture(0).width(), 101); // surah 1's picture
        QCOMPARE(dialog.endSora_cb->itemPicture(37).width(), 120);
        QCOMPARE(dialog.startSora_cb->currentIndex(), 0);
        QCOMPARE(dialog.endSora_cb->currentIndex(), 0);
        QCOMPARE(dialog.startSora, 1);
        QCOMPARE(dialog.endSora, 1);
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("1"));
        // With no surah passed in, the range is the single ayah 1:1, not the whole surah as in
        // keyboard().
        QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("1"));
        QCOMPARE(dialog.startAya_ed->maxLength(), 3);
        QCOMPARE(dialog.printOptions_im->size(), QSize(676, 104));
        QCOMPARE(dialog.printOptionsTitle_im->size(), QSize(180, 36));
        // Face widths are their ids less 400: the normal faces.
        QCOMPARE(dialog.okButton_im->width(), resid::okFaces.normal - 400);
        QCOMPARE(dialog.cancelButton_im->width(), resid::cancelFaces.normal - 400);
    }

    // What a screen reader says, in each language: every control as the table has them, the
    // surah lists' picture items, and the arrows of the ayah up-downs.
    void controlsAreNamed_data()
    {
        addInterfaceLanguageRows();
    }
    void controlsAreNamed()
    {
        QFETCH(InterfaceLanguage, language);
        Ttrans_options_frm dialog(nullptr, m_library, language, *m_module, *m_form);
        dialog.show();
        // The check returns a description of what is wrong, or an empty string when the controls
        // agree with the table, so the text itself serves as the failure message.
        const QString fault = controlTextsFault(&dialog, TransOptionsTexts::controls(), language);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(accessibleText(dialog.startSora_cb, QAccessible::Value), surahWords(1, language));
        // By the list's numbering, index 21 is surah 77 + 21 = 98. The end list is moved and the
        // start list left alone, so both the first value and a changed one are read.
        dialog.endSora_cb->setCurrentIndex(21); // surah 98
        QCOMPARE(accessibleText(dialog.endSora_cb, QAccessible::Value), surahWords(98, language));
        for (UpDown *upDown : {dialog.startAya_ud, dialog.endAya_ud}) {
            for (QWidget *arrow : {static_cast<QWidget *>(upDown->upButton()),
                                   static_cast<QWidget *>(upDown->downButton())}) {
                const QString spoken = accessibleText(arrow, QAccessible::Name);
                // The arrow's name must be its up-down's name, then ": ", then at least one more
                // character. The 2 is the length of ": "; without the size check a bare prefix
                // would pass.
                QVERIFY2(spoken.startsWith(upDown->accessibleName() + QStringLiteral(": ")) &&
                             spoken.size() > upDown->accessibleName().size() + 2,
                         qPrintable(spoken));
            }
        }
    }

    // A damaged surah-name picture (surah 80) and a damaged title: the dialog opens all the
    // same, reports each once in its language naming the library, and leaves those places
    // empty; every other list item keeps its picture.
    void damagedPictures()
    {
        // Declared before the library and the dialog, so it is destroyed after them and the
        // library file stays in place while they use it.
        QTemporaryDir dir;
        TestDllSpec spec = printfixtures::printingLibrary();
        spec.rcData[resid::surahItem(80)] = QByteArray(64, 'x');
        // Starts with the letters BM, as a bitmap file does, so a look at the signature alone
        // would take it for a picture; the rest is not a bitmap header.
        spec.rcData[resid::printOptionsTitle] = QByteArray("BM not a picture");
        QString error;
        const QString dll =
            printfixtures::makeLibrary(dir.path(), QStringLiteral("damaged.dll"), spec, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        const ResLibHandle library = ResourceLibrary::load(dll, &error);
        QVERIFY2(library, qPrintable(error));
        // Must exist before the dialog, because the faults are already reported while the dialog
        // is being constructed.
        RecordingDialogs dialogs;
        Ttrans_options_frm dialog(nullptr, library, InterfaceLanguage::Russian, *m_module, *m_form);
        const auto said = [&](int id) {
            return faulttext::damagedPicture(
                InterfaceLanguage::Russian, dll,
                faulttext::libraryPicturePlace(InterfaceLanguage::Russian, id));
        };
        // Compares the whole list, so it fixes the number and the order too: surah 80 comes once
        // although two lists show it, and then the title.
        QCOMPARE(dialogs.texts(RecordingDialogs::Kind::Exception),
                 (QStringList{said(resid::surahItem(80)), said(resid::printOptionsTitle)}));
        QCOMPARE(dialog.startSora_cb->count(), 38);
        // The damaged item keeps its place with an empty picture. Dropping it would move every
        // later surah down by one index and break the 77 + i numbering; the neighbours at 2 and 4
        // are checked for this.
        QVERIFY(dialog.startSora_cb->itemPicture(3).isNull()); // surah 80
        QCOMPARE(dialog.startSora_cb->itemPicture(2).width(), 120);
        QCOMPARE(dialog.endSora_cb->itemPicture(4).width(), 120);
        QCOMPARE(dialog.printOptions_im->size(), QSize(676, 104));
        QCOMPARE(dialog.okButton_im->width(), resid::okFaces.normal - 400);
        dialog.show();
        QVERIFY(dialog.isVisible());
    }

    // An installation that cannot be written (a system package, a copied CD) prints from the
    // working table in memory; the file stays as it was.
    void readOnlyInstallation()
    {
        // Puts known records into the file while the folder can still be written. The print below
        // uses another surah, so a rewritten file would differ from these bytes.
        fillPrintWorkTable(*m_module, {{78, 1}, {78, 2}});
        const QString workFile = QDir(m_dir->path()).filePath(QStringLiteral("transTemp.db"));
        const QByteArray before = fixtures::readBytes(workFile);
        // Leaves the owner reading and entering the folder. Without write permission on it, files
        // in it can be neither created, renamed nor removed.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes through permissions: the folder is then made immutable.
        const bool root =
            QFile(QDir(m_dir->path()).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
        // Undoes the lock in a destructor because QCOMPARE, QVERIFY and QSKIP leave the function
        // by returning. Code at the end of the test would then be skipped, and cleanup() could not
        // delete the temporary folder.
        struct Restore
        {
            QString folder;
            bool immutable;
            ~Restore()
            {
                // The immutable flag goes first, since a folder that carries it refuses a change
                // of permissions as well.
                if (immutable)
                    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } restore{m_dir->path(), false};
        if (root) {
            // The successful probe has left a file behind. It has to go now, because nothing can
            // be removed once the folder is immutable.
            QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("probe")));
            // The flag is recorded only if chattr ended with 0, so the destructor does not try to
            // clear one that was never set.
            restore.immutable = QProcess::execute(QStringLiteral("chattr"),
                                                  {QStringLiteral("+i"), m_dir->path()}) == 0;
            // Probes again, because a successful chattr does not by itself prove that writing is
            // refused. If the lock cannot be had, the test is skipped, as its result would mean
            // nothing.
            if (!restore.immutable || QFile(QDir(m_dir->path()).filePath(QStringLiteral("probe")))
                                          .open(QIODevice::WriteOnly))
                QSKIP("this file system lets the superuser write into every folder");
        }

        RecordingDialogs dialogs;
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        dialog.startSora_cb->setCurrentIndex(37);
        // The test calls the handler itself after setting the index. The handler is what takes
        // over the new surah and its ayah limit.
        dialog.startSora_cbChange();
        dialog.endSora_cb->setCurrentIndex(37);
        dialog.endSora_cbChange();
        dialog.endAya_ed->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog.okButton_im, Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        QCOMPARE(m_visits.size(), 1);
        QCOMPARE(m_visits[0].keys, QStringLiteral("114:0 114:1 114:2 114:3"));
        QVERIFY(m_visits[0].linked);
        // The print succeeded from memory with surah 114, while the file still holds the bytes
        // written for surah 78.
        QCOMPARE(fixtures::readBytes(workFile), before);
    }

    // The working table is only the print's scratch: a missing, empty or garbled file of it
    // neither stops the data module nor the print, and the print writes the file anew.
    void workTableMissingOrDamaged_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("contents");
        // The contents are not used in this row; present decides whether a file is written at all.
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        QTest::newRow("garbled") << true << QByteArray(3000, '\x5a');
    }
    void workTableMissingOrDamaged()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, contents);
        const QString workFile = QDir(m_dir->path()).filePath(QStringLiteral("transTemp.db"));
        // The module from init() has already opened the tables, so it is released before its file
        // is taken away. The new one further down then meets the missing or damaged file in its
        // constructor.
        m_module.reset();
        QVERIFY(QFile::remove(workFile));
        if (present) {
            // The file object lives only in this block, so it is flushed and closed before the new
            // module reads the folder.
            QFile file(workFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), qint64(contents.size()));
        }
        m_module = std::make_unique<Ttrans_dm_fm>(TableFolder{m_dir->path()});
        RecordingDialogs dialogs;
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        dialog.endAya_ed->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog.okButton_im, Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        QCOMPARE(m_visits.size(), 1);
        // No 1:0 in front, unlike the prints of surah 114: the ayah 0 row is taken along where the
        // table has one, and surah 1 has none.
        QCOMPARE(m_visits[0].keys, QStringLiteral("1:1 1:2 1:3"));
        QVERIFY(m_visits[0].linked);
        // Written anew: a later run reads it as any working table.
        ContentDatabase tables{TableFolder{m_dir->path()}};
        // Opens the folder through a second ContentDatabase, so the count of 3 comes from the file
        // and not from the module's own dataset.
        QCOMPARE(WorkTable(tables).keys().size(), 3);
    }

    // Each face in the test library has its own width, its id less 400, so the width of a button
    // tells which face it shows.
    void pictureButtonFaces()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Russian, *m_module,
                                  *m_form);
        dialog.show();
        // The enter and leave events are made by hand, which keeps the test independent of where
        // the real pointer stands.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(dialog.okButton_im, &enter);
        QCOMPARE(dialog.okButton_im->width(), resid::okFaces.hover - 400);
        QCOMPARE(dialog.okButton_im->cursor().shape(), Qt::PointingHandCursor);
        // The right button is used on purpose in this check: a press with it shows the pressed
        // face too, not just one with the left.
        QTest::mousePress(dialog.cancelButton_im, Qt::RightButton);
        QCOMPARE(dialog.cancelButton_im->width(), resid::cancelFaces.pressed - 400);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(dialog.okButton_im, &leave);
        QCOMPARE(dialog.okButton_im->width(), resid::okFaces.normal - 400);
    }

    void placement_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QList<int>>("lefts"); // startAya_pn, endAya_pn, endSora_cb, startSora_cb
        // In Arabic the controls run from right to left: start surah at 453, start ayah at 362,
        // end surah at 113, end ayah at 23. The list here is in the order of the header above, not
        // in reading order.
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic << QList<int>{362, 23, 113, 453};
        QTest::newRow("Russian") << InterfaceLanguage::Russian << QList<int>{290, 626, 98, 432};
    }
    void placement()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QList<int>, lefts);
        Ttrans_options_frm dialog(nullptr, m_library, language, *m_module, *m_form);
        dialog.show();
        QCOMPARE(dialog.startAya_pn->x(), lefts[0]);
        QCOMPARE(dialog.endAya_pn->x(), lefts[1]);
        QCOMPARE(dialog.endSora_cb->x(), lefts[2]);
        QCOMPARE(dialog.startSora_cb->x(), lefts[3]);
        // The language moves the controls sideways only, so one height holds for both rows.
        for (QWidget *control :
             {static_cast<QWidget *>(dialog.startAya_pn), static_cast<QWidget *>(dialog.endAya_pn),
              static_cast<QWidget *>(dialog.startSora_cb),
              static_cast<QWidget *>(dialog.endSora_cb)})
            QCOMPARE(control->y(), 87);
        // The pictures bring their own sizes, so this checks that the dialog is large enough for
        // them.
        QVERIFY(dialog.rect().contains(dialog.okButton_im->geometry()));
        QVERIFY(dialog.rect().contains(dialog.printOptions_im->geometry()));
    }

    // The constructor leaves one font and window activation sets another. The second event, sent
    // after a foreign font was set, shows that the font is applied on every activation and not
    // just on the first.
    void fontOnEveryActivation()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        QCOMPARE(dialog.font().family(), QStringLiteral("Times New Roman"));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &activate);
        QCOMPARE(dialog.font().family(), QStringLiteral("DejaVu Serif"));
        dialog.setFont(QFont(QStringLiteral("Liberation Sans")));
        QApplication::sendEvent(&dialog, &activate);
        QCOMPARE(dialog.font().family(), QStringLiteral("DejaVu Serif"));
    }

    void surahChange()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        // A value other than 1, so that the reset to 1 by the surah change can be seen.
        dialog.startAya_ed->setText(QStringLiteral("5"));
        dialog.startSora_cb->setCurrentIndex(1);
        dialog.startSora_cbChange();
        QCOMPARE(dialog.startSora, 78);
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("1"));
        QCOMPARE(dialog.startAya_ud->position(), 1);
        QCOMPARE(dialog.startAya_ud->minimum(), 1);
        // Surah 78 has 40 ayat. The limits come from the surah chosen and leave out the ayah 0
        // row, so the minimum stays 1.
        QCOMPARE(dialog.startAya_ud->maximum(), 40);
        dialog.endSora_cb->setCurrentIndex(37);
        dialog.endSora_cbChange();
        QCOMPARE(dialog.endSora, 114);
        QCOMPARE(dialog.endAya_ud->maximum(), 6);
        // Goes back to a longer surah: the limit has to rise again from 6 to 7, not merely shrink.
        dialog.endSora_cb->setCurrentIndex(0);
        dialog.endSora_cbChange();
        QCOMPARE(dialog.endSora, 1);
        QCOMPARE(dialog.endAya_ud->maximum(), 7);
    }

    void upDownClamp_data()
    {
        QTest::addColumn<int>("item"); // -1: no surah chosen yet
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("shown");
        // From 1, twelve ups would give 13; they stop at 7, the end of surah 1, so the limit is in
        // force before any surah is chosen.
        QTest::newRow("before any choice, up to N(1)") << -1 << 12 << 0 << "7";
        // Ten ups from 1 would give 11 and stop at 6.
        QTest::newRow("surah 114, up past its end") << 37 << 10 << 0 << "6";
        QTest::newRow("surah 78, up three") << 1 << 3 << 0 << "4";
        // Two downs from 1 stay at 1: the arrows do not reach the ayah 0 row.
        QTest::newRow("down at ayah 1") << 1 << 0 << 2 << "1";
        // Five ups lead from 1 to 6 and two downs back to 4, within the 40 of surah 78, so no
        // limit interferes.
        QTest::newRow("up then down") << 1 << 5 << 2 << "4";
    }
    void upDownClamp()
    {
        QFETCH(int, item);
        QFETCH(int, ups);
        QFETCH(int, downs);
        QFETCH(QString, shown);
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        if (item >= 0) {
            dialog.startSora_cb->setCurrentIndex(item);
            dialog.startSora_cbChange();
        }
        for (int i = 0; i < ups; ++i)
            QTest::mouseClick(dialog.startAya_ud->upButton(), Qt::LeftButton);
        for (int i = 0; i < downs; ++i)
            QTest::mouseClick(dialog.startAya_ud->downButton(), Qt::LeftButton);
        QCOMPARE(dialog.startAya_ed->text(), shown);
        // The clicks went to the start's arrows, so the end field must still show its first value;
        // the two up-downs do not share a position.
        QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("1"));
    }

    void typedNumbers()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        dialog.startSora_cb->setCurrentIndex(37); // surah 114: six ayat
        dialog.startSora_cbChange();
        dialog.startAya_ed->selectAll();
        // The 1 fits, but 12 is above the six ayat of surah 114, and the field is put to 6 while
        // typing, with no need to leave it.
        QTest::keyClicks(dialog.startAya_ed, QStringLiteral("12"));
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("6"));
        QTest::mouseClick(dialog.startAya_ud->upButton(), Qt::LeftButton);
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("6"));
        dialog.startAya_ed->selectAll();
        QTest::keyClicks(dialog.startAya_ed, QStringLiteral("3"));
        // Gives 4, one above the typed 3. Had the up-down counted from its former position 6, the
        // field would show 6.
        QTest::mouseClick(dialog.startAya_ud->upButton(), Qt::LeftButton);
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("4"));
        dialog.startAya_ed->selectAll();
        QTest::keyClicks(dialog.startAya_ed, QStringLiteral("0"));
        // Typing by keyClicks neither presses Return nor moves the focus, so the signal is sent by
        // hand. After it the 0 has become 1, the lower limit.
        emit dialog.startAya_ed->editingFinished();
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("1"));
    }

    void notAWholeNumber_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::newRow("start emptied") << ""
                                       << "3";
        QTest::newRow("end with letters") << "2"
                                          << "x";
    }
    // A number that cannot be read must stop the print before it touches anything, so the working
    // table is filled beforehand and compared afterwards in the dataset, in the file and in the
    // filter.
    void notAWholeNumber()
    {
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        fillPrintWorkTable(*m_module, {{78, 1}, {78, 2}});
        RecordingDialogs dialogs;
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Russian, *m_module,
                                  *m_form);
        dialog.show();
        // setText is not subject to a line edit's validator, so the empty text and the letter
        // reach the field whatever typing would allow.
        dialog.startAya_ed->setText(startText);
        dialog.endAya_ed->setText(endText);
        QTest::mouseClick(dialog.okButton_im, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 QStringList{notWholeAyaNumberMessage(InterfaceLanguage::Russian)});
        QVERIFY(m_visits.isEmpty());
        // Nothing copied, nothing filtered anew.
        QCOMPARE(keysText(workingKeys(*m_module->transTemp_tb)), QStringLiteral("78:0 78:1 78:2"));
        ContentDatabase fresh{TableFolder{m_dir->path()}};
        QCOMPARE(keysText(WorkTable(fresh).keys()), QStringLiteral("78:0 78:1 78:2"));
        // This is the filter that the fill for 78:1 to 78:2 left behind. The dialog stands on
        // surah 1, so a print that had got further would have put other bounds here.
        QCOMPARE(m_module->Translations_tb->filter(),
                 QStringLiteral("soranum >= 78 AND soranum <= 78"));
        QVERIFY(dialog.isVisible());
    }

    void printTwoRanges()
    {
        RecordingDialogs dialogs;
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        // From surah 78, ayah 2 back to surah 1, ayah 5: printed in reading order.
        dialog.startSora_cb->setCurrentIndex(1);
        dialog.startSora_cbChange();
        // One click takes the start from 1 to 2. The end list still stands on surah 1, which makes
        // the end lie before the start.
        QTest::mouseClick(dialog.startAya_ud->upButton(), Qt::LeftButton);
        dialog.endAya_ed->setText(QStringLiteral("5"));
        QTest::mouseClick(dialog.okButton_im, Qt::LeftButton);
        QCOMPARE(m_visits.size(), 1);
        // The ends are swapped to 1:5 and 78:2. Crossing into surah 78 brings its ayah 0 row
        // along, and surah 1 is followed directly by 78 because the table has nothing between.
        QCOMPARE(m_visits[0].keys, QStringLiteral("1:5 1:6 1:7 78:0 78:1 78:2"));
        QVERIFY(m_visits[0].linked);
        // Three 100-pixel pairs (47.65 mm) and two 40-pixel pairs (31.775 mm) fill the 226.4 mm
        // under the title; the last record goes to page 2.
        QCOMPARE(m_visits[0].pages, 2);
        // After the preview: unlinked, the dialog open with its choices.
        QCOMPARE(m_module->Translations_tb->masterSource(), nullptr);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.startAya_ed->text(), QStringLiteral("2"));
        QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("5"));
        ContentDatabase fresh{TableFolder{m_dir->path()}};
        QCOMPARE(keysText(WorkTable(fresh).keys()), m_visits[0].keys);

        // A second range from a fresh working table.
        dialog.endSora_cb->setCurrentIndex(37);
        dialog.endSora_cbChange();
        // The start is still 78:2 from the first print. Surah 114 ends at 6, so 99 is brought down
        // to 6, as the field shows after the print.
        dialog.endAya_ed->setText(QStringLiteral("99"));
        QTest::mouseClick(dialog.okButton_im, Qt::LeftButton);
        QCOMPARE(m_visits.size(), 2);
        // 78:2 to 78:40 are 39 records and 114:0 to 114:6 are seven, 46 in all. Nothing of surah 1
        // is left from the first print.
        QCOMPARE(m_visits[1].keys.split(QLatin1Char(' ')).size(), 39 + 7);
        // A range that starts at ayah 2 does not take the surah's ayah 0 row; one that starts at
        // ayah 1 does.
        QVERIFY(m_visits[1].keys.startsWith(QLatin1String("78:2 78:3 ")));
        QVERIFY(
            m_visits[1].keys.endsWith(QLatin1String("114:0 114:1 114:2 114:3 114:4 114:5 114:6")));
        QCOMPARE(dialog.endAya_ed->text(), QStringLiteral("6"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void cancelCloses()
    {
        Ttrans_options_frm dialog(nullptr, m_library, InterfaceLanguage::Arabic, *m_module,
                                  *m_form);
        dialog.show();
        QTest::mouseClick(dialog.cancelButton_im, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_visits.isEmpty());
    }

    // Checks the function that opens the dialog from the global data module and report form: it
    // throws while they are null, and shows the dialog modally when they are set.
    void opener()
    {
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            openPrintRangeDialog(nullptr, m_library, InterfaceLanguage::Arabic));
        // The globals are borrowed pointers; m_module and m_form remain the owners.
        trans_dm_fm = m_module.get();
        trans_rep_fm = m_form.get();
        bool seenOpen = false;
        // Runs inside the dialog's modal loop: look at it, then close it with its button.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                seenOpen = trans_options_frm && trans_options_frm->isVisible();
                if (trans_options_frm)
                    QTest::mouseClick(trans_options_frm->cancelButton_im, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        openPrintRangeDialog(nullptr, m_library, InterfaceLanguage::Arabic);
        // Cleared ahead of the checks, because a failing check returns at once and would leave the
        // globals pointing at objects that cleanup() destroys.
        trans_dm_fm = nullptr;
        trans_rep_fm = nullptr;
        QVERIFY(seenOpen);
        // The global pointer to the dialog must be null again after closing, so nobody reaches a
        // dialog that is gone.
        QCOMPARE(trans_options_frm, nullptr);
    }

private:
    // Declared before the library handle, so the library is let go before its folder is deleted.
    QTemporaryDir m_libraryDir;
    ResLibHandle m_library;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ttrans_dm_fm> m_module;
    std::unique_ptr<Ttrans_rep_fm> m_form;
    QList<PreviewVisit> m_visits;
};

// The tests share the pattern of one generated report, shown in a ReportPreview whose questions to
// the user are replaced by callbacks. An action is triggered, and the result is read from the
// pages of the PDF file, from m_asked, which counts the questions for a PDF file, and from the
// recorded dialogs.
class ReportPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    // Makes a new report for every test. The module and the link end with this function while the
    // report is used afterwards, so the report has to stand on its own once it is generated.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        printfixtures::writeTables(m_dir->path(), tableRows());
        Ttrans_dm_fm module(TableFolder{m_dir->path()});
        // From 1:1 to 78:40 makes 7 + 41 = 48 records, enough for the three pages that the page
        // range tests require.
        fillPrintWorkTable(module, {{1, 1}, {78, 40}});
        // Needs a name: an unnamed temporary would be destroyed at the end of its own statement,
        // before the report is generated on the next line.
        const TranslationLink link(module);
        m_report = std::make_unique<TranslationReport>(Ttrans_rep_fm().generate(module, nullptr));
        m_asked = 0;
        // An empty name is the answer of a user who cancels the save dialog, so a test that
        // expects a file must set m_answer.
        m_answer.clear();
    }

    // It stands among the slots but takes a parameter, so Qt Test does not run it as a test.
    // askPrinter is left as it is; the tests that reach the print dialog set their own.
    ReportPreviewSeams seams(bool printer)
    {
        ReportPreviewSeams s;
        // Reads m_answer at the time of the question, so a test may set it after the preview has
        // been built.
        s.askPdfFile = [this](QWidget *) {
            ++m_asked;
            return m_answer;
        };
        // Takes the flag by copy, because the callback is called long after this function has
        // returned.
        s.printerAvailable = [printer] { return printer; };
        return s;
    }

    void pagesShown()
    {
        ReportPreview preview(*m_report, seams(false));
        preview.show();
        preview.previewWidget()->updatePreview();
        // With a single page the comparison below could pass by chance.
        QVERIFY(m_report->pageCount() > 1);
        QCOMPARE(preview.previewWidget()->pageCount(), m_report->pageCount());
    }

    void saveAsPdf()
    {
        RecordingDialogs dialogs;
        ReportPreview preview(*m_report, seams(true));
        m_answer = m_dir->filePath(QStringLiteral("saved")); // the extension is added
        preview.savePdfAction->trigger();
        const QString file = m_answer + QStringLiteral(".pdf");
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(file)), m_report->pageCount());
        QVERIFY(preview.statusText().contains(QLatin1String("saved.pdf")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The save dialog adds ".pdf" before it checks for a file to replace: typing "name" where
    // "name.pdf" exists asks about "name.pdf", and answering no writes nothing; a new name is
    // taken without a question, with its extension.
    void saveDialogAsksAboutTheRealFile()
    {
        const QString twin = m_dir->filePath(QStringLiteral("name.pdf"));
        {
            QFile existing(twin);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
        }
        const std::unique_ptr<QFileDialog> dialog = pdfFileDialog(nullptr);
        // The test needs Qt's own dialog: the question about replacing must be a QMessageBox among
        // the application's widgets for the timer to find and answer it.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(m_dir->path());
        QStringList asked;
        QTimer answer;
        // accept() does not return while the question is open. The timer fires in the question's
        // event loop, notes its text and clicks No; without it the test would hang there.
        connect(&answer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible()) {
                    asked << box->text();
                    box->button(QMessageBox::No)->click();
                }
            }
        });
        answer.start(20);
        dialog->show();
        dialog->selectFile(QStringLiteral("name"));
        QMetaObject::invokeMethod(dialog.get(), "accept"); // as the Save button does
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QLatin1String("name.pdf")), qPrintable(asked[0]));
        // Answering No keeps accept() from finishing, so the result is still Rejected and the
        // dialog can be used again for the second name.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(fixtures::readBytes(twin), QByteArray("kept"));

        dialog->selectFile(QStringLiteral("other"));
        QMetaObject::invokeMethod(dialog.get(), "accept"); // as the Save button does
        // Still the one question from before: no file other.pdf exists, so there was nothing to
        // ask about.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{m_dir->filePath(QStringLiteral("other.pdf"))});
    }

    void saveCancelled()
    {
        RecordingDialogs dialogs;
        ReportPreview preview(*m_report, seams(true));
        preview.savePdfAction->trigger();
        // m_answer is empty after init(), which counts as cancelling. The question was asked once
        // and no PDF file may appear in the folder.
        QCOMPARE(m_asked, 1);
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.pdf")}), QStringList());
    }

    void saveFails()
    {
        RecordingDialogs dialogs;
        ReportPreview preview(*m_report, seams(true));
        // The folders in this path do not exist, so the file cannot be created, and exactly one
        // error must be shown.
        m_answer = m_dir->filePath(QStringLiteral("missing/folder/x.pdf"));
        preview.savePdfAction->trigger();
        QCOMPARE(dialogs.texts(RecordingDialogs::Kind::Exception).size(), 1);
        QVERIFY(dialogs.texts().first().contains(QLatin1String("Cannot write the file")));
    }

    // With no printer, the print command shows a message and then goes the way of saving: it asks
    // for a file name once and writes the whole report there.
    void printWithoutPrinter()
    {
        RecordingDialogs dialogs;
        ReportPreview preview(*m_report, seams(false));
        m_answer = m_dir->filePath(QStringLiteral("instead.pdf"));
        preview.printAction->trigger();
        QCOMPARE(dialogs.texts(), QStringList{noPrinterMessage()});
        QCOMPARE(m_asked, 1);
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(m_answer)), m_report->pageCount());
    }

    void printToPrinter()
    {
        RecordingDialogs dialogs;
        ReportPreviewSeams s = seams(true);
        const QString file = m_dir->filePath(QStringLiteral("printer.pdf"));
        bool asked = false;
        // Replaces the print dialog. Returning true means the user confirmed, and the settings
        // made on the printer here are those the print must follow.
        s.askPrinter = [&](QPrinter &printer, QWidget *) {
            asked = true;
            // A printer that writes a file stands in for a real one.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
        ReportPreview preview(*m_report, s);
        preview.printAction->trigger();
        QVERIFY(asked);
        // With a printer at hand the question for a PDF file must not come up.
        QCOMPARE(m_asked, 0);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(file)), m_report->pageCount());
    }

    // The page range and the copies chosen in the print dialog: a printer that does not make
    // copies itself is sent each copy.
    void printPageRange_data()
    {
        QTest::addColumn<int>("from"); // 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages"); // printed; -1: twice the report's
        QTest::newRow("page 2") << 2 << 2 << 1 << 1;
        // Two pages three times over make 6.
        QTest::newRow("pages 1 to 2, three copies") << 1 << 2 << 3 << 6;
        // -2 stands for one page less than the report: from page 2 to its end, with 999 cut down
        // to the last page. A report of eight pages would give 7.
        QTest::newRow("a range past the end") << 2 << 999 << 1 << -2;
        QTest::newRow("all pages, two copies") << 0 << 0 << 2 << -1;
    }
    void printPageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(int, pages);
        RecordingDialogs dialogs;
        ReportPreviewSeams s = seams(true);
        const QString file = m_dir->filePath(QStringLiteral("range.pdf"));
        s.askPrinter = [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // With from at 0 the printer keeps its default range, which is all pages.
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            printer.setCopyCount(copies);
            return true;
        };
        ReportPreview preview(*m_report, s);
        preview.printAction->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        // With fewer than three pages, the range 1 to 2 would be the whole report and would show
        // nothing about leaving pages out.
        QVERIFY(m_report->pageCount() >= 3);
        const int expected = pages == -1   ? 2 * m_report->pageCount()
                             : pages == -2 ? m_report->pageCount() - 1
                                           : pages;
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(file)), expected);
    }

    // Ranges typed in the print dialog with a gap between them print only their pages.
    void printPageRangesWithGaps_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("pages");
        // Page 2 must be left out. Taking just the first and last number as one range would print
        // 3 pages instead of 2.
        QTest::newRow("1,3") << "1,3" << 2;
        QTest::newRow("1,2-3") << "1,2-3" << 3;
        // Given backwards, the list still stands for two pages. The test counts pages and does not
        // look at their order.
        QTest::newRow("3,1") << "3,1" << 2;
    }
    void printPageRangesWithGaps()
    {
        QFETCH(QString, ranges);
        QFETCH(int, pages);
        QVERIFY(m_report->pageCount() >= 3);
        RecordingDialogs dialogs;
        ReportPreviewSeams s = seams(true);
        const QString file = m_dir->filePath(QStringLiteral("ranges.pdf"));
        s.askPrinter = [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(ranges));
            return true;
        };
        ReportPreview preview(*m_report, s);
        preview.printAction->trigger();
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        QCOMPARE(printfixtures::pdfPageCount(fixtures::readBytes(file)), pages);
    }

    // Every action of the preview stands in view in both languages, on the screen the tests
    // have (800 wide): none behind a tool bar's overflow button.
    void everyActionInView_data()
    {
        addInterfaceLanguageRows();
    }
    void everyActionInView()
    {
        QFETCH(InterfaceLanguage, language);
        const InterfaceLanguage saved = interfaceLang;
        // The preview is built while the global language is changed, and the old value is put back
        // straight afterwards, before any check can leave the function and pass the change on to
        // later tests.
        interfaceLang = language;
        ReportPreview preview(*m_report, seams(true));
        interfaceLang = saved;
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        int actions = 0;
        for (QToolBar *bar : preview.findChildren<QToolBar *>()) {
            for (QAction *action : bar->actions()) {
                // A separator has no button of its own to look for.
                if (action->isSeparator())
                    continue;
                ++actions;
                QWidget *button = bar->widgetForAction(action);
                // An action that does not fit on its bar keeps a button, but a hidden one, so
                // isVisible() tells whether it went into the overflow.
                QVERIFY2(button && button->isVisible(), qPrintable(action->text()));
                // The button's position is relative to its bar; mapTo turns it into the preview's
                // coordinates so that it can be held against the window's rectangle.
                const QRect inPreview(button->mapTo(&preview, QPoint(0, 0)), button->size());
                QVERIFY2(preview.rect().contains(inPreview), qPrintable(action->text()));
            }
        }
        // Guards the loops above, which would pass without checking anything if no bar or action
        // were found. Adding or removing an action means changing this number.
        QCOMPARE(actions, 9);
        QVERIFY(preview.printAction->isVisible());
        QCOMPARE(preview.closeAction->text(), previewTexts(language).close);
    }

    void printCancelled()
    {
        RecordingDialogs dialogs;
        ReportPreviewSeams s = seams(true);
        // False means the user cancelled the print dialog. The command then ends quietly, with no
        // message and no question for a PDF file in its place.
        s.askPrinter = [](QPrinter &, QWidget *) { return false; };
        ReportPreview preview(*m_report, s);
        preview.printAction->trigger();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(m_asked, 0);
    }

    void closes()
    {
        ReportPreview preview(*m_report, seams(true));
        preview.show();
        preview.closeAction->trigger();
        QVERIFY(!preview.isVisible());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TranslationReport> m_report;
    int m_asked = 0;
    QString m_answer;
};

QURAN_TEST(PrintDialogTest)
QURAN_TEST(ReportPreviewTest)
#include "tst_printdialog.moc"
