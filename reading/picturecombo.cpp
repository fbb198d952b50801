/*
 * Draws a combo box whose list rows and closed field come from one callback, so an item looks
 * alike in both places. The delegate and paintEvent both go through drawItem, which hands the
 * stored drawer a painter, a rectangle and a row number. With no drawer set, rows show only the
 * base colour.
 */
#include "reading/picturecombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

class PictureItemDelegate : public QStyledItemDelegate
{
public:
    PictureItemDelegate(const PictureCombo &combo, QObject *parent)
        : QStyledItemDelegate(parent), m_combo(combo)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, option.palette.base());
        m_combo.drawItem(*painter, option.rect, index.row());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), m_combo.itemHeight());
    }

private:
    // A reference is enough, since the combo is the delegate's parent and deletes it.
    const PictureCombo &m_combo;
};

} // namespace

PictureCombo::PictureCombo(QWidget *parent, int itemHeight)
    : QComboBox(parent), m_itemHeight(itemHeight)
{
    setItemDelegate(new PictureItemDelegate(*this, this));
    setMaxVisibleItems(12);
}

void PictureCombo::drawItem(QPainter &painter, const QRect &rect, int index) const
{
    if (m_drawer)
        m_drawer(painter, rect, index);
}

void PictureCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) {
        painter.save();
        painter.setClipRect(field);
        // Centres an item-high rectangle on the field: in a field 20 high, an item 30 high starts
        // 5 above it, and the clip cuts the overhang at both ends.
        drawItem(painter, QRect(field.left(), field.top() + (field.height() - m_itemHeight) / 2,
                                field.width(), m_itemHeight),
                 currentIndex());
        painter.restore();
    }
}
