// What the reading window's controls are called for the user, in both interface languages:
// every control has an accessible name and description as a screen reader reads them through
// QAccessible, the picture buttons, fields, lists, choices and the slider show their name as a
// tooltip, the texts are in the interface language's script, and the table has one row for
// each control and none for a control the window lacks.
#include "learning/surahnames.h"
#include "reading/readinglayout.h"
#include "reading/readingtexts.h"
#include "reading/readingwindow.h"
#include "shell/picturecombobox.h"
#include "shell/updown.h"
#include "tests/common/controltextscheck.h"
#include "tests/common/languagerows.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using ReadingLayout::Kind;

// The kinds a user points at or types into: they show their name as a tooltip.
bool takesATooltip(Kind kind)
{
    switch (kind) {
    case Kind::PictureButton:
    case Kind::Edit:
    case Kind::UpDown:
    case Kind::Combo:
    case Kind::TrackBar:
    case Kind::RadioButton:
    case Kind::CheckBox:
        return true;
    default:
        return false;
    }
}

// What the page view of `w` should be called: its place with the surah's name from the index
// table.
QString placeName(Tamm_frm &w, InterfaceLanguage language)
{
    const ReadingPlace &p = w.session().place();
    SurahNames names;
    if (ContentDatabase *db = w.session().database()) {
        try {
            names = SurahNames::fromIndexTable(*db);
        } catch (const std::exception &) {
        }
    }
    return ReadingTexts::placeText(p.sora, p.aya, p.page, language, names.name(p.sora, language));
}

} // namespace

class ReadingTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamed_data()
    {
        addInterfaceLanguageRows();
    }
    void everyControlIsNamed()
    {
        QFETCH(InterfaceLanguage, language);
        Reader r({}, language);
        Tamm_frm &w = *r.window;
        const QRegularExpression script = scriptOf(language);
        const InterfaceLanguage other = language == InterfaceLanguage::Russian
                                            ? InterfaceLanguage::Arabic
                                            : InterfaceLanguage::Russian;

        QList<std::pair<QString, QWidget *>> controls{{QStringLiteral("amm_frm"), &w}};
        for (const ReadingLayout::Control &c : ReadingLayout::controls(language))
            controls.append({c.name, w.control(c.name)});
        for (const auto &[name, widget] : controls) {
            QVERIFY2(widget, qPrintable(name));
            const ControlWords words = controlWords(ReadingTexts::controls(), name, language);
            // A list's spoken name on Linux is its current item (its label comes from a
            // relation); the name it is given is still kept for the platforms that use it.
            const bool list = qobject_cast<QComboBox *>(widget);
            const QString spoken =
                list ? widget->accessibleName() : accessibleText(widget, QAccessible::Name);
            const QString description = accessibleText(widget, QAccessible::Description);
            QVERIFY2(!spoken.isEmpty(), qPrintable(name));
            QVERIFY2(!description.isEmpty(), qPrintable(name));
            // The page view is called by the place on view.
            QCOMPARE(spoken, name == QLatin1String("PaintBox1") ? placeName(w, language)
                                                                : words.name);
            QCOMPARE(description, words.description);
            QVERIFY2(spoken.contains(script), qPrintable(name + QStringLiteral(": ") + spoken));
            QVERIFY2(description.contains(script),
                     qPrintable(name + QStringLiteral(": ") + description));
            QVERIFY2(spoken != controlWords(ReadingTexts::controls(), name, other).name &&
                         spoken != placeName(w, other),
                     qPrintable(name));

            const ReadingLayout::Control c = ReadingLayout::control(name, language);
            if (name != QLatin1String("amm_frm") && takesATooltip(c.kind) && !c.hidden) {
                QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(name));
                QCOMPARE(widget->toolTip(), words.name);
            }
            if (c.kind == Kind::Caption || c.kind == Kind::Background || c.kind == Kind::Label)
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(name));
        }
        // The hover captions say what their buttons are called.
        for (PictureButton *button : w.buttons()->buttons()) {
            const QString name = button->control()->objectName();
            for (const ControlText &row : ReadingTexts::controls()) {
                if (name != QLatin1String(row.control))
                    continue;
                const char *caption =
                    language == InterfaceLanguage::Russian ? row.russianCaption : row.arabicCaption;
                if (caption)
                    QCOMPARE(accessibleText(w.control(QLatin1String(caption)), QAccessible::Name),
                             button->control()->accessibleName());
            }
        }
        // The arrows of the up-downs, and the items of the picture lists, have words too.
        for (UpDown *upDown : w.findChildren<UpDown *>()) {
            for (QToolButton *arrow : {upDown->upButton(), upDown->downButton()}) {
                const QString spoken = accessibleText(arrow, QAccessible::Name);
                QVERIFY2(spoken.startsWith(upDown->accessibleName()), qPrintable(spoken));
                QVERIFY(spoken.contains(script));
            }
        }
        QCOMPARE(accessibleText(w.sora_cb, QAccessible::Value),
                 ReadingTexts::soraItem(1, language));
        w.session().setCurrSora(78);
        QCOMPARE(accessibleText(w.sora_cb, QAccessible::Value),
                 ReadingTexts::soraItem(78, language));
        QCOMPARE(accessibleText(w.telawaBy_cb, QAccessible::Value),
                 ReadingTexts::reciterItem(2, language));
    }

    void tableHasOneRowPerControl()
    {
        QSet<QString> windowControls{QStringLiteral("amm_frm")};
        for (const ReadingLayout::Control &c : ReadingLayout::controls(InterfaceLanguage::Arabic))
            windowControls.insert(c.name);
        QSet<QString> named;
        for (const ControlText &row : ReadingTexts::controls()) {
            for (const char *name : {row.control, row.arabicCaption, row.russianCaption}) {
                if (!name)
                    continue;
                QVERIFY2(!named.contains(QLatin1String(name)), name);
                QVERIFY2(windowControls.contains(QLatin1String(name)), name);
                named.insert(QLatin1String(name));
            }
            // A row that names captions names one in each language.
            QCOMPARE(row.arabicCaption == nullptr, row.russianCaption == nullptr);
        }
        QCOMPARE(named, windowControls);
    }
};

