/*
 * Searches again on each change of the field's text and lists the hits as rich-text rows. search()
 * stores the hits and the searched words, and listMore() turns them into list items in batches,
 * calling itself through a timer until all are listed. Both share m_hits, m_listed and the search
 * number, which lets a batch left over from an older search drop itself. Each item carries its
 * surah and ayah as data. Enter, a click and an activation all end in goToRow(), which reads them
 * back, emits goRequested() and closes the window.
 */
#include "learning/findwindow.h"

#include "learning/learningtexts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These roles share the item with RichTextDelegate::htmlRole (UserRole + 10), so the numbers must
// stay different.
constexpr int soraRole = Qt::UserRole + 1;
constexpr int ayaRole = Qt::UserRole + 2;

// Used by both paint() and sizeHint(), so the measured height and the drawn text come from the
// same font, margin and HTML. The text width decides where lines wrap; 600 stands in when the
// option has no width yet.
void prepare(QTextDocument &doc, const QStyleOptionViewItem &option, const QString &html)
{
    doc.setDefaultFont(option.font);
    doc.setDocumentMargin(4);
    doc.setHtml(html);
    doc.setTextWidth(option.rect.width() > 0 ? option.rect.width() : 600);
}

// Down from the field goes into the results, as in a browser's address bar.
class FieldKeys : public QObject
{
public:
    FieldKeys(QListWidget *list, QObject *parent) : QObject(parent), m_list(list) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With an empty list the key goes on to the field as usual, so focus never moves to a list
        // with nothing to select.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_list->count() > 0) {
            m_list->setFocus(Qt::TabFocusReason);
            // A row that is already current is kept, so going back to the field and down again
            // returns to the same result.
            if (m_list->currentRow() < 0)
                m_list->setCurrentRow(0);
            // True consumes the key press, so the field does not handle it as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget *m_list;
};

} // namespace

void RichTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString html = index.data(htmlRole).toString();
    // initStyleOption() has filled in the item's plain text. It is cleared so that the style draws
    // only the row's background, selection and focus; otherwise the plain text would show beneath
    // the rich text.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QTextDocument doc;
    prepare(doc, opt, html);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = opt.palette;
    // Unmarked text follows the selection colour; the marked words keep the black set in their own
    // span.
    if (opt.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
    painter->save();
    // The document draws itself from (0, 0), so the painter is moved to the row's corner and the
    // clip is given in the moved coordinates. The save and restore around this keep the shift and
    // the clip from reaching the next row.
    painter->translate(opt.rect.topLeft());
    painter->setClipRect(opt.rect.translated(-opt.rect.topLeft()));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize RichTextDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The height depends on the wrapping, so the width is taken from the list before measuring: a
    // list 620 wide wraps its text at 596.
    if (opt.widget)
        opt.rect.setWidth(opt.widget->width() - 24);
    QTextDocument doc;
    prepare(doc, opt, index.data(htmlRole).toString());
    return {int(doc.idealWidth()), int(doc.size().height())};
}

// `at` is the end of the text already written. The spans must come in order and not overlap, or
// text would be repeated. For "abcdef" with a span at 2 of length 3 the result is "ab", a marked
// "cde" and "f". Each piece is escaped on its own, so a "<" in the text is shown as it is and only
// the span tags act as markup. Without spans the whole text is simply escaped.
QString markedHtml(const QString &text, const QList<TextSpan> &spans)
{
    QString html;
    int at = 0;
    for (const TextSpan &s : spans) {
        html += text.mid(at, s.start - at).toHtmlEscaped();
        html += QStringLiteral("<span style=\"background-color:#ffd54a; color:#000000\">") +
                text.mid(s.start, s.length).toHtmlEscaped() + QStringLiteral("</span>");
        at = s.start + s.length;
    }
    html += text.mid(at).toHtmlEscaped();
    return html;
}

