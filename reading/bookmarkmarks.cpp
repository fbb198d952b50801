/*
 * Works out where the ribbons of bookmarked places go and paints them on a see-through widget laid
 * over the page. The free function turns segment boxes into rectangles, setMarks() stores them and
 * asks for a repaint, and paintEvent() draws what is stored. The same widget carries a notice
 * label that say() shows and a single-shot timer hides. An event filter on the page keeps the
 * widget as large as the page.
 */
#include "reading/bookmarkmarks.h"

#include "content/linegeometry.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int markWidth = 9;
constexpr int markHeight = 14;
const QColor markGreen(24, 96, 56);
const QColor markGold(214, 176, 84);

} // namespace

std::vector<QRect> bookmarkMarkRects(const QList<SoraAya> &places,
                                     const std::function<std::vector<SegmentBox>(SoraAya)> &boxesOf,
                                     int width)
{
    // Places without a segment on this half are skipped, so a mark's index need not be its place's
    // index.
    std::vector<QRect> marks;
    for (const SoraAya &place : places) {
        const std::vector<SegmentBox> boxes = boxesOf(place);
        if (boxes.empty())
            continue;
        // The first segment of the ayah on this half: the topmost line, its right end.
        const SegmentBox &first = *std::min_element(
            boxes.begin(), boxes.end(), [](const SegmentBox &a, const SegmentBox &b) {
                // Among boxes with the same top the larger right wins: tops 40, 40, 80 with rights
                // 200, 500, 520 give the box at 40 that ends at 500.
                return a.top != b.top ? a.top < b.top : a.right > b.right;
            });
        // A segment's box reaches up to the line above; its ink sits on its bottom.
        const int left = std::clamp(first.right + 3, 0, std::max(0, width - markWidth));
        // A box from 10 to 49 gets a mark at 49 - 14 + 1 = 36, 14 high. A box lower than the mark,
        // 40 to 49, starts it at 40 and cuts it to 10.
        const int top = std::max(first.top, first.bottom - markHeight + 1);
        marks.emplace_back(left, top, markWidth, std::min(markHeight, first.bottom - top + 1));
    }
    return marks;
}

BookmarkMarks::BookmarkMarks(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("bookmarkMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(page->rect());
    page->installEventFilter(this);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("bookmarkNotice"));
    m_notice->setStyleSheet(QStringLiteral(
        "QLabel#bookmarkNotice { background: rgb(24, 96, 56); color: rgb(254, 250, 232); "
        "border: 2px solid rgb(214, 176, 84); border-radius: 6px; padding: 4px 12px; "
        "font-weight: bold; }"));
    m_notice->hide();
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
}

void BookmarkMarks::setMarks(std::vector<QRect> marks)
{
    if (marks == m_marks)
        return;
    m_marks = std::move(marks);
    update();
}

void BookmarkMarks::say(const QString &text, int ms)
{
    m_notice->setText(text);
    // The label takes the size of its new text first, because the centring below uses its width.
    m_notice->adjustSize();
    m_notice->move((width() - m_notice->width()) / 2, 12);
    m_notice->show();
    m_notice->raise();
    // Starting a running timer begins its time anew, so a second notice is not hidden by the first
    // one's timeout.
    m_noticeTimer->start(ms);
}

void BookmarkMarks::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QRect &mark : m_marks) {
        // A ribbon with a notch at its foot.
        QPainterPath ribbon;
        ribbon.moveTo(mark.left(), mark.top());
        // QRect::right() and bottom() name the last pixel inside, hence the + 1: left 100 and
        // width 9 give right 108 and an outer edge of 109, with the notch halfway at 104.5.
        ribbon.lineTo(mark.right() + 1, mark.top());
        ribbon.lineTo(mark.right() + 1, mark.bottom() + 1);
        ribbon.lineTo(mark.center().x() + 0.5, mark.bottom() - 3);
        ribbon.lineTo(mark.left(), mark.bottom() + 1);
        ribbon.closeSubpath();
        p.setPen(QPen(markGold, 1));
        p.setBrush(markGreen);
        p.drawPath(ribbon);
    }
}

bool BookmarkMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed; the base class returns false, so the page still handles it.
    return QWidget::eventFilter(watched, event);
}
