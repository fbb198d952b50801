#include "shell/localizedmessagewindow.h"

#include "shell/guarded.h"
#include "shell/interfacefont.h"
#include "shell/resourceids.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

Tmessage_loc_frm *message_loc_frm = nullptr;

Tmessage_loc_frm::Tmessage_loc_frm(QWidget *owner, ResLibHandle library)
    : ModalWindow(owner), m_library(std::move(library))
{
    // Form design.
    setObjectName(QStringLiteral("message_loc_frm"));
    resize(721, 166);
    setLayoutDirection(Qt::RightToLeft);
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(16);
    setFont(windowFont);
    information_lb = new QLabel(this);
    information_lb->setObjectName(QStringLiteral("information_lb"));
    information_lb->setGeometry(24, 40, 665, 18);
    information_lb->setAlignment(Qt::AlignCenter);
    ok_bt = new QPushButton(this);
    ok_bt->setObjectName(QStringLiteral("ok_bt"));
    ok_bt->setGeometry(300, 96, 109, 28);
    ok_bt->setText(QStringLiteral("OK"));
    ok_bt->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Enter presses OK; Escape answers the same.
    ok_bt->setDefault(true);
    connect(ok_bt, &QPushButton::clicked, this, guarded([this] { ok_btClick(); }));

    // A font text that is not a number is reported and the rest of the creation is skipped;
    // the window still opens.
    runGuarded([this] { FormCreate(); });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.left() + (desktop.width() - width()) / 2,
             desktop.top() + (desktop.height() - height()) / 2);
    }
}

void Tmessage_loc_frm::FormCreate()
{
    applyInterfaceFont(this, interfaceFont(m_library));
    ok_bt->setText(loadResText(m_library, resid::okCaptionText));
    information_lb->setText(loadResText(m_library, resid::notInProgramText));
    // The line keeps its centre; a font taller than the designed 18 pixels (Arabic script's
    // marks reach far below the line) gets the height it needs instead of losing its bottoms.
    const int lineHeight = information_lb->fontMetrics().height();
    if (lineHeight > information_lb->height()) {
        const int centre = information_lb->geometry().center().y();
        information_lb->setGeometry(information_lb->x(), centre - lineHeight / 2,
                                    information_lb->width(), lineHeight);
    }
}

void Tmessage_loc_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        runGuarded([this] { ok_btClick(); });
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void Tmessage_loc_frm::ok_btClick()
{
    close();
}

void showMessageLoc(QWidget *owner, const ResLibHandle &library)
{
    openModal(message_loc_frm, owner, library);
}
