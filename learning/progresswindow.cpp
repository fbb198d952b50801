#include "learning/progresswindow.h"

#include "content/surahfacts.h"
#include "learning/learningtexts.h"
#include "learning/reviewscheduleview.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int axisWidth = 36;
constexpr int sideMargin = 14;
constexpr int topMargin = 30;
constexpr int labelHeight = 22;
constexpr int legendHeight = 30;
constexpr int stubHeight = 3;

struct LegendEntry
{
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

ProgressChart::ProgressChart(const SurahNames &names, InterfaceLanguage language, QWidget *parent)
    : QWidget(parent), m_names(names), m_language(language)
{
    setObjectName(QStringLiteral("progressChart"));
    setLayoutDirection(learningDirection(language));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ProgressChart::setSummary(std::vector<SurahReview> summary)
{
    m_summary = std::move(summary);
    update();
}

QSize ProgressChart::sizeHint() const
{
    return QSize(axisWidth + 2 * sideMargin + 38 * 19, 360);
}

QRect ProgressChart::plotArea() const
{
    const int left = layoutDirection() == Qt::RightToLeft ? sideMargin : sideMargin + axisWidth;
    return QRect(left, topMargin, width() - axisWidth - 2 * sideMargin,
                 height() - topMargin - labelHeight - legendHeight);
}

int ProgressChart::scaleTop() const
{
    int most = 0;
    for (const SurahReview &s : m_summary)
        most = std::max(most, s.runsIn30Days);
    if (most <= 5)
        return 5;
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
    if (!s.lastReviewed.isValid())
        return learningText(LearningText::ProgressNeverTip, m_language).arg(surah);
    return learningText(LearningText::ProgressBarTip, m_language)
        .arg(surah, learningDate(s.lastReviewed, m_language), QString::number(s.daysSince),
             QString::number(s.runsIn30Days));
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect plot = plotArea();
    const int top = scaleTop();
    const int step = top <= 5 ? 1 : top / 5;
    QFont small = font();
    small.setPointSizeF(std::max(6.5, small.pointSizeF() - 1.5));

    // Grid and scale.
    p.setFont(small);
    for (int v = 0; v <= top; v += step) {
        const int y = plot.bottom() - int(double(v) / top * (plot.height() - 1));
        p.setPen(v == 0 ? QColor(90, 90, 90) : QColor(225, 225, 225));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(QColor(70, 70, 70));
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
        int height = int(double(s.runsIn30Days) / top * (plot.height() - 1));
        height = std::max(height, stubHeight);
        p.fillRect(QRect(x, plot.bottom() - height + 1, barWidth, height),
                   reviewColour(s.daysSince));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(slot.left() - 4, plot.bottom() + 3, slot.width() + 8, labelHeight - 4),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(s.sora));
        if (s.runsIn30Days > 0) {
            p.drawText(QRect(slot.left() - 4, plot.bottom() - height - 15, slot.width() + 8, 14),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(s.runsIn30Days));
        }
    }

    // The legend, in reading direction.
    p.setFont(font());
    const QFontMetrics metrics(font());
    const int y = height() - legendHeight + 8;
    int x = rtl ? width() - sideMargin : sideMargin;
    for (const LegendEntry &entry : legend) {
        const QString text = learningText(entry.text, m_language);
        const int textWidth = metrics.horizontalAdvance(text);
        const QRect swatch(rtl ? x - 14 : x, y + 1, 14, 14);
        p.fillRect(swatch, reviewColour(entry.days));
        p.setPen(QColor(40, 40, 40));
        const QRect label(rtl ? x - 20 - textWidth : x + 20, y, textWidth, 16);
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text);
        x += (rtl ? -1 : 1) * (20 + textWidth + 18);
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
    // The schedule on a second tab, so the chart keeps its place and its size.
    m_schedule = new ReviewScheduleView(std::move(schedule), names, language, this);
    connect(m_schedule, &ReviewScheduleView::surahChosen, this, [this](int sora) {
        emit surahChosen(sora);
        accept();
    });
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("progressTabs"));
    m_tabs->addTab(m_chart, scheduleText(ScheduleText::ChartTabTitle, language));
    m_tabs->addTab(m_schedule, scheduleText(ScheduleText::TabTitle, language));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
}

void ProgressWindow::showSchedule()
{
    m_tabs->setCurrentWidget(m_schedule);
}
