// The reading window: one half page of the Mushaf with the current ayah's ink in the highlight
// colour, the surah and ayah selectors, the page number, the recitation controls and the
// translation of the current ayah below. It is a view of its reading session: it builds its
// controls from the reading layout, hands the user's input to the session and draws what the
// session signals. Every control sits where the reading layout puts it for the interface
// language; the window never mirrors them.
#pragma once

#include "learning/ayahmenu.h"
#include "learning/learnerfiles.h"
#include "learning/surahnames.h"
#include "reading/readingcontrols.h"
#include "reading/readingsession.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QDir>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class AudioDevice;
class ContentDatabase;
class DueCountBadge;
class ImageControl;
class PageView;
class PictureComboBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class BookmarkMarks;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTimer;
class TempoControl;
class UpDown;

struct ReadingWindowSetup
{
    InterfaceLanguage language = InterfaceLanguage::Arabic;
    QString workingDir = QDir::currentPath(); // libraries and sounds lie below it
    // The window's content tables; without an opener, none (the entry hands in the alias's).
    std::function<std::unique_ptr<ContentDatabase>()> openContent;
    // The window's own tables read ahead (ReadingPreparation), if any: null leaves them to
    // openContent.
    std::function<std::unique_ptr<ContentDatabase>()> preparedContent;
    // The sound device of the player; without one the window stays silent.
    std::function<std::unique_ptr<AudioDevice>()> makeAudioDevice;
    // Asks for a colour; by default the colour dialog. Returns false when cancelled.
    std::function<bool(QWidget *owner, QColor &colour)> chooseColour;
    // The fading invalid-entry window; by default the real one, modal over the window.
    std::function<void(QWidget *owner)> showErrorMsg;
    // The settings that keep the place, the recitation choices, the highlight and the zoom
    // between runs, as the entry read them, and how a change is kept; nothing keeps nothing,
    // and the window opens as on a first run.
    std::optional<SettingsKeeper> settings;
    // The folder the learner's bookmarks and review log are kept in (learnerDataFolder());
    // empty keeps them only while the window is open, in a scratch folder of its own.
    QString learnerFolder;
    // Shows the ayah menu at a point of the screen and returns what was picked; by default the
    // menu's own loop.
    std::function<AyahMenuChoice(QMenu *menu, QPoint globalPos)> chooseFromMenu;
    // Runs one of the learner's windows (bookmarks, progress, jump box) until it closes; by
    // default modally.
    std::function<void(QDialog *window)> runLearnerWindow;
    // The find window's text index; empty: the one beside the program, or else the one in the
    // working folder.
    QString findIndex;
    // The available size of the screen the window is on, in device pixels, which a zoom step
    // must fit; empty: asked of the window's screen.
    std::function<QSize()> screenPixels;
};

class Tamm_frm : public ModalWindow, public ReadingControls
{
    Q_OBJECT
public:
    explicit Tamm_frm(ReadingWindowSetup setup, QWidget *owner = nullptr);
    ~Tamm_frm() override;

    // The reading session the window shows and hands the user's input to.
    ReadingSession &session() { return m_session; }
    TaudioPlayer *player() const { return m_session.player(); }
    ResLibHandle library() const { return m_resLib; }
    InterfaceLanguage language() const { return m_language; }
    PictureButtonGroup *buttons() const { return m_buttons; }
    // A control by its name; nullptr when the window has none of that name.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    // Whether pageNum_ed shows its caret (hidden after a typed page has been shown).
    bool pageCaretVisible() const;

    // The window's own handlers.
    void TrackBar1Change();
    void color_bt_imClick();
    void close_btClick();
    void Timer1Timer();
    void quranIndex_imClick();
    void printTargama_imClick();
    void help_imClick();
    void group_bt_imClick();
    // Ctrl+Plus and Ctrl+Minus: one zoom step up or down, kept for the next start.
    void changeZoom(bool larger);