FindWindow::FindWindow(const AyahIndex *index, const QString &indexError, const SurahNames &names,
                       InterfaceLanguage language, std::function<int(int, int)> pageOf,
                       QWidget *parent)
    : QDialog(parent), m_index(index), m_indexError(indexError), m_names(names),
      m_language(language), m_pageOf(std::move(pageOf))
{
    setObjectName(QStringLiteral("find_frm"));
    setWindowTitle(learningText(LearningText::FindTitle, language));
    setLayoutDirection(learningDirection(language));
    find_ed = new QLineEdit(this);
    find_ed->setObjectName(QStringLiteral("find_ed"));
    find_ed->setPlaceholderText(learningText(LearningText::FindPrompt, language));
    find_ed->setClearButtonEnabled(true);
    find_ed->setAccessibleName(learningText(LearningText::FindPrompt, language));
    status_lb = new QLabel(this);
    status_lb->setObjectName(QStringLiteral("status_lb"));
    status_lb->setWordWrap(true);
    results_lb = new QListWidget(this);
    results_lb->setObjectName(QStringLiteral("results_lb"));
    results_lb->setAccessibleName(learningText(LearningText::FindTitle, language));
    results_lb->setItemDelegate(new RichTextDelegate(results_lb));
    results_lb->setWordWrap(true);
    results_lb->setUniformItemSizes(false);
    results_lb->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    results_lb->setMinimumSize(620, 420);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(find_ed);
    layout->addWidget(status_lb);
    layout->addWidget(results_lb, 1);
    find_ed->installEventFilter(new FieldKeys(results_lb, this));
    connect(find_ed, &QLineEdit::textChanged, this, &FindWindow::search);
    connect(find_ed, &QLineEdit::returnPressed, this, &FindWindow::goToCurrent);
    connect(results_lb, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { goToRow(results_lb->row(item)); });
    connect(results_lb, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { goToRow(results_lb->row(item)); });
    // Without an index search() returns before it touches the label, so this message stays while
    // the learner types.
    if (!m_index) {
        status_lb->setText(learningText(LearningText::FindNoIndex, language).arg(indexError));
        status_lb->setStyleSheet(QStringLiteral("color: #a02020;"));
    }
    find_ed->setFocus(Qt::OtherFocusReason);
}

void FindWindow::search(const QString &text)
{
    // Counted up before any early return, so even a cleared field or a failed search stops the
    // older listing. The hits and m_listed are reset together because listing() compares them.
    ++m_search;
    m_hits.clear();
    m_listed = 0;
    results_lb->clear();
    if (!m_index)
        return;
    // Kept as a member because later batches still need the words to mark their rows.
    m_words = findWords(text);
    if (m_words.isEmpty()) {
        status_lb->clear();
        return;
    }
    try {
        m_hits = m_index->find(text, firstRows);
    } catch (const AyahIndexError &e) {
        status_lb->setText(learningText(LearningText::FindNoIndex, m_language)
                               .arg(QString::fromUtf8(e.what())));
        return;
    }
    if (m_hits.empty()) {
        status_lb->setText(learningText(LearningText::FindNothing, m_language).arg(text.trimmed()));
        return;
    }
    status_lb->setText(learningText(LearningText::FindCount, m_language).arg(m_hits.size()));
    listMore(firstRows);
}

void FindWindow::listMore(std::size_t count)
{
    // The end is capped at the number of hits: 100 hits are listed as 30 at once, then 60, then
    // the last 10.
    const std::size_t end = std::min(m_hits.size(), m_listed + count);
    for (; m_listed < end; ++m_listed) {
        AyahHit &hit = m_hits[m_listed];
        // Words are marked only when their row is built, which spreads that work over the batches
        // too.
        markHit(hit, m_words);
        const IndexedAyah &a = hit.ayah;
        const int page = m_pageOf ? m_pageOf(a.sora, a.aya) : 0;
        QString name = m_names.name(a.sora, m_language);
        // Surah 2 shows as "2" followed by its name, or as "2" alone when no name is found.
        if (name.isEmpty())
            name = QString::number(a.sora);
        else
            name = QStringLiteral("%1 %2").arg(a.sora).arg(name);
        const QString place = learningText(LearningText::FindPlace, m_language)
                                  .arg(name)
                                  .arg(a.aya)
                                  .arg(page > 0 ? page : a.page);
        auto *item = new QListWidgetItem(results_lb);
        // The plain text is what a screen reader says and what a test reads.
        item->setText(place + QLatin1Char('\n') + a.arabic + QLatin1Char('\n') + a.russian);
        item->setData(soraRole, a.sora);
        item->setData(ayaRole, a.aya);
        item->setData(RichTextDelegate::htmlRole,
                      QStringLiteral("<p><b>%1</b></p>"
                                     "<p dir=\"rtl\" align=\"right\" style=\"font-family:'Amiri "
                                     "Quran','Amiri'; font-size:15pt\">%2</p>"
                                     "<p dir=\"ltr\" align=\"left\">%3</p>")
                          .arg(place.toHtmlEscaped(), markedHtml(a.arabic, hit.arabicSpans),
                               markedHtml(a.russian, hit.russianSpans)));
    }
    if (listing())
        QTimer::singleShot(0, this, [this, search = m_search] {
            if (search == m_search)
                listMore(laterRows);
        });
}

void FindWindow::goToCurrent()
{
    if (results_lb->count() == 0)
        return;
    goToRow(results_lb->currentRow() >= 0 ? results_lb->currentRow() : 0);
}

void FindWindow::goToRow(int row)
{
    // item() gives null for a row that does not exist. m_gone is set before the signal goes out,
    // so a second signal from the same click finds it set, and one window asks to go only once.
    QListWidgetItem *item = results_lb->item(row);
    if (!item || m_gone)
        return;
    m_gone = true;
    emit goRequested(item->data(soraRole).toInt(), item->data(ayaRole).toInt());
    accept();
}
