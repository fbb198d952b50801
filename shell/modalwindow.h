// How the reader opens a secondary window: created with its owner, held in its global pointer
// while it is open, shown modally, destroyed when its modal loop returns, pointer cleared.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <memory>
#include <utility>

// A modal window of the reader. Unlike a plain dialog, Escape does not close it: each window
// says for itself which keys it answers.
class ModalWindow : public QDialog
{
public:
    explicit ModalWindow(QWidget *owner, Qt::WindowFlags flags = Qt::Dialog) : QDialog(owner, flags)
    {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

template <typename Window, typename... Args> void openModal(Window *&pointer, Args &&...args)
{
    struct Clear
    {
        Window *&pointer;
        ~Clear() { pointer = nullptr; }
    } clear{pointer};
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    pointer = window.get();
    window->exec();
    window.reset();
}
