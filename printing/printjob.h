// The steps of one print on the data module: the surah filter on the translation table, the
// keys of the range copied into the working table, and the master-detail link from the
// translation table to the working table that lasts while the report runs.
#pragma once

#include "printing/printrange.h"

class Ttrans_dm_fm;

enum class WorkTableWrite
{
    File,     // the working table's file is rewritten
    InMemory, // only the loaded table changes: the installation folder may be read-only
    // The file when the installation can be written (a print from the dialog), else only the
    // loaded table: a read-only installation (a system package, a copied CD) still prints.
    FileWhenWritable,
};

// Filters the translation table to the range's surahs and replaces the working table's rows
// by the range's keys (selectPrintRange). Returns the keys. ContentError when a table cannot
// be read or the working table cannot be written; the working table is then unchanged.
QList<AyahKey> fillPrintWorkTable(Ttrans_dm_fm &module, const PrintRange &range,
                                  WorkTableWrite write = WorkTableWrite::File);

// The translation table follows the working table's current record while this object lives.
class TranslationLink
{
public:
    explicit TranslationLink(Ttrans_dm_fm &module);
    ~TranslationLink();
    TranslationLink(const TranslationLink &) = delete;
    TranslationLink &operator=(const TranslationLink &) = delete;

private:
    Ttrans_dm_fm &m_module;
};
