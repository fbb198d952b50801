// The reading window: one half page of the Mushaf with the current ayah's ink in the highlight
// colour, the surah and ayah selectors, the page number, the recitation controls and the
// translation of the current ayah below. It keeps the reading position, owns its content
// tables, the audio player and the half-page follower, and puts what they decide on its
// controls. Every control sits where the reading layout puts it for the interface language;
// the window never mirrors them.
#pragma once

#include "playback/audioplayer.h"
#include "playback/halfpagefollower.h"
#include "playback/playbacksequencer.h"
#include "playback/playbackwindow.h"
#include "playback/repeatoptions.h"
#include "reading/pagecanvas.h"
#include "reading/readingcontent.h"
#include "reading/readingposition.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QDir>
#include <QHash>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class AudioDevice;
class ContentDatabase;
class ImageControl;
class PictureComboBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTimer;
class UpDown;

// The highlight colour as a Windows colour value (0x00BBGGRR), red at start. It belongs to the
// run, not to a window: a colour chosen in one reading window stays for the next.
extern std::uint32_t highlightColor;

struct ReadingWindowSetup
{
    InterfaceLanguage language = InterfaceLanguage::Arabic;
    QString workingDir = QDir::currentPath(); // libraries and sounds lie below it
    // The window's content tables; by default those the alias names.
    std::function<std::unique_ptr<ContentDatabase>()> openContent;
    // The sound device of the player; by default Qt Multimedia's.
    std::function<std::unique_ptr<AudioDevice>()> makeAudioDevice;
    // Asks for a colour; by default the colour dialog. Returns false when cancelled.
    std::function<bool(QWidget *owner, QColor &colour)> chooseColour;
    // The fading invalid-entry window; by default the real one, modal over the window.
    std::function<void(QWidget *owner)> showErrorMsg;
};

