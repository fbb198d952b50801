#include "learning/hidingrows.h"

#include "content/query.h"

HidingRows::HidingRows(ContentDatabase &db)
    : m_query(std::make_unique<Query>(
          db, QStringLiteral("hidingRows_qr"),
          QStringLiteral("select pagenum, halfnum, soranum, ayanum, x1aya, x2aya, ylinefromtop "
                         "from lines_ama"),
          QStringList{QStringLiteral("lines_ama")}))
{}

HidingRows::~HidingRows() = default;

const std::vector<LineRow> &HidingRows::rows(int page, int half)
{
    if (page == m_page && half == m_half)
        return m_rows;
    if (!m_loaded) {
        // One read of the whole table: a query for every half shown costs more than a
        // half-page turn may (the table is a few thousand rows of a few numbers).
        Query &q = m_query->run({});
        std::vector<LineRow> table;
        for (; !q.eof(); q.next()) {
            table.push_back({q.value(QStringLiteral("pagenum")).toInt(),
                             q.value(QStringLiteral("halfnum")).toInt(),
                             q.value(QStringLiteral("soranum")).toInt(),
                             q.value(QStringLiteral("ayanum")).toInt(),
                             q.value(QStringLiteral("x1aya")).toInt(),
                             q.value(QStringLiteral("x2aya")).toInt(),
                             q.value(QStringLiteral("ylinefromtop")).toInt()});
        }
        q.close();
        m_table = std::move(table);
        m_loaded = true;
    }
    m_rows.clear();
    for (const LineRow &r : m_table)
        if (r.pagenum == page || (r.pagenum == page + 1 && r.halfnum == 1))
            m_rows.push_back(r);
    m_page = page;
    m_half = half;
    return m_rows;
}
