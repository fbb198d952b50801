#include "shell/picturecombobox.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

class PictureItemDelegate : public QAbstractItemDelegate
{
public:
    explicit PictureItemDelegate(PictureComboBox *combo)
        : QAbstractItemDelegate(combo), m_combo(combo)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The open list is white, as a list is: an item wider than its picture shows no strip
        // of the colour of the panel the list stands on.
        painter->fillRect(option.rect, Qt::white);
        m_combo->drawItem(*painter, option.rect, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_combo->width(), m_combo->itemHeight()};
    }

private:
    PictureComboBox *m_combo;
};

} // namespace

PictureComboBox::PictureComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new PictureItemDelegate(this));
}

void PictureComboBox::setItemPictures(QList<QImage> pictures)
{
    m_pictures = std::move(pictures);
    update();
}

void PictureComboBox::drawItem(QPainter &painter, const QRect &rect, int index) const
{
    const QImage picture = itemPicture(index);
    if (!picture.isNull())
        painter.drawImage(QPoint(rect.left(), rect.top() + m_itemTop), picture);
}

void PictureComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    drawItem(painter, field, currentIndex());
}
