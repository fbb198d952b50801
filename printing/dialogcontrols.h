// Two controls of the print range dialog that the toolkit lacks in this form: an up-down pair
// of arrows with its own position (not tied to an edit), and a drop-down list whose items are
// pictures drawn by their owner.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QList>
#include <QWidget>

class QToolButton;

// Up and down arrows that step a position within [minimum, maximum] without wrapping. A
// click changes the position first, then reports itself; the position set by the program
// reports nothing.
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
    void setMinimum(int minimum);
    void setMaximum(int maximum);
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

// A drop-down list of fixed-height items, each drawn as its picture at the left edge of the
// item, one pixel below its top; nothing else is drawn for an item. The closed list shows the
// selected item's picture the same way.
class PictureComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget *parent = nullptr);

    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }
    // The picture of item `index`; items without one draw nothing.
    void setItemPictures(QList<QImage> pictures);
    QImage itemPicture(int index) const { return m_pictures.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_pictures;
    int m_itemHeight = 22;
};
