/*
 * Draws the surah summary as a bar chart and puts it in a dialog with the review schedule on a
 * second tab. The chart works out its geometry afresh from the widget's size, font and layout
 * direction: the legend's rows fix its height, that fixes plotArea(), and barSlot() divides the
 * plot among the bars. Painting, hit tests and tooltips go through barSlot(), so they agree on
 * where a bar is. The dialog hands the summary to the chart and the schedule to its view, and
 * passes on a surah chosen there before it closes.
 */
#include "learning/progresswindow.h"

#include "content/surahfacts.h"
#include "learning/learningtexts.h"
#include "learning/reviewscheduleview.h"
#include "shell/readerstyle.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int axisWidth = 36;
constexpr int sideMargin = 14;
constexpr int topMargin = 30;
// The surah numbers under the bars stand in two staggered rows, so that three-digit numbers
// of neighbouring bars never run together.
constexpr int labelRowHeight = 14;
// Two rows plus 6 pixels, 34 in all. plotArea() leaves this strip free under the bars, and barAt()
// counts it as part of them, so the mouse on a number finds its bar too.
constexpr int labelHeight = 2 * labelRowHeight + 6;
constexpr int legendRowHeight = 22;
// Least height of a bar in pixels, so that a surah with no reviews in 30 days still shows its
// colour.
constexpr int stubHeight = 3;

struct LegendEntry
{
    // A sample day count for reviewColour(), not a limit: it must fall inside the band its text
    // names. 7 and 30 are the last days of their bands and 31 the first day beyond, so moving a
    // threshold there means moving it here.
    int days;
    LearningText text;
};
constexpr LegendEntry legend[] = {{0, LearningText::ProgressToday},
                                  {7, LearningText::ProgressWeek},
                                  {30, LearningText::ProgressMonth},
                                  {31, LearningText::ProgressLonger},
                                  {-1, LearningText::ProgressNever}};

} // namespace

QColor reviewColour(int daysSince)
{
    // Must come first, since -1 would also pass the next test and look like a review of today. The
    // limits then rise, so a band starts where the one before it ends: 8 days fails <= 7 and gets
    // the colour of the band up to 30.
    if (daysSince < 0)
        return QColor(200, 200, 200);
    if (daysSince <= 1)
        return QColor(38, 150, 70);
    if (daysSince <= 7)
        return QColor(150, 195, 60);
    if (daysSince <= 30)
        return QColor(240, 165, 40);
    return QColor(205, 55, 45);
}

// `names` is kept by reference and read whenever a bar's text is built, so it must outlive the
// chart.
ProgressChart::ProgressChart(const SurahNames &names, InterfaceLanguage language, QWidget *parent)
    : QWidget(parent), m_names(names), m_language(language)
{
    setObjectName(QStringLiteral("progressChart"));
    setLayoutDirection(learningDirection(language));
    setMouseTracking(true);
}

void ProgressChart::setSummary(std::vector<SurahReview> summary)
{
    m_summary = std::move(summary);
    update();
}

QSize ProgressChart::sizeHint() const
{
    // Gives 38 bars 19 pixels each: 36 + 28 + 722 = 786 pixels wide, of which plotArea() leaves
    // the 722 to the bars.
    return QSize(axisWidth + 2 * sideMargin + 38 * 19, 360);
}

QRect ProgressChart::plotArea() const
{
    const int left = layoutDirection() == Qt::RightToLeft ? sideMargin : sideMargin + axisWidth;
    return QRect(left, topMargin, width() - axisWidth - 2 * sideMargin,
                 height() - topMargin - labelHeight - legendHeight());
}

