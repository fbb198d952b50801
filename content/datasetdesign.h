// The datasets the windows declare, with the settings they start with: table, filter (on from
// the start), order and write access. Master links and run-time filters are set by the code
// that owns the master or changes the filter.
#pragma once

#include <QString>

class ContentDatabase;
class Dataset;
class QObject;

enum class DatasetOwner
{
    ReadingWindow, // pagesPich_tb, langs_ara_tb, Translations_tb, lines_ama_tb
    PrintModule,   // Translations_tb, transTemp_tb
    SurahIndex,    // QuranIndex_tb
};

struct DatasetDesign
{
    const char *name;
    DatasetOwner owner;
    const char *table;
    const char *filter;          // "" for none
    const char *indexFieldNames; // "" unless ordered by fields
    const char *indexName;       // "" unless ordered by a named index
    bool readOnly;
};

// The design of the dataset `name` of that owner; nullptr when the owner declares none.
const DatasetDesign *datasetDesign(DatasetOwner owner, const QString &name);

// A dataset with its design settings, a child of `parent` (the owning window or module),
// named after the dataset. Not opened. ContentError for an unknown dataset.
Dataset *makeDataset(ContentDatabase &db, DatasetOwner owner, const QString &name, QObject *parent);
