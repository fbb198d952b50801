#include "content/worktable.h"

#include "content/contentdatabase.h"
#include "content/tableschemas.h"

#include <QFileInfo>

WorkTable::WorkTable(ContentDatabase &db, QString tableName)
    : m_db(db), m_name(std::move(tableName))
{}

void WorkTable::refill(const QList<AyahKey> &keys)
{
    paradox::Table table;
    if (QFileInfo::exists(m_db.tablePath(m_name))) {
        m_db.ensureTable(m_name);
        table = m_db.schema(m_name);
    } else {
        table.fields = tableschemas::transTemp();
    }
    const int soraField = table.fieldIndex("soranum");
    const int ayaField = table.fieldIndex("ayanum");
    if (soraField < 0 || ayaField < 0)
        throw ContentError(QStringLiteral("Table %1 has no fields soranum and ayanum")
                               .arg(m_db.tablePath(m_name)));

    table.rows.clear();
    QList<QVariantList> loadedRows;
    for (const AyahKey &key : keys) {
        std::vector<paradox::Value> row(table.fields.size());
        row[std::size_t(soraField)] = std::int64_t(key.sora);
        row[std::size_t(ayaField)] = std::int64_t(key.aya);
        table.rows.push_back(std::move(row));
        QVariantList values;
        for (std::size_t c = 0; c < table.fields.size(); ++c)
            values << QVariant();
        values[soraField] = key.sora;
        values[ayaField] = key.aya;
        loadedRows << values;
    }
    m_db.writeTableFile(m_name, table);
    m_db.ensureTable(m_name);
    m_db.replaceRows(m_name, loadedRows);
}

QList<AyahKey> WorkTable::keys()
{
    const paradox::Table table = (m_db.ensureTable(m_name), m_db.snapshot(m_name));
    const int soraField = table.fieldIndex("soranum");
    const int ayaField = table.fieldIndex("ayanum");
    QList<AyahKey> result;
    if (soraField < 0 || ayaField < 0)
        return result;
    for (const auto &row : table.rows) {
        const auto *sora = std::get_if<std::int64_t>(&row[std::size_t(soraField)]);
        const auto *aya = std::get_if<std::int64_t>(&row[std::size_t(ayaField)]);
        result.append({sora ? int(*sora) : 0, aya ? int(*aya) : 0});
    }
    return result;
}
