// The reading window's layout table: fixed positions kept, every control inside the window,
// both languages complete, and no two controls that take clicks lying on top of each other.
#include "reading/readinglayout.h"
#include "tests/common/testregistry.h"

#include <QSet>
#include <QTest>

using namespace ReadingLayout;

// Checks the reading window's layout table as plain data, without opening a window. The tests read
// it through control(), controls() and windowRect(), passing a language with each call, since the
// same control may sit elsewhere in Arabic than in Russian. Some tests pin exact coordinates,
// while others walk the whole table and check rules such as matching name sets, containment and no
// overlap. The tests share no state and can run in any order; data-driven ones get their rows from
// the slot of the same name ending in _data.
constexpr auto arabicLang = InterfaceLanguage::Arabic;
constexpr auto russianLang = InterfaceLanguage::Russian;

class ReadingLayoutTest : public QObject
{
    Q_OBJECT
private:
    // Kept outside the private slots, because Qt Test would otherwise treat it as a test function.
    // Unchosen is left out since it reads as Arabic.
    static QList<InterfaceLanguage> languages() { return {arabicLang, russianLang}; }

private slots:
    void fixedPlaces_data()
    {
        // The columns must match, in order and type, the values streamed into each row below, and
        // their names must match the QFETCH calls in fixedPlaces().
        QTest::addColumn<InterfaceLanguage>("lang");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected"); // a width or height of 0: only the position counts
        struct Row
        {
            const char *name;
            QRect arabic;
            QRect russian;
        };
        // Each entry holds the Arabic rectangle first, then the Russian one. For example,
        // color_bt_im stands at left 20 in Arabic and 115 in Russian, with top 179 in both.
        const Row rows[] = {
            {"PaintBox1", {242, 74, 412, 354}, {242, 74, 412, 354}},
            {"soraPich_im", {27, 102, 121, 40}, {27, 102, 121, 40}},
            {"partPich_im", {736, 102, 121, 40}, {736, 102, 121, 40}},
            {"sora_cb", {20, 287, 137, 28}, {20, 287, 137, 28}},
            {"telawaBy_cb", {20, 452, 137, 28}, {20, 452, 137, 28}},
            {"Panel2", {20, 371, 0, 0}, {20, 371, 0, 0}},
            {"pageNum_ed", {434, 462, 30, 15}, {434, 462, 30, 15}},
            {"pageNum_lb", {191, 465, 0, 0}, {191, 465, 0, 0}},
            {"nextHalf_im", {657, 457, 0, 0}, {657, 457, 0, 0}},
            {"prevHalf_im", {177, 457, 0, 0}, {177, 457, 0, 0}},
            {"TrackBar1", {735, 212, 0, 0}, {735, 212, 0, 0}},
            {"highlightFactor_lb", {735, 196, 0, 0}, {735, 196, 0, 0}},
            {"color_bt_im", {20, 179, 0, 0}, {115, 179, 0, 0}},
            {"ScrollBox1", {119, 572, 661, 65}, {119, 572, 661, 65}},
            {"currTime_lb", {33, 16, 0, 0}, {33, 16, 0, 0}},
            {"times_pn", {730, 438, 0, 0}, {827, 429, 0, 0}},
            {"delay_pn", {729, 474, 0, 0}, {816, 469, 0, 0}},
            {"fromAya_pn", {799, 391, 0, 0}, {748, 373, 0, 0}},
            {"toAya_pn", {730, 391, 0, 0}, {820, 373, 0, 0}},
            {"NoOfAyaRepeat_pn", {801, 438, 0, 0}, {732, 429, 0, 0}},
            {"repeatAya_bt_im", {736, 357, 0, 0}, {832, 339, 0, 0}},
            {"ayaAndTargamaSound_rb", {848, 257, 17, 15}, {728, 251, 17, 15}},
            {"continuePlay_rb", {848, 293, 14, 13}, {730, 281, 14, 13}},
            {"ayaAya_rb", {848, 330, 14, 13}, {730, 316, 14, 13}},
            {"continueAya_rb", {848, 366, 14, 13}, {730, 352, 14, 13}},
            {"main_services_im", {0, 0, 885, 665}, {0, 0, 885, 665}},
        };
        // Each entry becomes two test rows, such as "color_bt_im ar" and "color_bt_im ru", so a
        // failure names both the control and the language.
        for (const Row &row : rows) {
            QTest::addRow("%s ar", row.name)
                << arabicLang << QString::fromLatin1(row.name) << row.arabic;
            QTest::addRow("%s ru", row.name)
                << russianLang << QString::fromLatin1(row.name) << row.russian;
        }
    }
    void fixedPlaces()
    {
        QFETCH(InterfaceLanguage, lang);
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        const Control c = control(name, lang);
        // Checked before the geometry: a name absent from the table yields an empty control, and
        // this reports it as missing rather than as misplaced.
        QCOMPARE(c.name, name);
        QCOMPARE(c.rect.topLeft(), expected.topLeft());
        // Only the width decides whether the size is compared, so an entry that should pin a size
        // needs a width above 0. Panel2 with {20, 371, 0, 0} stops after the position check.
        if (expected.width() > 0)
            QCOMPARE(c.rect.size(), expected.size());
    }

