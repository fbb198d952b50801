/*
 * Turns a typed line into a surah and ayah to go to. parseJump() first makes the digits ASCII,
 * then tries the purely numeric form and after it a name with an optional ayah; both end in
 * checked(), which accepts only places the reader has. JumpDialog runs it on Enter, and either
 * shows the error and stays open or emits jumpRequested() and closes.
 */
#include "learning/jumpbox.h"

#include "learning/learningtexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Arabic-Indic and extended Arabic-Indic digits as ASCII ones.
QString asciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Each range holds the digits 0 to 9 in order, so the offset is the value: U+0663 is 3
        // past U+0660 and becomes "3".
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return out;
}

JumpResult failure(const QString &what, InterfaceLanguage language, bool withAccepts)
{
    QString error = what;
    if (withAccepts)
        error += QLatin1Char(' ') + learningText(LearningText::JumpAccepts, language);
    return {false, {}, error};
}

// The target (sora, aya), aya < -1 meaning "the surah's start", checked against the reader.
JumpResult checked(int sora, int aya, InterfaceLanguage language)
{
    // The surah is checked first, because the ayah limits below are looked up by it.
    if (!isReaderSora(sora))
        return failure(learningText(LearningText::JumpNoSurah, language).arg(sora), language, true);
    if (aya < -1)
        return {true, {sora, firstAyaOf(sora)}, {}};
    if (aya < firstAyaOf(sora) || aya > ayaCount(sora))
        return failure(learningText(LearningText::JumpNoAyah, language)
                           .arg(sora)
                           .arg(aya)
                           .arg(firstAyaOf(sora))
                           .arg(ayaCount(sora)),
                       language, false);
    return {true, {sora, aya}, {}};
}

} // namespace

JumpResult parseJump(const QString &typed, const SurahNames &names, InterfaceLanguage language)
{
    const QString text = asciiDigits(typed).trimmed();
    if (text.isEmpty())
        return failure(learningText(LearningText::JumpEmpty, language), language, true);

    // Without Unicode properties \d matches ASCII digits only, which is why the text was converted
    // first. Four digits at most keep toInt() from overflowing. "98:5" gives 98 and 5; "98" leaves
    // the second part empty, which becomes -2, the surah's start. "12345" does not match and is
    // looked up as a name.
    static const QRegularExpression numbers(QStringLiteral("^(\\d{1,4})(?:\\s*:\\s*(\\d{1,4}))?$"));
    const QRegularExpressionMatch n = numbers.match(text);
    if (n.hasMatch())
        return checked(n.captured(1).toInt(), n.captured(2).isEmpty() ? -2 : n.captured(2).toInt(),
                       language);

    // The name must end in a non-digit, which may be the blank before the colon, so it is trimmed
    // afterwards.
    static const QRegularExpression nameAndAya(QStringLiteral("^(.*\\D)\\s*:\\s*(\\d{1,4})$"));
    const QRegularExpressionMatch m = nameAndAya.match(text);
    const QString name = m.hasMatch() ? m.captured(1).trimmed() : text;
    const int sora = names.find(name);
    if (sora == 0)
        return failure(learningText(LearningText::JumpNoName, language).arg(name), language, true);
    return checked(sora, m.hasMatch() ? m.captured(2).toInt() : -2, language);
}

JumpDialog::JumpDialog(const SurahNames &names, InterfaceLanguage language, QWidget *parent)
    : QDialog(parent), m_names(names), m_language(language)
{
    setObjectName(QStringLiteral("jump_frm"));
    setWindowTitle(learningText(LearningText::JumpTitle, language));
    setLayoutDirection(learningDirection(language));
    jump_ed = new QLineEdit(this);
    jump_ed->setObjectName(QStringLiteral("jump_ed"));
    jump_ed->setPlaceholderText(learningText(LearningText::JumpPrompt, language));
    jump_ed->setMinimumWidth(320);
    error_lb = new QLabel(this);
    error_lb->setObjectName(QStringLiteral("error_lb"));
    error_lb->setWordWrap(true);
    error_lb->setStyleSheet(QStringLiteral("color: #a02020;"));
    error_lb->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(jump_ed);
    layout->addWidget(error_lb);
    // The dialog follows its layout's size, so it grows when the error appears and shrinks when it
    // is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(jump_ed, &QLineEdit::returnPressed, this, &JumpDialog::tryJump);
    // The error goes as soon as the learner edits the text that caused it.
    connect(jump_ed, &QLineEdit::textEdited, error_lb, &QLabel::hide);
}

void JumpDialog::tryJump()
{
    const JumpResult result = parseJump(jump_ed->text(), m_names, m_language);
    if (!result.ok) {
        error_lb->setText(result.error);
        error_lb->show();
        // With the text selected, the next key typed replaces it.
        jump_ed->selectAll();
        return;
    }
    error_lb->hide();
    emit jumpRequested(result.target.sora, result.target.aya);
    accept();
}
