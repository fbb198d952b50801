/*
 * Shows a borderless picture that fades in, waits for the user and fades out before it closes.
 * Showing the window starts Timer1, which raises m_opacity step by step; a click on the cancel
 * picture stops it, jumps to opaque and starts Timer2, whose last tick closes the window. Both
 * timers step the same m_opacity, so the first has to stop before the second starts. When the
 * cancel picture is empty, Escape or a left click leads into the same click method.
 */
#include "shell/errormessagewindow.h"

#include "shell/guarded.h"
#include "shell/resourceids.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

TerrorMsg_frm *errorMsg_frm = nullptr;

namespace {

constexpr QSize designSize(600, 200);
constexpr QPoint cancelButtonAt(486, 135);

} // namespace

TerrorMsg_frm::TerrorMsg_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language)
    : ModalWindow(owner, Qt::Dialog | Qt::FramelessWindowHint), m_library(std::move(library)),
      m_language(language)
{
    // Form design.
    setObjectName(QStringLiteral("errorMsg_frm"));
    resize(designSize);
    errorMsg_im = new ImageControl(this);
    errorMsg_im->setObjectName(QStringLiteral("errorMsg_im"));
    errorMsg_im->move(0, 0);
    cancelButton_im = new ImageControl(this);
    cancelButton_im->setObjectName(QStringLiteral("cancelButton_im"));
    cancelButton_im->move(cancelButtonAt);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(errorfade::interval);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(errorfade::interval);
    setOpacity(errorfade::shownOpacity);

    buttons = new PictureButtonGroup(
        this, [this] { return m_library; }, [this] { return m_language; });
    connect(buttons->add(cancelButton_im, resid::cancelFaces), &PictureButton::clicked, this,
            guarded([this] { cancelButton_imClick(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    connect(Timer2, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));

    // A picture that fails to decode is reported and the window still opens.
    runGuarded([this] { FormCreate(); });
    // Decided only after FormCreate has tried to load the cancel picture, as the flag depends on
    // whether that gave an image.
    m_closesAnywhere = cancelButton_im->picture().isNull();
    sizeToContents();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    // Centred on the whole virtual desktop, whose left and top need not be 0. On the 1024 by 768
    // fallback a 600 by 200 window goes to (212, 284).
    move(desktop.left() + (desktop.width() - width()) / 2,
         desktop.top() + (desktop.height() - height()) / 2);
}

void TerrorMsg_frm::FormCreate()
{
    loadResJpeg(m_library, errorMsg_im, resid::errorMessagePicture);
    loadResBitmap(m_library, cancelButton_im, resid::cancelFaces.normal);
}

void TerrorMsg_frm::sizeToContents()
{
    // Starts invalid (-1 by -1), so the first control with an area sets it; if none has one, the
    // design size is used. A 500 by 150 message with an 80 by 40 button at (486, 135) gives 566 by
    // 175.
    QSize size;
    for (const QWidget *control :
         {static_cast<QWidget *>(errorMsg_im), static_cast<QWidget *>(cancelButton_im)}) {
        if (control->width() > 0 && control->height() > 0)
            size = size.expandedTo(
                QSize(control->x() + control->width(), control->y() + control->height()));
    }
    resize(size.isEmpty() ? designSize : size);
}

void TerrorMsg_frm::setOpacity(int opacity)
{
    // The fades step from this integer, not from the window's own opacity, so no rounding creeps
    // into their end tests.
    m_opacity = opacity;
    setWindowOpacity(opacity / 255.0);
}

void TerrorMsg_frm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not start the fade again.
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

void TerrorMsg_frm::FormShow()
{
    setOpacity(errorfade::shownOpacity);
    Timer1->start();
}

void TerrorMsg_frm::Timer1Timer()
{
    // Starting at 25, the ninth tick reaches 250 and ends the fade after about 0.9 seconds; the
    // window then stays at 250 until it is cancelled.
    const errorfade::Tick tick = errorfade::fadeInTick(m_opacity);
    setOpacity(tick.opacity);
    if (tick.ended)
        Timer1->stop();
}

void TerrorMsg_frm::cancelButton_imClick()
{
    Timer1->stop();
    setOpacity(errorfade::cancelOpacity);
    // A second click during the fade-out starts it over from opaque.
    Timer2->start();
}

void TerrorMsg_frm::Timer2Timer()
{
    // From 255 the ninth tick gives 30, still above 25; the tenth gives 5 and closes the window,
    // about a second after the click.
    const errorfade::Tick tick = errorfade::fadeOutTick(m_opacity);
    setOpacity(tick.opacity);
    if (tick.ended) {
        Timer2->stop();
        close();
    }
}

void TerrorMsg_frm::closeEvent(QCloseEvent *event)
{
    // The window can close by another way than the fade-out, so both timers are stopped here; a
    // later Timer2 tick could otherwise call close() again.
    Timer1->stop();
    Timer2->stop();
    ModalWindow::closeEvent(event);
}

void TerrorMsg_frm::keyPressEvent(QKeyEvent *event)
{
    if (m_closesAnywhere && event->key() == Qt::Key_Escape) {
        event->accept();
        runGuarded([this] { cancelButton_imClick(); });
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void TerrorMsg_frm::mousePressEvent(QMouseEvent *event)
{
    if (m_closesAnywhere && event->button() == Qt::LeftButton) {
        event->accept();
        runGuarded([this] { cancelButton_imClick(); });
        return;
    }
    ModalWindow::mousePressEvent(event);
}

void showErrorMsg(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language)
{
    openModal(errorMsg_frm, owner, library, language);
}
