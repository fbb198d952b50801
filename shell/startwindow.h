// The start window: the reader's main window. It slides in from the right edge of the screen
// while it fades in, offers Arabic, Russian and a language toggle as picture buttons, and opens
// the reading window in the chosen language; left alone it fades out again and opens the
// reading window in Arabic by itself. The left edge and the opacity are kept as numbers:
// without a compositor opacity shows nothing, and a window manager may move a window that
// starts off screen.
#pragma once

#include "shell/controltexts.h"
#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QDir>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;

// Opens the reading window modally over `owner` in `language` and returns when it has closed.
using ReadingWindowOpener = std::function<void(QWidget *owner, InterfaceLanguage language)>;

struct StartWindowSetup
{
    ReadingWindowOpener openReadingWindow;
    QString workingDir = QDir::currentPath(); // the interface libraries lie below it
    QSize screenSize;                         // empty: the primary screen's
    std::function<InterfaceLanguage()> localeLanguage = chooseInterfaceLanguage;
    // The language the user chose last, which the timed opening opens (Arabic when empty or
    // when none was chosen yet), and where a choice is kept.
    std::function<std::optional<InterfaceLanguage>()> lastLanguage;
    std::function<void(InterfaceLanguage)> keepLanguage;
    // Makes ahead what a reading window in that language needs (its tables, its pictures):
    // asked once the window has first been painted, after each language toggle and after each
    // reading window has closed.
    std::function<void(InterfaceLanguage)> prepareReadingWindow;
};

// What the start window's controls are called for the user (tooltips, accessible names and
// descriptions), one row per control.
std::span<const ControlText> startWindowTexts();

class Tmain_frm2 : public QWidget
{
    Q_OBJECT
public:
    explicit Tmain_frm2(StartWindowSetup setup, QWidget *parent = nullptr);

    int opacity() const { return m_opacity; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    double slideStep() const { return m_slideStep; }
    int centrePosition() const;
    InterfaceLanguage language() const { return m_language; }
    ResLibHandle library() const { return m_library; }
    // A library load failed and the end of the run has been asked for.
    bool endRequested() const { return m_endRequested; }

    QTimer *moveHor_tm = nullptr;
    QTimer *fading_tm = nullptr;
    QFrame *Panel1 = nullptr;
    ImageControl *main_im = nullptr;
    ImageControl *russian_im = nullptr;
    ImageControl *swapLang_im = nullptr;
    ImageControl *arabic_im = nullptr;
    ImageControl *close_im = nullptr;
    PictureButtonGroup *buttons = nullptr;

public slots:
    void moveHor_tmTimer();
    void fading_tmTimer();
    void arabic_imClick();
    void russian_imClick();
    void swapLang_imClick();
    void close_imClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openFaded(InterfaceLanguage language);
    void FormCreate();
    void loadStartPictures();
    void loadLangLibrary();
    void openReadingWindow();
    void setOpacity(int opacity);
    void setLeft(int left);
    void centre();
    void prepareReadingWindow();

    StartWindowSetup m_setup;
    QSize m_screen;
    InterfaceLanguage m_language = InterfaceLanguage::Unchosen;
    ResLibHandle m_library;
    double m_slideStep = 0;
    int m_opacity = 0;
    int m_left = 0;
    int m_top = 0;
    bool m_endRequested = false;
    bool m_painted = false;
    // The damaged pictures already reported: the library is loaded again on every language
    // change, and each fault is said once a run.
    QStringList m_reportedPictures;
};

// The start window while it exists.
extern Tmain_frm2 *main_frm2;

// Starts loading what the start window shows first (the library of the language the locale
// chooses and its background) on a helper thread. Called before the
// application object, whose making then overlaps with it; the window finds them loaded.
void prepareStartWindow(const QString &workingDir = QDir::currentPath());
