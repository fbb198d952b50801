// The keyboard back to the window a child window came from. When a child window of the reader
// (the index, a box, the print preview, a menu) closes, the window system may leave the
// keyboard nowhere: with no window manager nobody gives it back, and the reading window would
// take no key until it is clicked. The owner is activated again once the child has gone,
// unless another window of the program has taken the keyboard meanwhile.
#pragma once

#include <QObject>

class QWidget;

class FocusReturn : public QObject
{
public:
    using QObject::QObject;

    // Watches every window of the application; installed once, at the start of the run.
    static void install();

    // The window that gets the keyboard back when `child` closes: the window of its parent,
    // or nothing for a window without one.
    static QWidget *ownerOf(const QWidget *child);
    // Gives `owner` the keyboard if it is on screen and no other window holds the user now
    // (a modal window above it, a menu open).
    static bool giveBack(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
