// The reading session: the one owner of the reading place and of what plays next. It holds
// the content tables, the place, the page picture with its highlight, the half-page follower,
// the repeat options, the sequencer and the audio player. Every input is worked out by
// navigation into the place it leads to, and every move goes through go(), which keeps the two
// rules by construction: the half page on view holds a line of the current ayah, and a
// navigation ends the recitation chain. Its outputs are signals the window draws. Nothing here
// touches a widget.
#pragma once

#include "content/pagehalf.h"
#include "index/surahindextarget.h"
#include "learning/hidefollowing.h"
#include "learning/reviewlines.h"
#include "playback/halfpagefollower.h"
#include "playback/playbacksequencer.h"
#include "playback/repeatoptions.h"
#include "playback/transportfaces.h"
#include "reading/pagepictures.h"
#include "reading/readingcontent.h"
#include "reading/navigation.h"
#include "shell/interfacelanguage.h"
#include "shell/readersettings.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>

class AudioDevice;
class ContentDatabase;
class TaudioPlayer;

// The highlight colour as a Windows colour value (0x00BBGGRR), red at start. It belongs to the
// run, not to a session: a colour chosen in one reading window stays for the next.
extern std::uint32_t highlightColor;

struct ReadingSessionSetup
{
    QString workingDir = QDir::currentPath(); // sounds lie below it
    // The content tables; made when the session opens.
    std::function<std::unique_ptr<ContentDatabase>()> openContent;
    // The sound device; made when the window is first shown.
    std::function<std::unique_ptr<AudioDevice>()> makeAudioDevice;
    // The language faults are worded in; until one is chosen, their technical texts.
    InterfaceLanguage language = InterfaceLanguage::Unchosen;
};

// How a move to a place comes about.
enum class How
{
    Navigate, // the user went there: the recitation chain ends
    Follow    // the recitation went there: the chain goes on
};

class ReadingSession : public QObject, public SurahIndexTarget
{
    Q_OBJECT
public:
    explicit ReadingSession(ReadingSessionSetup setup, QObject *parent = nullptr);
    ~ReadingSession() override;

    // Opens the tables and shows page 1, half 1 with 1:1 marked. The first table that cannot be
    // opened is thrown as ContentError once the others are open: without the page or line table
    // the session stays usable without content, without the translation or language table the
    // pages still turn and the ayat still play.
    void open();
    // Makes the sound device and the player, and checks the sound installation without
    // holding the caller: a fault is reported when the check ends.
    void startAudio();
    // Ends the recitation and closes the tables. A device still waiting inside its open() is
    // left to the destructor, which runs after that wait.
    void close();
    bool contentReady() const { return m_content && m_content->tablesOpen(); }

    // --- The place ---
    const ReadingPlace &place() const { return m_place; }
    int currSora() const override { return m_place.sora; }
    int currAya() const { return m_place.aya; }
    int currPage() const { return m_place.page; }
    int currHalf() const { return m_place.half; }
    PageHalf view() const { return m_place.view(); }
    int telawaBy() const { return m_sequencer.reciter(); }
    bool viewHoldsCurrentAya();

    // The one move: ends the chain when navigating, takes the place, shows its half page,
    // paints once and tells the window. Without tables the place is taken as it is.
    void go(const ReadingPlace &to, How how);

    // --- Inputs: navigation (each ends the chain) ---
    // A press on the page view at a pixel of the half page.
    void clickPage(Qt::MouseButton button, int x, int y);
    // One half page towards the book's end (forward) or back.
    void stepHalf(bool forward);
    // The page field's text as the user typed it.
    void typePage(const QString &text);
    void goToPage(int page);
    // An item of the surah list (0: surah 1, k: surah 77 + k).
    void chooseSoraItem(int item);
    void soraButton(SoraButton button);
    // The ayah field's text as the user typed it, and the ayah up-down's new position.
    void typeAya(const QString &text);
    void stepAya(int position);
    // The surah index's jump (SurahIndexTarget).
    void setCurrSora(int sora) override;
    void setCurrAya(int aya) override;
    void showAyaHalf() override;
    // A jump to an ayah of the reader (a bookmark, the jump box): it becomes current with its
    // first half page on view. A place the reader does not hold is refused (false).
    bool jumpTo(int sora, int aya);

    // --- The learner's tools ---
    // The ayah under (x, y) of the half on view, found as a left click finds it; a title line
    // gives its surah with ayah -1. Nothing beside every segment, and nothing without tables.
    std::optional<SoraAya> ayaAt(int x, int y);
    // The page an ayah is printed on first; 0 when the tables hold no line of it.
    int pageOfAya(int sora, int aya);
    // The area of the current ayah's segments on the half on view; empty when none is there.
    QRect currentAyaArea();
    // Hide what follows: the ink of every ayah after the current one on the half on view is
    // faded to the paper. A left click on a hidden ayah reveals it (and those before it)
    // without reciting it; the recitation reveals each ayah as it reaches it; the hiding
    // follows the current ayah wherever it goes.
    void setHideFollowing(bool on);
    bool hidingFollowing() const { return m_hiding.isOn(); }
    // The last ayah shown while hiding: the current one, or a later one a click revealed.
    SoraAya shownUpTo() const { return m_hiding.shownUpTo(); }
    // How many hidden pictures of the turns to come are ready (made while idle).
    int hiddenViewsAhead() const { return m_pictures.hiddenViewsAhead(); }
    // How many night forms of the pictures of the turns to come are ready (made while idle).
    int nightViewsAhead() const { return m_pictures.nightViewsAhead(); }

