// The error message window: a borderless picture that tells the user an entry was invalid. It
// fades in, waits for its cancel picture button and fades out; the reading window opens it
// anew for every invalid entry and treats the entry as rejected. The message is always the
// library's picture 538, in the interface language.
#pragma once

#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QTimer>

// The fades as plain arithmetic on the opacity, 0 (invisible) to 255 (opaque).
namespace errorfade {

constexpr int interval = 100;      // ms, both fades
constexpr int shownOpacity = 25;   // when the window appears
constexpr int step = 25;           // per tick, both ways
constexpr int fadeInEnd = 250;     // the fade-in stops at this or above (not at 255)
constexpr int cancelOpacity = 255; // the fade-out starts opaque
constexpr int closeOpacity = 25;   // the fade-out closes the window at this or below

struct Tick
{
    int opacity = 0;
    bool ended = false; // fade-in: stop the timer; fade-out: stop it and close the window
};

constexpr Tick fadeInTick(int opacity)
{
    const int raised = opacity + step;
    return {raised, raised >= fadeInEnd};
}

constexpr Tick fadeOutTick(int opacity)
{
    const int lowered = opacity - step;
    return {lowered, lowered <= closeOpacity};
}

} // namespace errorfade

class TerrorMsg_frm : public ModalWindow
{
    Q_OBJECT
public:
    // `library` gives the message picture and the cancel faces; `language` is the interface
    // language the cancel button's hover handling asks for.
    TerrorMsg_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language);

    // The opacity as set, 0..255 (the window's opacity is this / 255).
    int opacity() const { return m_opacity; }
    // True when the library has no cancel face 468: the cancel picture is then empty and
    // cannot be clicked, so Escape or a left click anywhere on the window starts the fade-out
    // in its place. Otherwise the window has no key or mouse handling of its own.
    bool closesAnywhere() const { return m_closesAnywhere; }

    ImageControl *errorMsg_im = nullptr;
    ImageControl *cancelButton_im = nullptr;
    QTimer *Timer1 = nullptr; // fade-in
    QTimer *Timer2 = nullptr; // fade-out
    PictureButtonGroup *buttons = nullptr;

public slots:
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void cancelButton_imClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void FormCreate();
    void sizeToContents();
    void setOpacity(int opacity);

    ResLibHandle m_library;
    InterfaceLanguage m_language;
    int m_opacity = errorfade::shownOpacity;
    bool m_closesAnywhere = false;
};

// The error message window while it is open.
extern TerrorMsg_frm *errorMsg_frm;

// Shows the error message window modally over `owner` and returns when it has closed. The
// window is created anew at every call, with the library and the language of its opener.
void showErrorMsg(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language);
