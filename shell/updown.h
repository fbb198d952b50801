// A small vertical up-down: two arrows and a position between a minimum and a maximum, with no
// edit of its own; the windows copy positions to and from the edits beside it. A click on an
// arrow moves the position by one within the range, then reports the click; positions and
// bounds set by the program report nothing. The position always stays within the bounds.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget
{
    Q_OBJECT
public:
    enum class Button
    {
        Up,
        Down
    };

    explicit UpDown(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    void setMinimum(int minimum) { setRange(minimum, m_maximum); }
    void setMaximum(int maximum) { setRange(m_minimum, maximum); }
    void setRange(int minimum, int maximum);
    void setPosition(int position);

    // A user's click on an arrow, as the mouse gives it.
    void click(Button button);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void clicked(UpDown::Button button);

private:
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};
