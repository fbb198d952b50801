#include "printing/transdatamodule.h"

#include "content/dataset.h"
#include "content/datasetdesign.h"

Ttrans_dm_fm *trans_dm_fm = nullptr;

Ttrans_dm_fm::Ttrans_dm_fm(QObject *parent)
    : QObject(parent), m_db(std::make_unique<ContentDatabase>(readerAliasName))
{
    build();
}

Ttrans_dm_fm::Ttrans_dm_fm(TableFolder folder, QObject *parent)
    : QObject(parent), m_db(std::make_unique<ContentDatabase>(std::move(folder)))
{
    build();
}

Ttrans_dm_fm::~Ttrans_dm_fm()
{
    DataModuleDestroy();
    // The datasets hold statements of the database: they go first.
    delete Translations_tb;
    delete transTemp_tb;
}

void Ttrans_dm_fm::build()
{
    setObjectName(QStringLiteral("trans_dm_fm"));
    Translations_tb =
        makeDataset(*m_db, DatasetOwner::PrintModule, QStringLiteral("Translations_tb"), this);
    transTemp_tb =
        makeDataset(*m_db, DatasetOwner::PrintModule, QStringLiteral("transTemp_tb"), this);
    DataModuleCreate();
}

void Ttrans_dm_fm::DataModuleCreate()
{
    Translations_tb->open();
    transTemp_tb->open();
}

void Ttrans_dm_fm::DataModuleDestroy()
{
    Translations_tb->close();
    transTemp_tb->close();
}
