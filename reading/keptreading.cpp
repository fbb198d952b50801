#include "reading/keptreading.h"

#include "content/wincolor.h"
#include "reading/readingsession.h"

namespace keptreading {

namespace {

struct ModeName
{
    PlayMode mode;
    SavedPlayMode saved;
};
constexpr ModeName modeNames[] = {{PlayMode::Continuous, SavedPlayMode::Continuous},
                                  {PlayMode::AyaByAya, SavedPlayMode::AyaByAya},
                                  {PlayMode::Range, SavedPlayMode::Range}};

} // namespace

bool restore(ReadingSession &session, const ReaderSettings &saved)
{
    if (saved.reciter >= firstReciter && saved.reciter <= lastReciter)
        session.chooseReciter(saved.reciter - 1);
    session.setTranslationSound(saved.translationSound);
    bool placeTaken = false;
    if (saved.position && holdsPlace(session, *saved.position)) {
        // A title line's surah opens at its beginning; a half that no longer holds the ayah
        // gives way to the ayah's own first half, so the half on view holds the current ayah.
        const SavedPosition &p = *saved.position;
        session.go(navigation::restored({p.sora, p.aya, p.page, p.half}, *session.content()),
                   How::Navigate);
        placeTaken = true;
    }
    // After the place, as a user would choose it there: range mode fills its fields for the
    // surah on view.
    for (const ModeName &m : modeNames) {
        if (m.saved == saved.playMode)
            session.setMode(m.mode);
    }
    // The ratio first: the colour's full paint then draws the place with both.
    session.setHighlightRatio(
        qBound(lowestHighlightRatio, saved.highlightRatio, highestHighlightRatio));
    session.setHighlightColour(winColor(saved.highlightColor & 0xFFFFFF));
    session.setNight(saved.night);
    return placeTaken;
}

void keep(const ReadingSession &session, ReaderSettings &settings)
{
    const SavedPosition place{session.currSora(), session.currAya(), session.currPage(),
                              session.currHalf()};
    if (session.contentReady() && isPlausiblePosition(place))
        settings.position = place;
    settings.reciter = session.telawaBy();
    for (const ModeName &m : modeNames) {
        if (m.mode == session.mode())
            settings.playMode = m.saved;
    }
    settings.translationSound = session.translationSound();
    settings.highlightColor = toWinColor(session.highlightColour());
    settings.highlightRatio = session.highlightRatio();
    settings.night = session.night();
}

bool holdsPlace(const ReadingSession &session, const SavedPosition &place)
{
    if (!session.contentReady())
        return false;
    ReadingContent &content = *session.content();
    return isPositionHeld(
        place,
        [&content](int page, int half) {
            // A damaged picture is no place to open on.
            try {
                return !content.halfPicture(page, half).isNull();
            } catch (const std::exception &) {
                return false;
            }
        },
        [&content](int sora, int aya) {
            return isReaderHalf(content.firstPageHalf(sora, aya));
        });
}

} // namespace keptreading
