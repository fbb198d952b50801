// The find window over an index of real ayat, in both interface languages: results as the
// learner types, each with its surah, ayah, page and marked words; Enter, a click and the
// arrow keys go to a result; nothing found and a missing index are said in the interface
// language.
#include "learning/findwindow.h"
#include "learning/learningtexts.h"
#include "tests/common/languagerows.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tests/content/findfixture.h"
#include "tests/learning/learningfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Types `text` key by key, as a keyboard of any script does (keyClicks takes ASCII only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class FindWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<AyahIndex> m_index;
    SurahNames m_names{learningfixture::names()};

    // The installation's own page of 112:1 differs from the index's; the rest are unknown.
    static int pageOf(int sora, int aya) { return sora == 112 && aya == 1 ? 77 : 0; }

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath(ayahIndexFileName);
        writeAyahIndex(path, findfixture::ayat());
        m_index = std::make_unique<AyahIndex>(path);
    }

    // Many results: the first screenful at once, the rest while the window is idle, every one
    // with its words marked; a new search drops what was still to come.
    void manyResultsListedWhileIdle()
    {
        std::vector<IndexedAyah> many;
        for (int aya = 1; aya <= 75; ++aya)
            many.push_back({78, aya, 1, QStringLiteral("قَالَ رَبِّ"),
                            QStringLiteral("Он сказал слово %1").arg(aya)});
        many.push_back({79, 1, 2, QStringLiteral("وَٱلنَّـٰزِعَـٰتِ"), QStringLiteral("другое")});
        QTemporaryDir dir;
        const QString path = dir.filePath(ayahIndexFileName);
        writeAyahIndex(path, many);
        const AyahIndex index(path);
        FindWindow window(&index, {}, m_names, InterfaceLanguage::Russian, {});
        window.search(QStringLiteral("слов"));
        QCOMPARE(window.results_lb->count(), int(FindWindow::firstRows));
        QCOMPARE(window.status_lb->text(),
                 learningText(LearningText::FindCount, InterfaceLanguage::Russian).arg(75));
        QVERIFY(window.listing());
        QTRY_VERIFY(!window.listing());
        QCOMPARE(window.results_lb->count(), 75);
        for (int row : {0, int(FindWindow::firstRows), 74}) {
            const QString html =
                window.results_lb->item(row)->data(RichTextDelegate::htmlRole).toString();
            QVERIFY2(html.contains(QStringLiteral(">слово</span>")), qPrintable(html));
        }

        window.search(QStringLiteral("слов"));
        QVERIFY(window.listing());
        window.search(QStringLiteral("другое"));
        QCOMPARE(window.results_lb->count(), 1);
        QVERIFY(!window.listing());
        QTest::qWait(50);
        QCOMPARE(window.results_lb->count(), 1);
    }

    void resultsAsTyped_data() { addInterfaceLanguageRows(); }
    void resultsAsTyped()
    {
        QFETCH(InterfaceLanguage, language);
        FindWindow window(m_index.get(), {}, m_names, language, pageOf);
        QCOMPARE(window.objectName(), QStringLiteral("find_frm"));
        QCOMPARE(window.windowTitle(), learningText(LearningText::FindTitle, language));
        QCOMPARE(window.layoutDirection(), learningDirection(language));
        QSignalSpy go(&window, &FindWindow::goRequested);

        typeText(window.find_ed, QStringLiteral("акх"));
        QCOMPARE(window.results_lb->count(), 0);
        QCOMPARE(window.status_lb->text(),
                 learningText(LearningText::FindNothing, language).arg(QStringLiteral("акх")));

        window.find_ed->clear();
        typeText(window.find_ed, QStringLiteral("аллах скаж"));
        QCOMPARE(window.results_lb->count(), 1);
        QCOMPARE(window.status_lb->text(), learningText(LearningText::FindCount, language).arg(1));
        const QListWidgetItem *item = window.results_lb->item(0);
        const QString place = learningText(LearningText::FindPlace, language)
                                  .arg(QStringLiteral("112 ") + m_names.name(112, language))
                                  .arg(1)
                                  .arg(77);
        QVERIFY2(item->text().startsWith(place + QLatin1Char('\n')), qPrintable(item->text()));
        const QString html = item->data(RichTextDelegate::htmlRole).toString();
        QVERIFY2(html.contains(QStringLiteral(">Скажи</span>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral(">Аллах</span>")), qPrintable(html));

        // Typing on narrows the results at once; the index's page where the installation has
        // none.
        window.find_ed->clear();
        typeText(window.find_ed, QStringLiteral("احد"));
        QCOMPARE(window.results_lb->count(), 2);
        QVERIFY(window.results_lb->item(1)->text().startsWith(
            learningText(LearningText::FindPlace, language)
                .arg(QStringLiteral("112 ") + m_names.name(112, language))
                .arg(4)
                .arg(23)));

        // Down goes into the results, Down again to the second, Enter goes there.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.find_ed->setFocus();
        QTest::keyClick(window.find_ed, Qt::Key_Down);
        QVERIFY(window.results_lb->hasFocus());
        QTest::keyClick(window.results_lb, Qt::Key_Down);
        QTest::keyClick(window.results_lb, Qt::Key_Return);
        QCOMPARE(go.size(), 1);
        QCOMPARE(go[0], (QVariantList{112, 4}));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // Enter in the field goes to the first result; a click to the clicked one; Enter with no
    // result goes nowhere.
    void enterAndClick()
    {
        FindWindow window(m_index.get(), {}, m_names, InterfaceLanguage::Arabic, pageOf);
        QSignalSpy go(&window, &FindWindow::goRequested);
        window.resize(700, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typeText(window.find_ed, QStringLiteral("كلب"));
        QTest::keyClick(window.find_ed, Qt::Key_Return);
        QCOMPARE(go.size(), 0);
        window.find_ed->clear();
        typeText(window.find_ed, QStringLiteral("ٱلرَّحۡمَٰنِ"));
        QTest::keyClick(window.find_ed, Qt::Key_Return);
        QCOMPARE(go.size(), 1);
        QCOMPARE(go[0], (QVariantList{1, 1}));
        QTest::keyClick(window.find_ed, Qt::Key_Return);
        QCOMPARE(go.size(), 1); // once gone, the window goes nowhere else

        FindWindow clicked(m_index.get(), {}, m_names, InterfaceLanguage::Russian, pageOf);
        QSignalSpy clickGo(&clicked, &FindWindow::goRequested);
        clicked.resize(700, 600);
        clicked.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clicked));
        typeText(clicked.find_ed, QStringLiteral("милост"));
        QCOMPARE(clicked.results_lb->count(), 2);
        const QRect second = clicked.results_lb->visualItemRect(clicked.results_lb->item(1));
        QTest::mouseClick(clicked.results_lb->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(clickGo.size(), 1);
        QCOMPARE(clickGo[0], (QVariantList{1, 3}));
    }

    // Without an index the window says so and finds nothing; it does not fail.
    void missingIndex_data() { addInterfaceLanguageRows(); }
    void missingIndex()
    {
        QFETCH(InterfaceLanguage, language);
        QString why;
        try {
            AyahIndex index(m_dir.filePath(QStringLiteral("nothing-here.db")));
        } catch (const AyahIndexError &e) {
            why = QString::fromUtf8(e.what());
        }
        QVERIFY(!why.isEmpty());
        FindWindow window(nullptr, why, m_names, language, pageOf);
        QSignalSpy go(&window, &FindWindow::goRequested);
        QCOMPARE(window.status_lb->text(),
                 learningText(LearningText::FindNoIndex, language).arg(why));
        typeText(window.find_ed, QStringLiteral("аллах"));
        QTest::keyClick(window.find_ed, Qt::Key_Return);
        QCOMPARE(window.results_lb->count(), 0);
        QCOMPARE(go.size(), 0);
        QCOMPARE(window.status_lb->text(),
                 learningText(LearningText::FindNoIndex, language).arg(why));
    }

    void markedHtmlEscapes()
    {
        QCOMPARE(markedHtml(QStringLiteral("a <b> c"), {{2, 3}}),
                 QStringLiteral("a <span style=\"background-color:#ffd54a; color:#000000\">"
                                "&lt;b&gt;</span> c"));
    }
};

QURAN_TEST(FindWindowTest)
#include "tst_findwindow.moc"