    // --- Inputs: modes and looks ---
    void setMode(PlayMode mode);
    PlayMode mode() const { return m_sequencer.mode(); }
    void setTranslationSound(bool on);
    bool translationSound() const { return m_sequencer.translationSound(); }
    // The reciter list's item (item 0 is reciter 1).
    void chooseReciter(int item);
    void setHighlightRatio(int ratio);
    int highlightRatio() const { return m_ratio; }
    void setHighlightColour(const QColor &colour);
    QColor highlightColour() const { return m_colour; }
    // Night reading: the page and the translation drawn dark, with light ink; the highlight's
    // colour and the hiding stay.
    void setNight(bool on);
    bool night() const { return m_pictures.night(); }

    // --- Inputs: the transport buttons and the option fields ---
    // Whether a recitation is going on: a sound playing (not one that has played to its end),
    // or a repeat run waiting between two plays and not paused.
    bool reciting();
    // Whether anything is open to stop: a sound playing or paused, or a play waiting.
    bool soundOpen();
    void play();
    void pause();
    void stop();
    void playTranslation();
    void repeat();
    void typeOption(RepeatField field, const QString &text) { m_options.typeText(field, text); }
    void clickOptionArrow(RepeatField field, int position) { m_options.clickArrow(field, position); }
    // A left click on the page in range mode checks the option fields.
    bool readRepeatOptions() { return m_options.readRepeatOptions(); }

    // Draws the half page on view with the current ayah's highlight again.
    void PaintBox1Paint();

    // --- What the window shows ---
    // The half-page picture on view (null when it is damaged or missing).
    const QImage &pagePicture() const { return m_pictures.halfOnView(); }
    const QImage &pageImage() const { return m_pictures.image(); }
    // The translation's picture as shown (by night, its night form).
    const QImage &translationImage() const { return m_translationShown; }
    TransportPictures transportPictures() const { return m_faces; }
    TransportState transportState();
    bool repeatEnabled() const { return m_options.repeatButtonEnabled(); }
    const RepeatOptions &options() const { return m_options; }
    QList<LanguageItem> languages() const { return m_languages; }

    // The parts, for tests and benchmarks.
    ReadingContent *content() const { return m_content; }
    ContentDatabase *database() const { return m_db.get(); }
    TaudioPlayer *player() const { return m_player.get(); }
    AudioDevice *device() const { return m_device.get(); }
    PlaybackSequencer &sequencer() { return m_sequencer; }
    HalfPageFollower &follower() { return m_follower; }
    RepeatOptions &repeatOptions() { return m_options; }
    // The neighbouring halves decoded ahead, by key page * 2 + half.
    int halvesKept() const { return m_pictures.halvesKept(); }

signals:
    // The place changed (its ayah -1: a title line's surah without an ayah); the window derives
    // its selectors from it (placeControls).
    void placeChanged(const ReadingPlace &place);
    // The page picture with its highlight was drawn again.
    void pageImageChanged(const QImage &image);
    // The page of the current ayah and the page on view.
    void pageLabelsChanged(int ayaPage, int viewPage);
    // A typed page was shown: the page field hides its caret until it is clicked again.
    void typedPageShown();
    void translationChanged(const QImage &picture);
    void nightChanged(bool on);
    void transportPicturesChanged(const TransportPictures &pictures);
    void repeatEnabledChanged(bool enabled);
    void optionFieldChanged(RepeatField field, const OptionFieldState &state);
    // A number field holds something that is not a number.
    void invalidEntry();
    // A fault the user is to be told about (a damaged picture, a missing table).
    void fault(const QString &text);
    // A line for the review log: a repeat run that finished, or a continuous play that
    // recited at least one whole ayah of a surah (told when the play ends or leaves the
    // surah).
    void reviewed(const ReviewRun &run);
    // Hide what follows was turned on or off.
    void hideFollowingChanged(bool on);

private:
    // The recitation stops, the turn timer stops, a pending repeat play is dropped and a range
    // run is disarmed. go() alone calls it, for every navigation, and close().
    void endChain();
    // Goes to a place navigation found, if it found one.
    void navigate(const std::optional<ReadingPlace> &to);
    ReadingPlace placeAtStartOf(SoraAya aya);
    void wirePlayback();
    void highlightAya(int ratio);
    void showHalfPicture();
    void refreshPageLabels();
    void showFollowedHalf(PageHalf to, HalfShow how);
    void followRecitation(int sora, int aya);
    // A play from a title line starts from the surah's first ayah, made current first.
    SoraAya playableAya();
    void setFaces(TransportEvent event);
    void onTranslationMoved();
    // Emits the translation's picture as the look of now shows it.
    void showTranslation();
    // The hiding follows the current ayah when it has moved.
    void followCurrentAya();
    // What a continuous play has recited of a surah so far, and its line when it ends.
    void noteRecited(NoticeReceiver receiver, int sora, int aya);
    void endReview();
    void keepNeighbours();

    ReadingSessionSetup m_setup;
    std::unique_ptr<ContentDatabase> m_db;
    ReadingContent *m_content = nullptr;
    ReadingPlace m_place;
    bool m_halfShown = false; // the picture of the half on view has been read
    PagePictures m_pictures;
    QImage m_translation;      // as the table holds it
    QImage m_translationShown; // as shown
    int m_ratio = 60;
    QColor m_colour;
    QList<LanguageItem> m_languages;

    HideFollowingState m_hiding;
    // The ayat of one surah a continuous play has recited to their end, not yet told.
    ContinuousReview m_recited;

    RepeatOptions m_options;
    HalfPageFollower m_follower;
    PlaybackSequencer m_sequencer;
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<TaudioPlayer> m_player;
    TransportPictures m_faces = idleTransportPictures;
    bool m_closed = false;
    bool m_neighboursQueued = false;
};
