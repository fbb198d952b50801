// The one normalizer of the find window: the ayah index is written with it and every query is
// read with it, so a word typed with or without marks, in any form of alif, with ى or ي, ة or
// ه, with tatweel, in any case or with ё finds the same ayat.
#pragma once

#include <QString>
#include <QStringList>

// Raised whenever foldForFind changes: an index written by an older fold is not used.
constexpr int findFoldVersion = 1;

// The text as the index holds it: words of lower-case letters and digits separated by one
// blank. Arabic marks (harakat, shadda, sukun, maddah, the superscript alif, the small high
// letters and the Quranic annotation signs), tatweel and every other combining mark are
// dropped; the alif forms (ٱ أ إ آ) become ا, ى becomes ي, ة becomes ه; Cyrillic ё becomes е;
// anything that is not a letter or digit separates words.
QString foldForFind(const QString &text);

// The folded words of a query, each once, in the order typed.
QStringList findWords(const QString &query);

// The spans (start, length) of `text`'s words that begin with one of `words` (folded), for
// marking the matched words in the text as it is shown.
struct TextSpan
{
    int start = 0;
    int length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};
QList<TextSpan> matchedSpans(const QString &text, const QStringList &words);
