// A small vertical up-down: two arrows and a position between a minimum and a maximum, with no
// edit of its own. The window copies positions to and from the edits beside it. A click on an
// arrow moves the position by one (kept in the range) and reports the click; positions set by
// the program report nothing.
#pragma once

#include <QWidget>

class UpDown : public QWidget
{
    Q_OBJECT
public:
    enum Button
    {
        Up,
        Down
    };

    explicit UpDown(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    // Clamps the position into the new range.
    void setRange(int minimum, int maximum);
    // Clamped to the range; emits nothing.
    void setPosition(int position);

    // What a click on an arrow does: move by one within the range, then report it.
    void click(Button button);

signals:
    void clicked(UpDown::Button button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_pressed = -1; // the arrow held down, -1 for none
};
