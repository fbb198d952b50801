/*
 * Builds the context menu of one ayah and turns the picked action back into a choice. Each choice
 * travels as a dynamic property on its action, so the code that shows the menu needs no pointers
 * to single entries. execAyahMenu runs the whole path: build, show, read the property, delete the
 * menu.
 */
#include "learning/ayahmenu.h"

#include "learning/bookmarkstore.h"
#include "learning/learningtexts.h"

#include <QLabel>
#include <QWidgetAction>
#include <memory>

namespace {

// Written by addChoice and read by ayahMenuChoice, which have to agree on the name.
const char *const choiceProperty = "ayahMenuChoice";

QAction *addChoice(QMenu *menu, const QString &text, AyahMenuChoice choice)
{
    QAction *action = menu->addAction(text);
    action->setProperty(choiceProperty, int(choice));
    return action;
}

} // namespace

QMenu *makeAyahMenu(const AyahMenuState &state, InterfaceLanguage language, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ayahMenu"));
    menu->setLayoutDirection(learningDirection(language));
    if (!state.title.isEmpty()) {
        auto *heading = new QWidgetAction(menu);
        auto *label = new QLabel(state.title, menu);
        label->setObjectName(QStringLiteral("ayahMenuTitle"));
        label->setContentsMargins(10, 4, 10, 4);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        heading->setDefaultWidget(label);
        // Disabled, so the heading can't be picked; it also carries no choice property.
        heading->setEnabled(false);
        menu->addAction(heading);
        menu->addSeparator();
    }
    QAction *bookmark = state.bookmarked
                            ? addChoice(menu, learningText(LearningText::RemoveBookmark, language),
                                        AyahMenuChoice::RemoveBookmark)
                            : addChoice(menu, learningText(LearningText::AddBookmark, language),
                                        AyahMenuChoice::AddBookmark);
    // An existing bookmark can be removed whatever its place; only adding asks for a valid ayah.
    bookmark->setEnabled(state.bookmarked || isBookmarkablePlace(state.place));
    addChoice(menu, learningText(LearningText::CopyReference, language),
              AyahMenuChoice::CopyReference);
    menu->addSeparator();
    QAction *hide = addChoice(menu, learningText(LearningText::HideFollowing, language),
                              AyahMenuChoice::ToggleHideFollowing);
    hide->setCheckable(true);
    hide->setChecked(state.hidingFollowing);
    hide->setEnabled(state.place.aya >= firstAyaOf(state.place.sora));
    // Ctrl+H toggles it from the page as well; the menu shows the key.
    hide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    return menu;
}

AyahMenuChoice ayahMenuChoice(const QAction *action)
{
    // QMenu::exec returns null when the menu is closed without a pick.
    if (!action)
        return AyahMenuChoice::None;
    // A property that was never set reads as an invalid QVariant, which tells foreign actions from
    // those of addChoice.
    const QVariant choice = action->property(choiceProperty);
    return choice.isValid() ? AyahMenuChoice(choice.toInt()) : AyahMenuChoice::None;
}

AyahMenuChoice execAyahMenu(const AyahMenuState &state, InterfaceLanguage language, QWidget *parent,
                            QPoint globalPos)
{
    // Deletes the menu on return, after the choice has been read from its action. Left to
    // `parent`, a menu would pile up with each call.
    std::unique_ptr<QMenu> menu(makeAyahMenu(state, language, parent));
    return ayahMenuChoice(menu->exec(globalPos));
}