// The legend's entries in reading order, each a swatch and its text, wrapped onto as many rows
// as the width needs so that no text is cut.
std::vector<ProgressChart::LegendPlace> ProgressChart::legendPlaces() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFontMetrics metrics(font());
    const int available = std::max(100, width() - 2 * sideMargin);
    std::vector<LegendPlace> places;
    int used = 0;
    int row = 0;
    for (const LegendEntry &entry : legend) {
        const QString text = learningText(entry.text, m_language);
        const int textWidth = metrics.horizontalAdvance(text) + 2;
        const int entryWidth = 20 + textWidth;
        // The test on `used` keeps an entry wider than the whole row from leaving an empty row
        // before it. With 372 pixels available and a textWidth of 102, an entry takes 122 and then
        // 18 of gap, so the third would end at 280 + 122 = 402 and goes to the next row.
        if (used > 0 && used + entryWidth > available) {
            ++row;
            used = 0;
        }
        const int start = rtl ? width() - sideMargin - used : sideMargin + used;
        const int y = row * legendRowHeight;
        LegendPlace place;
        place.days = entry.days;
        place.text = text;
        place.swatch = QRect(rtl ? start - 14 : start, y + 1, 14, 14);
        place.label = QRect(rtl ? start - 20 - textWidth : start + 20, y, textWidth, 16);
        places.push_back(place);
        used += entryWidth + 18;
    }
    return places;
}

// Depends on the width and the font but not on the height, so plotArea() can subtract it without
// going in a circle. Two rows give 2 * 22 + 8 = 52 pixels.
int ProgressChart::legendHeight() const
{
    int rows = 1;
    for (const LegendPlace &place : legendPlaces())
        rows = std::max(rows, place.label.top() / legendRowHeight + 1);
    return rows * legendRowHeight + 8;
}

QRect ProgressChart::labelRect(int index) const
{
    const QRect slot = barSlot(index);
    if (slot.isNull())
        return {};
    const QFontMetrics metrics(labelFont());
    const int textWidth = metrics.horizontalAdvance(QString::number(m_summary[std::size_t(index)].sora));
    const int top = slot.bottom() + 3 + (index % 2) * labelRowHeight;
    return QRect(slot.center().x() - textWidth / 2, top, textWidth + 1, labelRowHeight);
}

QFont ProgressChart::labelFont() const
{
    QFont small = font();
    // A 9-point font gives 7.5. The lower bound keeps the numbers legible and also catches a font
    // sized in pixels, whose pointSizeF() is -1.
    small.setPointSizeF(std::max(6.5, small.pointSizeF() - 1.5));
    return small;
}

int ProgressChart::scaleTop() const
{
    int most = 0;
    for (const SurahReview &s : m_summary)
        most = std::max(most, s.reviewsIn30Days);
    if (most <= 5)
        return 5;
    // The step grows with the largest count, and the top is rounded up to a whole step: 13 gives
    // 15, 21 gives 30, 51 gives 100. The result is at least 5 and a multiple of 5, which
    // paintEvent() relies on when it divides by it and cuts it into five.
    const int step = most <= 20 ? 5 : most <= 50 ? 10 : most <= 200 ? 50 : 100;
    return (most + step - 1) / step * step;
}

QRect ProgressChart::barSlot(int index) const
{
    const QRect plot = plotArea();
    const int count = std::max<int>(1, int(m_summary.size()));
    if (index < 0 || index >= count)
        return {};
    const double slot = double(plot.width()) / count;
    // Right to left, the first surah of the list stands at the right.
    const int position = layoutDirection() == Qt::RightToLeft ? count - 1 - index : index;
    // Both edges are cut down from products of the same slot width, so one slot ends where its
    // neighbour starts and rounding errors don't add up. A 730-pixel plot with 38 bars has slots
    // of 19.21: counted from the plot's left, position 0 covers pixels 0 to 18 and position 4
    // covers 76 to 95, one pixel more.
    const int x0 = plot.left() + int(position * slot);
    const int x1 = plot.left() + int((position + 1) * slot);
    return QRect(QPoint(x0, plot.top()), QPoint(x1 - 1, plot.bottom()));
}

