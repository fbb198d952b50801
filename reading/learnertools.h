// The learner's tools over the reading window: the bookmarks and the review log with their
// files and messages, the bookmarks' marks on the page, the ayah menu, the count of surahs due,
// and the windows the learner opens (bookmarks, progress with its schedule, the jump box, find).
// Whatever they go to goes through the session, as navigation does; every finished run the
// session tells goes into the review log.
#pragma once

#include "learning/ayahmenu.h"
#include "learning/learnerfiles.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"
#include "shell/resourcelibrary.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class BookmarkMarks;
class DueCountBadge;
class PageView;
class QDialog;
class QMenu;
class ReadingSession;

struct LearnerToolsSetup
{
    InterfaceLanguage language = InterfaceLanguage::Arabic;
    QString workingDir;
    // The folder the bookmarks and the review log are kept in; empty keeps them only while the
    // window is open, in a scratch folder of its own.
    QString folder;
    // The find window's text index; empty: the one beside the program, or else the one in the
    // working folder.
    QString findIndex;
    // Shows the ayah menu at a point of the screen and returns what was picked; by default the
    // menu's own loop.
    std::function<AyahMenuChoice(QMenu *menu, QPoint globalPos)> chooseFromMenu;
    // Runs one of the learner's windows (bookmarks, progress, jump box, find) until it closes;
    // by default modally.
    std::function<void(QDialog *window)> runWindow;
};

class LearnerTools : public QObject
{
    Q_OBJECT
public:
    // Reads the learner's files, puts the bookmarks' marks over `page` and the count of surahs
    // due on `window`. `library` gives the windows the interface library's face.
    LearnerTools(LearnerToolsSetup setup, ReadingSession &session, PageView *page,
                 std::function<ResLibHandle()> library, QWidget *window);
    ~LearnerTools() override;

    // A tool by the name its key has (learnerKeys()); false when there is none of that name.
    bool run(const char *tool);

    // The ayah menu of `place` at pixel `at` of the page view (a right click), or of the
    // current ayah over its place on the page (Ctrl+D).
    void openAyahMenu(SoraAya place, QPoint at);
    void openCurrentAyahMenu();
    // Hides what follows `place`, which becomes the current ayah, or shows everything again.
    void hideFollowing(SoraAya place, bool on);
    void openBookmarks();
    // The progress window on its chart, or on the review schedule (the count of surahs due).
    void openProgress(bool schedule = false);
    void openJumpBox();
    void openFind();

    // The messages about the learner's files wait while the window is not on screen.
    void setOnScreen(bool on);

    BookmarkStore &bookmarks() const { return m_files->bookmarks(); }
    ReviewLog &reviewLog() const { return m_files->reviewLog(); }
    BookmarkMarks *bookmarkMarks() const { return m_marks; }
    DueCountBadge *dueCountBadge() const { return m_dueCount; }
    // The surah names of the index table, read when first asked for; none when it cannot be
    // read (references and the jump box then go by numbers).
    const SurahNames &surahNames();

private:
    void showMarks();
    void showMessages();
    void showDueCount();
    void runWindow(QDialog *window);

    LearnerToolsSetup m_setup;
    ReadingSession &m_session;
    PageView *m_page;
    std::function<ResLibHandle()> m_library;
    QWidget *m_window;
    std::unique_ptr<LearnerFiles> m_files;
    BookmarkMarks *m_marks = nullptr;
    DueCountBadge *m_dueCount = nullptr;
    std::optional<SurahNames> m_names;
    bool m_onScreen = false;
};