    void quranIndexLeft()
    {
        // Only the left edge is pinned here. The table in fixedPlaces_data() can't express that,
        // because it compares the top as well.
        QCOMPARE(control(QStringLiteral("quranIndex_im"), arabicLang).rect.left(), 704);
        QCOMPARE(control(QStringLiteral("quranIndex_im"), russianLang).rect.left(), 670);
    }

    void surahButtonsInOneRowAtTop507()
    {
        for (InterfaceLanguage lang : languages())
            for (const char *name :
                 {"firstSora_bt_im", "prevSora_bt_im", "nextSora_bt_im", "lastSora_bt_im"})
                QCOMPARE(control(QString::fromLatin1(name), lang).rect.top(), 507);
    }

    void bothLanguagesComplete()
    {
        const QStringList required = {
            // the 18 picture buttons with hover handling
            "printTargama_im", "quranIndex_im", "playTargamaSoun_bt", "help_im", "color_bt_im",
            "nextHalf_im", "prevHalf_im", "close_bt", "group_bt_im", "repeatAya_bt_im",
            "currentPage_bt_im", "firstSora_bt_im", "prevSora_bt_im", "stop_bt_im", "playAya_bt_im",
            "pause_bt_im", "nextSora_bt_im", "lastSora_bt_im",
            // decorative panels, titles, hidden receivers of the player's notices
            "color_control_im", "dumy_im", "telawa_control_im", "targama_control_im", "soraPich_im",
            "partPich_im", "ayaRepeatFinished_ed", "targamaRepeatFinished_ed", "langNames_cb",
            "aya_ed", "aya_ud", "times_ed", "delay_ed", "fromAya_ed", "toAya_ed",
            "NoOfAyaRepeat_ed", "times_ud", "delay_ud", "fromAya_ud", "toAya_ud",
            "NoOfAyaRepeat_ud",
            // the 24 captions
            "firstSora_im", "prevSora_im", "stop_im", "playAya_im", "pause_im", "nextSora_im",
            "lastSora_im", "playTargama_ara_im", "nextHalf_ara_im", "currentPage_ara_im",
            "prevHalf_ara_im", "repeatAya_ara_im", "firstSora_rus_im", "prevSora_rus_im",
            "stop_rus_im", "playAya_rus_im", "pause_rus_im", "nextSora_rus_im", "lastSora_rus_im",
            "playTargama_rus_im", "nextHalf_rus_im", "currentPage_rus_im", "prevHalf_rus_im",
            "repeatAya_rus_im"};
        // Sets ignore order, so the two languages may list their controls in different sequences
        // and still compare equal.
        QSet<QString> arabic, russian;
        for (const Control &c : controls(arabicLang))
            arabic.insert(c.name);
        for (const Control &c : controls(russianLang))
            russian.insert(c.name);
        QCOMPARE(arabic, russian);
        // A set drops duplicates, so a name listed twice makes it smaller than the list it was
        // filled from.
        QCOMPARE(arabic.size(), controls(arabicLang).size()); // no name twice
        // Looking in the Arabic set is enough for both languages, because the comparison above has
        // already shown that the two sets are equal.
        for (const QString &name : required) {
            QVERIFY2(arabic.contains(name), qPrintable(name));
            const QRect r = control(name, arabicLang).rect;
            QVERIFY2(r.width() > 0 && r.height() > 0, qPrintable(name));
        }
        // An unknown language reads as Arabic; an unknown name gives an empty control.
        QCOMPARE(control(QStringLiteral("color_bt_im"), InterfaceLanguage::Unchosen).rect,
                 control(QStringLiteral("color_bt_im"), arabicLang).rect);
        QVERIFY(control(QStringLiteral("noSuch_im"), arabicLang).name.isEmpty());
    }

