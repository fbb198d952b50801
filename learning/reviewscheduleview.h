// The review schedule as the progress window shows it: a row for every surah that has been
// reviewed, most urgent first, telling whether it is due today, overdue (by how many days) or
// due later (when); a click on a row asks to go to the surah. Its texts, in both interface
// languages, are its own.
#pragma once

#include "learning/reviewschedule.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

enum class ScheduleText
{
    TabTitle,
    ChartTabTitle,
    SurahColumn,
    StatusColumn,
    LastColumn,
    IntervalColumn,
    DueToday,
    Overdue,      // %1 days
    Next,         // %1 date, %2 days from today
    IntervalDays, // %1 days
    Empty,
    Rule,
    // The count in the reading window. %1: surahs due.
    DueCountName,
    DueCountTip,
};

QString scheduleText(ScheduleText text, InterfaceLanguage language);

// What the status column says of `entry`: "due today", "overdue by N days", "next: date".
QString scheduleStatus(const SurahSchedule &entry, InterfaceLanguage language);

class ReviewScheduleView : public QWidget
{
    Q_OBJECT
public:
    ReviewScheduleView(std::vector<SurahSchedule> schedule, const SurahNames &names,
                       InterfaceLanguage language, QWidget *parent = nullptr);

    const std::vector<SurahSchedule> &schedule() const { return m_schedule; }
    QTreeWidget *list() const { return m_list; }
    // Asks to go to the surah of row `row` (what a click on it does).
    void openRow(int row);

signals:
    void surahChosen(int sora);

private:
    std::vector<SurahSchedule> m_schedule;
    QTreeWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
};
