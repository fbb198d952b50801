// The find window: the learner types words of an ayah, in Arabic or Russian, and the ayat that
// hold them all show as they type, each with its surah, ayah, page and text with the matched
// words marked. Enter or a click on a result asks to go there.
#pragma once

#include "content/ayahindex.h"
#include "learning/surahnames.h"
#include "shell/interfacelanguage.h"

#include <QDialog>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

// A list item's text as rich text (the results' marked words).
class RichTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int htmlRole = Qt::UserRole + 10;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// `text` as HTML with `spans` marked.
QString markedHtml(const QString &text, const QList<TextSpan> &spans);

class FindWindow : public QDialog
{
    Q_OBJECT
public:
    // `index` may be null: the window then says why it cannot find (`indexError`). `pageOf`
    // gives the page an ayah is printed on in the installation in use (0: unknown, the
    // index's own page is shown).
    FindWindow(const AyahIndex *index, const QString &indexError, const SurahNames &names,
               InterfaceLanguage language, std::function<int(int, int)> pageOf,
               QWidget *parent = nullptr);

    QLineEdit *find_ed = nullptr;
    QListWidget *results_lb = nullptr;
    QLabel *status_lb = nullptr;

    // What typing does: the results for `text`. The first screenful is listed at once, the
    // rest while the window is idle (a new search drops what was still to come).
    void search(const QString &text);
    // How many results are listed at once, and how many more each idle moment lists.
    static constexpr std::size_t firstRows = 30;
    static constexpr std::size_t laterRows = 60;
    // Whether results are still to be listed.
    bool listing() const { return m_listed < m_hits.size(); }
    // Enter: the selected result, or the first; nothing when there is none.
    void goToCurrent();

signals:
    void goRequested(int sora, int aya);

private:
    void goToRow(int row);
    // Lists the next `count` results (marking their words).
    void listMore(std::size_t count);

    const AyahIndex *m_index;
    QString m_indexError;
    const SurahNames &m_names;
    InterfaceLanguage m_language;
    std::function<int(int, int)> m_pageOf;
    bool m_gone = false; // a click may also activate: one go only
    std::vector<AyahHit> m_hits;
    QStringList m_words;
    std::size_t m_listed = 0;
    int m_search = 0; // counts the searches, so that an idle listing knows it is still wanted
};
