// The faces of the four transport buttons (pause, recite, translation, repeat): which picture
// each shows after each thing that happens to the player, and which face a button keeps while
// the mouse enters, leaves or releases it during a recitation. Every face of these buttons is
// decided here.
#pragma once

#include "shell/resourceids.h"

#include <optional>

// The pictures of the four transport buttons, by resource id.
struct TransportPictures
{
    int pause;       // pause_bt_im
    int playAya;     // playAya_bt_im
    int playTargama; // playTargamaSoun_bt
    int repeatAya;   // repeatAya_bt_im

    friend bool operator==(const TransportPictures &, const TransportPictures &) = default;
};

// Idle faces are the buttons' normal faces, active ones their pressed faces.
inline constexpr TransportPictures idleTransportPictures{
    resid::pauseFaces.normal, resid::playAyaFaces.normal, resid::playTargamaFaces.normal,
    resid::repeatAyaFaces.normal};

enum class TransportButton
{
    Pause,       // pause_bt_im
    PlayAya,     // playAya_bt_im
    PlayTargama, // playTargamaSoun_bt
    RepeatAya    // repeatAya_bt_im
};

enum class TransportEvent
{
    Closed,         // the player closed its sound, or stopped it
    AyaStarted,     // a recitation started
    TargamaStarted, // a spoken translation started
    Paused,
    Resumed,
    AyaEnded,     // a recitation ended and nothing follows it (ayah by ayah)
    TargamaEnded  // a spoken translation ended and nothing follows it (ayah by ayah)
};

// The faces after `event`, from the faces `now`. `rangeMode`: the repeat mode is chosen.
TransportPictures transportFaces(TransportEvent event, const TransportPictures &now, bool rangeMode);

// What the player is doing, as the hover rules of the buttons see it.
struct TransportState
{
    bool playing = false;
    bool paused = false;
    bool rangeMode = false;
    bool withTranslation = false;
};

enum class FaceMoment
{
    Enter,
    Leave,
    Release
};

// The face a transport button keeps at `moment` instead of its own hover face; nothing lets the
// button show its usual face.
std::optional<int> activeFace(TransportButton button, FaceMoment moment, const TransportState &state);
