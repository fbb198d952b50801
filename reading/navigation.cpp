#include "reading/navigation.h"

std::optional<SoraAya> soraButtonTarget(SoraButton button, int currSora)
{
    switch (button) {
    case SoraButton::First:
        return SoraAya{1, 1};
    case SoraButton::Last:
        return SoraAya{lastSora, 0};
    case SoraButton::Previous:
        if (currSora > firstPartSora && currSora <= lastSora)
            return SoraAya{currSora - 1, 0};
        if (currSora == firstPartSora)
            return SoraAya{1, 1};
        return std::nullopt;
    case SoraButton::Next:
        if (currSora == lastSora)
            return SoraAya{1, 1};
        if (currSora == 1)
            return SoraAya{firstPartSora, 0};
        if (currSora >= 2 && currSora < lastSora)
            return SoraAya{currSora + 1, 0};
        return std::nullopt;
    }
    return std::nullopt;
}

namespace navigation {

ReadingPlace ayah(SoraAya to, const ReadingPlace &from, PlaceLookup &lookup)
{
    ReadingPlace place{to.sora, to.aya, from.page, from.half};
    if (lookup.holdsAya(to.sora, to.aya, from.view()))
        return place;
    const PageHalf first = lookup.firstPageHalf(to.sora, to.aya);
    if (isReaderHalf(first)) {
        place.page = first.page;
        place.half = first.half;
    }
    return place;
}

std::optional<ReadingPlace> ayahAtItsStart(SoraAya to, PlaceLookup &lookup)
{
    const PageHalf first = lookup.firstPageHalf(to.sora, to.aya);
    if (!isReaderHalf(first))
        return std::nullopt;
    return ReadingPlace{to.sora, to.aya, first.page, first.half};
}

ReadingPlace halfPage(PageHalf at, const ReadingPlace &from, PlaceLookup &lookup)
{
    auto [sora, aya] = lookup.firstAyaOfHalf(at);
    // A half that holds no line keeps the surah it had: the place never reads surah 0.
    if (!isReaderSora(sora))
        sora = from.sora;
    // A half that begins with a title line begins with its surah's opening; surah 1 has none
    // of its own (its first ayah is the opening).
    if (aya < 0)
        aya = firstAyaOf(sora);
    return {sora, aya, at.page, at.half};
}

std::optional<ReadingPlace> halfStep(bool forward, const ReadingPlace &from, PlaceLookup &lookup)
{
    if (forward ? (from.page == lastPage && from.half == 2) : from.sora == 1)
        return std::nullopt;
    // From the half on view, which always holds the current ayah: an ayah that runs over into
    // the next half is passed half by half, never skipped over.
    const PageHalf to = forward ? halfForward(from.view(), from.sora) : halfBack(from.view());
    if (!isReaderHalf(to) || to == from.view())
        return std::nullopt;
    return halfPage(to, from, lookup);
}

std::optional<ReadingPlace> typedPage(const QString &text, const ReadingPlace &from,
                                      PlaceLookup &lookup)
{
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok || page < firstPage || page > lastPage)
        return std::nullopt;
    return halfPage({page, 1}, from, lookup);
}

ReadingPlace typedAya(int aya, const ReadingPlace &from, PlaceLookup &lookup)
{
    const int lowest = firstAyaOf(from.sora);
    const int kept = qBound(lowest, aya, qMax(lowest, ayaCount(from.sora)));
    return ayah({from.sora, kept}, from, lookup);
}

ReadingPlace ayahAtItsStartOrKept(SoraAya to, const ReadingPlace &from, PlaceLookup &lookup)
{
    return ayahAtItsStart(to, lookup).value_or(ReadingPlace{to.sora, to.aya, from.page, from.half});
}

std::optional<ReadingPlace> soraItem(int item, const ReadingPlace &from, PlaceLookup &lookup)
{
    const int sora = soraOfItem(item);
    if (!isReaderSora(sora))
        return std::nullopt;
    return ayahAtItsStartOrKept({sora, firstAyaOf(sora)}, from, lookup);
}

std::optional<ReadingPlace> soraButton(SoraButton button, const ReadingPlace &from,
                                       PlaceLookup &lookup)
{
    const std::optional<SoraAya> to = soraButtonTarget(button, from.sora);
    if (!to)
        return std::nullopt;
    return ayahAtItsStartOrKept(*to, from, lookup);
}

std::optional<ReadingPlace> jump(SoraAya to, PlaceLookup &lookup)
{
    if (!isReaderSora(to.sora) || to.aya < firstAyaOf(to.sora) || to.aya > ayaCount(to.sora))
        return std::nullopt;
    return ayahAtItsStart(to, lookup);
}

ReadingPlace restored(const ReadingPlace &kept, PlaceLookup &lookup)
{
    const int aya = kept.aya >= 0 ? kept.aya : firstAyaOf(kept.sora);
    ReadingPlace place{kept.sora, aya, kept.page, kept.half};
    if (!lookup.holdsAya(kept.sora, aya, kept.view())) {
        const PageHalf first = lookup.firstPageHalf(kept.sora, aya);
        if (isReaderHalf(first)) {
            place.page = first.page;
            place.half = first.half;
        }
    }
    return place;
}

ReadingPlace titleLine(int sora, const ReadingPlace &from)
{
    return {sora, -1, from.page, from.half};
}

SoraAya playFrom(const ReadingPlace &at)
{
    return {at.sora, at.aya < 0 ? firstAyaOf(at.sora) : at.aya};
}

} // namespace navigation