int ProgressChart::barAt(QPoint pos) const
{
    for (int i = 0; i < int(m_summary.size()); ++i) {
        if (barSlot(i).adjusted(0, 0, 0, labelHeight).contains(pos))
            return i;
    }
    return -1;
}

QString ProgressChart::barText(int index) const
{
    if (index < 0 || index >= int(m_summary.size()))
        return {};
    const SurahReview &s = m_summary[std::size_t(index)];
    QString surah = QString::number(s.sora);
    const QString name = m_names.name(s.sora, m_language);
    if (!name.isEmpty())
        surah += QStringLiteral(" (%1)").arg(name);
    const QString ayat = learningText(LearningText::ProgressAyatTip, m_language)
                             .arg(s.ayatIn30Days)
                             .arg(ayaCount(s.sora));
    if (!s.lastReviewed.isValid())
        return learningText(LearningText::ProgressNeverTip, m_language).arg(surah) +
               QLatin1Char('\n') + ayat;
    // The strings go in together in one call, so a % sign inside a name isn't taken for a
    // placeholder, as it could be with chained arg() calls.
    return learningText(LearningText::ProgressBarTip, m_language)
               .arg(surah, learningDate(s.lastReviewed, m_language), QString::number(s.daysSince),
                    QString::number(s.reviewsIn30Days)) +
           QLatin1Char('\n') + ayat;
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // White paper with dark ink by day; by night the page's dark paper and light ink, the bars
    // keeping their colours.
    const bool night = readerstyle::night();
    p.fillRect(rect(), night ? QColor(0x18, 0x1e, 0x1b) : QColor(Qt::white));
    const QColor ink = night ? QColor(0xe8, 0xe2, 0xcc) : QColor(50, 50, 50);
    const QColor axis = night ? QColor(0x9a, 0xa7, 0x9f) : QColor(90, 90, 90);
    const QColor grid = night ? QColor(0x34, 0x43, 0x3b) : QColor(225, 225, 225);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect plot = plotArea();
    const int top = scaleTop();
    // Both cases give six lines from 0 to the top, since top is a multiple of 5: a top of 15 is
    // marked 0, 3, 6, 9, 12, 15.
    const int step = top <= 5 ? 1 : top / 5;
    const QFont small = labelFont();

    // Grid and scale.
    p.setFont(small);
    for (int v = 0; v <= top; v += step) {
        const int y = plot.bottom() - int(double(v) / top * (plot.height() - 1));
        p.setPen(v == 0 ? axis : grid);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(ink);
        const QRect label = rtl ? QRect(plot.right() + 4, y - 8, axisWidth - 6, 16)
                                : QRect(plot.left() - axisWidth, y - 8, axisWidth - 6, 16);
        p.drawText(label, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   QString::number(v));
    }

    const QString axisTitle = learningText(LearningText::ProgressCountAxis, m_language);
    p.drawText(QRect(rtl ? plot.right() - 200 + axisWidth : plot.left() - axisWidth, 2, 200,
                     topMargin - 16),
               (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, axisTitle);

    // Bars and their surah numbers.
    for (int i = 0; i < int(m_summary.size()); ++i) {
        const SurahReview &s = m_summary[std::size_t(i)];
        const QRect slot = barSlot(i);
        const int barWidth = std::max(3, slot.width() * 2 / 3);
        const int x = slot.left() + (slot.width() - barWidth) / 2;
        // Uses the same mapping as the grid lines, so bar and scale agree: with a plot 266 pixels
        // high and a top of 15, 6 reviews give 6 / 15 * 265 = 106 pixels.
        int height = int(double(s.reviewsIn30Days) / top * (plot.height() - 1));
        height = std::max(height, stubHeight);
        p.fillRect(QRect(x, plot.bottom() - height + 1, barWidth, height),
                   reviewColour(s.daysSince));
        p.setPen(ink);
        // Every other number a row lower, with a tick up to its bar.
        const QRect label = labelRect(i);
        if (i % 2 == 1)
            p.drawLine(slot.center().x(), plot.bottom() + 2, slot.center().x(), label.top() - 1);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(s.sora));
        if (s.reviewsIn30Days > 0) {
            p.drawText(QRect(slot.left() - 4, plot.bottom() - height - 15, slot.width() + 8, 14),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(s.reviewsIn30Days));
        }
    }

    // The legend, in reading direction, on as many rows as it needs.
    p.setFont(font());
    // legendPlaces() measures from y = 0 with the widget's own font, which is why the painter has
    // gone back to that font and the places are moved down here.
    const int legendTop = height() - legendHeight() + 6;
    for (const LegendPlace &place : legendPlaces()) {
        p.fillRect(place.swatch.translated(0, legendTop), reviewColour(place.days));
        p.setPen(ink);
        p.drawText(place.label.translated(0, legendTop), Qt::AlignVCenter | Qt::AlignLeft,
                   place.text);
    }
}

