// An owner-drawn selector: each item is a picture, drawn in the list without text or selection
// fill, and the closed box shows the picture of its current item. The items' pictures live
// with the window; the combo asks for them at every drawing.
#pragma once

#include <QComboBox>
#include <QImage>
#include <functional>

class QPainter;

// Draws item `index` into `rect`; an index without a picture draws nothing.
using ItemDrawer = std::function<void(QPainter &painter, const QRect &rect, int index)>;

class PictureCombo : public QComboBox
{
    Q_OBJECT
public:
    PictureCombo(QWidget *parent, int itemHeight);

    void setItemDrawer(ItemDrawer drawer) { m_drawer = std::move(drawer); }
    void drawItem(QPainter &painter, const QRect &rect, int index) const;
    int itemHeight() const { return m_itemHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ItemDrawer m_drawer;
    int m_itemHeight;
};
