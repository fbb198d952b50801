/*
 * Holds the state behind the repeat controls: for each field a text, an up-down position with its
 * range, and flags for what can be edited. A change is made by copying the field, altering it and
 * comparing the two, so listeners hear of real differences only. Typed text runs a handler that
 * checks and corrects it and, for the two ayah fields, moves the position to match; an arrow click
 * goes the other way, from position to text, and then through the same handler. When a repeat
 * starts, the texts rather than the positions are parsed into a RepeatRun, which is usable only if
 * validation returns true.
 */
#include "playback/repeatoptions.h"

#include "content/surahfacts.h"
#include "shell/userdialogs.h"

#include <utility>

namespace {

// Asks the user to enter valid values for the number of repeats and the interval between them.
const QString repeatOptionsMessage =
    QStringLiteral("فضلا أدخل قيم صحيحة لعدد مرات التكرار والفاصل الزمني");

} // namespace

// Leaves `value` untouched when the text is not a decimal int, which includes empty and
// overflowing text, so callers set a default first or check the result.
bool optionTextToInt(const QString &text, int &value)
{
    bool ok = false;
    const int converted = text.toInt(&ok, 10);
    if (ok)
        value = converted;
    return ok;
}

void OptionFieldState::setRange(int low, int high)
{
    minimum = low;
    maximum = high;
    // qBound needs its upper limit to be no less than the lower one, hence the qMax: a range of 1
    // to 0 pins the position at 1.
    position = qBound(minimum, position, qMax(minimum, maximum));
}

void OptionFieldState::setPosition(int p)
{
    position = qBound(minimum, p, qMax(minimum, maximum));
}

RepeatOptions::RepeatOptions(QObject *parent) : QObject(parent)
{
    setStartState();
}

// `before` must be a copy taken ahead of the edit; several edits between the copy and this call
// give a single signal.
void RepeatOptions::changed(RepeatField f, const OptionFieldState &before)
{
    if (field(f) != before)
        emit fieldChanged(f);
}

void RepeatOptions::setText(RepeatField f, const QString &text, bool runHandler)
{
    const OptionFieldState before = field(f);
    // Unchanged text also skips the handler, which matters to callers that rely on the handler's
    // effects.
    if (before.text == text)
        return;
    edit(f).text = text;
    changed(f, before);
    // The handler runs last, since it reads the new text back from the field and may call setText
    // again to correct it.
    if (runHandler)
        editChanged(f);
}

void RepeatOptions::setPosition(RepeatField f, int position)
{
    const OptionFieldState before = field(f);
    edit(f).setPosition(position);
    changed(f, before);
}

void RepeatOptions::setRepeatButtonEnabled(bool enabled)
{
    if (m_repeatEnabled == enabled)
        return;
    m_repeatEnabled = enabled;
    emit repeatButtonEnabledChanged(enabled);
}

// Only the positions are fitted to the new bounds. The texts stay and no handler runs: at bounds 1
// to 7, a position of 10 becomes 7 while the text still reads 10.
void RepeatOptions::setAyaBounds(int minimum, int maximum)
{
    for (RepeatField f : {RepeatField::FromAya, RepeatField::ToAya}) {
        const OptionFieldState before = field(f);
        edit(f).setRange(minimum, maximum);
        changed(f, before);
    }
}

void RepeatOptions::setStartState()
{
    struct Start
    {
        RepeatField field;
        int minimum, maximum, position;
        const char *text;
    };
    const Start starts[] = {{RepeatField::FromAya, 0, 1000, 0, "0"},
                            {RepeatField::ToAya, 0, 1000, 0, ""},
                            {RepeatField::NoOfAyaRepeat, 1, 20, 1, "0"},
                            {RepeatField::Times, 1, 20, 1, "0"},
                            {RepeatField::Delay, 0, 60, 1, "0"}};
    for (const Start &s : starts) {
        const OptionFieldState before = field(s.field);
        OptionFieldState &f = edit(s.field);
        // Written straight into the field, so no edit handler runs and no ayah is chosen by a
        // reset.
        f.text = QLatin1String(s.text);
        // The range goes in before the position, which would otherwise be clamped to the old
        // range.
        f.setRange(s.minimum, s.maximum);
        f.setPosition(s.position);
        f.readOnly = true;
        f.upDownEnabled = false;
        changed(s.field, before);
    }
    setRepeatButtonEnabled(false);
}

