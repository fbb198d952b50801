// What the playback sequencer and the repeat options need from the reading window: the reading
// position, the mode buttons, the transport pictures, the half-page movers, the current
// translation record and the five option fields. The window implements it over its controls;
// tests implement it without widgets. Names that the window already has (currSora, setCurrAya,
// showAyaHalf, PaintBox1Paint, player, showTransportPictures, halfTurnFraction,
// continueAyaChecked) keep their signatures, so the window's own operations implement them.
//
// How the window wires its controls to RepeatOptions (options) and PlaybackSequencer (sequencer):
//   telawaBy_cb activated(index)          options.telawaBy_cbChange(index)
//   continuePlay_rb, ayaAya_rb toggled(true)  options.continuePlay_rbClick()
//   continueAya_rb toggled(true)          options.continueAya_rbClick()
//   <field>_ed textChanged                options.editChanged(field)
//   <field>_ud clicked                    options.upDownClicked(field)
//   lockRepeatOptions / unlockRepeatOptions  options.lockRepeatOptions / unlockRepeatOptions
//   readRepeatOptions                     options.readRepeatOptions()
//   playAya_bt_im, pause_bt_im, stop_bt_im, playTargamaSoun_bt, repeatAya_bt_im clicked
//                                         sequencer.<button>Click()
//   a click on an ayah of the page, once it is current and highlighted
//                                         sequencer.playClickedAya()
//   TaudioPlayer::notice                  sequencer.notice(receiver, status)
//   every navigation and the window's close, after closing the player
//                                         sequencer.cancelPendingPlay()
#pragma once

#include "playback/audioplayer.h"

#include <QString>
#include <optional>

// One of the five repeat option fields: an edit with its up-down on a sunken panel.
enum class RepeatField
{
    FromAya,       // fromAya_ed, fromAya_ud, fromAya_pn
    ToAya,         // toAya_ed, toAya_ud, toAya_pn
    NoOfAyaRepeat, // NoOfAyaRepeat_ed, NoOfAyaRepeat_ud, NoOfAyaRepeat_pn
    Times,         // times_ed, times_ud, times_pn
    Delay          // delay_ed, delay_ud, delay_pn
};

// An edit, its up-down and its panel as the option logic sees them.
class OptionField
{
public:
    virtual ~OptionField() = default;

    virtual QString text() const = 0;
    // Sets the edit's text; when the text differs from the old one the field's change handler
    // runs before this returns (QLineEdit::textChanged).
    virtual void setText(const QString &text) = 0;
    // Sets the text with the change handler detached (its signals blocked).
    virtual void setTextDetached(const QString &text) = 0;

    // The up-down: a position kept within its range; setting it reports nothing.
    virtual int position() const = 0;
    virtual void setPosition(int position) = 0;
    virtual int minimum() const = 0;
    virtual int maximum() const = 0;
    virtual void setRange(int minimum, int maximum) = 0;

    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool upDownEnabled() const = 0;
    virtual void setUpDownEnabled(bool enabled) = 0;
    virtual bool panelEnabled() const = 0;
    virtual void setPanelEnabled(bool enabled) = 0;
};

// A transport button whose picture is set on its own.
enum class TransportButton
{
    Pause,       // pause_bt_im
    PlayAya,     // playAya_bt_im
    PlayTargama, // playTargamaSoun_bt
    RepeatAya    // repeatAya_bt_im
};

// The spoken translation named by the translation record the table stands on.
struct SpokenTranslation
{
    int langNum = 0;
    QString soundTransFile;
};

class PlaybackWindow
{
public:
    virtual ~PlaybackWindow() = default;

    // The reading position and its setters, with their side effects (the view follows the
    // ayah and repaints).
    virtual int currSora() const = 0;
    virtual int currAya() const = 0;
    virtual void setCurrSora(int sora) = 0;
    virtual void setCurrAya(int aya) = 0;
    // Moves the view to the first half page of the current ayah.
    virtual void showAyaHalf() = 0;
    // Paints the half page with the current ayah's highlight (and so moves the translation
    // table to it).
    virtual void PaintBox1Paint() = 0;
    // highlightAya with the current surah and ayah and the position of TrackBar1.
    virtual void highlightCurrentAya() = 0;

    // The mode radio buttons and the translation check box.
    virtual bool continuePlayChecked() const = 0;
    virtual bool ayaAyaChecked() const = 0;
    virtual bool continueAyaChecked() const = 0;
    virtual bool ayaAndTargamaSoundChecked() const = 0;
    // repeatAya_bt_im.
    virtual void setRepeatButtonEnabled(bool enabled) = 0;

    // The reciter number telawaBy (1..4) and its assignment.
    virtual int currentTelawaBy() const = 0;
    virtual void setTelawaBy(int telawaBy) = 0;
    // The folder the sound files lie below (the working directory).
    virtual QString workingDir() const = 0;
    // langNum and SoundTransFile of the translation record; nothing when the table stands on
    // no row.
    virtual std::optional<SpokenTranslation> spokenTranslation() const = 0;

    // The audio player; nullptr until the window has been shown.
    virtual TaudioPlayer *player() const = 0;
    virtual void showTransportPictures(const TransportPictures &pictures) = 0;
    virtual void showTransportPicture(TransportButton button, int pictureId) = 0;

    // The half-page follower's turn fraction of the current ayah and its followHalf.
    virtual double halfTurnFraction() = 0;
    virtual void followHalf(int mode) = 0;

    virtual OptionField &optionField(RepeatField field) = 0;
    // The fading invalid-entry window (showErrorMsg with the window's library and language),
    // shown modally.
    virtual void showInvalidEntryMessage() = 0;
};