    void everythingInsideTheWindow_data()
    {
        QTest::addColumn<InterfaceLanguage>("lang");
        QTest::newRow("arabic") << arabicLang;
        QTest::newRow("russian") << russianLang;
    }
    void everythingInsideTheWindow()
    {
        QFETCH(InterfaceLanguage, lang);
        const QRect window(QPoint(0, 0), windowSize);
        for (const Control &c : controls(lang)) {
            const QRect r = windowRect(c.name, lang);
            QVERIFY2(window.contains(r), qPrintable(c.name));
            // A child's rect is relative to its parent, so it is tested against the parent's size
            // placed at 0,0 and not against the parent's window position. Shared edges count as
            // inside.
            if (!c.parent.isEmpty())
                QVERIFY2(QRect(QPoint(), windowRect(c.parent, lang).size()).contains(c.rect),
                         qPrintable(c.name));
        }
    }

    // Runs the same two language rows by calling the other test's data slot.
    void clickableControlsDoNotOverlap_data() { everythingInsideTheWindow_data(); }
    void clickableControlsDoNotOverlap()
    {
        QFETCH(InterfaceLanguage, lang);
        // Controls that take the mouse (page view, buttons, lists, fields, options) must each
        // have their own ground; pictures and captions may lie under or over them.
        const QSet<Kind> clickable{Kind::PaintBox, Kind::PictureButton, Kind::Combo,
                                   Kind::Panel,    Kind::TrackBar,      Kind::RadioButton,
                                   Kind::CheckBox, Kind::ScrollBox};
        QList<Control> shown;
        // Controls with a parent are skipped for two reasons: they lie on their panel by design,
        // and their rect is relative to it, so it can't be compared with window coordinates.
        for (const Control &c : controls(lang))
            if (!c.hidden && c.parent.isEmpty() && clickable.contains(c.kind))
                shown.append(c);
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].rect.intersects(shown[j].rect),
                         qPrintable(shown[i].name + " / " + shown[j].name));
    }

    void captionsOnlyInTheirLanguage()
    {
        // The hidden flag must equal the name test in both directions: in Arabic stop_rus_im has
        // to be hidden and stop_im shown. The Russian loop below expects the reverse.
        for (const Control &c : controls(arabicLang))
            if (c.kind == Kind::Caption)
                QCOMPARE(c.hidden, c.name.contains(QLatin1String("_rus_")));
        for (const Control &c : controls(russianLang))
            if (c.kind == Kind::Caption)
                QCOMPARE(c.hidden, !c.name.contains(QLatin1String("_rus_")));
    }

    void childPlacedWithinParent()
    {
        const QRect panel = windowRect(QStringLiteral("fromAya_pn"), russianLang);
        const QRect edit = windowRect(QStringLiteral("fromAya_ed"), russianLang);
        // windowRect() must add the parent's position to the child's own offset. With fromAya_pn
        // at 748,373 in Russian, an offset of x,y has to give 748 + x, 373 + y.
        QCOMPARE(edit.topLeft(),
                 panel.topLeft() +
                     control(QStringLiteral("fromAya_ed"), russianLang).rect.topLeft());
        QVERIFY(panel.contains(edit));
    }
};

QURAN_TEST(ReadingLayoutTest)
#include "tst_readinglayout.moc"
