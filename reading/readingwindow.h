// The reading window: one half page of the Mushaf with the current ayah's ink in the highlight
// colour, the surah and ayah selectors, the page number, the recitation controls and the
// translation of the current ayah below. It is a view of its reading session: it builds its
// controls from the reading layout, hands the user's input to the session and draws what the
// session signals. Every control sits where the reading layout puts it for the interface
// language; the window never mirrors them.
#pragma once

#include "learning/ayahmenu.h"
#include "reading/keyrouting.h"
#include "reading/learnertools.h"
#include "reading/readingcontrols.h"
#include "reading/readingsession.h"
#include "reading/windowsettings.h"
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
    // The learner's folder, how the ayah menu and the learner's windows are run, and the find
    // window's index (the language and the working folder are the window's).
    LearnerToolsSetup learner;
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
    bool pageCaretVisible() const { return m_keys->caretVisible(); }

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

    // The learner's tools: the ayah menu, the bookmarks, the review log and their windows.
    LearnerTools &learnerTools() const { return *m_tools; }
    BookmarkStore &bookmarks() const { return m_tools->bookmarks(); }
    BookmarkMarks *bookmarkMarks() const { return m_tools->bookmarkMarks(); }
    ReviewLog &reviewLog() const { return m_tools->reviewLog(); }
    // The translation strip and the learner's windows by day or by night, as the page.
    void showNight(bool on);
    // The page view's name is the place on view: a screen reader hears it on Tab, and again,
    // as the name changes, whenever the place does.
    void tellPlace(const ReadingPlace &place);

    QTimer *Timer1 = nullptr; // the clock's
    // The recitation's tempo ([ and ]).
    TempoControl *tempo_pn = nullptr;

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
    void followTranslation();
    void FormClose();
    void showPlace(const ReadingPlace &place);
    void showAyaNumber(int aya);
    void showSoraTitle(int sora);
    void showTranslation(const QImage &picture);
    void showTransportPictures(const TransportPictures &pictures);
    void showOptionField(RepeatField field, const OptionFieldState &state);
    void showInvalidEntryMessage();
    void buildTempo();
    void applyTempo();
    // The sound output, once the page is on screen.
    void startSound();
    static constexpr int firstPaintWaitMs = 500;

    ReadingWindowSetup m_setup;
    InterfaceLanguage m_language;
    ResLibHandle m_resLib;
    ReadingSession m_session;
    std::vector<std::unique_ptr<ImageControl>> m_soraPictures;
    std::vector<std::unique_ptr<ImageControl>> m_reciterPictures;
    std::array<OptionControls, 5> m_optionControls{};
    PictureButtonGroup *m_buttons = nullptr;
    QHash<QString, QWidget *> m_controls;
    KeyRouting *m_keys = nullptr;
    LearnerTools *m_tools = nullptr;
    WindowSettings m_settings;
    bool m_shown = false;
    bool m_closed = false;
    bool m_soundStarted = false;
};

// The reading window while it is open.
extern Tamm_frm *amm_frm;


// Opens the reading window modally over `owner` (the start window) and returns when it has
// closed. The program's entry fills in the content tables and the sound device.
void openReadingWindow(QWidget *owner, ReadingWindowSetup setup);
