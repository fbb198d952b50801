// The ids of the interface libraries' pictures and texts, shared by the windows that read them
// and the artwork that writes them, so a picture is named once. Header only: the artwork
// generator uses it without the shell.
#pragma once

namespace resid {

// A picture button's three faces (transparent bitmaps).
struct Faces
{
    int normal;
    int hover;
    int pressed;
};

// Start window.
constexpr int startPicture = 174; // background, JPEG
constexpr Faces arabicFaces{327, 469, 470};
constexpr Faces russianFaces{328, 471, 472};
constexpr Faces swapLangFaces{466, 473, 474};

// Reading window: titles and panels (JPEG).
constexpr int partTitle = 206;        // every surah but 1
constexpr int surahTitleBase = 206;   // + surah number (207 for surah 1)
constexpr int colourPanel = 323;      // color_control_im
constexpr int selectorPanel = 324;    // dumy_im
constexpr int recitationPanel = 325;  // telawa_control_im
constexpr int translationPanel = 326; // targama_control_im
constexpr int reciterItemBase = 328;  // + reciter 1..4: 329..332
constexpr int surahItemBase = 332;    // + surah number: 333, 410..446

constexpr int surahTitle(int sora)
{
    return surahTitleBase + sora;
}
constexpr int surahItem(int sora)
{
    return surahItemBase + sora;
}
constexpr int reciterItem(int reciter)
{
    return reciterItemBase + reciter;
}

// Reading window: picture buttons.
constexpr Faces firstSoraFaces{480, 481, 482};
constexpr Faces prevSoraFaces{483, 485, 486};
constexpr Faces stopFaces{487, 488, 489};
constexpr Faces playAyaFaces{490, 491, 508};
constexpr Faces pauseFaces{493, 494, 509};
constexpr Faces nextSoraFaces{496, 497, 498};
constexpr Faces lastSoraFaces{499, 500, 501};
constexpr Faces quranIndexFaces{502, 503, 504};
constexpr Faces printTargamaFaces{505, 506, 507};
constexpr Faces helpFaces{511, 512, 513};
constexpr Faces colorFaces{514, 515, 516};
constexpr Faces nextHalfFaces{517, 518, 519};
constexpr Faces prevHalfFaces{520, 521, 522};
constexpr Faces closeFaces{523, 524, 525};
constexpr Faces repeatAyaFaces{526, 527, 529};
constexpr Faces playTargamaFaces{530, 531, 533};
constexpr Faces groupFaces{534, 535, 536};

// Dialogs: OK and cancel.
constexpr Faces okFaces{467, 475, 476};
constexpr Faces cancelFaces{468, 477, 478};

// Surah index (JPEG).
constexpr int meccanPicture = 447;     // DecendOrder 1
constexpr int medinanPicture = 448;    // DecendOrder 2
constexpr int surahTypePicture = 449;  // soraType_im
constexpr int revelationHeading = 450; // whereDecend_im
constexpr int indexBackground = 463;

// Print range dialog and report (JPEG).
constexpr int printOptionsPicture = 454;
constexpr int printOptionsTitle = 455;
constexpr int reportLogoText = 458;
constexpr int reportComplexText = 459;
constexpr int reportSurahLabel = 460;
constexpr int reportAyaLabel = 461;
constexpr int reportTranslationLabel = 462;

// Credits (bitmap) and the error message (JPEG).
constexpr int creditsPicture = 537;
constexpr int errorMessagePicture = 538;

// String table.
constexpr int fontNameText = 132;
constexpr int fontCharsetText = 133;
constexpr int fontSizeText = 134;
constexpr int notInProgramText = 153;
constexpr int okCaptionText = 156;
constexpr int noMemoryText = 165;

} // namespace resid
