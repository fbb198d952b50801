// Where every input of the reader goes, as one table: the input, the place before it, and the
// place after it ("-" when the input leaves the place alone), over a small line table with an
// ayah that runs over within a page (78:5) and one that runs over onto the next page (78:10).
#include "reading/navigation.h"
#include "tests/common/testregistry.h"
#include "tests/reading/placelookupfixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Turns the table's notation back into a place: "79:-1@3/2" becomes surah 79, ayah -1, page 3,
// half 2. Only the ayah may carry a minus sign, because the rows write a title line as ayah -1.
// The "-" of the last column does not match and must not be passed here.
ReadingPlace placeOf(const QString &text)
{
    // "78:5@2/1"
    static const QRegularExpression form(QStringLiteral("^(\\d+):(-?\\d+)@(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch m = form.match(text);
    // Where assertions are compiled out, text of another form would go on with empty captures and
    // read as 0:0@0/0.
    Q_ASSERT(m.hasMatch());
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// The reverse of placeOf, with "-" for no place. Results are compared as text, so a failing row
// prints both places in the notation of the table.
QString placeText(const std::optional<ReadingPlace> &place)
{
    if (!place)
        return QStringLiteral("-");
    return QStringLiteral("%1:%2@%3/%4").arg(place->sora).arg(place->aya).arg(place->page).arg(
        place->half);
}

// A part that is absent reads as 0, because value() gives an empty string past the end of the
// list: "79" would be 79:0.
SoraAya ayahOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

// Runs one input through the navigation function it stands for. An empty result is passed on as it
// is and ends up as "-" in placeText.
std::optional<ReadingPlace> apply(const QString &input, const ReadingPlace &from,
                                  PlaceLookup &lookup)
{
    const QString verb = input.section(QLatin1Char(' '), 0, 0);
    // Everything after the first space; an input of one word, such as "forward", gets an empty
    // argument.
    const QString arg = input.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("forward"))
        return navigation::halfStep(true, from, lookup);
    if (verb == QLatin1String("back"))
        return navigation::halfStep(false, from, lookup);
    // The page goes on as raw text, so that "x" reaches typedPage itself; the ayah and the list
    // item are turned into numbers here.
    if (verb == QLatin1String("page"))
        return navigation::typedPage(arg, from, lookup);
    if (verb == QLatin1String("aya"))
        return navigation::typedAya(arg.toInt(), from, lookup);
    if (verb == QLatin1String("item"))
        return navigation::soraItem(arg.toInt(), from, lookup);
    if (verb == QLatin1String("button")) {
        // Any word other than first, last and next counts as previous, a mistyped one included.
        const SoraButton button = arg == QLatin1String("first")  ? SoraButton::First
                                  : arg == QLatin1String("last") ? SoraButton::Last
                                  : arg == QLatin1String("next") ? SoraButton::Next
                                                                 : SoraButton::Previous;
        return navigation::soraButton(button, from, lookup);
    }
    // Neither jump nor restored is given the place before, so the middle column has no effect on
    // their rows.
    if (verb == QLatin1String("jump"))
        return navigation::jump(ayahOf(arg), lookup);
    if (verb == QLatin1String("restore"))
        return navigation::restored(placeOf(arg), lookup);
    if (verb == QLatin1String("title"))
        return navigation::titleLine(arg.toInt(), from);
    // playFrom answers with a surah and ayah alone. The page and half are copied from the place
    // before, so the play rows can only test the ayah.
    if (verb == QLatin1String("play")) {
        const SoraAya at = navigation::playFrom(from);
        return ReadingPlace{at.sora, at.aya, from.page, from.half};
    }
    // Ends the whole run, so a mistyped verb cannot pass for an input that leaves the place alone.
    qFatal("unknown input %s", qPrintable(input));
}

} // namespace

class PlaceNavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void where_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const auto row = [](const char *name, const char *input, const char *before,
                            const char *after) {
            QTest::newRow(name) << QString::fromLatin1(input) << QString::fromLatin1(before)
                                << QString::fromLatin1(after);
        };
        // The half-page arrows go one half from the half on view.
        row("forward from an ayah that runs over", "forward", "78:5@2/1", "78:5@2/2");
        // 78:10 began on 2/2, yet it is the ayah made current on 3/1, where its remaining lines
        // stand first.
        row("forward again", "forward", "78:5@2/2", "78:10@3/1");
        row("back from an ayah that ran over", "back", "78:10@3/1", "78:5@2/2");
        row("back onto surah 1", "back", "78:0@2/1", "1:1@1/1");
        row("forward from surah 1 to a title line", "forward", "1:1@1/1", "78:0@2/1");
        row("forward onto a half two surahs share", "forward", "78:30@3/1", "78:21@3/2");
        row("no back from surah 1", "back", "1:3@1/1", "-");
        row("no forward from the last half", "forward", "114:6@24/2", "-");
        row("forward onto an empty half keeps the surah", "forward", "79:2@3/2", "79:0@4/1");
        // The page field.
        row("typed page", "page 3", "1:1@1/1", "78:10@3/1");
        row("typed page past the book", "page 25", "1:1@1/1", "-");
        row("typed page 0", "page 0", "1:1@1/1", "-");
        row("typed text", "page x", "1:1@1/1", "-");
        // The ayah field and its up-down.
        row("typed ayah on the view", "aya 3", "78:1@2/1", "78:3@2/1");
        row("typed ayah elsewhere", "aya 12", "78:1@2/1", "78:12@3/1");
        // 50 is cut to 40, the last ayah of surah 78, and the view follows it to 3/2.
        row("typed ayah above the count", "aya 50", "78:1@2/1", "78:40@3/2");
        row("typed ayah below surah 1's first", "aya -3", "1:4@1/1", "1:1@1/1");
        // 78:10 has lines on 2/2 and on 3/1; the half on view holds it, so the view does not move.
        row("typed ayah on its second half stays", "aya 10", "78:8@2/2", "78:10@2/2");
        // The surah list and buttons.
        row("surah list, surah 1", "item 0", "78:30@3/2", "1:1@1/1");
        // The list goes from surah 1 straight to 78: item 1 is 78, and item 3 is 80.
        row("surah list, surah 78", "item 1", "1:1@1/1", "78:0@2/1");
        row("surah list, no item", "item 40", "1:1@1/1", "-");
        row("surah list, a surah without lines keeps the view", "item 3", "79:2@3/2", "80:0@3/2");
        row("next from surah 1", "button next", "1:1@1/1", "78:0@2/1");
        row("previous from 78", "button previous", "78:12@3/1", "1:1@1/1");
        row("previous from surah 1", "button previous", "1:3@1/1", "-");
        row("first", "button first", "79:2@3/2", "1:1@1/1");
        row("next to a surah without lines", "button next", "79:2@3/2", "80:0@3/2");
        // The index, the jump box, a bookmark, a found ayah.
        row("jump to an ayah that runs over", "jump 78:10", "1:1@1/1", "78:10@2/2");
        row("jump to an opening", "jump 79:0", "1:1@1/1", "79:0@3/2");
        row("jump past the surah", "jump 78:41", "1:1@1/1", "-");
        row("jump below surah 1", "jump 1:0", "78:3@2/1", "-");
        row("jump to a surah the reader lacks", "jump 50:1", "1:1@1/1", "-");
        // A place kept from an earlier run.
        row("restored as kept", "restore 78:10@3/1", "1:1@1/1", "78:10@3/1");
        // 1/1 has no line of 78:10, so the place falls back to 2/2, where the ayah begins. The row
        // above keeps 3/1 because the ayah does have lines there.
        row("restored half no longer holding it", "restore 78:10@1/1", "1:1@1/1", "78:10@2/2");
        row("restored title line", "restore 79:-1@3/2", "1:1@1/1", "79:0@3/2");
        // A title line, and a play after it.
        row("title line", "title 79", "78:30@3/2", "79:-1@3/2");
        row("play from a title line", "play", "79:-1@3/2", "79:0@3/2");
        // Surah 1 has no opening numbered 0, so its title leads to ayah 1, while the title of 79
        // leads to 79:0.
        row("play from surah 1's title", "play", "1:-1@1/1", "1:1@1/1");
        row("play from an ayah", "play", "78:4@2/1", "78:4@2/1");
    }
    // Qt Test calls this once for each row of where_data. The lookup is built anew each time, so
    // no row depends on what an earlier one asked.
    void where()
    {
        QFETCH(QString, input);
        QFETCH(QString, before);
        QFETCH(QString, after);
        RowLookup lookup(smallBook());
        QCOMPARE(placeText(apply(input, placeOf(before), lookup)), after);
    }
};

QURAN_TEST(PlaceNavigationTest)
#include "tst_placenavigation.moc"
