#include "reading/windowsettings.h"

#include "playback/repeatoptions.h"
#include "reading/keptreading.h"
#include "reading/logging.h"
#include "reading/readingcontrols.h"
#include "reading/readinglayout.h"
#include "reading/readingsession.h"
#include "reading/readingtexts.h"
#include "reading/tempocontrol.h"
#include "shell/faulttexts.h"
#include "shell/picturecombobox.h"
#include "shell/userdialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <array>

namespace {

// The option fields in the order of RepeatField.
std::array<const QLineEdit *, 5> optionEdits(const ReadingControls &c)
{
    return {c.fromAya_ed, c.toAya_ed, c.NoOfAyaRepeat_ed, c.times_ed, c.delay_ed};
}

// The repeat numbers kept with the place, back in their fields when range mode opens on the
// surah they were set for.
void restoreRepeat(ReadingSession &session, const ReaderSettings &saved)
{
    if (!saved.repeat || session.mode() != PlayMode::Range ||
        saved.repeat->sora != session.currSora() || !isPlausibleRepeat(*saved.repeat))
        return;
    const SavedRepeat &r = *saved.repeat;
    const ReadingPlace before = session.place();
    // The from field chooses its ayah as the current one: the place is put back afterwards.
    for (const auto &[field, value] :
         {std::pair{RepeatField::ToAya, r.toAya}, std::pair{RepeatField::NoOfAyaRepeat, r.plays},
          std::pair{RepeatField::Times, r.passes}, std::pair{RepeatField::Delay, r.pause},
          std::pair{RepeatField::FromAya, r.fromAya}})
        session.typeOption(field, QString::number(value));
    if (session.place() != before) {
        ReaderSettings place = saved;
        place.position = SavedPosition{before.sora, before.aya, before.page, before.half};
        keptreading::restore(session, place);
    }
}

// The repeat numbers on view, when they are whole numbers that fit the current surah.
std::optional<SavedRepeat> repeatOnView(const ReadingSession &session, const ReadingControls &c)
{
    int values[5] = {};
    const auto edits = optionEdits(c);
    for (const RepeatField field : repeatFields)
        if (!optionTextToInt(edits[std::size_t(field)]->text(), values[std::size_t(field)]))
            return std::nullopt;
    const SavedRepeat repeat{session.currSora(),
                             values[std::size_t(RepeatField::FromAya)],
                             values[std::size_t(RepeatField::ToAya)],
                             values[std::size_t(RepeatField::NoOfAyaRepeat)],
                             values[std::size_t(RepeatField::Times)],
                             values[std::size_t(RepeatField::Delay)]};
    return isPlausibleRepeat(repeat) ? std::optional(repeat) : std::nullopt;
}

// The choice controls as the session holds them, set without running their handlers.
void showChoices(ReadingControls &c, const ReadingSession &session)
{
    {
        const QSignalBlocker detached(c.telawaBy_cb);
        c.telawaBy_cb->setCurrentIndex(session.telawaBy() - 1);
    }
    {
        const QSignalBlocker detached(c.ayaAndTargamaSound_rb);
        c.ayaAndTargamaSound_rb->setChecked(session.translationSound());
    }
    // A mode button's handler leaves a mode the session is already in alone.
    switch (session.mode()) {
    case PlayMode::Continuous:
        c.continuePlay_rb->setChecked(true);
        break;
    case PlayMode::AyaByAya:
        c.ayaAya_rb->setChecked(true);
        break;
    case PlayMode::Range:
        c.continueAya_rb->setChecked(true);
        break;
    }
    {
        const QSignalBlocker detached(c.TrackBar1);
        c.TrackBar1->setValue(session.highlightRatio());
    }
    c.highlightFactor_lb->setText(QStringLiteral("%1 % ").arg(c.TrackBar1->value()));
}

} // namespace

WindowSettings::WindowSettings(std::optional<SettingsKeeper> keeper, InterfaceLanguage language)
    : m_keeper(std::move(keeper)), m_language(language)
{
}

void WindowSettings::restore(ReadingSession &session, ReadingControls &controls,
                             TempoControl &tempo)
{
    if (!m_keeper)
        return;
    const ReaderSettings &saved = m_keeper->saved;
    if (!m_keeper->problem.isEmpty())
        qCWarning(lcReading).noquote() << QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(m_keeper->where), m_keeper->problem);
    const bool placeTaken = keptreading::restore(session, saved);
    tempo.setTempo(saved.tempo);
    if (saved.position && !placeTaken)
        qCWarning(lcReading) << "the installation does not hold the saved place"
                             << saved.position->sora << saved.position->aya << saved.position->page
                             << saved.position->half;
    restoreRepeat(session, saved);
    showChoices(controls, session);
}

void WindowSettings::keep(const ReadingSession &session, const ReadingControls &controls,
                          const TempoControl &tempo)
{
    if (!m_keeper)
        return;
    QString error;
    if (!m_keeper->keep(
            [&](ReaderSettings &settings) {
                keptreading::keep(session, settings);
                settings.tempo = tempo.tempo();
                // The repeat numbers of range mode, for the surah they are set for.
                if (session.mode() == PlayMode::Range)
                    if (const std::optional<SavedRepeat> repeat = repeatOnView(session, controls))
                        settings.repeat = repeat;
            },
            &error)) {
        qCDebug(lcReading).noquote() << error;
        // The place would be lost without a word: the user is told, once, at closing.
        userDialogs().message(faulttext::settingsNotWritable(m_language, m_keeper->where));
    }
}

void WindowSettings::changeZoom(bool larger, QSize screen)
{
    // The zoom scales the whole reader from the start of the run: a new one waits for the next
    // start, and the user is told so.
    if (!m_keeper)
        return;
    double zoom = 1, tooLarge = 0;
    QString error;
    const bool kept = m_keeper->keep(
        [&](ReaderSettings &settings) {
            const double next =
                larger ? nextZoomStep(settings.zoom) : previousZoomStep(settings.zoom);
            if (larger && next != settings.zoom && screen.isValid() &&
                !zoomFits(next, ReadingLayout::windowSize, screen))
                tooLarge = next;
            else
                settings.zoom = next;
            zoom = settings.zoom;
        },
        &error);
    if (!kept) {
        qCDebug(lcReading).noquote() << error;
        userDialogs().message(faulttext::settingsNotWritable(m_language, m_keeper->where));
    } else if (tooLarge > 0) {
        userDialogs().message(ReadingTexts::zoomTooLarge(tooLarge, screen, zoom, m_language));
    } else {
        userDialogs().message(ReadingTexts::zoomKept(zoom, m_language));
    }
}
