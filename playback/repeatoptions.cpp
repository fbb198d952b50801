#include "playback/repeatoptions.h"

#include "content/surahfacts.h"
#include "shell/userdialogs.h"

#include <utility>

namespace {

const QString repeatOptionsMessage =
    QStringLiteral("فضلا أدخل قيم صحيحة لعدد مرات التكرار والفاصل الزمني");

constexpr RepeatField allFields[] = {RepeatField::FromAya, RepeatField::ToAya,
                                     RepeatField::NoOfAyaRepeat, RepeatField::Times,
                                     RepeatField::Delay};

} // namespace

bool optionTextToInt(const QString &text, int &value)
{
    bool ok = false;
    const int converted = text.toInt(&ok, 10);
    if (ok)
        value = converted;
    return ok;
}

RepeatOptions::RepeatOptions(PlaybackWindow &window) : m_window(window) {}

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
        OptionField &f = field(s.field);
        f.setTextDetached(QLatin1String(s.text));
        f.setRange(s.minimum, s.maximum);
        f.setPosition(s.position);
        f.setReadOnly(true);
        f.setUpDownEnabled(false);
    }
    m_window.setRepeatButtonEnabled(false);
}

void RepeatOptions::telawaBy_cbChange(int itemIndex)
{
    m_window.setTelawaBy(itemIndex + 1);
}

void RepeatOptions::continuePlay_rbClick()
{
    m_window.setRepeatButtonEnabled(false);
    for (RepeatField f : allFields) {
        field(f).setReadOnly(true);
        field(f).setUpDownEnabled(false);
    }
}

void RepeatOptions::continueAya_rbClick()
{
    if (TaudioPlayer *player = m_window.player(); player && player->getMode() == AudioMode::Playing)
        player->close();
    m_window.setRepeatButtonEnabled(true);
    setEditable(true);
    // The from field is set quietly: entering range mode leaves the reading position alone.
    field(RepeatField::FromAya).setTextDetached(QStringLiteral("1"));
    for (RepeatField f :
         {RepeatField::ToAya, RepeatField::Times, RepeatField::Delay, RepeatField::NoOfAyaRepeat})
        field(f).setText(QStringLiteral("1"));
    for (RepeatField f : allFields) {
        int value = 0;
        optionTextToInt(field(f).text(), value);
        field(f).setPosition(value);
    }
}

