// The marks of the learner's bookmarks on the page: a small ribbon in the margin beside the
// first line of each bookmarked ayah on the half on view, in the artwork's green and gold, and
// a word ("bookmarked") shown over the page for a moment when one is added.
#pragma once

#include "content/linegeometry.h"
#include "content/surahfacts.h"

#include <QList>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QTimer;

// Where the mark of each bookmarked place on the half page goes, in the half-page picture's
// pixels: beside the first of its segments there (`boxesOf` gives them, empty when the place
// has none on this half), at the foot of its line where the ink stands, past the line's right
// end where an Arabic line begins, kept inside `width`.
std::vector<QRect> bookmarkMarkRects(const QList<SoraAya> &places,
                                     const std::function<std::vector<SegmentBox>(SoraAya)> &boxesOf,
                                     int width);

class BookmarkMarks : public QWidget
{
    Q_OBJECT
public:
    // Covers `page` (the page view) and lets its clicks through.
    explicit BookmarkMarks(QWidget *page);

    void setMarks(std::vector<QRect> marks);
    const std::vector<QRect> &marks() const { return m_marks; }

    // Shows `text` over the page for `ms` milliseconds.
    void say(const QString &text, int ms = 1500);
    QLabel *notice() const { return m_notice; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QRect> m_marks;
    QLabel *m_notice = nullptr;
    QTimer *m_noticeTimer = nullptr;
};
