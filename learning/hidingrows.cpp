#include "learning/hidingrows.h"

#include "content/query.h"

HidingRows::HidingRows(ContentDatabase &db)
    : m_query(std::make_unique<Query>(
          db, QStringLiteral("hidingRows_qr"),
          QStringLiteral("select pagenum, halfnum, soranum, ayanum, x1aya, x2aya, ylinefromtop "
                         "from lines_ama where pagenum=:pagenum "
                         "or (pagenum=:nextpage and halfnum=1)"),
          QStringList{QStringLiteral("lines_ama")}))
{}

HidingRows::~HidingRows() = default;

const std::vector<LineRow> &HidingRows::rows(int page, int half)
{
    if (page == m_page && half == m_half)
        return m_rows;
    m_rows.clear();
    m_page = 0;
    Query &q = m_query->run({{"pagenum", page}, {"nextpage", page + 1}});
    for (; !q.eof(); q.next()) {
        m_rows.push_back(
            {q.value(QStringLiteral("pagenum")).toInt(), q.value(QStringLiteral("halfnum")).toInt(),
             q.value(QStringLiteral("soranum")).toInt(), q.value(QStringLiteral("ayanum")).toInt(),
             q.value(QStringLiteral("x1aya")).toInt(), q.value(QStringLiteral("x2aya")).toInt(),
             q.value(QStringLiteral("ylinefromtop")).toInt()});
    }
    q.close();
    m_page = page;
    m_half = half;
    return m_rows;
}
