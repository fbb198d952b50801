// Moving the reading position: the half-page steps, the typed page, the surah selector and
// buttons, the ayah edit and up-down, each closing a recitation as it should.
#include "content/pagehalf.h"
#include "reading/readingsession.h"
#include "shell/picturecombobox.h"
#include "shell/updown.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QLineEdit>

Q_DECLARE_METATYPE(PageHalf)
Q_DECLARE_METATYPE(std::optional<SoraAya>)

namespace {

// Types `text` into the page edit as a user does: the edit counts as modified.
void typePage(Tamm_frm &w, const QString &text)
{
    w.pageNum_ed->setFocus();
    w.pageNum_ed->selectAll();
    if (text.isEmpty())
        QTest::keyClick(w.pageNum_ed, Qt::Key_Delete);
    else
        QTest::keyClicks(w.pageNum_ed, text);
}

// Replaces the text of an edit as a user does.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void halfSteps_data()
    {
        QTest::addColumn<PageHalf>("from");
        QTest::addColumn<int>("sora");
        QTest::addColumn<PageHalf>("back");
        QTest::addColumn<PageHalf>("forward");
        QTest::newRow("page 1 from surah 1") << PageHalf{1, 1} << 1 << PageHalf{1, 1} << PageHalf{2, 1};
        QTest::newRow("page 2, half 1") << PageHalf{2, 1} << 78 << PageHalf{1, 1} << PageHalf{2, 2};
        QTest::newRow("page 2, half 2") << PageHalf{2, 2} << 78 << PageHalf{2, 1} << PageHalf{3, 1};
        QTest::newRow("page 10, half 1") << PageHalf{10, 1} << 90 << PageHalf{9, 2} << PageHalf{10, 2};
        QTest::newRow("page 24, half 1") << PageHalf{24, 1} << 112 << PageHalf{23, 2} << PageHalf{24, 2};
        // Computed from an ayah behind the view: page 25 stays page 24, half 2.
        QTest::newRow("page 24, half 2") << PageHalf{24, 2} << 113 << PageHalf{24, 1} << PageHalf{24, 2};
    }
    void halfSteps()
    {
        QFETCH(PageHalf, from);
        QFETCH(int, sora);
        QFETCH(PageHalf, back);
        QFETCH(PageHalf, forward);
        QVERIFY(halfBack(from) == back);
        QVERIFY(halfForward(from, sora) == forward);
    }

