// The printing data module: the translation table and the working table that the print range
// dialog fills and the translation report reads, opened for the whole run.
#pragma once

#include "content/contentdatabase.h"

#include <QObject>
#include <functional>
#include <memory>

class Dataset;

class Ttrans_dm_fm : public QObject
{
    Q_OBJECT
public:
    // The reader's tables as the program opens them (setPrintingTables), or those of a folder
    // named directly. Both datasets are opened at once; a missing alias or table raises
    // ContentError.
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

// How the printing opens the reader's tables: the program's entry says so before anything is
// printed or exported. Until it has, the printing has no tables (as with a folder that holds
// none).
void setPrintingTables(std::function<std::unique_ptr<ContentDatabase>()> open);