    // The learner's tools. The ayah menu of `place` at pixel `at` of the page view (a right
    // click), or of the current ayah (Ctrl+D); the bookmarks window (Ctrl+B); hide what follows
    // on or off (Ctrl+H); the progress chart (Ctrl+R); the jump box (Ctrl+G); the find window
    // (Ctrl+F).
    void openAyahMenu(SoraAya place, QPoint at);
    void hideFollowing(SoraAya place, bool on);
    void openCurrentAyahMenu();
    void openBookmarks();
    void toggleHideFollowing();
    void toggleNight();
    void tellPlace(const ReadingPlace &place);
    void orderTabStops();
    void showNight(bool on);
    void openProgress();
    void openJumpBox();
    // The progress window on its review schedule (a click on the count of surahs due).
    void openProgressOn(bool schedule);
    void openFind();
    BookmarkStore &bookmarks() const { return m_learnerFiles->bookmarks(); }
    // The bookmarks' marks over the page view.
    BookmarkMarks *bookmarkMarks() const { return m_bookmarkMarks; }
    ReviewLog &reviewLog() const { return m_learnerFiles->reviewLog(); }
    // The surah names of the index table, read when first asked for; none when it cannot be
    // read (references and the jump box then go by numbers).
    const SurahNames &surahNames();

    QTimer *Timer1 = nullptr; // the clock's
    // The recitation's tempo ([ and ]) and the count of surahs due for review.
    TempoControl *tempo_pn = nullptr;
    DueCountBadge *dueCount_bt = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct OptionControls
    {
        QLineEdit *edit;
        UpDown *upDown;
        QFrame *panel;
    };

    void buildControls();
    void installPictureButtons();
    void installKeys();
    void nameControls();
    void connectSession();
    int m_titleSora = -1; // the surah whose titles are shown
    void FormCreate();
    void applyLanguage();
    void loadWindowPictures();
    void restoreSettings();
    void restoreRepeat(const ReaderSettings &saved);
    void showBookmarkMarks();
    void followTranslation();
    std::optional<SavedRepeat> repeatOnView() const;
    void showChoices();
    void keepSettings();
    void FormClose();
    void showPlace(const ReadingPlace &place);
    void showAyaNumber(int aya);
    void showSoraTitle(int sora);
    void showTranslation(const QImage &picture);
    void showTransportPictures(const TransportPictures &pictures);
    void showOptionField(RepeatField field, const OptionFieldState &state);
    void showInvalidEntryMessage();
    void setPageCaretVisible(bool visible);
    void openLearnerFiles();
    void showLearnerMessages();
    void runLearnerWindow(QDialog *window);
    void buildTempoAndDueCount();
    // The sound output, once the page is on screen.
    void startSound();
    static constexpr int firstPaintWaitMs = 500;
    void applyTempo();
    void showDueCount();

    ReadingWindowSetup m_setup;
    InterfaceLanguage m_language;
    ResLibHandle m_resLib;
    ReadingSession m_session;
    std::vector<std::unique_ptr<ImageControl>> m_soraPictures;
    std::vector<std::unique_ptr<ImageControl>> m_reciterPictures;
    std::array<OptionControls, 5> m_optionControls{};
    PictureButtonGroup *m_buttons = nullptr;
    QHash<QString, QWidget *> m_controls;
    class CaretStyle *m_pageCaret = nullptr;
    bool m_shown = false;
    bool m_closed = false;
    bool m_soundStarted = false;

    std::unique_ptr<LearnerFiles> m_learnerFiles;
    BookmarkMarks *m_bookmarkMarks = nullptr;
    std::optional<SurahNames> m_names;
};

// The reading window while it is open.
extern Tamm_frm *amm_frm;


// Opens the reading window modally over `owner` (the start window) and returns when it has
// closed. The program's entry fills in the content tables and the sound device.
void openReadingWindow(QWidget *owner, ReadingWindowSetup setup);
