// The bookmarks window (Ctrl+B): the learner's bookmarks with the surah's name, the ayah, the
// page and the date each was added. A click on a bookmark asks for a jump there and closes the
// window; the delete button of a row (or the Delete key) removes it.
#pragma once

#include "learning/bookmarkstore.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"
#include "shell/resourcelibrary.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class BookmarksWindow : public QDialog
{
    Q_OBJECT
public:
    // The surah column shows the name picture of `library` (the one the surah list shows) when
    // it has one, else the name's text. The store, names and library are not owned.
    BookmarksWindow(BookmarkStore &store, const SurahNames &names, ResLibHandle library,
                    InterfaceLanguage language, QWidget *parent = nullptr);

    QTreeWidget *bookmarks_lv = nullptr;
    QLabel *empty_lb = nullptr;
    QPushButton *close_bt = nullptr;

    // Row `row` in the list order: a jump there, then the window closes.
    void openRow(int row);
    // Removes the bookmark of row `row`.
    void deleteRow(int row);

signals:
    void jumpRequested(int sora, int aya);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();

    BookmarkStore &m_store;
    const SurahNames &m_names;
    ResLibHandle m_library;
    InterfaceLanguage m_language;
};
