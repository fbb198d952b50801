// The reading window without widgets, as the sequencer and the repeat options see it: the real
// reading position, content queries and half-page follower over fixture tables, five recording
// option fields, mode buttons as flags, and a log of what the window would show. Like the
// window, it closes a playing sound when the page field's text changes, and its fields run
// their change handlers when their text changes.
#pragma once

#include "content/contentdatabase.h"
#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/playbacksequencer.h"
#include "playback/playbackwindow.h"
#include "playback/repeatoptions.h"
#include "reading/readingcontent.h"
#include "reading/readingposition.h"
#include "tests/playback/playbacktesthelpers.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

// What QCOMPARE prints for the values the tests compare.
inline char *toString(const TransportPictures &p)
{
    // The text is copied to the heap because Qt Test frees it with delete[]. The array behind
    // qPrintable is a temporary that is gone once the statement ends.
    return qstrdup(qPrintable(picturesText(p)));
}
inline char *toString(const RepeatRun &r)
{
    // Fills the placeholders in order, so a run over ayat 3..5 begins "run 3..5", followed by the
    // configured count, the plays left, the passes left and the pause.
    return qstrdup(qPrintable(QStringLiteral("run %1..%2 count %3 left %4 passes %5 pause %6")
                                  .arg(r.rangeFromAya)
                                  .arg(r.rangeToAya)
                                  .arg(r.ayaRepeatCount)
                                  .arg(r.ayaRepeatLeft)
                                  .arg(r.rangeRepeatLeft)
                                  .arg(r.repeatPause)));
}
inline char *toString(const SoraAya &p)
{
    return qstrdup(qPrintable(QStringLiteral("%1:%2").arg(p.sora).arg(p.aya)));
}

// An edit with its up-down and panel. setText runs the change handler when the text changes.
class RecordingOptionField : public OptionField
{
public:
    // Text and position are independent here: the position is clamped into the range, while the
    // text is taken as given. No handler is set yet, so construction triggers nothing.
    RecordingOptionField(QString name, int minimum, int maximum, int position, QString text)
        : name(std::move(name)), m_text(std::move(text)), m_minimum(minimum), m_maximum(maximum),
          m_position(qBound(minimum, position, maximum))
    {}

    QString text() const override { return m_text; }
    void setText(const QString &text) override
    {
        // Equal text returns early, so a handler that writes the same text back does not call
        // itself again.
        if (text == m_text)
            return;
        // Stored before the handler runs, so a handler that reads text() gets the new value.
        m_text = text;
        if (onChange)
            onChange();
    }
    // Changes the text without running onChange, even when the text differs.
    void setTextDetached(const QString &text) override { m_text = text; }
    int position() const override { return m_position; }
    // Clamps without a word to the caller, and touches neither the text nor onClick. Moving the
    // position and showing it as text are separate steps.
    void setPosition(int position) override { m_position = qBound(m_minimum, position, m_maximum); }
    int minimum() const override { return m_minimum; }
    int maximum() const override { return m_maximum; }
    // Narrowing the range pulls the position in but leaves the text: at position 40, a new range
    // of 1..7 gives position 7 while a text of "40" stays. No handler runs.
    void setRange(int minimum, int maximum) override
    {
        m_minimum = minimum;
        m_maximum = maximum;
        m_position = qBound(minimum, m_position, maximum);
    }
    bool isReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool readOnly) override { m_readOnly = readOnly; }
    bool upDownEnabled() const override { return m_upDownEnabled; }
    void setUpDownEnabled(bool enabled) override { m_upDownEnabled = enabled; }
    bool panelEnabled() const override { return m_panelEnabled; }
    void setPanelEnabled(bool enabled) override { m_panelEnabled = enabled; }

    // What a user does: types a text (the handler runs) or clicks an arrow.
    void type(const QString &text) { setText(text); }
    // The handler runs even when the position could not move: at 20 in a range of 1..20, a step of
    // 1 stays at 20 and still calls onClick. The enabled flags are not consulted, so a test that
    // cares about them has to check them itself.
    void clickArrow(int step)
    {
        setPosition(m_position + step);
        if (onClick)
            onClick();
    }

    QString name;
    // Both handlers are empty until HeadlessReadingWindow::attach sets them, hence the checks
    // before each call.
    std::function<void()> onChange;
    std::function<void()> onClick;

