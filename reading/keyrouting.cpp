/*
 * Turns the keys of a window into button clicks and handler calls, and decides which keys the
 * focused control keeps. Shortcuts do the first; an event filter does the second when Qt asks,
 * through ShortcutOverride, whether the control wants a key. Each field carries a typing flag as a
 * dynamic property, set by focus, clicks and edits and read by that filter. The controls are
 * looked up once, in the constructor, so one made later gets neither the filter nor the focus
 * policy.
 */
#include "reading/keyrouting.h"

#include "reading/readingkeys.h"
#include "shell/guarded.h"
#include "shell/picturebutton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSlider>

namespace {

// Whether the user is typing in a field (see fieldLeavesKeyToReader).
constexpr char typingProperty[] = "readerTyping";
bool typing(const QLineEdit *field)
{
    // A property that was never set reads as false, so an untouched field counts as not typing.
    return field->property(typingProperty).toBool();
}
void setTyping(QLineEdit *field, bool on)
{
    field->setProperty(typingProperty, on);
}

} // namespace

int KeyRouting::CaretStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    if (metric == PM_TextCursorWidth && !visible)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

KeyRouting::KeyRouting(QWidget *window, QWidget *page, KeyTargets targets,
                       std::initializer_list<QLineEdit *> returnToPage, QLineEdit *caretField)
    : QObject(window), m_targets(std::move(targets)), m_caretField(caretField)
{
    installShortcuts(window);
    m_caret = new CaretStyle;
    // QWidget::setStyle() does not take ownership; as a child of the field, the style is deleted
    // with it.
    m_caret->setParent(caretField);
    caretField->setStyle(m_caret);
    caretField->installEventFilter(this);

    page->setFocusPolicy(Qt::TabFocus);
    for (QLineEdit *field : returnToPage)
        connect(field, &QLineEdit::returnPressed, page,
                [page] { page->setFocus(Qt::OtherFocusReason); });
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QSlider *>(w)) {
            w->setFocusPolicy(Qt::TabFocus);
            w->installEventFilter(this);
        }
    }
    for (auto *field : window->findChildren<QLineEdit *>()) {
        field->installEventFilter(this);
        // textEdited comes from the user's edits and not from setText(), so a value filled in by
        // code does not mark the field as being typed in.
        connect(field, &QLineEdit::textEdited, this, [field] { setTyping(field, true); });
    }
}

// The keys, each through the click of the picture button it stands for.
void KeyRouting::installShortcuts(QWidget *window)
{
    const auto add = [window, this](const QKeySequence &key, bool repeats, auto handler) {
        auto *shortcut = new QShortcut(key, window);
        shortcut->setAutoRepeat(repeats);
        connect(shortcut, &QShortcut::activated, this, guarded(std::move(handler)));
    };
    for (const ReadingKey &key : readingKeys()) {
        add(key.key, key.repeats, [this, key] {
            // Asked at each press, not when the shortcuts are made, since a sound opens and closes
            // while the window lives.
            if (key.needsSound && !m_targets.soundOpen())
                return;
            // One key can stand for two buttons. The second counts only if the row names one and a
            // recitation goes on; otherwise the key clicks its usual button.
            const char *name = key.buttonWhileReciting && m_targets.reciting()
                                   ? key.buttonWhileReciting
                                   : key.button;
            if (PictureButton *button = m_targets.buttons->button(QLatin1String(name)))
                button->click();
        });
    }
    // The learner's tools have no picture button.
    for (const LearnerKey &key : learnerKeys())
        add(key.key, false, [this, tool = key.tool] { m_targets.tool(tool); });
    // Ctrl+Q ends the program: the window closes first, so the place is kept as on closing.
    add(quitKey(), false, [this] { m_targets.quit(); });
    for (const bool larger : {true, false})
        for (const QKeySequence &sequence : larger ? zoomInKeys() : zoomOutKeys())
            add(sequence, false, [this, larger] { m_targets.zoom(larger); });
    // These repeat while the key is held, so the tempo moves on step by step; a zoom key acts once
    // per press.
    for (const bool faster : {false, true})
        for (const QKeySequence &sequence : faster ? fasterKeys() : slowerKeys())
            add(sequence, true, [this, faster] { m_targets.tempo(faster); });
}

void KeyRouting::setCaretVisible(bool visible)
{
    if (m_caret->visible == visible)
        return;
    m_caret->visible = visible;
    // The edit reads its caret width again on a style change.
    QEvent changed(QEvent::StyleChange);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the new width is known before the repaint.
    QCoreApplication::sendEvent(m_caretField, &changed);
    m_caretField->update();
}

bool KeyRouting::eventFilter(QObject *watched, QEvent *event)
{
    // A choice control with the keyboard keeps the keys it answers itself: Space for a button
    // or a list, the arrows and the page keys for the slider.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With a modifier the key is not the control's own: Ctrl+Left on a slider is left to the
        // shortcuts.
        const bool plain = key->modifiers() == Qt::NoModifier;
        bool own = false;
        if (qobject_cast<QSlider *>(watched))
            own = plain && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                            key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
                            key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        else if (qobject_cast<QAbstractButton *>(watched) || qobject_cast<QComboBox *>(watched))
            own = plain && key->key() == Qt::Key_Space;
        if (own) {
            // An accepted ShortcutOverride makes Qt deliver the key to the control as a normal key
            // press instead of firing a shortcut. Without it, Space on a focused button could set
            // off the reader's shortcut for Space.
            event->accept();
            return true;
        }
    }
    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Anything but Tab and Backtab counts as typing, which includes setFocus() from code
            // and the window becoming active again.
            setTyping(field, reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason);
            break;
        }
        case QEvent::MouseButtonPress:
            setTyping(field, true);
            break;
        case QEvent::ShortcutOverride: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (fieldLeavesKeyToReader(key->key(), key->modifiers(), typing(field))) {
                // Not taken by the field: the reader's shortcut answers it.
                event->ignore();
                // Returning true keeps the event from the QLineEdit, which would otherwise accept
                // it for the keys it edits with.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // The focus and click cases above leave the switch with break, not return, so that the page
    // field still gets here and shows its caret.
    if (watched == m_caretField &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        setCaretVisible(true);
    return QObject::eventFilter(watched, event);
}
