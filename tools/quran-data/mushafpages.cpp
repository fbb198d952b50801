#include "tools/quran-data/mushafpages.h"

#include "content/surahfacts.h"
#include "tools/quran-data/inputs.h"

#include <QFile>
#include <QList>

MushafPages MushafPages::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(
            QStringLiteral("missing input: %1 (the Mushaf page table that the build writes from "
                           "the npm package quran-meta); run scripts/deps.sh, then build")
                .arg(path)
                .toStdString());
    return fromText(file.readAll(), path);
}

MushafPages MushafPages::fromText(const QByteArray &text, const QString &origin)
{
    auto fail = [&](int lineNo, const QString &what) {
        throw InputError(
            QStringLiteral("%1: line %2: %3").arg(origin).arg(lineNo).arg(what).toStdString());
    };
    MushafPages table;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 1 names the columns
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool ok[3] = {false, false, false};
        if (fields.size() == 3) {
            const int sora = fields[0].toInt(&ok[0]);
            const int aya = fields[1].toInt(&ok[1]);
            const int page = fields[2].toInt(&ok[2]);
            if (ok[0] && ok[1] && ok[2] && sora >= 1 && sora <= lastSora && aya >= 1 &&
                aya <= ayaCount(sora) && page >= 1 && page <= 604) {
                if (!table.m_pages.emplace(std::pair{sora, aya}, page).second)
                    fail(int(i) + 1, QStringLiteral("%1:%2 appears twice").arg(sora).arg(aya));
                continue;
            }
        }
        fail(int(i) + 1, QStringLiteral("not a surah, an ayah and a page from 1 to 604"));
    }
    for (int sora = 1; sora <= lastSora; ++sora) {
        if (!isReaderSora(sora))
            continue;
        for (int aya = 1; aya <= ayaCount(sora); ++aya) {
            if (!table.m_pages.count({sora, aya}))
                throw InputError(QStringLiteral("%1: no page for %2:%3")
                                     .arg(origin)
                                     .arg(sora)
                                     .arg(aya)
                                     .toStdString());
        }
    }
    return table;
}

int MushafPages::mushafPage(int sora, int aya) const
{
    const auto it = m_pages.find({sora, aya});
    return it == m_pages.end() ? 0 : it->second;
}

int MushafPages::readerPage(int sora, int aya) const
{
    if (sora == 1)
        return 1;
    const int page = mushafPage(sora, std::max(aya, 1));
    return page == 0 ? 0 : page - mushafPageOffset;
}

QString defaultMushafPagesPath()
{
    return QStringLiteral(QURAN_DEFAULT_MUSHAF_PAGES);
}
