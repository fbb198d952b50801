/*
 * Turns the program's notices into modal message boxes and marks each one so that it can be
 * recognised later. The three text methods differ only in icon and caption; they share showBox,
 * which logs the words, builds the box with makeReportBox and blocks in exec() until the user
 * answers. isReportBox goes the other way, from a native window back to its widget, and reads the
 * mark.
 */
#include "shell/boxdialogs.h"

#include "shell/logging.h"
#include "shell/readerstyle.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

namespace {

constexpr char reportBoxProperty[] = "readerReportBox";

QWidget *boxParent()
{
    // A modal window is preferred, so a box raised from a dialog belongs to that dialog. With no
    // active window either, the parent is null and the box stands alone.
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // What the user was told, for QT_LOGGING_RULES=quran.shell.info=true (and the end-to-end
    // runs, which read it back).
    qCInfo(lcShell).noquote() << "box:" << caption << "|" << text;
    makeReportBox(icon, caption, text, boxParent())->exec();
}

} // namespace

std::unique_ptr<QMessageBox> makeReportBox(QMessageBox::Icon icon, const QString &caption,
                                           const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, parent);
    box->setProperty(reportBoxProperty, true);
    readerstyle::apply(box.get());
    return box;
}

bool isReportBox(const QWindow *window)
{
    if (!window)
        return false;
    // The mark sits on the widget, not on its QWindow, so the owner of the handle is looked up
    // first. Widgets without a native window have a null handle, which the check above keeps from
    // matching.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget->property(reportBoxProperty).toBool();
    return false;
}

void BoxDialogs::message(const QString &text)
{
    showBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text);
}

void BoxDialogs::exception(const QString &text)
{
    showBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text);
}

void BoxDialogs::errorBox(const QString &caption, const QString &text)
{
    showBox(QMessageBox::Critical, caption, text);
}

void BoxDialogs::beep()
{
    QApplication::beep();
}

void BoxDialogs::terminate(int exitCode)
{
    QCoreApplication::exit(exitCode);
    // exit() does nothing while no loop runs; this ends the main loop as soon as it starts.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