class Tamm_frm : public ModalWindow,
                 private ReadingPositionView,
                 private PlayerWindow,
                 private HalfPageHost,
                 private PlaybackWindow
{
    Q_OBJECT
public:
    explicit Tamm_frm(ReadingWindowSetup setup, QWidget *owner = nullptr);
    ~Tamm_frm() override;

    // The reading position.
    int currSora() const override { return m_position.currSora(); }
    int currAya() const override { return m_position.currAya(); }
    int currPage() const override { return m_position.currPage(); }
    int currHalf() const override { return m_position.currHalf(); }
    int telawaBy = 2;
    bool halfNavigating() const { return m_position.halfNavigating(); }
    void setCurrSora(int sora) override { m_position.setCurrSora(sora); }
    void setCurrAya(int aya) override { m_position.setCurrAya(aya); }
    void setCurrHalf(int half) override { m_position.setCurrHalf(half); }
    void setCurrPage(int page) override { m_position.setCurrPage(page); }
    void setHalfNavigating(bool on) override { m_position.setHalfNavigating(on); }
    void showAyaNumber(int aya);
    void showSoraTitle(int sora) override;

    // The page view.
    void PaintBox1Paint() override;
    void showHalfPicture() override;
    void showAyaHalf() override;
    void refreshPageLabels() override;
    void highlightAya(int sora, int aya, int ratio);
    const QImage &pagePicture() const { return m_pagePicture; }

    // Handlers.
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    bool readRepeatOptions() { return m_options.readRepeatOptions(); }
    void TrackBar1Change();
    void color_bt_imClick();
    void close_btClick();
    void Translations_tbAfterScroll();
    void Timer1Timer();
    void lockRepeatOptions() { m_options.lockRepeatOptions(); }
    void unlockRepeatOptions() override { m_options.unlockRepeatOptions(); }

    // Navigation.
    void nextHalf_imClick();
    void prevHalf_imClick();
    void pageNum_edChange();
    void goToPage(int page);
    void sora_cbChange();
    void firstSora_bt_imClick();
    void prevSora_bt_imClick();
    void nextSora_bt_imClick();
    void lastSora_bt_imClick();
    void aya_edChange();
    void aya_udClick();
    // True when the text is a whole number; otherwise the invalid-entry window, and false.
    bool checkIntText(const QString &text);
    // Whether pageNum_ed shows its caret (hidden after a typed page has been shown).
    bool pageCaretVisible() const;

    // The windows it opens.
    void quranIndex_imClick();
    void printTargama_imClick();
    void help_imClick();
    void group_bt_imClick();

    TaudioPlayer *player() const override { return m_player.get(); }
    PlaybackSequencer &sequencer() { return *m_sequencer; }
    RepeatOptions &repeatOptions() { return m_options; }
    HalfPageFollower &follower() { return m_follower; }
    ReadingContent *content() const { return m_content; }
    ResLibHandle library() const { return m_resLib; }
    InterfaceLanguage language() const { return m_language; }
    PictureButtonGroup *buttons() const { return m_buttons; }
    // A control by its name; nullptr when the window has none of that name.
    QWidget *control(const QString &name) const { return m_controls.value(name); }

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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ReadingPositionView
    void setSoraItem(int item) override;
    void setAyaBounds(int minimum, int maximum) override;
    void showAyaPosition(int aya) override;
    int firstHalfOfAya(int sora, int aya) override;
    void repaintPage() override { PaintBox1Paint(); }
    // PlayerWindow
    void setDelayTimerEnabled(bool enabled) override;
    void showTransportPictures(const TransportPictures &pictures) override;
    bool continueAyaChecked() const override;
    double halfTurnFraction() override { return m_follower.halfTurnFraction(); }
    void backToAyaStart() override { m_follower.backToAyaStart(); }
    // PlaybackWindow
    void highlightCurrentAya() override;
    bool continuePlayChecked() const override;
    bool ayaAyaChecked() const override;
    bool ayaAndTargamaSoundChecked() const override;
    void setRepeatButtonEnabled(bool enabled) override;
    int currentTelawaBy() const override { return telawaBy; }
    void setTelawaBy(int reciter) override { telawaBy = reciter; }
    QString workingDir() const override { return m_setup.workingDir; }
    std::optional<SpokenTranslation> spokenTranslation() const override;
    void showTransportPicture(TransportButton button, int pictureId) override;
    void followHalf(int mode) override { m_follower.followHalf(mode); }
    OptionField &optionField(RepeatField field) override;
    void showInvalidEntryMessage() override;
    // HalfPageHost
    std::optional<AyaTurnRow> lastAyaRow(int sora, int aya) override;
    std::optional<PageHalf> pageHalfRow(int sora, int aya) override;
    std::optional<PageHalf> pageHalfEx2Row(int sora, int aya) override;

    void buildControls();
    void installPictureButtons();
    void FormCreate();
    void applyLanguage();
    void loadWindowPictures();
    void openContent();
    void FormShow();
    void FormClose();
    void soraButtonClick(int button);
    // One half page towards page 24 (forward) or page 1 from the current ayah's half.
    void stepHalf(bool forward);
    // Closes the player when it plays (and, with `orOpen`, when a sound is merely open).
    void closePlaying(bool orOpen = false);
    void setPageCaretVisible(bool visible);
    void makeFirstAyaOfHalfCurrent();
    void connectPlayback();
    bool playerPlaying();
    bool playerPaused();
    bool contentReady() const { return m_content && m_content->tablesOpen(); }

    ReadingWindowSetup m_setup;
    InterfaceLanguage m_language;
    ReadingPosition m_position;
    HalfPageFollower m_follower;
    ResLibHandle m_resLib;
    std::unique_ptr<ContentDatabase> m_db;
    ReadingContent *m_content = nullptr;
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<TaudioPlayer> m_player;
    QImage m_pagePicture;
    std::vector<std::unique_ptr<ImageControl>> m_soraPictures;
    std::vector<std::unique_ptr<ImageControl>> m_reciterPictures;
    QList<TLang_telawa> m_languageItems;
    std::array<std::unique_ptr<OptionField>, 5> m_optionFields;
    RepeatOptions m_options{static_cast<PlaybackWindow &>(*this)};
    std::unique_ptr<PlaybackSequencer> m_sequencer;
    PictureButtonGroup *m_buttons = nullptr;
    QHash<QString, QWidget *> m_controls;
    class CaretStyle *m_pageCaret = nullptr;
    bool m_shown = false;
    bool m_closed = false;
    // The translation row whose damaged picture was reported last, so that a repaint of the
    // same ayah does not report it again.
    QString m_reportedTranslationFault;
};

// The reading window while it is open.
extern Tamm_frm *amm_frm;

// Opens the reading window in `language` modally over `owner` (the start window) and returns
// when it has closed.
void openReadingWindow(QWidget *owner, InterfaceLanguage language);
