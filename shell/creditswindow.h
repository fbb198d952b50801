// The credits: a small window shaped by its frame picture, in which the library's tall credits
// picture scrolls upward without end, one pixel every 100 ms. It opens over a point its opener
// gives (the top-left corner of the reading window's page view) and closes only by its close
// picture.
#pragma once

#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/modalwindow.h"
#include "shell/picturebutton.h"
#include "shell/resourcelibrary.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTimer>

// The scroll as plain arithmetic on the credits picture's top edge, in window coordinates.
namespace creditsscroll {

constexpr int interval = 100; // ms
constexpr int left = 55;
constexpr int startTop = 100;
constexpr int wrapTop = -780;   // reaching this top edge ...
constexpr int restartTop = 350; // ... puts the picture back below the field
// The frame's cream field. The credits are drawn only inside it, so they never run over the
// frame's ornamental bands above and below.
constexpr QRect field(45, 28, 320, 314);

constexpr int tick(int top)
{
    const int moved = top - 1;
    return moved == wrapTop ? restartTop : moved;
}

} // namespace creditsscroll

// A picture drawn with automatic transparency: every pixel of its bottom-left pixel's colour
// is left out. A picture whose bottom-left pixel is already transparent is kept as it is.
QImage autoTransparent(const QImage &picture);

// The window's shape: every pixel of `composed` (the window as drawn, without what moves)
// that is not of the window's own colour.
QRegion colourKeyShape(const QImage &composed, QColor windowColour);

class Tgroup_frm : public ModalWindow
{
    Q_OBJECT
public:
    // `library` gives the credits picture; `language` is asked by the close picture's cursor
    // handling; `at` is where the window's top-left corner goes on the screen.
    Tgroup_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language, QPoint at = {});

    // The credits picture's top edge in window coordinates.
    int groupTop() const;

    ImageControl *Image1 = nullptr;   // the frame
    QWidget *groupField = nullptr;    // clips the credits to the frame's field
    ImageControl *group_im = nullptr; // the credits, a child of groupField
    ImageControl *Image2 = nullptr;   // the close picture
    QTimer *Timer1 = nullptr;         // the scroll
    PictureButtonGroup *buttons = nullptr;

public slots:
    void Timer1Timer();
    void Image2Click();

private:
    void FormCreate();
    void setGroupTop(int top);

    ResLibHandle m_library;
    InterfaceLanguage m_language;
};

// The credits window while it is open.
extern Tgroup_frm *group_frm;

// Shows the credits modally over `owner` with their top-left corner at `at` (global
// coordinates) and returns when the user has closed them.
void openCredits(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language,
                 QPoint at);