void RepeatOptions::continuePlay_rbClick()
{
    setRepeatButtonEnabled(false);
    for (RepeatField f : repeatFields) {
        const OptionFieldState before = field(f);
        edit(f).readOnly = true;
        edit(f).upDownEnabled = false;
        changed(f, before);
    }
}

void RepeatOptions::continueAya_rbClick()
{
    setRepeatButtonEnabled(true);
    setEditable(true);
    // The from field is set quietly: entering range mode leaves the reading position alone.
    setText(RepeatField::FromAya, QStringLiteral("1"), false);
    for (RepeatField f :
         {RepeatField::ToAya, RepeatField::Times, RepeatField::Delay, RepeatField::NoOfAyaRepeat})
        setText(f, QStringLiteral("1"));
    // The positions need their own pass: the handlers of the two counts and the delay leave them
    // alone, the from field's handler was skipped, and a text that already read 1 ran none.
    for (RepeatField f : repeatFields) {
        int value = 0;
        optionTextToInt(field(f).text, value);
        setPosition(f, value);
    }
}

void RepeatOptions::setEditable(bool editable)
{
    for (RepeatField f : repeatFields) {
        const OptionFieldState before = field(f);
        edit(f).panelEnabled = editable;
        edit(f).readOnly = !editable;
        edit(f).upDownEnabled = editable;
        changed(f, before);
    }
}

void RepeatOptions::lockRepeatOptions()
{
    setEditable(false);
}

void RepeatOptions::unlockRepeatOptions()
{
    setEditable(true);
}

void RepeatOptions::typeText(RepeatField f, const QString &text)
{
    setText(f, text);
}

// The position is clamped and stored first because the click handlers read it from the field.
void RepeatOptions::clickArrow(RepeatField f, int position)
{
    setPosition(f, position);
    upDownClicked(f);
}

// --- Up-downs -------------------------------------------------------------------------------

void RepeatOptions::upDownClicked(RepeatField f)
{
    switch (f) {
    case RepeatField::FromAya:
        return fromAya_udClick();
    case RepeatField::ToAya:
        return toAya_udClick();
    case RepeatField::NoOfAyaRepeat:
    case RepeatField::Times:
    case RepeatField::Delay:
        return copyPositionToText(f);
    }
}

// Goes through setText with the handler on, so an arrow click that alters the text has the same
// effects as typing that number.
void RepeatOptions::copyPositionToText(RepeatField f)
{
    setText(f, QString::number(field(f).position));
}

void RepeatOptions::fromAya_udClick()
{
    // In surah 1 a position of 0 is not copied, and the text keeps its last value; in other surahs
    // 0 goes through to the text.
    if (field(RepeatField::FromAya).position == 0 && currSora() == 1)
        return;
    const int count = ayaCount(currSora());
    // The range can reach beyond the surah, as the starting maximum of 1000 does. With 7 ayat, a
    // position of 9 is pulled back to 7 before it is copied.
    if (field(RepeatField::FromAya).position > count)
        setPosition(RepeatField::FromAya, count);
    copyPositionToText(RepeatField::FromAya);
}

void RepeatOptions::toAya_udClick()
{
    if (field(RepeatField::ToAya).position == 0)
        return;
    const int count = ayaCount(currSora());
    if (field(RepeatField::ToAya).position > count)
        setPosition(RepeatField::ToAya, count);
    copyPositionToText(RepeatField::ToAya);
}

// --- Edits ----------------------------------------------------------------------------------

void RepeatOptions::editChanged(RepeatField f)
{
    switch (f) {
    case RepeatField::FromAya:
        return fromAya_edChange();
    case RepeatField::ToAya:
        return toAya_edChange();
    case RepeatField::NoOfAyaRepeat:
    case RepeatField::Times:
        checkIntText(field(f).text);
        return;
    case RepeatField::Delay:
        return delay_edChange();
    }
}

bool RepeatOptions::checkIntText(const QString &text)
{
    int value = 0;
    if (optionTextToInt(text, value))
        return true;
    emit invalidEntry();
    return false;
}

void RepeatOptions::delay_edChange()
{
    if (!checkIntText(field(RepeatField::Delay).text))
        return;
    int value = 0;
    optionTextToInt(field(RepeatField::Delay).text, value);
    // Runs this handler once more with the cap as text, which is no longer above the cap, so the
    // recursion ends there.
    if (value > delayCap)
        setText(RepeatField::Delay, QString::number(delayCap));
}

