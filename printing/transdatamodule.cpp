/*
 * Opens the printing's two datasets over one ContentDatabase that the module owns. The
 * constructors differ only in where the database comes from; build then creates both datasets and
 * opens them. The function given to setPrintingTables is called when a module is constructed
 * without a folder, so setting it later does not change an existing module.
 */
#include "printing/transdatamodule.h"

#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "content/tableschemas.h"
#include "content/worktable.h"
#include "printing/logging.h"

Ttrans_dm_fm *trans_dm_fm = nullptr;

namespace {

std::function<std::unique_ptr<ContentDatabase>()> &printingTables()
{
    // A local static is built on first use, so a call during static initialization finds it ready.
    static std::function<std::unique_ptr<ContentDatabase>()> open;
    return open;
}

std::unique_ptr<ContentDatabase> openPrintingTables()
{
    return printingTables() ? printingTables()() : std::make_unique<ContentDatabase>(TableFolder{});
}

} // namespace

void setPrintingTables(std::function<std::unique_ptr<ContentDatabase>()> open)
{
    printingTables() = std::move(open);
}

Ttrans_dm_fm::Ttrans_dm_fm(QObject *parent) : QObject(parent), m_db(openPrintingTables())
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
    // m_db goes with the members, before QObject would delete its children, so the datasets cannot
    // be left to their parent.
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
    // Outside the try block: without translations there is nothing to print, so this error reaches
    // the caller.
    Translations_tb->open();
    try {
        transTemp_tb->open();
    } catch (const ContentError &error) {
        // The working table is only the print's scratch: a missing or unreadable one starts
        // empty in memory, and the next print writes its file anew where the folder allows.
        const Fault::Kind kind = error.fault().kind;
        if (kind != Fault::Kind::TableMissing && kind != Fault::Kind::TableUnreadable)
            throw;
        qCDebug(lcPrinting) << "working table made anew:" << error.what();
        // The empty table must be loaded before the second open, which needs a table to find.
        m_db->loadEmpty(QString::fromLatin1(WorkTable::defaultName), tableschemas::transTemp());
        transTemp_tb->open();
    }
}

void Ttrans_dm_fm::DataModuleDestroy()
{
    Translations_tb->close();
    transTemp_tb->close();
}