private:
    QString m_text;
    int m_minimum, m_maximum, m_position;
    // These three flags are only stored and reported. setText, setPosition and type work the same
    // whatever they hold.
    bool m_readOnly = true;
    bool m_upDownEnabled = false;
    bool m_panelEnabled = true;
};

// One object stands behind all four interfaces, so the player, the sequencer, the repeat options,
// the follower and the reading position work on the same state. A call from one of them can come
// back into this class through another interface before it returns.
class HeadlessReadingWindow : public PlaybackWindow,
                              public PlayerWindow,
                              public HalfPageHost,
                              public ReadingPositionView
{
public:
    // m_position and follower receive the window while m_fields, declared last, does not exist
    // yet. Work that can call back therefore waits for the constructor body. A field's text and
    // position may differ at the start: NoOfAyaRepeat shows "0" with its up-down at 1.
    HeadlessReadingWindow(const QString &tables, QString workDir)
        : db(TableFolder{tables}), content(db), m_position(*this), follower(*this),
          m_workDir(std::move(workDir)),
          m_fields{{{QStringLiteral("fromAya"), 0, 1000, 0, QStringLiteral("0")},
                    {QStringLiteral("toAya"), 0, 1000, 0, QString()},
                    {QStringLiteral("NoOfAyaRepeat"), 1, 20, 1, QStringLiteral("0")},
                    {QStringLiteral("times"), 1, 20, 1, QStringLiteral("0")},
                    {QStringLiteral("delay"), 0, 60, 1, QStringLiteral("0")}}}
    {
        // The tables are opened before the position is set, because the position can ask the
        // window for firstHalfOfAya, which is answered from them.
        content.openTables();
        m_position.setCurrSora(1);
        m_position.setCurrAya(1);
        setCurrPage(1);
        m_position.setCurrHalf(1);
    }

    // Wires the player, the options and the sequencer the way the window does.
    void attach(TaudioPlayer &p, RepeatOptions &o, PlaybackSequencer &s)
    {
        // Until this has run, player() returns null, the option fields have no handlers and
        // checkMode must not be called, since it uses options without a check.
        m_player = &p;
        options = &o;
        follower.setPlayer(&p);
        QObject::connect(&p, &TaudioPlayer::notice, &s, &PlaybackSequencer::notice);
        const RepeatField fields[] = {RepeatField::FromAya, RepeatField::ToAya,
                                      RepeatField::NoOfAyaRepeat, RepeatField::Times,
                                      RepeatField::Delay};
        // The field's enumerator is captured by value because the loop variable ends with each
        // pass. The options are captured by reference and must live as long as the fields can be
        // edited.
        for (RepeatField f : fields) {
            field(f).onChange = [&o, f] { o.editChanged(f); };
            field(f).onClick = [&o, f] { o.upDownClicked(f); };
        }
    }

    // The enumerator's value is the array index, so the order of m_fields in the constructor must
    // match the order of RepeatField.
    RecordingOptionField &field(RepeatField f) { return m_fields[std::size_t(f)]; }

    enum class Mode
    {
        Continuous,
        AyaByAya,
        Range
    };
    // A mode button becoming checked, with its handler as the window connects it.
    void checkMode(Mode m)
    {
        // Set before the handler runs, so a handler that asks which button is checked gets the new
        // mode. Continuous and AyaByAya share one handler; only Range has its own.
        mode = m;
        if (m == Mode::Range)
            options->continueAya_rbClick();
        else
            options->continuePlay_rbClick();
    }
    // Moves the position the way navigation does, without playing.
    void goTo(int sora, int aya)
    {
        // Surah and ayah must both be set before showAyaHalf, which looks up the half page from
        // them. In the small() table, 78:3 leads to page 2, half 1, where it begins, although it
        // goes on into half 2.
        setCurrSora(sora);
        setCurrAya(aya);
        showAyaHalf();
    }

    // Whether the half page on view holds a line of the current ayah.
    bool viewHoldsCurrentAya()
    {
        // An ayah that runs over counts on both halves: with small(), 78:3 is held by 2/1 and by
        // 2/2, but 78:4 only by 2/2.
        return !content.ayaBoxes(currSora(), currAya(), currPage(), currHalf()).empty();
    }

    // --- PlaybackWindow ---
    int currSora() const override { return m_position.currSora(); }
    int currAya() const override { return m_position.currAya(); }
    void setCurrSora(int sora) override { m_position.setCurrSora(sora); }
    void setCurrAya(int aya) override { m_position.setCurrAya(aya); }
    void showAyaHalf() override
    {
        // Page and half are stored first because the picture's log line, its paint and the page
        // label all read them back from the position.
        const PageHalf first = content.firstPageHalf(currSora(), currAya());
        setCurrPage(first.page);
        setCurrHalf(first.half);
        showHalfPicture();
        refreshPageLabels();
    }
    void PaintBox1Paint() override
    {
        // Counts the paint and runs the box query a paint needs, dropping the boxes. Paints leave
        // no log line, so tests look at the counter.
        ++paints;
        content.ayaBoxes(currSora(), currAya(), currPage(), currHalf());
    }
    void highlightCurrentAya() override
    {
        // Logged as its own line and not counted in paints, which keeps highlights and repaints
        // apart.
        record(QStringLiteral("highlight %1:%2").arg(currSora()).arg(currAya()));
        content.ayaBoxes(currSora(), currAya(), currPage(), currHalf());
    }
    // The three mode answers come from one enum value, so exactly one of them is true at a time.
    bool continuePlayChecked() const override { return mode == Mode::Continuous; }
    bool ayaAyaChecked() const override { return mode == Mode::AyaByAya; }
    bool continueAyaChecked() const override { return mode == Mode::Range; }
    bool ayaAndTargamaSoundChecked() const override { return withTranslation; }
    void setRepeatButtonEnabled(bool enabled) override { repeatButtonEnabled = enabled; }
    int currentTelawaBy() const override { return telawaBy; }
    void setTelawaBy(int t) override { telawaBy = t; }
    QString workingDir() const override { return m_workDir; }
    std::optional<SpokenTranslation> spokenTranslation() const override
    {
        // This local hides the record() logging method for the rest of the function. Without a
        // translation record the caller gets nullopt, not an empty file name.
        const std::optional<TranslationRecord> record = content.translationRecord();
        if (!record)
            return std::nullopt;
        return SpokenTranslation{record->langNum, record->soundTransFile};
    }
    TaudioPlayer *player() const override { return m_player; }
    void showTransportPictures(const TransportPictures &p) override
    {
        // Keeps the whole set as the current faces and logs it as one line, while
        // showTransportPicture replaces a single face and logs only its id.
        pictures = p;
        record(picturesText(p));
    }
    void showTransportPicture(TransportButton button, int id) override
    {
        switch (button) {
        case TransportButton::Pause:
            pictures.pause = id;
            break;
        case TransportButton::PlayAya:
            pictures.playAya = id;
            break;
        case TransportButton::PlayTargama:
            pictures.playTargama = id;
            break;
        case TransportButton::RepeatAya:
            pictures.repeatAya = id;
            break;
        }
        record(QStringLiteral("picture %1").arg(id));
    }
    double halfTurnFraction() override { return follower.halfTurnFraction(); }
    void followHalf(int m) override
    {
        // Logged before the follower acts, so a "view" line caused by the turn comes after its
        // "follow" line.
        record(QStringLiteral("follow %1").arg(m));
        follower.followHalf(m);
    }
    OptionField &optionField(RepeatField f) override { return field(f); }
    void showInvalidEntryMessage() override
    {
        // Counted apart from the log, so the number is right even while logging is off.
        ++invalidEntries;
        record(QStringLiteral("invalid entry"));
    }

    // --- PlayerWindow ---
    void setDelayTimerEnabled(bool enabled) override { follower.setDelayTimerEnabled(enabled); }
    void unlockRepeatOptions() override
    {
        // The player holds the window from its construction, before attach has set options. A call
        // that early is logged and goes no further.
        record(QStringLiteral("unlock"));
        if (options)
            options->unlockRepeatOptions();
    }
    int currHalf() const override { return m_position.currHalf(); }
    void backToAyaStart() override { follower.backToAyaStart(); }

    // --- HalfPageHost ---
    int currPage() const override { return m_position.currPage(); }
    void setCurrPage(int page) override { m_position.setCurrPage(page); }
    void setCurrHalf(int half) override { m_position.setCurrHalf(half); }
    void setHalfNavigating(bool on) override { m_position.setHalfNavigating(on); }
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) override
    {
        return content.lastAyaRow(sora, aya);
    }
    std::optional<PageHalf> pageHalfRow(int sora, int aya) override
    {
        return content.pageHalfRow(sora, aya);
    }
    std::optional<PageHalf> pageHalfEx2Row(int sora, int aya) override
    {
        return content.pageHalfEx2Row(sora, aya);
    }
    void showHalfPicture() override
    {
        // Writes page/half, such as "view 2/1", from the current position, so callers must set
        // both before calling.
        record(QStringLiteral("view %1/%2").arg(currPage()).arg(currHalf()));
        PaintBox1Paint();
    }
    void refreshPageLabels() override
    {
        // The field follows the position only through this call; setCurrPage alone leaves the old
        // number in pageField.
        const QString page = QString::number(currPage());
        if (page == pageField)
            return;
        // pageNum_ed's change handler stops a playing sound only for the user's typing, never
        // for the program's own page number.
        pageField = page;
    }

    // --- ReadingPositionView ---
    void setSoraItem(int) override {}
    void setAyaBounds(int minimum, int maximum) override
    {
        // Both ends of the range get the same bounds. Positions outside them are clamped, but the
        // texts stay and no change handler runs.
        field(RepeatField::FromAya).setRange(minimum, maximum);
        field(RepeatField::ToAya).setRange(minimum, maximum);
    }
    void showAyaPosition(int) override {}
    void showSoraTitle(int) override {}
    int firstHalfOfAya(int sora, int aya) override { return content.firstHalfOfAya(sora, aya); }
    void repaintPage() override { PaintBox1Paint(); }

    void record(const QString &line)
    {
        // Switching logging off drops lines only; counters, pictures and the position keep
        // changing.
        if (logging)
            log << line;
    }

    // Members are built in the order they are declared: content refers to db, and the position and
    // the follower below can call back into queries on content. Keep this order when adding
    // members.
    ContentDatabase db;
    ReadingContent content;

