// The "progress" window: for each surah of the reader a bar as high as the number of its
// reviews in the last 30 days, coloured by the days since its last review, with a legend; a bar
// tells its surah's name, last review and count when the mouse rests on it.
#pragma once

#include "learning/reviewlog.h"
#include "learning/reviewschedule.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"

#include <QColor>
#include <QDialog>
#include <QWidget>
#include <vector>

// The colour of a bar by the days since the last review (-1: never).
QColor reviewColour(int daysSince);

class ProgressChart : public QWidget
{
    Q_OBJECT
public:
    ProgressChart(const SurahNames &names, InterfaceLanguage language, QWidget *parent = nullptr);

    void setSummary(std::vector<SurahReview> summary);
    const std::vector<SurahReview> &summary() const { return m_summary; }

    // The entry of the bar under `pos`, or -1.
    int barAt(QPoint pos) const;
    // The area of bar `index` (its full height, for hit tests and tests).
    QRect barSlot(int index) const;
    // The text shown for bar `index`.
    QString barText(int index) const;

    QSize sizeHint() const override;

    // Where the number of bar `index` is written under it (two staggered rows).
    QRect labelRect(int index) const;

    // A legend entry: its colour's days, its swatch and its text, with their places from the
    // legend's top.
    struct LegendPlace
    {
        int days = 0;
        QString text;
        QRect swatch;
        QRect label;
    };
    std::vector<LegendPlace> legendPlaces() const;
    // The area of the bars, inside the scale.
    QRect plotArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int scaleTop() const;
    int legendHeight() const;
    QFont labelFont() const;

    const SurahNames &m_names;
    InterfaceLanguage m_language;
    std::vector<SurahReview> m_summary;
};

class QTabWidget;
class ReviewScheduleView;

// The chart and, on a tab of its own, the review schedule (reviewscheduleview.h).
class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    ProgressWindow(std::vector<SurahReview> summary, const SurahNames &names,
                   InterfaceLanguage language, QWidget *parent = nullptr,
                   std::vector<SurahSchedule> schedule = {});

    ProgressChart *chart() const { return m_chart; }
    ReviewScheduleView *scheduleView() const { return m_schedule; }
    // Brings the schedule's tab to the front.
    void showSchedule();

signals:
    // A row of the schedule was clicked: the window closes, and the reader goes to the surah.
    void surahChosen(int sora);

private:
    ProgressChart *m_chart = nullptr;
    QTabWidget *m_tabs = nullptr;
    ReviewScheduleView *m_schedule = nullptr;
};