bool ProgressChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int bar = barAt(help->pos());
        if (bar >= 0)
            QToolTip::showText(help->globalPos(), barText(bar), this, barSlot(bar));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

ProgressWindow::ProgressWindow(std::vector<SurahReview> summary, const SurahNames &names,
                               InterfaceLanguage language, QWidget *parent,
                               std::vector<SurahSchedule> schedule)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("progress"));
    setWindowTitle(learningText(LearningText::ProgressTitle, language));
    setLayoutDirection(learningDirection(language));

    auto *caption = new QLabel(learningText(LearningText::ProgressCaption, language), this);
    caption->setObjectName(QStringLiteral("caption_lb"));
    QFont bigger = caption->font();
    bigger.setPointSizeF(bigger.pointSizeF() + 2);
    bigger.setBold(true);
    caption->setFont(bigger);
    auto *meaning = new QLabel(learningText(LearningText::ProgressBarMeaning, language), this);
    meaning->setObjectName(QStringLiteral("meaning_lb"));
    meaning->setWordWrap(true);
    // Clear of the frame it sits against, whichever side the reading starts from.
    meaning->setContentsMargins(6, 2, 6, 2);
    m_chart = new ProgressChart(names, language, this);
    m_chart->setSummary(std::move(summary));
    auto *close = new QPushButton(learningText(LearningText::CloseWindow, language), this);
    close->setObjectName(QStringLiteral("close_bt"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    // The schedule on a second tab, so the chart keeps its place and its size; what a bar
    // means stays with the chart.
    m_schedule = new ReviewScheduleView(std::move(schedule), names, language, this);
    connect(m_schedule, &ReviewScheduleView::surahChosen, this, [this](int sora) {
        // Emitted before accept(), so directly connected listeners hear of the surah while the
        // dialog is still open.
        emit surahChosen(sora);
        accept();
    });
    auto *chartPage = new QWidget(this);
    auto *chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(meaning);
    chartLayout->addWidget(m_chart, 1);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("progressTabs"));
    m_tabs->addTab(chartPage, scheduleText(ScheduleText::ChartTabTitle, language));
    m_tabs->addTab(m_schedule, scheduleText(ScheduleText::TabTitle, language));
    layout->addWidget(m_tabs, 1);
    // The tabs turn from the keyboard wherever the focus is (the close button has it first),
    // as a tab widget's own keys do only while the focus is inside it.
    const auto turn = [this](int by) {
        // The count is added because % keeps the sign in C++: one back from tab 0 is (0 - 1 + 2) %
        // 2 = 1, the last tab.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + by + m_tabs->count()) % m_tabs->count());
    };
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [turn] { turn(1); });
    // Qt reports Shift+Tab as Key_Backtab, so the backward sequence is built on that key.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [turn] { turn(-1); });
    layout->addLayout(buttons);
}

void ProgressWindow::showSchedule()
{
    m_tabs->setCurrentWidget(m_schedule);
}