private:
    ReadingPosition m_position;

public:
    HalfPageFollower follower;
    Mode mode = Mode::Continuous;
    bool withTranslation = true;
    bool repeatButtonEnabled = false;
    int telawaBy = 2;
    TransportPictures pictures = idleTransportPictures;
    QString pageField = QStringLiteral("1");
    int invalidEntries = 0;
    int paints = 0;
    bool logging = true;
    QStringList log;
    RepeatOptions *options = nullptr;

private:
    TaudioPlayer *m_player = nullptr;
    QString m_workDir;
    std::array<RecordingOptionField, 5> m_fields;
};

// The window, its player on a given device, the options and the sequencer, wired together.
struct PlaybackRig
{
    // The player, the options and the sequencer each take the window by reference, and the
    // sequencer takes the options too, so the members must be declared in this order. Destruction
    // runs in reverse, and the window goes last. The device and the clock belong to the caller.
    PlaybackRig(const QString &tables, const QString &workDir, AudioDevice &device,
                WallClock *clock = nullptr)
        : window(tables, workDir), player(device, window), options(window),
          sequencer(window, options, clock)
    {
        // Wiring waits until all four parts exist, since it stores pointers to the player and the
        // options and connects the player's notice to the sequencer.
        window.attach(player, options, sequencer);
    }

    HeadlessReadingWindow window;
    TaudioPlayer player;
    RepeatOptions options;
    PlaybackSequencer sequencer;
};
