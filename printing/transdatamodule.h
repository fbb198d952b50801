// The printing data module: the translation table and the working table that the print range
// dialog fills and the translation report reads, opened for the whole run.
#pragma once

#include "content/contentdatabase.h"

#include <QObject>
#include <memory>

class Dataset;

class Ttrans_dm_fm : public QObject
{
    Q_OBJECT
public:
    // The tables of the alias "Trans_RUS", or of a folder named directly. Both datasets are
    // opened at once; a missing alias or table raises ContentError.
    explicit Ttrans_dm_fm(QObject *parent = nullptr);
    explicit Ttrans_dm_fm(TableFolder folder, QObject *parent = nullptr);
    ~Ttrans_dm_fm() override;

    ContentDatabase &database() { return *m_db; }

    // Every translation record of the chosen surahs, whatever its language, in (surah, ayah)
    // order; a detail of the working table while a print runs.
    Dataset *Translations_tb = nullptr;
    // The keys to print, in print order.
    Dataset *transTemp_tb = nullptr;

private:
    void build();
    void DataModuleCreate();
    void DataModuleDestroy();

    std::unique_ptr<ContentDatabase> m_db;
};

// The data module while the run lasts.
extern Ttrans_dm_fm *trans_dm_fm;

// The alias the reader's tables are registered under.
inline const QString readerAliasName = QStringLiteral("Trans_RUS");
