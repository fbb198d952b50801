#include "shell/focusreturn.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void FocusReturn::install()
{
    static FocusReturn *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new FocusReturn(qApp);
    qApp->installEventFilter(watcher);
}

QWidget *FocusReturn::ownerOf(const QWidget *child)
{
    if (!child || !child->isWindow() || !child->parentWidget())
        return nullptr;
    return child->parentWidget()->window();
}

bool FocusReturn::giveBack(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return false;
    if (QApplication::activePopupWidget())
        return false;
    // A modal window still open above the owner keeps the keyboard; the owner may be a modal
    // window itself (the reading window over the start window).
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != owner)
        return false;
    if (QApplication::activeWindow() != owner)
        owner->activateWindow();
    return true;
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *child = static_cast<QWidget *>(watched);
        // Tooltips come and go on their own and never held the keyboard.
        if (child->isWindow() && child->windowType() != Qt::ToolTip) {
            if (QWidget *owner = ownerOf(child)) {
                // Once the child has gone and its modal loop, if any, has returned.
                QTimer::singleShot(0, owner, [owner = QPointer<QWidget>(owner)] {
                    if (owner)
                        giveBack(owner);
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
