// The image control of every window: a picture drawn at its natural size from the top-left
// corner, or stretched to the control. A control aligned to its parent always fills the
// parent, whatever size a picture asks for.
#pragma once

#include <QImage>
#include <QWidget>

class ImageControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool alignedToParent READ alignedToParent WRITE setAlignedToParent)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit ImageControl(QWidget *parent = nullptr);
    ~ImageControl() override;

    QImage picture() const { return m_picture; }
    // Replaces the picture; the control's size is the caller's business.
    void setPicture(const QImage &picture);

    bool alignedToParent() const { return m_alignedToParent; }
    void setAlignedToParent(bool aligned);
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // Sets the size unless the control is aligned to its parent, which then keeps its size.
    void setControlSize(int width, int height);

signals:
    // While the control is still whole, before the widget's own teardown sends its last
    // events (a hide, a leave).
    void destroying();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillParent();

    QImage m_picture;
    bool m_alignedToParent = false;
    bool m_stretch = false;
};
