// What the reading window needs before its first paint, made ahead on a helper thread while the
// start window is on screen (it slides in and fades for seconds before a language is chosen):
// the window's content tables read into a store of their own, and the interface library of the
// language on view loaded, with the pictures the window shows when it opens decoded.
//
// The window then opens as it always does and finds these ready: its session is handed the
// store, loadLanguageLibrary returns the library held here, and the library's pictures come
// decoded. A store still being made is waited for; what could not be made ahead (a missing
// table, a damaged picture) is made again by the window, which reports it as before. Each
// store serves one window: the next opening reads its tables again.
#pragma once

#include "shell/interfacelanguage.h"
#include "shell/resourcelibrary.h"

#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class ContentDatabase;

// The library pictures the reading window shows when it opens: the titles, the panels, the
// list items (JPEG) and the normal faces of its picture buttons (bitmaps).
struct OpeningPictures
{
    std::vector<int> jpegs;
    std::vector<int> bitmaps;
};
OpeningPictures readingWindowPictures();

// The datasets of the reading window read into `db`, in the order the window opens them, and
// the surah index it takes the surahs' names from; a table that cannot be read is left for the
// window to open and report.
void readReadingTables(ContentDatabase &db);

// The window's tables: those read ahead (`prepared`) when there are, else a store of their own
// (`open`), else none, as with a folder that holds none.
std::function<std::unique_ptr<ContentDatabase>()>
preparedOrOpened(std::function<std::unique_ptr<ContentDatabase>()> prepared,
                 std::function<std::unique_ptr<ContentDatabase>()> open);

class ReadingPreparation
{
public:
    using OpenContent = std::function<std::unique_ptr<ContentDatabase>()>;
    // `openContent` makes the store the window would make (the tables the alias names);
    // `workingDir` is where the interface libraries lie; `loadedElsewhere`, when given, is a
    // store of the same tables that lives for the run (the printing data module's), whose
    // translation table is taken rather than read again while its files are unchanged.
    ReadingPreparation(OpenContent openContent, QString workingDir,
                       std::function<ContentDatabase *()> loadedElsewhere = {});
    // Waits for the helper threads.
    ~ReadingPreparation();
    ReadingPreparation(const ReadingPreparation &) = delete;
    ReadingPreparation &operator=(const ReadingPreparation &) = delete;

    // Starts making ahead for a reading window in `language`: a store of the tables, unless one
    // is made or being made, and the library with its pictures, unless that language's is.
    void prepare(InterfaceLanguage language);
    // The store made ahead, once its helper has finished (waiting for it if need be); null when
    // none was started. Handed out once.
    std::unique_ptr<ContentDatabase> takeContent();
    // Whether a store has been started and not yet taken.
    bool contentStarted() const { return m_content.valid(); }
    // The library made ahead for `language`, once its pictures are decoded (waiting if need
    // be); null when none was started for that language.
    ResLibHandle library(InterfaceLanguage language);
    // Waits until what has been started is made.
    void wait();

private:
    OpenContent m_openContent;
    QString m_workingDir;
    std::function<ContentDatabase *()> m_loadedElsewhere;
    std::future<std::unique_ptr<ContentDatabase>> m_content;
    InterfaceLanguage m_picturesLanguage = InterfaceLanguage::Unchosen;
    std::shared_future<ResLibHandle> m_pictures;
    // Helpers of a language left before they finished: waited for at the end only.
    std::vector<std::shared_future<ResLibHandle>> m_left;
};