    void soraButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("sora");
        QTest::addColumn<std::optional<SoraAya>>("to");
        using B = SoraButton;
        QTest::newRow("first") << int(B::First) << 100 << std::optional(SoraAya{1, 1});
        QTest::newRow("last") << int(B::Last) << 1 << std::optional(SoraAya{114, 0});
        QTest::newRow("previous from 100") << int(B::Previous) << 100 << std::optional(SoraAya{99, 0});
        QTest::newRow("previous from 78") << int(B::Previous) << 78 << std::optional(SoraAya{1, 1});
        QTest::newRow("previous from 1: no wrap") << int(B::Previous) << 1 << std::optional<SoraAya>();
        QTest::newRow("next from 1") << int(B::Next) << 1 << std::optional(SoraAya{78, 0});
        QTest::newRow("next from 113") << int(B::Next) << 113 << std::optional(SoraAya{114, 0});
        QTest::newRow("next from 114 wraps") << int(B::Next) << 114 << std::optional(SoraAya{1, 1});
        QTest::newRow("next from surah 0") << int(B::Next) << 0 << std::optional<SoraAya>();
    }
    void soraButtons()
    {
        QFETCH(int, button);
        QFETCH(int, sora);
        QFETCH(std::optional<SoraAya>, to);
        QCOMPARE(soraButtonTarget(SoraButton(button), sora), to);
    }

    void halfPageSteps()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        // Forward from surah 1: page 2, half 1, whose title line turns into the opening ayah.
        w.session().stepHalf(true);
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(w.session().currHalf(), 1);
        QCOMPARE(w.session().currSora(), 78);
        QCOMPARE(w.session().currAya(), 0);
        QCOMPARE(w.pageNum_ed->text(), QStringLiteral("2"));
        QVERIFY(r.inkIn(QRect(50, 40, 301, 41)) > 300); // 78:0 is marked

        // Forward again: half 2 begins with the end of 78:3, which begins on half 1. The
        // view stays on the stepped half all the same.
        w.session().stepHalf(true);
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(w.session().currHalf(), 2);
        QCOMPARE(w.session().currAya(), 3);
        QVERIFY(r.inkIn(QRect(200, 0, 201, 31)) > 300);

        // Back from a half that begins with a continued ayah: from the ayah's first page and
        // its highest half there (2), one half back.
        w.session().stepHalf(false);
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(w.session().currHalf(), 1);
        QCOMPARE(w.session().currAya(), 0);
        // Back from page 2, half 1: page 1, half 1, which begins with surah 1's title line.
        // Surah 1 has no opening apart from its first ayah, so 1:1 becomes current, and the
        // forward step has an ayah to start from again.
        w.session().stepHalf(false);
        QCOMPARE(w.session().currPage(), 1);
        QCOMPARE(w.session().currSora(), 1);
        QCOMPARE(w.session().currAya(), 1);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("1"));
        // Back once more does nothing, the surah being 1.
        w.session().stepHalf(false);
        QCOMPARE(w.session().currPage(), 1);
        QCOMPARE(w.session().currHalf(), 1);
        w.session().stepHalf(true);
        QCOMPARE(w.session().currPage(), 2);
        w.session().stepHalf(false);

        // A step closes a sound that plays or is merely open.
        r.click(150, 110);
        QCOMPARE(w.player()->getMode(), AudioMode::Playing);
        w.session().stepHalf(true);
        QCOMPARE(w.player()->getMode(), AudioMode::Closed);

        // Forward on the last half does nothing.
        w.session().soraButton(SoraButton::Last);
        QCOMPARE(w.session().view(), (PageHalf{24, 2}));
        w.session().stepHalf(true);
        QCOMPARE(w.session().view(), (PageHalf{24, 2}));
        QCOMPARE(w.session().currSora(), 114);
    }

    void typedPage()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        typePage(w, QStringLiteral("2"));
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(w.session().currHalf(), 1);
        QCOMPARE(w.session().currSora(), 78);
        QCOMPARE(w.session().currAya(), 0);
        QVERIFY(!w.pageCaretVisible());
        QCOMPARE(r.errorWindows, 0);

        // Out of range or too long: ignored. Not a number, or cleared: the error window.
        typePage(w, QStringLiteral("25"));
        typePage(w, QStringLiteral("000001"));
        QCOMPARE(w.session().currPage(), 2);
        QCOMPARE(r.errorWindows, 0);
        typePage(w, QStringLiteral("x"));
        QCOMPARE(r.errorWindows, 1);
        typePage(w, QString());
        QCOMPARE(r.errorWindows, 2);
        QCOMPARE(w.session().currPage(), 2);

        // The program's own change of the text goes nowhere.
        w.pageNum_ed->setText(QStringLiteral("1"));
        QCOMPARE(w.session().currPage(), 2);

        // A page typed while an ayah plays: the recitation stops at the first keystroke.
        typePage(w, QStringLiteral("1"));
        r.click(150, 110);
        QCOMPARE(w.player()->getMode(), AudioMode::Playing);
        w.pageNum_ed->setFocus();
        QTest::keyClick(w.pageNum_ed, Qt::Key_End);
        QTest::keyClick(w.pageNum_ed, Qt::Key_Backspace);
        QCOMPARE(w.player()->getMode(), AudioMode::Closed);
        // The caret comes back with a click on the edit.
        QVERIFY(!w.pageCaretVisible());
        QTest::mouseClick(w.pageNum_ed, Qt::LeftButton);
        QVERIFY(w.pageCaretVisible());
    }

    void soraSelectorAndButtons()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        w.sora_cb->setCurrentIndex(1);
        w.session().chooseSoraItem(1);
        QCOMPARE(w.session().currSora(), 78);
        QCOMPARE(w.session().currAya(), 0);
        QCOMPARE(w.aya_ud->minimum(), 0);
        QCOMPARE(w.aya_ud->maximum(), 40);
        QCOMPARE(w.toAya_ud->maximum(), 40);
        QCOMPARE(w.session().currPage(), 2);
        QVERIFY(w.aya_ed->isHidden());

        w.session().soraButton(SoraButton::Previous);
        QCOMPARE(w.session().currSora(), 1);
        QCOMPARE(w.session().currAya(), 1);
        QCOMPARE(w.session().currPage(), 1);
        w.session().soraButton(SoraButton::Previous);
        QCOMPARE(w.session().currSora(), 1);
        w.session().soraButton(SoraButton::Last);
        QCOMPARE(w.session().currSora(), 114);
        QCOMPARE(w.session().currAya(), 0);
        QCOMPARE(w.sora_cb->currentIndex(), 37);
        w.session().soraButton(SoraButton::Next);
        QCOMPARE(w.session().currSora(), 1);
        QCOMPARE(w.session().currAya(), 1);
    }

    void ayahEditAndUpDown()
    {
        Reader r;
        r.show();
        Tamm_frm &w = *r.window;
        // 0 on surah 1: the edit hides, the up-down stays at 1 and ayah 1 shows again.
        typeInto(w.aya_ed, QStringLiteral("0"));
        QCOMPARE(w.session().currAya(), 1);
        QCOMPARE(w.aya_ud->position(), 1);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("1"));
        QVERIFY(!w.aya_ed->isHidden());
        // Above the count: the last ayah.
        typeInto(w.aya_ed, QStringLiteral("12"));
        QCOMPARE(w.session().currAya(), 7);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("7"));
        // Not a number: the error window, nothing else.
        typeInto(w.aya_ed, QStringLiteral("a"));
        QCOMPARE(r.errorWindows, 1);
        QCOMPARE(w.session().currAya(), 7);

        // The up-down on a surah with an opening: down to 0 leaves the position.
        w.session().setCurrSora(78);
        w.session().setCurrAya(1);
        w.aya_ud->click(UpDown::Button::Down);
        QCOMPARE(w.aya_ud->position(), 0);
        QCOMPARE(w.session().currAya(), 1);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("1"));
        w.aya_ud->click(UpDown::Button::Up);
        w.aya_ud->click(UpDown::Button::Up);
        QCOMPARE(w.session().currAya(), 2);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("2"));
        // An ayah typed while one plays: the recitation is closed.
        r.click(150, 110);
        typeInto(w.aya_ed, QStringLiteral("4"));
        QCOMPARE(w.player()->getMode(), AudioMode::Closed);
        QCOMPARE(w.session().currAya(), 4);
    }
};

QURAN_TEST(NavigationTest)
#include "tst_navigation.moc"
