/*
 * Decides which face each transport button shows, as pure functions of their arguments.
 * transportFaces gives the whole set of pictures after a playback event, while activeFace answers
 * for a single button at a given moment from the playing, paused and mode flags.
 */
#include "playback/transportfaces.h"

TransportPictures transportFaces(TransportEvent event, const TransportPictures &now, bool rangeMode)
{
    using namespace resid;
    switch (event) {
    case TransportEvent::Closed:
        return idleTransportPictures;
    case TransportEvent::AyaStarted:
        // The only event for which rangeMode matters: the repeat button then goes down together
        // with the play button.
        return {pauseFaces.normal, playAyaFaces.pressed, playTargamaFaces.normal,
                rangeMode ? repeatAyaFaces.pressed : repeatAyaFaces.normal};
    case TransportEvent::TargamaStarted:
        return {pauseFaces.normal, playAyaFaces.normal, playTargamaFaces.pressed,
                repeatAyaFaces.normal};
    case TransportEvent::Paused:
        return {pauseFaces.pressed, playAyaFaces.normal, playTargamaFaces.normal,
                repeatAyaFaces.normal};
    case TransportEvent::Resumed:
        return {pauseFaces.normal, playAyaFaces.pressed, playTargamaFaces.normal,
                repeatAyaFaces.normal};
    case TransportEvent::AyaEnded: {
        // Starts from the present pictures, so only the button of the sound that ended comes up
        // and the other three stay as they are.
        TransportPictures after = now;
        after.playAya = playAyaFaces.normal;
        return after;
    }
    case TransportEvent::TargamaEnded: {
        TransportPictures after = now;
        after.playTargama = playTargamaFaces.normal;
        return after;
    }
    }
    return now;
}

std::optional<int> activeFace(TransportButton button, FaceMoment moment, const TransportState &state)
{
    // No value means the button has no active face in this state.
    const auto when = [](bool active, int face) {
        return active ? std::optional<int>(face) : std::nullopt;
    };
    switch (button) {
    case TransportButton::PlayAya:
        return when(state.playing, resid::playAyaFaces.pressed);
    case TransportButton::Pause:
        return when(state.paused, resid::pauseFaces.pressed);
    case TransportButton::PlayTargama:
        // On release, playing alone is enough; at other moments the translation must be switched
        // on too. Playing without translation thus gives the pressed face on release and no value
        // otherwise.
        if (moment == FaceMoment::Release)
            return when(state.playing, resid::playTargamaFaces.pressed);
        return when(state.playing && state.withTranslation, resid::playTargamaFaces.pressed);
    case TransportButton::RepeatAya:
        // The same split, with range mode as the extra condition.
        if (moment == FaceMoment::Release)
            return when(state.playing, resid::repeatAyaFaces.pressed);
        return when(state.playing && state.rangeMode, resid::repeatAyaFaces.pressed);
    }
    return std::nullopt;
}