void RepeatOptions::setEditable(bool editable)
{
    for (RepeatField f : allFields) {
        field(f).setPanelEnabled(editable);
        field(f).setReadOnly(!editable);
        field(f).setUpDownEnabled(editable);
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

// --- Up-downs -------------------------------------------------------------------------------

void RepeatOptions::upDownClicked(RepeatField f)
{
    switch (f) {
    case RepeatField::FromAya:
        return fromAya_udClick();
    case RepeatField::ToAya:
        return toAya_udClick();
    case RepeatField::NoOfAyaRepeat:
        return NoOfAyaRepeat_udClick();
    case RepeatField::Times:
        return times_udClick();
    case RepeatField::Delay:
        return delay_udClick();
    }
}

void RepeatOptions::copyPositionToText(RepeatField f)
{
    field(f).setText(QString::number(field(f).position()));
}

void RepeatOptions::fromAya_udClick()
{
    OptionField &from = field(RepeatField::FromAya);
    if (from.position() == 0 && m_window.currSora() == 1)
        return;
    const int count = ayaCount(m_window.currSora());
    if (from.position() > count)
        from.setPosition(count);
    copyPositionToText(RepeatField::FromAya);
}

void RepeatOptions::toAya_udClick()
{
    OptionField &to = field(RepeatField::ToAya);
    if (to.position() == 0)
        return;
    const int count = ayaCount(m_window.currSora());
    if (to.position() > count)
        to.setPosition(count);
    copyPositionToText(RepeatField::ToAya);
}

void RepeatOptions::NoOfAyaRepeat_udClick()
{
    copyPositionToText(RepeatField::NoOfAyaRepeat);
}

void RepeatOptions::times_udClick()
{
    copyPositionToText(RepeatField::Times);
}

void RepeatOptions::delay_udClick()
{
    copyPositionToText(RepeatField::Delay);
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
        return NoOfAyaRepeat_edChange();
    case RepeatField::Times:
        return times_edChange();
    case RepeatField::Delay:
        return delay_edChange();
    }
}

bool RepeatOptions::checkIntText(const QString &text)
{
    int value = 0;
    if (optionTextToInt(text, value))
        return true;
    m_window.showInvalidEntryMessage();
    return false;
}

void RepeatOptions::times_edChange()
{
    checkIntText(field(RepeatField::Times).text());
}

void RepeatOptions::NoOfAyaRepeat_edChange()
{
    checkIntText(field(RepeatField::NoOfAyaRepeat).text());
}

void RepeatOptions::delay_edChange()
{
    OptionField &delay = field(RepeatField::Delay);
    if (!checkIntText(delay.text()))
        return;
    int value = 0;
    optionTextToInt(delay.text(), value);
    if (value > delayCap)
        delay.setText(QString::number(delayCap));
}

void RepeatOptions::fromAya_edChange()
{
    OptionField &from = field(RepeatField::FromAya);
    if (!checkIntText(from.text()))
        return;
    int value = 0;
    optionTextToInt(from.text(), value);
    const int count = ayaCount(m_window.currSora());
    if (value > count) {
        from.setTextDetached(QString::number(count));
        value = count;
    }
    from.setPosition(value);
    m_window.setCurrAya(from.position());
    m_window.showAyaHalf();
}

void RepeatOptions::toAya_edChange()
{
    OptionField &to = field(RepeatField::ToAya);
    if (!checkIntText(to.text()))
        return;
    int value = 0;
    optionTextToInt(to.text(), value);
    const int count = ayaCount(m_window.currSora());
    // Each correction runs this handler again for the corrected text.
    if (value == 0) {
        value = 1;
        to.setText(QString::number(value));
    } else if (value > count) {
        value = count;
        to.setText(QString::number(value));
    }
    to.setPosition(value);
}

// --- Reading the options --------------------------------------------------------------------

bool RepeatOptions::readRepeatOptions()
{
    int value = 0;
    if (optionTextToInt(field(RepeatField::Times).text(), value) &&
        optionTextToInt(field(RepeatField::Delay).text(), value))
        return true;
    userDialogs().message(repeatOptionsMessage);
    return false;
}

bool RepeatOptions::validateRepeatOptions(RepeatRun &run)
{
    const std::pair<RepeatField, int RepeatRun::*> order[] = {
        {RepeatField::FromAya, &RepeatRun::rangeFromAya},
        {RepeatField::ToAya, &RepeatRun::rangeToAya},
        {RepeatField::NoOfAyaRepeat, &RepeatRun::ayaRepeatLeft},
        {RepeatField::Times, &RepeatRun::rangeRepeatLeft},
        {RepeatField::Delay, &RepeatRun::repeatPause}};
    for (const auto &[f, member] : order) {
        if (!optionTextToInt(field(f).text(), run.*member)) {
            m_window.showInvalidEntryMessage();
            return false;
        }
    }
    if (run.rangeRepeatLeft == 0 || run.ayaRepeatLeft == 0 || run.repeatPause == 0) {
        m_window.showInvalidEntryMessage();
        return false;
    }
    if (run.rangeFromAya > run.rangeToAya) {
        const int oldFrom = run.rangeFromAya;
        const int oldTo = run.rangeToAya;
        OptionField &from = field(RepeatField::FromAya);
        OptionField &to = field(RepeatField::ToAya);
        from.setText(QString::number(oldTo));
        from.setPosition(oldTo);
        to.setText(QString::number(oldFrom));
        to.setPosition(oldFrom);
        std::swap(run.rangeFromAya, run.rangeToAya);
    }
    return true;
}
