// The reading window: one half page of the Mushaf with the current ayah's ink in the highlight
// colour, the surah and ayah selectors, the page number, the recitation controls and the
// translation of the current ayah below. It is a view of its reading session: it builds its
// controls from the reading layout, hands the user's input to the session and draws what the
// session signals. Every control sits where the reading layout puts it for the interface
// language; the window never mirrors them.
#pragma once

#include "learning/ayahmenu.h"
#include "learning/surahnames.h"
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

class AudioDevice;
class BookmarkStore;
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
class QTemporaryDir;
class QTimer;
class ReviewLog;
class TempoControl;
class UpDown;

struct ReadingWindowSetup
{
    InterfaceLanguage language = InterfaceLanguage::Arabic;
    QString workingDir = QDir::currentPath(); // libraries and sounds lie below it
    // The window's content tables; without an opener, those the alias names.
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
    // The settings file that keeps the place, the recitation choices, the highlight and the
    // zoom between runs (ReaderSettingsStore); empty keeps nothing, and the window opens as on
    // a first run.
    QString settingsFile;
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

class Tamm_frm : public ModalWindow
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
    void openProgress();
    void openJumpBox();
    // The progress window on its review schedule (a click on the count of surahs due).
    void openProgressOn(bool schedule);
    void openFind();
    BookmarkStore &bookmarks() const { return *m_bookmarks; }
    // The bookmarks' marks over the page view.
    BookmarkMarks *bookmarkMarks() const { return m_bookmarkMarks; }
    ReviewLog &reviewLog() const { return *m_reviewLog; }
    // The surah names of the index table, read when first asked for; none when it cannot be
    // read (references and the jump box then go by numbers).
    const SurahNames &surahNames();

    // Controls, named as the window's design names them.
    ImageControl *main_services_im = nullptr;
    PageView *PaintBox1 = nullptr;
    ImageControl *soraPich_im = nullptr;
    ImageControl *partPich_im = nullptr;
    PictureComboBox *sora_cb = nullptr;
    QFrame *Panel2 = nullptr;
    QLineEdit *aya_ed = nullptr;
    UpDown *aya_ud = nullptr;
    QLineEdit *pageNum_ed = nullptr;
    QLabel *pageNum_lb = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *highlightFactor_lb = nullptr;
    PictureComboBox *telawaBy_cb = nullptr;
    QComboBox *langNames_cb = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    ImageControl *Image2 = nullptr;
    QLabel *currTime_lb = nullptr;
    QTimer *Timer1 = nullptr;
    QCheckBox *ayaAndTargamaSound_rb = nullptr;
    QRadioButton *continuePlay_rb = nullptr;
    QRadioButton *ayaAya_rb = nullptr;
    QRadioButton *continueAya_rb = nullptr;
    QFrame *fromAya_pn = nullptr, *toAya_pn = nullptr, *NoOfAyaRepeat_pn = nullptr,
           *times_pn = nullptr, *delay_pn = nullptr;
    QLineEdit *fromAya_ed = nullptr, *toAya_ed = nullptr, *NoOfAyaRepeat_ed = nullptr,
              *times_ed = nullptr, *delay_ed = nullptr;
    UpDown *fromAya_ud = nullptr, *toAya_ud = nullptr, *NoOfAyaRepeat_ud = nullptr,
           *times_ud = nullptr, *delay_ud = nullptr;
    QLineEdit *ayaRepeatFinished_ed = nullptr;
    QLineEdit *targamaRepeatFinished_ed = nullptr;
    ImageControl *color_control_im = nullptr, *dumy_im = nullptr, *telawa_control_im = nullptr,
                 *targama_control_im = nullptr;
    // Picture buttons.
    ImageControl *printTargama_im = nullptr, *quranIndex_im = nullptr,
                 *playTargamaSoun_bt = nullptr, *help_im = nullptr, *color_bt_im = nullptr,
                 *nextHalf_im = nullptr, *prevHalf_im = nullptr, *close_bt = nullptr,
                 *group_bt_im = nullptr, *repeatAya_bt_im = nullptr,
                 *currentPage_bt_im = nullptr, *firstSora_bt_im = nullptr,
                 *prevSora_bt_im = nullptr, *stop_bt_im = nullptr, *playAya_bt_im = nullptr,
                 *pause_bt_im = nullptr, *nextSora_bt_im = nullptr, *lastSora_bt_im = nullptr;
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

    std::unique_ptr<QTemporaryDir> m_learnerScratch;
    std::unique_ptr<BookmarkStore> m_bookmarks;
    BookmarkMarks *m_bookmarkMarks = nullptr;
    std::unique_ptr<ReviewLog> m_reviewLog;
    std::optional<SurahNames> m_names;
};

// The reading window while it is open.
extern Tamm_frm *amm_frm;

// The pictures built into the program that the window shows, by name (builtinImage).
QStringList readingWindowBuiltinPictures(InterfaceLanguage language);

// Opens the reading window modally over `owner` (the start window) and returns when it has
// closed. The program's entry fills in the content tables and the sound device.
void openReadingWindow(QWidget *owner, ReadingWindowSetup setup);