void RepeatOptions::fromAya_edChange()
{
    if (!checkIntText(field(RepeatField::FromAya).text))
        return;
    int value = 0;
    optionTextToInt(field(RepeatField::FromAya).text, value);
    const int count = ayaCount(currSora());
    if (value > count) {
        // Corrected without the handler, as this call carries on with the clamped value itself;
        // running it would announce the ayah twice.
        setText(RepeatField::FromAya, QString::number(count), false);
        value = count;
    }
    setPosition(RepeatField::FromAya, value);
    // Sends the position after clamping, not the typed number: with a range of 1 to 7, a typed 0
    // announces ayah 1.
    emit ayaChosen(field(RepeatField::FromAya).position);
}

void RepeatOptions::toAya_edChange()
{
    if (!checkIntText(field(RepeatField::ToAya).text))
        return;
    int value = 0;
    optionTextToInt(field(RepeatField::ToAya).text, value);
    const int count = ayaCount(currSora());
    // Each correction runs this handler again for the corrected text, which then stands. A
    // surah without ayat has nothing to correct to: the typed value is kept as it is.
    if (count >= 1) {
        if (value == 0) {
            setText(RepeatField::ToAya, QStringLiteral("1"));
            return;
        }
        if (value > count) {
            // With 7 ayat, a typed 12 becomes 7; the nested call sets the position to 7, and this
            // one returns so that 12 never reaches it.
            setText(RepeatField::ToAya, QString::number(count));
            return;
        }
    }
    setPosition(RepeatField::ToAya, value);
}

// --- Reading the options --------------------------------------------------------------------

bool RepeatOptions::readRepeatOptions()
{
    int value = 0;
    // Tests only that both texts are numbers and discards the values; ranges and zeros are left to
    // validateRepeatOptions.
    if (optionTextToInt(field(RepeatField::Times).text, value) &&
        optionTextToInt(field(RepeatField::Delay).text, value))
        return true;
    userDialogs().message(repeatOptionsMessage);
    return false;
}

// Fills `run` while it checks, so after a false return the run may hold a mix of new and old
// values and must not be used.
bool RepeatOptions::validateRepeatOptions(RepeatRun &run, int sora)
{
    // Pairs each field with the run member it fills; parsing stops at the first text that is not a
    // number.
    const std::pair<RepeatField, int RepeatRun::*> order[] = {
        {RepeatField::FromAya, &RepeatRun::rangeFromAya},
        {RepeatField::ToAya, &RepeatRun::rangeToAya},
        {RepeatField::NoOfAyaRepeat, &RepeatRun::ayaRepeatLeft},
        {RepeatField::Times, &RepeatRun::rangeRepeatLeft},
        {RepeatField::Delay, &RepeatRun::repeatPause}};
    for (const auto &[f, member] : order) {
        if (!optionTextToInt(field(f).text, run.*member)) {
            emit invalidEntry();
            return false;
        }
    }
    if (run.rangeRepeatLeft == 0 || run.ayaRepeatLeft == 0 || run.repeatPause == 0) {
        emit invalidEntry();
        return false;
    }
    // A range kept from another surah may name ayat this one lacks, and a typed one may start
    // below its first ayah: no sound exists for them.
    const int count = ayaCount(sora);
    const int lowest = firstAyaOf(sora);
    if (run.rangeFromAya > count || run.rangeToAya > count || run.rangeFromAya < lowest ||
        run.rangeToAya < lowest) {
        emit invalidEntry();
        return false;
    }
    // A reversed range is turned round rather than refused: 5 to 2 becomes 2 to 5 in both the
    // fields and the run. Changing the from text runs its handler, so the new start is also
    // announced through ayaChosen, before the run itself is swapped.
    if (run.rangeFromAya > run.rangeToAya) {
        const int oldFrom = run.rangeFromAya;
        const int oldTo = run.rangeToAya;
        setText(RepeatField::FromAya, QString::number(oldTo));
        setPosition(RepeatField::FromAya, oldTo);
        setText(RepeatField::ToAya, QString::number(oldFrom));
        setPosition(RepeatField::ToAya, oldFrom);
        std::swap(run.rangeFromAya, run.rangeToAya);
    }
    return true;
}
