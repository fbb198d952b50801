/*
 * Shows the store's bookmarks as rows of a tree widget, one per bookmark in the store's order, so
 * that a row number is also an index into the store's list. The window keeps no copy: openRow and
 * deleteRow look the row up in the store. A removal goes to the store, whose changed() signal
 * calls fill, and fill builds every row anew. Opening a row emits jumpRequested and then closes
 * the dialog.
 */
#include "learning/bookmarkswindow.h"

#include "content/jpegdecoder.h"
#include "learning/learningtexts.h"
#include "shell/resourceids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order matters: the header labels are listed in it, and fill centres the run from AyahColumn
// to AddedColumn. ColumnCount, being last, equals the number of columns.
enum Column
{
    SurahColumn,
    AyahColumn,
    PageColumn,
    AddedColumn,
    DeleteColumn,
    ColumnCount
};

// Returns a null image for each kind of failure (no library, no such picture, undecodable data),
// so fill needs a single isNull test to fall back to text.
QImage surahPicture(const ResLibHandle &library, int sora)
{
    if (!library)
        return {};
    const std::optional<QByteArrayView> data = library->rcData(resid::surahItem(sora));
    if (!data)
        return {};
    try {
        return decodeJpeg(*data);
    } catch (const std::exception &) {
        return {}; // the name's text stands in for a damaged picture
    }
}

} // namespace

BookmarksWindow::BookmarksWindow(BookmarkStore &store, const SurahNames &names,
                                 ResLibHandle library, InterfaceLanguage language, QWidget *parent)
    : QDialog(parent), m_store(store), m_names(names), m_library(std::move(library)),
      m_language(language)
{
    setObjectName(QStringLiteral("bookmarks_frm"));
    setWindowTitle(learningText(LearningText::BookmarksTitle, language));
    setLayoutDirection(learningDirection(language));

    bookmarks_lv = new QTreeWidget(this);
    bookmarks_lv->setObjectName(QStringLiteral("bookmarks_lv"));
    bookmarks_lv->setColumnCount(ColumnCount);
    bookmarks_lv->setHeaderLabels({learningText(LearningText::SurahColumn, language),
                                   learningText(LearningText::AyahColumn, language),
                                   learningText(LearningText::PageColumn, language),
                                   learningText(LearningText::AddedColumn, language), QString()});
    bookmarks_lv->setRootIsDecorated(false);
    bookmarks_lv->setUniformRowHeights(true);
    bookmarks_lv->setIconSize(QSize(120, 23));
    bookmarks_lv->setAllColumnsShowFocus(true);
    bookmarks_lv->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    bookmarks_lv->header()->setStretchLastSection(false);
    bookmarks_lv->setMinimumSize(520, 300);

    empty_lb = new QLabel(learningText(LearningText::NoBookmarks, language), this);
    empty_lb->setObjectName(QStringLiteral("empty_lb"));
    empty_lb->setWordWrap(true);
    close_bt = new QPushButton(learningText(LearningText::CloseWindow, language), this);
    close_bt->setObjectName(QStringLiteral("close_bt"));
    // In a QDialog, Enter presses an auto-default button; switched off here and on the delete
    // buttons, so that Enter on a row doesn't close the window or delete a bookmark.
    close_bt->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_bt);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bookmarks_lv);
    layout->addWidget(empty_lb);
    layout->addLayout(buttons);

    connect(close_bt, &QPushButton::clicked, this, &QDialog::reject);
    connect(bookmarks_lv, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int column) {
                // A click in the delete column that lands beside the button must not count as
                // opening the row.
                if (column != DeleteColumn)
                    openRow(bookmarks_lv->indexOfTopLevelItem(item));
            });
    // Covers the keyboard: Enter on the current row arrives as an activation, not as a click.
    connect(bookmarks_lv, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { openRow(bookmarks_lv->indexOfTopLevelItem(item)); });
    // A removal that fails in the store sends no changed(), so the rows then stay as they are. The
    // direct call below fills the window the first time.
    connect(&m_store, &BookmarkStore::changed, this, &BookmarksWindow::fill);
    fill();
}

void BookmarksWindow::fill()
{
    // Deletes the items together with the delete buttons set on them.
    bookmarks_lv->clear();
    const QList<LearnerBookmark> &list = m_store.bookmarks();
    for (int row = 0; row < list.size(); ++row) {
        const LearnerBookmark &b = list[row];
        // Creating the item with the tree as parent appends it, which keeps row numbers equal to
        // list indexes.
        auto *item = new QTreeWidgetItem(bookmarks_lv);
        const QString name = m_names.name(b.place.sora, m_language);
        const QImage picture = surahPicture(m_library, b.place.sora);
        // Without a picture the cell shows number and name, such as "112" followed by the name, or
        // the number alone when the name is empty.
        if (picture.isNull()) {
            item->setText(SurahColumn, name.isEmpty()
                                           ? QString::number(b.place.sora)
                                           : QStringLiteral("%1 %2").arg(b.place.sora).arg(name));
        } else {
            item->setIcon(SurahColumn, QIcon(QPixmap::fromImage(picture)));
        }
        // Gives the reference as text, also for rows whose surah cell is only a picture.
        item->setToolTip(SurahColumn, referenceText(b.place, m_names, m_language));
        item->setText(AyahColumn, QString::number(b.place.aya));
        item->setText(PageColumn, QString::number(b.page));
        item->setText(AddedColumn, learningDateTime(b.added, m_language));
        for (int c = AyahColumn; c <= AddedColumn; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        auto *remove = new QPushButton(learningText(LearningText::DeleteBookmark, m_language));
        // Object names count from 1: the first row has delete_bt1.
        remove->setObjectName(QStringLiteral("delete_bt%1").arg(row + 1));
        remove->setAutoDefault(false);
        // The tree takes ownership of the button.
        bookmarks_lv->setItemWidget(item, DeleteColumn, remove);
        // Queued: the list is rebuilt by the removal, and the button goes with it. The place,
        // not the row, so a second click queued meanwhile still removes its own bookmark.
        connect(
            remove, &QPushButton::clicked, this, [this, place = b.place] { m_store.remove(place); },
            Qt::QueuedConnection);
    }
    // Exactly one of the two is visible: the list, or the note that there are no bookmarks.
    bookmarks_lv->setVisible(!list.isEmpty());
    empty_lb->setVisible(list.isEmpty());
}

void BookmarksWindow::openRow(int row)
{
    const QList<LearnerBookmark> &list = m_store.bookmarks();
    // indexOfTopLevelItem gives -1 for an item that is not at the top level, so negative rows are
    // turned away here too.
    if (row < 0 || row >= list.size())
        return;
    // Copied before the signal goes out: `list` refers to the store's own list, which a connected
    // slot could change.
    const SoraAya place = list[row].place;
    emit jumpRequested(place.sora, place.aya);
    accept();
}

void BookmarksWindow::deleteRow(int row)
{
    const QList<LearnerBookmark> &list = m_store.bookmarks();
    if (row < 0 || row >= list.size())
        return;
    m_store.remove(list[row].place); // refreshes the list through changed()
}

void BookmarksWindow::keyPressEvent(QKeyEvent *event)
{
    // Delete without a current row, like any other key, goes on to QDialog, which closes the
    // window on Escape.
    if (event->key() == Qt::Key_Delete && bookmarks_lv->currentItem()) {
        deleteRow(bookmarks_lv->indexOfTopLevelItem(bookmarks_lv->currentItem()));
        return;
    }
    QDialog::keyPressEvent(event);
}
