// A drop-down list of fixed-height items, each drawn as its picture at the left edge of the
// item (a given number of pixels below its top) on the list's white, and nothing else: no
// text, no selection fill. The closed list shows the selected item's picture the same way.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QList>

class QPainter;

class PictureComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget *parent = nullptr);

    void setItemHeight(int height) { m_itemHeight = height; }
    int itemHeight() const { return m_itemHeight; }
    // How far below an item's top its picture is drawn (1 unless set).
    void setItemTop(int top) { m_itemTop = top; }
    // The picture of item `index`; items without one draw nothing.
    void setItemPictures(QList<QImage> pictures);
    QImage itemPicture(int index) const { return m_pictures.value(index); }
    // Draws item `index` into `rect`.
    void drawItem(QPainter &painter, const QRect &rect, int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_pictures;
    int m_itemHeight = 22;
    int m_itemTop = 1;
};