// The page view's words for a screen reader: the place in the interface language, as every
// kind of place is said.
class PlaceTextTest : public QObject
{
    Q_OBJECT

private slots:
    void placeText_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("ayah") << 98 << 5 << QStringLiteral("al-Bayyina")
                              << QStringLiteral("Сура 98, al-Bayyina, аят 5, страница 18")
                              << QStringLiteral("سورة 98، al-Bayyina، الآية 5، الصفحة 18");
        QTest::newRow("opening formula")
            << 98 << 0 << QString() << QStringLiteral("Сура 98, басмала, страница 18")
            << QStringLiteral("سورة 98، البسملة، الصفحة 18");
        QTest::newRow("title line") << 98 << -1 << QStringLiteral("البينة")
                                    << QStringLiteral("Сура 98, البينة, страница 18")
                                    << QStringLiteral("سورة 98، البينة، الصفحة 18");
    }
    void placeText()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(QString, name);
        QFETCH(QString, russian);
        QFETCH(QString, arabic);
        QCOMPARE(ReadingTexts::placeText(sora, aya, 18, InterfaceLanguage::Russian, name), russian);
        QCOMPARE(ReadingTexts::placeText(sora, aya, 18, InterfaceLanguage::Arabic, name), arabic);
    }

    // The page view's name follows the place (the end-to-end run hears it through the
    // accessibility bus as each change is announced).
    void pageViewIsCalledByThePlace_data()
    {
        addInterfaceLanguageRows();
    }
    void pageViewIsCalledByThePlace()
    {
        QFETCH(InterfaceLanguage, language);
        Reader r({}, language);
        Tamm_frm &w = *r.window;
        QWidget *page = w.control(QStringLiteral("PaintBox1"));
        const QString first = accessibleText(page, QAccessible::Name);
        QCOMPARE(first, placeName(w, language));
        w.session().stepHalf(true);
        QCOMPARE(accessibleText(page, QAccessible::Name), placeName(w, language));
        QVERIFY(accessibleText(page, QAccessible::Name) != first);
        QVERIFY(w.session().jumpTo(1, 5));
        QCOMPARE(accessibleText(page, QAccessible::Name), placeName(w, language));
        QVERIFY(accessibleText(page, QAccessible::Name).contains(QStringLiteral(" 5")));
    }
};

QURAN_TEST(ReadingTextsTest)
QURAN_TEST(PlaceTextTest)
#include "tst_readingtexts.moc"
