#include "content/datasetdesign.h"

#include "content/contentdatabase.h"
#include "content/dataset.h"

namespace {

// Filters and orders are kept with their spacing as the windows store them.
constexpr DatasetDesign designs[] = {
    {"pagesPich_tb", DatasetOwner::ReadingWindow, "pagesPich", "pagenum  >=1 AND pagenum <= 24 ",
     "PageNum;HalfNum", "", false},
    {"langs_ara_tb", DatasetOwner::ReadingWindow, "langs_ara", "langNum <> 1", "", "shortName_idx",
     true},
    {"Translations_tb", DatasetOwner::ReadingWindow, "Translations", "soranum=1 OR soranum >=78",
     "", "sora_aya_idx", false},
    {"lines_ama_tb", DatasetOwner::ReadingWindow, "LINES_ama", "", "", "", false},
    {"Translations_tb", DatasetOwner::PrintModule, "Translations",
     "soranum=1 or (soranum >= 78 and  soranum <=114)", "SoraNum;AyaNum", "", false},
    {"transTemp_tb", DatasetOwner::PrintModule, "transTemp",
     "soranum=1 or (soranum >= 78 and  soranum <=114)", "", "", false},
    {"QuranIndex_tb", DatasetOwner::SurahIndex, "QuranIndex", "soranum=1 or soranum >=78", "", "",
     false},
};

} // namespace

const DatasetDesign *datasetDesign(DatasetOwner owner, const QString &name)
{
    for (const DatasetDesign &design : designs) {
        if (design.owner == owner && name == QLatin1String(design.name))
            return &design;
    }
    return nullptr;
}

Dataset *makeDataset(ContentDatabase &db, DatasetOwner owner, const QString &name, QObject *parent)
{
    const DatasetDesign *design = datasetDesign(owner, name);
    if (!design)
        throw ContentError(QStringLiteral("No dataset %1 is declared there").arg(name));
    auto *dataset = new Dataset(db, QString::fromLatin1(design->table), parent);
    dataset->setObjectName(name);
    dataset->setReadOnly(design->readOnly);
    dataset->setFilter(QString::fromLatin1(design->filter));
    if (*design->indexName)
        dataset->setIndexName(QString::fromLatin1(design->indexName));
    else if (*design->indexFieldNames)
        dataset->setIndexFieldNames(QString::fromLatin1(design->indexFieldNames));
    return dataset;
}
