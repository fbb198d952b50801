// The five fields of a repeat run (from, to, plays of each ayah, passes, pause) with their
// up-downs: their limits, when they can be edited, how typed values are checked and corrected,
// and the validation before a run. The fields are values here; the window shows them as they
// change (fieldChanged) and hands the user's typing and arrow clicks in.
#pragma once

#include <QObject>
#include <functional>
#include <QString>
#include <array>

// One of the five repeat option fields: an edit with its up-down on a sunken panel.
enum class RepeatField
{
    FromAya,       // fromAya_ed, fromAya_ud, fromAya_pn
    ToAya,         // toAya_ed, toAya_ud, toAya_pn
    NoOfAyaRepeat, // NoOfAyaRepeat_ed, NoOfAyaRepeat_ud, NoOfAyaRepeat_pn
    Times,         // times_ed, times_ud, times_pn
    Delay          // delay_ed, delay_ud, delay_pn
};

inline constexpr std::array<RepeatField, 5> repeatFields{
    RepeatField::FromAya, RepeatField::ToAya, RepeatField::NoOfAyaRepeat, RepeatField::Times,
    RepeatField::Delay};

// An edit, its up-down and its panel, as values.
struct OptionFieldState
{
    QString text;
    int position = 0; // kept within minimum..maximum
    int minimum = 0;
    int maximum = 0;
    bool readOnly = true;
    bool upDownEnabled = false;
    bool panelEnabled = true;

    void setRange(int low, int high);
    void setPosition(int p);
    friend bool operator==(const OptionFieldState &, const OptionFieldState &) = default;
};

// The values a repeat run counts with, filled by validateRepeatOptions when a run starts.
struct RepeatRun
{
    int rangeFromAya = 0;    // first ayah of the range (fromAya_ed)
    int rangeToAya = 0;      // last ayah of the range (toAya_ed)
    int ayaRepeatCount = 0;  // plays of each ayah in one pass (NoOfAyaRepeat_ed)
    int ayaRepeatLeft = 0;   // plays of the current ayah still due, this one included
    int rangeRepeatLeft = 0; // passes still due, this one included (times_ed)
    int repeatPause = 0;     // the pause between plays in seconds (delay_ed)

    friend bool operator==(const RepeatRun &, const RepeatRun &) = default;
};

class RepeatOptions : public QObject
{
    Q_OBJECT
public:
    explicit RepeatOptions(QObject *parent = nullptr);

    // The highest pause the pause field keeps.
    static constexpr int delayCap = 60;

    const OptionFieldState &field(RepeatField f) const { return m_fields[std::size_t(f)]; }
    bool repeatButtonEnabled() const { return m_repeatEnabled; }

    // The surah whose ayah count bounds the from and to fields: the current one, asked for
    // each time it is needed. setCurrSora fixes it, for a form without a reading place.
    void setSoraSource(std::function<int()> source) { m_soraSource = std::move(source); }
    void setCurrSora(int sora)
    {
        m_soraSource = [sora] { return sora; };
    }
    // The bounds of the from and to up-downs (those of the ayah up-down).
    void setAyaBounds(int minimum, int maximum);

    // The fields as the window opens: their texts, up-down limits and positions (from and to
    // 0..1000 at 0, plays and passes 1..20 at 1, pause 0..60 at 1), read-only edits, disabled
    // up-downs, and the repeat button disabled.
    void setStartState();

    // continuePlay_rb and ayaAya_rb becoming checked: the fields become read-only.
    void continuePlay_rbClick();
    // continueAya_rb becoming checked: makes the fields editable and sets them all to 1, leaving
    // the reading position where it is. (Its owner ends a playing recitation first.)
    void continueAya_rbClick();

    // While a repeat run plays, and after every successful close of the player.
    void lockRepeatOptions();
    void unlockRepeatOptions();

    // The user types `text` into a field: its change handler runs when the text changes.
    void typeText(RepeatField f, const QString &text);
    // The user clicks an arrow of a field's up-down, which moves to `position` (kept within
    // its range) before the click handler runs.
    void clickArrow(RepeatField f, int position);

    // A click on either arrow of an up-down, after it has moved its position.
    void upDownClicked(RepeatField field);
    // A change of an edit's text.
    void editChanged(RepeatField field);

    // True when the text is a whole number; otherwise asks for the invalid-entry window and
    // returns false. The empty text is not a number.
    bool checkIntText(const QString &text);

    // Before a single ayah plays in range mode: says so in a plain box when the passes or the
    // pause are not whole numbers. Returns whether both are.
    bool readRepeatOptions();

    // Before a repeat run: reads the five fields into `run` in their order (a field that is
    // not a number stops the reading, the values read before it stay), refuses zero passes,
    // plays or pause, refuses ayat beyond the surah's count, and swaps a reversed range in the
    // fields (which moves the reading
    // position to the new first ayah). On refusal asks for the invalid-entry window and returns
    // false.
    bool validateRepeatOptions(RepeatRun &run, int sora);
    bool validateRepeatOptions(RepeatRun &run) { return validateRepeatOptions(run, currSora()); }

signals:
    // A field's text, position, range or flags changed.
    void fieldChanged(RepeatField field);
    void repeatButtonEnabledChanged(bool enabled);
    // The invalid-entry window is due.
    void invalidEntry();
    // The from field chose the ayah that becomes current.
    void ayaChosen(int aya);

private:
    OptionFieldState &edit(RepeatField f) { return m_fields[std::size_t(f)]; }
    // Sets a field's text; with `runHandler`, its change handler runs when the text changed.
    void setText(RepeatField f, const QString &text, bool runHandler = true);
    void setPosition(RepeatField f, int position);
    void setRepeatButtonEnabled(bool enabled);
    void setEditable(bool editable);
    void copyPositionToText(RepeatField f);
    void changed(RepeatField f, const OptionFieldState &before);

    void fromAya_udClick();
    void toAya_udClick();
    void fromAya_edChange();
    void toAya_edChange();
    void delay_edChange();

    std::array<OptionFieldState, 5> m_fields;
    bool m_repeatEnabled = false;
    int currSora() const { return m_soraSource ? m_soraSource() : 1; }
    std::function<int()> m_soraSource;
};

// The text of a field as a whole number, as the fields read it.
bool optionTextToInt(const QString &text, int &value);
