#include "shell/boxdialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

namespace {

QWidget *boxParent()
{
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, boxParent());
    box.exec();
}

} // namespace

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
