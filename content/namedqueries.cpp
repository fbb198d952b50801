#include "content/namedqueries.h"

#include "content/contentdatabase.h"
#include "content/query.h"

#include <array>

namespace {

struct NamedQuery
{
    const char *name;
    const char *lines[8]; // unused entries stay null
};

// Spacing inside each line is kept as it stands: the texts are the reader's own.
// clang-format off
const std::array<NamedQuery, 10> queries = {{
    {"ayaLines_qr",
     {"select  pagenum, x1aya, x2aya, soranum, ayanum, ylinefromtop, halfnum ",
      "from lines_ama",
      "where soranum=:soranum",
      "          and ayanum=:ayanum",
      "          and halfNum=:halfNum",
      "          and pageNum=:pageNum",
      "order by ylinefromtop"}},
    {"lineHeight_qr",
     {"select  ylinefromtop from lines_ama",
      "where soranum=:soranum",
      "and pagenum=:pagenum",
      "and halfnum=:halfnum",
      "and ylinefromtop<:linefromtop",
      "order by ylinefromtop"}},
    {"keraat_qr",
     {"select * from lines_ama",
      "where yLinefromTop>=:yLine",
      "       and pagenum=:pagenum",
      "       and halfnum=:halfnum",
      "order by soranum, ayanum, ylinefromtop"}},
    {"halfNum_qr",
     {"select * from lines_ama",
      "where soranum=:soranum",
      "       and ayaNum=:ayaNum"}},
    {"page_half_qr",
     {"SELECT  pagenum, halfnum  FROM  Lines_ama",
      "WHERE  soranum=:soranum",
      "AND       ayanum=:ayanum",
      "ORDER BY  pagenum, halfnum"}},
    {"page_half_ex_qr",
     {"SELECT  pagenum, halfnum  FROM  Lines_ama",
      "WHERE  soranum=:soranum",
      "AND       ayanum=:ayanum",
      "ORDER BY  pagenum, halfnum desc"}},
    {"page_half_ex2_qr",
     {"SELECT  pagenum, halfnum  FROM  Lines_ama",
      "WHERE  soranum=:soranum",
      "AND       ayanum=:ayanum",
      "ORDER BY  pagenum, halfnum desc"}},
    {"sora_aya_qr",
     {"SELECT  soranum, ayanum, pagenum, halfnum  FROM  Lines_ama",
      "WHERE  pagenum=:pagenum",
      "AND       halfnum=:halfnum",
      "ORDER BY  soranum, ayanum"}},
    {"pageNum2_qr",
     {"select  pagenum",
      "from lines_ama",
      "where soranum=:soranum",
      "          and ayanum=:ayanum",
      "order by pagenum"}},
    {"LastAya_qr",
     {"select  lastaya, timedelay, totalAyaTime",
      "from lines_ama",
      "where soranum=:soranum",
      "          and ayanum=:ayanum"}},
}};
// clang-format on

const NamedQuery *find(const QString &name)
{
    for (const NamedQuery &query : queries) {
        if (name == QLatin1String(query.name))
            return &query;
    }
    return nullptr;
}

} // namespace

namespace namedqueries {

QStringList names()
{
    QStringList result;
    for (const NamedQuery &query : queries)
        result << QLatin1String(query.name);
    return result;
}

QStringList sqlLines(const QString &name)
{
    QStringList lines;
    if (const NamedQuery *query = find(name)) {
        for (const char *line : query->lines) {
            if (line)
                lines << QString::fromLatin1(line);
        }
    }
    return lines;
}

QString sql(const QString &name)
{
    return sqlLines(name).join(QLatin1Char('\n'));
}

} // namespace namedqueries

std::unique_ptr<Query> makeNamedQuery(ContentDatabase &db, const QString &name, QObject *parent)
{
    if (!find(name))
        throw ContentError(QStringLiteral("Unknown query %1").arg(name));
    // Every named query reads the line table only.
    return std::make_unique<Query>(db, name, namedqueries::sql(name),
                                   QStringList{QStringLiteral("lines_ama")}, parent);
}
