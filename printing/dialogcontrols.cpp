#include "printing/dialogcontrols.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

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
        const QImage picture = m_combo->itemPicture(index.row());
        if (!picture.isNull())
            painter->drawImage(QPoint(option.rect.left(), option.rect.top() + 1), picture);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_combo->width(), m_combo->itemHeight()};
    }

private:
    PictureComboBox *m_combo;
};

} // namespace

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { click(Button::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { click(Button::Down); });
}

void UpDown::setMinimum(int minimum)
{
    m_minimum = minimum;
}

void UpDown::setMaximum(int maximum)
{
    m_maximum = maximum;
}

void UpDown::setPosition(int position)
{
    m_position = position;
}

void UpDown::click(Button button)
{
    const int step = button == Button::Up ? 1 : -1;
    m_position = qBound(m_minimum, m_position + step, qMax(m_minimum, m_maximum));
    emit clicked(button);
}

PictureComboBox::PictureComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new PictureItemDelegate(this));
}

void PictureComboBox::setItemHeight(int height)
{
    m_itemHeight = height;
}

void PictureComboBox::setItemPictures(QList<QImage> pictures)
{
    m_pictures = std::move(pictures);
    update();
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
    const QImage picture = itemPicture(currentIndex());
    if (!picture.isNull()) {
        painter.setClipRect(field);
        painter.drawImage(QPoint(field.left(), field.top() + 1), picture);
    }
}
