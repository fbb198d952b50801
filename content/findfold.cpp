#include "content/findfold.h"

namespace {

// Arabic signs that are written over or under a letter, though Unicode gives some of them the
// category of a letter (the small waw and yeh) or a symbol (the annotation signs).
bool isArabicMark(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A) || (u >= 0x064B && u <= 0x065F) || u == 0x0670 ||
           (u >= 0x06D6 && u <= 0x06ED) || (u >= 0x08D3 && u <= 0x08FF) || u == 0x0640;
}

// The folded form of one character; a null QChar drops it, a blank separates words.
QChar foldChar(QChar c)
{
    const char16_t u = c.unicode();
    if (isArabicMark(u))
        return {};
    switch (u) {
    case 0x0622: // آ
    case 0x0623: // أ
    case 0x0625: // إ
    case 0x0671: // ٱ
    case 0x0672:
    case 0x0673:
        return QChar(0x0627);
    case 0x0649: // ى
    case 0x06CC: // Farsi yeh
        return QChar(0x064A);
    case 0x0629: // ة
        return QChar(0x0647);
    case 0x0451: // ё
    case 0x0401: // Ё
        return QChar(0x0435);
    default:
        break;
    }
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        category == QChar::Mark_SpacingCombining || category == QChar::Other_Format)
        return {};
    if (c.isLetterOrNumber())
        return c.toLower();
    return QChar(u' ');
}

} // namespace

QString foldForFind(const QString &text)
{
    // Not decomposed: й must stay й. A combining diaeresis typed after е is dropped as a mark,
    // so that ё written in two characters folds as the precomposed one does.
    QString out;
    out.reserve(text.size());
    bool blank = true;
    for (const QChar c : text) {
        QChar f = foldChar(c);
        if (f.isNull())
            continue;
        if (f == QLatin1Char(' ')) {
            if (!blank)
                out += f;
            blank = true;
            continue;
        }
        out += f;
        blank = false;
    }
    if (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

QStringList findWords(const QString &query)
{
    QStringList words;
    for (const QString &w : foldForFind(query).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!words.contains(w))
            words.append(w);
    }
    return words;
}

QList<TextSpan> matchedSpans(const QString &text, const QStringList &words)
{
    QList<TextSpan> spans;
    if (words.isEmpty())
        return spans;
    // One pass over the text, folding as it goes into one buffer: a shown word (between
    // blanks) is marked when one of the folded words it holds begins with a query word.
    const int n = int(text.size());
    QString part;
    part.reserve(64);
    bool hit = false;
    int wordStart = -1, letterStart = -1, letterEnd = -1;
    auto endPart = [&] {
        for (const QString &w : words)
            hit = hit || (!part.isEmpty() && part.startsWith(w));
        part.clear();
    };
    for (int i = 0; i <= n; ++i) {
        const bool blank = i == n || text[i].isSpace();
        if (blank) {
            if (wordStart >= 0) {
                endPart();
                if (hit && letterStart >= 0)
                    spans.append({letterStart, letterEnd - letterStart});
            }
            wordStart = letterStart = letterEnd = -1;
            hit = false;
            continue;
        }
        if (wordStart < 0)
            wordStart = i;
        const QChar f = foldChar(text[i]);
        if (f.isNull()) {
            // A mark belongs to the letter before it.
            if (letterStart >= 0 && letterEnd == i)
                letterEnd = i + 1;
            continue;
        }
        if (f == QLatin1Char(' ')) {
            endPart();
            continue;
        }
        part += f;
        // The marked span runs from the first letter to the last one (with its marks), so
        // that punctuation around a word stays unmarked.
        if (letterStart < 0)
            letterStart = i;
        letterEnd = i + 1;
    }
    return spans;
}
