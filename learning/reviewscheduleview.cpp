/*
 * Shows a computed review schedule as a flat table and supplies its wording in Arabic and Russian.
 * The constructor takes the schedule over and fills the list once, one row per entry in the given
 * order, so a row's index is also its entry's index in m_schedule. A clicked or activated row goes
 * back through that index in openRow, which emits the surah's number. Nothing here recomputes or
 * refreshes the rows: a changed schedule needs a new view.
 */
#include "learning/reviewscheduleview.h"

#include "learning/learningtexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values are the column indexes of the list, so their order must match the header labels set
// in the constructor. LastColumn and IntervalColumn must stay neighbours, because the centring
// loop runs from one to the other.
enum Column
{
    SurahColumn,
    StatusColumn,
    LastColumn,
    IntervalColumn,
    ColumnCount
};

struct Pair
{
    ScheduleText id;
    const char *arabic;
    const char *russian;
};

// clang-format off
constexpr Pair texts[] = {
    {ScheduleText::TabTitle, "جدول المراجعة", "График повторения"},
    {ScheduleText::ChartTabTitle, "آخر 30 يومًا", "За 30 дней"},
    {ScheduleText::SurahColumn, "السورة", "Сура"},
    {ScheduleText::StatusColumn, "الموعد", "Срок"},
    {ScheduleText::LastColumn, "آخر مراجعة", "Последнее повторение"},
    {ScheduleText::IntervalColumn, "الفاصل", "Интервал"},
    {ScheduleText::DueToday, "مستحقة اليوم", "сегодня"},
    {ScheduleText::Overdue, "متأخرة %1 يوم", "просрочено на %1 дн."},
    {ScheduleText::Next, "التالية: %1 (بعد %2 يوم)", "следующее: %1 (через %2 дн.)"},
    {ScheduleText::IntervalDays, "%1 يوم", "%1 дн."},
    {ScheduleText::Empty, "لم تُراجع أي سورة بعد: يبدأ الجدول بأول مراجعة.",
     "Ни одна сура ещё не повторялась: график начнётся с первого повторения."},
    {ScheduleText::Rule,
     "بعد كل مراجعة في موعدها تطول المدة: 1، 3، 7، 14، 30، 60، 90 يومًا. "
     "المراجعة المتأخرة أكثر من مدتها تعيدها إلى يوم واحد. انقر على سطر للذهاب إلى السورة.",
     "После каждого повторения в срок интервал растёт: 1, 3, 7, 14, 30, 60, 90 дней. "
     "Повторение, опоздавшее больше чем на свой интервал, возвращает его к 1 дню. "
     "Щёлкните строку, чтобы перейти к суре."},
    {ScheduleText::DueCountName, "سور للمراجعة اليوم: %1", "Сур к повторению сегодня: %1"},
    {ScheduleText::DueCountTip,
     "عدد السور التي حان موعد مراجعتها أو تأخرت؛ انقر لفتح جدول المراجعة",
     "Сколько сур пора повторить сегодня или уже просрочено; щёлкните, чтобы открыть график повторения"},
};
// clang-format on

} // namespace

// A linear search of the table by id, so the order of its rows does not matter. Any language other
// than Russian gets the Arabic text, and an id without a row gives an empty string. Placeholders
// such as %1 are returned unfilled for the caller.
QString scheduleText(ScheduleText text, InterfaceLanguage language)
{
    for (const Pair &pair : texts) {
        if (pair.id == text)
            return QString::fromUtf8(language == InterfaceLanguage::Russian ? pair.russian
                                                                            : pair.arabic);
    }
    return {};
}

QString scheduleStatus(const SurahSchedule &entry, InterfaceLanguage language)
{
    if (entry.overdueDays > 0)
        return scheduleText(ScheduleText::Overdue, language).arg(entry.overdueDays);
    if (entry.overdueDays == 0)
        return scheduleText(ScheduleText::DueToday, language);
    // Only negative values get here, so the sign is turned for display: overdueDays of -3 reads as
    // 3 days from now. The date must be passed first, since each arg() fills the lowest-numbered
    // placeholder left.
    return scheduleText(ScheduleText::Next, language)
        .arg(learningDate(entry.due, language))
        .arg(-entry.overdueDays);
}

ReviewScheduleView::ReviewScheduleView(std::vector<SurahSchedule> schedule,
                                       const SurahNames &names, InterfaceLanguage language,
                                       QWidget *parent)
    : QWidget(parent), m_schedule(std::move(schedule))
{
    setObjectName(QStringLiteral("schedule"));
    setLayoutDirection(learningDirection(language));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("schedule_lv"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({scheduleText(ScheduleText::SurahColumn, language),
                             scheduleText(ScheduleText::StatusColumn, language),
                             scheduleText(ScheduleText::LastColumn, language),
                             scheduleText(ScheduleText::IntervalColumn, language)});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setAccessibleName(scheduleText(ScheduleText::TabTitle, language));
    m_list->setAccessibleDescription(scheduleText(ScheduleText::Rule, language));

    // Reads the member, since the parameter was moved from in the initializer list. The order must
    // be kept and the list left unsorted, or openRow would pick the wrong surah.
    for (const SurahSchedule &entry : m_schedule) {
        auto *item = new QTreeWidgetItem(m_list);
        const QString name = names.name(entry.sora, language);
        // Without a name in either language the number alone still identifies the row.
        item->setText(SurahColumn, name.isEmpty()
                                       ? QString::number(entry.sora)
                                       : QStringLiteral("%1 %2").arg(entry.sora).arg(name));
        item->setText(StatusColumn, scheduleStatus(entry, language));
        item->setText(LastColumn, learningDate(entry.lastReviewed, language));
        item->setText(IntervalColumn,
                      scheduleText(ScheduleText::IntervalDays, language).arg(entry.intervalDays));
        // Overdue in the chart's red, due today in its green.
        if (entry.overdueDays > 0)
            item->setForeground(StatusColumn, QColor(190, 40, 30));
        else if (entry.overdueDays == 0)
            item->setForeground(StatusColumn, QColor(30, 130, 60));
        // isDue() covers both coloured cases, overdue and due today, so later rows keep the plain
        // font.
        if (entry.isDue()) {
            QFont bold = item->font(StatusColumn);
            bold.setBold(true);
            item->setFont(StatusColumn, bold);
        }
        for (int c = LastColumn; c <= IntervalColumn; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
    }

    m_empty = new QLabel(scheduleText(ScheduleText::Empty, language), this);
    m_empty->setObjectName(QStringLiteral("scheduleEmpty_lb"));
    m_empty->setWordWrap(true);
    auto *rule = new QLabel(scheduleText(ScheduleText::Rule, language), this);
    rule->setObjectName(QStringLiteral("scheduleRule_lb"));
    rule->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_empty);
    layout->addWidget(rule);
    // Exactly one of the list and the empty notice is shown; the rule below stays in both cases.
    m_list->setVisible(!m_schedule.empty());
    m_empty->setVisible(m_schedule.empty());

    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { openRow(m_list->indexOfTopLevelItem(item)); });
    // Activation also lets the keyboard open the current row.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { openRow(m_list->indexOfTopLevelItem(item)); });
}

void ReviewScheduleView::openRow(int row)
{
    // indexOfTopLevelItem gives -1 for an item it does not find, and openRow is public, so the row
    // is checked before it indexes the schedule.
    if (row < 0 || row >= int(m_schedule.size()))
        return;
    emit surahChosen(m_schedule[std::size_t(row)].sora);
}
