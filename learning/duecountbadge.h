// The reading window's count of surahs due for review: a small framed medallion in the colours
// of the window's artwork (cream field, gold rule, a gold eight-pointed star behind the number)
// that opens the review schedule when clicked. It tells its count to screen readers and in its
// tooltip, in the interface language.
#pragma once

#include "shell/interfacelanguage.h"

#include <QAbstractButton>

class DueCountBadge : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DueCountBadge(InterfaceLanguage language, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    InterfaceLanguage m_language;
    int m_count = 0;
    bool m_hovered = false;
};
