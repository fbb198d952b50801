#include "printing/printjob.h"

#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "printing/logging.h"
#include "printing/transdatamodule.h"

QList<AyahKey> fillPrintWorkTable(Ttrans_dm_fm &module, const PrintRange &range,
                                  WorkTableWrite write)
{
    Dataset &translations = *module.Translations_tb;
    Dataset &workTable = *module.transTemp_tb;

    translations.setFilter(printSurahFilter(range.start.sora, range.end.sora));
    translations.refresh();
    QList<AyahKey> tableKeys;
    tableKeys.reserve(translations.recordCount());
    for (translations.first(); !translations.eof(); translations.next())
        tableKeys.append({int(translations.fieldInt(QStringLiteral("SoraNum"))),
                          int(translations.fieldInt(QStringLiteral("AyaNum")))});
    const QList<AyahKey> keys = selectPrintRange(tableKeys, range);
    qCDebug(lcPrinting) << "print range" << range.start.sora << range.start.aya << "to"
                        << range.end.sora << range.end.aya << ":" << keys.size() << "of"
                        << tableKeys.size() << "records";

    workTable.close();
    try {
        bool written = false;
        if (write != WorkTableWrite::InMemory) {
            try {
                WorkTable(module.database()).refill(keys);
                written = true;
            } catch (const ContentError &error) {
                if (write == WorkTableWrite::File ||
                    error.fault().kind != Fault::Kind::TableNotWritable)
                    throw;
                qCDebug(lcPrinting) << "working table kept in memory:" << error.what();
            }
        }
        if (!written) {
            workTable.emptyTable();
            for (const AyahKey &key : keys)
                workTable.appendRecord(
                    {{QStringLiteral("soranum"), key.sora}, {QStringLiteral("ayanum"), key.aya}});
        }
    } catch (...) {
        workTable.open();
        throw;
    }
    workTable.open();
    return keys;
}

TranslationLink::TranslationLink(Ttrans_dm_fm &module) : m_module(module)
{
    m_module.Translations_tb->setMasterSource(m_module.transTemp_tb,
                                              QStringLiteral("soranum;ayanum"));
    m_module.transTemp_tb->refresh();
    m_module.Translations_tb->refresh();
}

TranslationLink::~TranslationLink()
{
    m_module.Translations_tb->setMasterSource(nullptr, QString());
}
