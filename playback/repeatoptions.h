// The playback option controls of the reading window: the reciter selector, the mode buttons and
// the five fields of a repeat run (from, to, plays of each ayah, passes, pause) with their
// up-downs: their limits, when they can be edited, how typed values are checked and corrected,
// and the validation before a run. The window calls these handlers from its controls' signals
// and implements the fields through OptionField.
#pragma once

#include "playback/playbackwindow.h"

#include <QString>

// The values a repeat run counts with, filled by validateRepeatOptions when a run starts.
struct RepeatRun
{
    int rangeFromAya = 0;    // first ayah of the range (fromAya_ed)
    int rangeToAya = 0;      // last ayah of the range (toAya_ed)
    int ayaRepeatCount = 0;  // plays of each ayah in one pass (NoOfAyaRepeat_ed)
    int ayaRepeatLeft = 0;   // plays of the current ayah still due, this one included
    int rangeRepeatLeft = 0; // passes still due, this one included (times_ed)
    int repeatPause = 0;     // the pause setting in seconds (delay_ed)

    friend bool operator==(const RepeatRun &, const RepeatRun &) = default;
};

class RepeatOptions
{
public:
    // The window must outlive this object.
    explicit RepeatOptions(PlaybackWindow &window);

    // The highest pause the pause field keeps.
    static constexpr int delayCap = 60;

    // The fields as the window opens: their texts, up-down limits and positions (from and to
    // 0..1000 at 0, plays and passes 1..20 at 1, pause 0..60 at 1), read-only edits, disabled
    // up-downs, and the repeat button disabled. Texts are set without their handlers.
    void setStartState();

    // telawaBy_cb's change: the reciter of the next recitation (item 0 is reciter 1).
    void telawaBy_cbChange(int itemIndex);

    // continuePlay_rb and ayaAya_rb becoming checked: the fields become read-only.
    void continuePlay_rbClick();
    // continueAya_rb becoming checked: closes a playing sound, makes the fields editable and
    // sets them all to 1, leaving the reading position where it is.
    void continueAya_rbClick();

    // While a repeat run plays, and after every successful close of the player.
    void lockRepeatOptions();
    void unlockRepeatOptions();

    // A click on either arrow of an up-down, after it has moved its position.
    void upDownClicked(RepeatField field);
    void fromAya_udClick();
    void toAya_udClick();
    void NoOfAyaRepeat_udClick();
    void times_udClick();
    void delay_udClick();

    // A change of an edit's text.
    void editChanged(RepeatField field);
    void fromAya_edChange();
    void toAya_edChange();
    void NoOfAyaRepeat_edChange();
    void times_edChange();
    void delay_edChange();

    // True when the text is a whole number; otherwise shows the invalid-entry window modally
    // and returns false. The empty text is not a number.
    bool checkIntText(const QString &text);

    // Before a single ayah plays in range mode: says so in a plain box when the passes or the
    // pause are not whole numbers. Returns whether both are.
    bool readRepeatOptions();

    // Before a repeat run: reads the five fields into `run` in their order (a field that is
    // not a number stops the reading, the values read before it stay), refuses zero passes,
    // plays or pause, and swaps a reversed range in the fields (which moves the reading
    // position to the new first ayah). On refusal shows the invalid-entry window and returns
    // false.
    bool validateRepeatOptions(RepeatRun &run);

private:
    OptionField &field(RepeatField f) { return m_window.optionField(f); }
    void setEditable(bool editable);
    void copyPositionToText(RepeatField f);

    PlaybackWindow &m_window;
};

// The text of a field as a whole number, as the fields read it.
bool optionTextToInt(const QString &text, int &value);
