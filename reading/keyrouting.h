// How the reading window's keys reach what they do. The reading keys click their picture
// buttons, the learner's keys run their tools, and the zoom, tempo and quit keys their own
// handlers. The page view has the keyboard when the window opens; it and the choices get it
// back only from Tab (a click on the page leaves a field its caret, and a click on a choice
// leaves the keys with the page). A choice with the keyboard keeps the keys it answers itself;
// a field reached with Tab only passes through, and one the user types or clicks into keeps
// its keys. The page field hides its caret once a typed page is shown, until it is clicked or
// focused again.
#pragma once

#include <QObject>
#include <QProxyStyle>
#include <functional>

class PictureButtonGroup;
class QLineEdit;
class QWidget;

// What the keys act on besides the picture buttons.
struct KeyTargets
{
    PictureButtonGroup *buttons = nullptr;
    std::function<bool()> soundOpen; // whether a sound is open (playing, paused)
    std::function<bool()> reciting;  // whether a recitation goes on
    std::function<void(const char *tool)> tool;
    std::function<void(bool larger)> zoom;
    std::function<void(bool faster)> tempo;
    std::function<void()> quit;
};

class KeyRouting : public QObject
{
    Q_OBJECT
public:
    // The keys on `window`, whose controls are all made; Return in one of `returnToPage` hands
    // the keys back to `page`; `caretField` is the page field.
    KeyRouting(QWidget *window, QWidget *page, KeyTargets targets,
               std::initializer_list<QLineEdit *> returnToPage, QLineEdit *caretField);

    bool caretVisible() const { return m_caret->visible; }
    void setCaretVisible(bool visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class CaretStyle : public QProxyStyle
    {
    public:
        using QProxyStyle::QProxyStyle;
        bool visible = true;
        int pixelMetric(PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const override;
    };

    void installShortcuts(QWidget *window);

    KeyTargets m_targets;
    QLineEdit *m_caretField;
    CaretStyle *m_caret;
};
