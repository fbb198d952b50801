// The pictures and texts of the interface libraries (see librarypictures.h). Sizes follow the
// controls the pictures go into: the reading window's faces take their size from its layout
// table, the other windows' pictures from the places their windows give them.
#include "tools/quran-data/artwork/librarypictures.h"
#include "shell/resourceids.h"

#include "content/wincolor.h"
#include "reading/readinglayout.h"
#include "tools/quran-data/artwork/faces.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace Art {
namespace {

QString tr2(Lang lang, const char *arabic, const char *russian)
{
    return QString::fromUtf8(lang == Lang::Arabic ? arabic : russian);
}

QString arabicDigits(int n)
{
    QString s = QString::number(n);
    for (QChar &c : s)
        c = QChar(0x0660 + (c.unicode() - '0'));
    return s;
}

QRect layoutRect(const char *name, Lang lang)
{
    return ReadingLayout::windowRect(QString::fromLatin1(name), lang);
}

// A picture button of the reading window: its three ids and what its face shows.
struct ReadingButton
{
    const char *control;
    resid::Faces faces;
    Icon icon;
    const char *arabicLabel = nullptr;
    const char *russianLabel = nullptr;
};

const ReadingButton readingButtons[] = {
    {"firstSora_bt_im", resid::firstSoraFaces, Icon::FirstSora},
    {"prevSora_bt_im", resid::prevSoraFaces, Icon::PrevSora},
    {"stop_bt_im", resid::stopFaces, Icon::Stop},
    {"playAya_bt_im", resid::playAyaFaces, Icon::Play},
    {"pause_bt_im", resid::pauseFaces, Icon::Pause},
    {"nextSora_bt_im", resid::nextSoraFaces, Icon::NextSora},
    {"lastSora_bt_im", resid::lastSoraFaces, Icon::LastSora},
    {"quranIndex_im", resid::quranIndexFaces, Icon::Index, "فهرس السور", "Список сур"},
    {"printTargama_im", resid::printTargamaFaces, Icon::Print},
    {"help_im", resid::helpFaces, Icon::Guide},
    {"color_bt_im", resid::colorFaces, Icon::Colour},
    {"nextHalf_im", resid::nextHalfFaces, Icon::HalfBack},
    {"prevHalf_im", resid::prevHalfFaces, Icon::HalfForward},
    {"close_bt", resid::closeFaces, Icon::Close},
    {"repeatAya_bt_im", resid::repeatAyaFaces, Icon::Repeat},
    {"playTargamaSoun_bt", resid::playTargamaFaces, Icon::Speaker},
    {"group_bt_im", resid::groupFaces, Icon::Credits},
};

// Faces of the other windows: start window (on the cream band of picture 174) and the dialogs
// (on the green of the print dialog's panel, the error picture and the index background).
struct OtherButton
{
    resid::Faces faces;
    QSize size;
    Icon icon;
    const char *arabicLabel;
    const char *russianLabel;
    bool dialog;
};

const OtherButton otherButtons[] = {
    {resid::arabicFaces, QSize(160, 50), Icon::None, "العربية", "العربية", false},
    {resid::russianFaces, QSize(160, 50), Icon::None, "Русский", "Русский", false},
    {resid::swapLangFaces, QSize(160, 50), Icon::Swap, "تبديل اللغة", "Сменить язык", false},
    {resid::okFaces, QSize(100, 40), Icon::Ok, "موافق", "ОК", true},
    {resid::cancelFaces, QSize(100, 40), Icon::Cancel, "إلغاء", "Отмена", true},
};

QImage jpegCanvas(int w, int h, const QColor &fill = cream())
{
    return canvas(w, h, fill);
}

LibraryPicture jpeg(int id, const QImage &image)
{
    return {id, PictureFormat::Jpeg, image.convertToFormat(QImage::Format_RGB32)};
}

LibraryPicture bitmap(int id, const QImage &image, const QColor &key)
{
    return {id, PictureFormat::Bitmap, flattenOnKey(image, key)};
}

const SurahName *findName(const QList<SurahName> &names, int sora)
{
    for (const SurahName &n : names)
        if (n.number == sora)
            return &n;
    return nullptr;
}

QString surahArabic(const QList<SurahName> &names, int sora)
{
    const SurahName *n = findName(names, sora);
    return n ? n->arabic : arabicDigits(sora);
}

QString surahRussian(const QList<SurahName> &names, int sora)
{
    const SurahName *n = findName(names, sora);
    return n ? n->russian : QString::number(sora);
}

// Surah title (121 x 40) of the reading window.
QImage surahTitle(Lang lang, const QList<SurahName> &names, int sora)
{
    if (lang == Lang::Arabic)
        return titleCartouche(QSize(121, 40), surahArabic(names, sora),
                              QStringLiteral("سورة ") + arabicDigits(sora), lang);
    return titleCartouche(QSize(121, 40), surahRussian(names, sora),
                          QStringLiteral("Сура ") + QString::number(sora), lang);
}

} // namespace

QRectF listNameRect(Lang lang, QSize size)
{
    constexpr double column = 22;
    const double w = size.width(), h = size.height();
    return lang == Lang::Arabic ? QRectF(3, -2, w - column - 7, h)
                                : QRectF(column + 4, 0, w - column - 6, h);
}

namespace {

// List item (surah names, reciters): the number in a narrow column on the reading side, a gold
// rule, then the name, on the list's white. Narrow enough for the closed list's field beside
// its arrow, so neither the number nor the name is cut there.
QImage listItem(Lang lang, int number, const QString &name, QSize size = QSize(108, 21))
{
    QImage image = canvas(size.width(), size.height(), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = size.height(), w = size.width();
    const bool rtl = lang == Lang::Arabic;
    const double column = 22;
    const QRectF numberRect = rtl ? QRectF(w - column, 0, column, h) : QRectF(0, 0, column, h);
    p.fillRect(numberRect.adjusted(1, 2, -1, -2), QColor(240, 236, 208));
    // The number in the digits the windows' number fields and the surah index's columns
    // show in both languages, so that a window never mixes two digit systems.
    drawFittedText(p, numberRect, QString::number(number), Lang::Russian, 10.5, deepGreen(), true,
                   Qt::AlignCenter, listMinPixel);
    p.setPen(QPen(gold(), 1));
    const double ruleX = rtl ? w - column - 0.5 : column + 0.5;
    p.drawLine(QPointF(ruleX, 3), QPointF(ruleX, h - 3));
    drawName(p, listNameRect(lang, size), name, lang, rtl ? 16 : 12, listMinPixel, ink(),
             rtl ? Qt::AlignRight : Qt::AlignLeft);
    return image;
}

// A caption picture with text on cream (report captions, index headers).
QImage labelPicture(Lang lang, QSize size, const QString &text, double pixel, bool framed = true,
                    const QColor &back = cream())
{
    QImage image = canvas(size.width(), size.height(), back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (framed) {
        p.setPen(QPen(gold(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 4, 4);
    }
    drawFittedText(p, QRectF(5, lang == Lang::Arabic ? -1 : 0, size.width() - 10, size.height()),
                   text, lang, pixel, ink(), true);
    return image;
}

// Relative rect of a reading-window control within a panel placed at panelTopLeft.
QRectF localRect(const char *control, Lang lang, QPoint panelTopLeft)
{
    return QRectF(layoutRect(control, lang).translated(-panelTopLeft));
}

QImage startBackground(Lang lang)
{
    const int w = 795, h = 582;
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, QRectF(0, 0, w, h));
    // The central medallion with the title.
    const QRectF panel(120, 70, 555, 330);
    drawPanel(p, panel, 18);
    p.save();
    p.setPen(QPen(gold(), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(14, 14, -14, -14), 10, 10);
    p.restore();
    drawStar(p, QPointF(w / 2.0, 150), 46, paleGold(), gold(), 1.4);
    drawStar(p, QPointF(w / 2.0, 150), 28, cream(), gold(), 1.0);
    drawInkCentred(p, startStarCentre, arabicDigits(30), arabicFont(30, true), ink());
    drawFittedText(p, QRectF(160, 200, 475, 80), QStringLiteral("جزء عم"), Lang::Arabic, 64,
                   deepGreen(), true);
    drawFittedText(p, QRectF(160, 290, 475, 40),
                   tr2(lang, "مع ترجمة معانيه إلى اللغة الروسية",
                       "Часть «Амма» с переводом смыслов на русский язык"),
                   lang, lang == Lang::Arabic ? 28 : 20, ink(), false);
    drawFittedText(
        p, QRectF(160, 336, 475, 34),
        tr2(lang, "تلاوة • ترجمة • فهرس • طباعة", "Чтение • перевод • указатель • печать"), lang,
        lang == Lang::Arabic ? 22 : 15, deepGreen(), false);
    // The band under the language buttons (their faces are keyed on cream).
    const QRectF band(0, 456, w, 126);
    p.fillRect(band, cream());
    p.setPen(QPen(gold(), 2));
    p.drawLine(QPointF(0, band.top() + 1), QPointF(w, band.top() + 1));
    for (int x = 20; x < w; x += 40)
        drawStar(p, QPointF(x, band.top() + 1), 5, paleGold(), gold(), 0.8);
    drawFittedText(p, QRectF(100, 466, 595, 34),
                   tr2(lang, "اختر لغة الواجهة", "Выберите язык интерфейса"), lang,
                   lang == Lang::Arabic ? 26 : 18, deepGreen(), lang == Lang::Arabic);
    return image;
}

QImage colourPanel(Lang lang)
{
    const QRect place = layoutRect("color_control_im", lang);
    const QPoint origin = place.topLeft();
    const int w = place.width(), h = place.height();
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    drawPanel(p, QRectF(0, 0, w, h), 8, false);
    const QRectF button = localRect("color_bt_im", lang, origin);
    const QRectF text = lang == Lang::Arabic
                            ? QRectF(button.right() + 4, 2, w - button.right() - 10, h - 4)
                            : QRectF(6, 2, button.left() - 10, h - 4);
    drawFittedText(p, text, tr2(lang, "لون التظليل", "Цвет\nвыделения"), lang,
                   lang == Lang::Arabic ? 17 : 11, ink(), lang == Lang::Arabic);
    return image;
}

QImage selectorPanel(Lang lang)
{
    const QRect place = layoutRect("dumy_im", lang);
    const QPoint origin = place.topLeft();
    QImage image = jpegCanvas(place.width(), place.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPanel(p, QRectF(0, 0, place.width(), place.height()), 8, false);
    const struct
    {
        const char *control;
        const char *ar;
        const char *ru;
    } labels[] = {{"sora_cb", "السورة", "Сура"},
                  {"Panel2", "الآية", "Аят"},
                  {"telawaBy_cb", "القارئ", "Чтец"}};
    for (const auto &l : labels) {
        const QRectF c = localRect(l.control, lang, origin);
        drawFittedText(p, QRectF(8, c.top() - 25, 121, 23), tr2(lang, l.ar, l.ru), lang,
                       lang == Lang::Arabic ? 18 : 12.5, deepGreen(), true,
                       (lang == Lang::Arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Star rules between the three selectors.
    for (const char *below : {"Panel2", "telawaBy_cb"}) {
        const double y = localRect(below, lang, origin).top() - 34;
        p.setPen(QPen(paleGold(), 1));
        p.drawLine(QPointF(14, y), QPointF(123, y));
        drawStar(p, QPointF(68.5, y), 5, paleGold(), gold(), 0.8);
    }
    return image;
}

QImage recitationPanel(Lang lang)
{
    const QRect place = layoutRect("telawa_control_im", lang);
    const QPoint origin = place.topLeft();
    const int w = place.width(), h = place.height();
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPanel(p, QRectF(0, 0, w, h), 8, false);
    const bool ar = lang == Lang::Arabic;
    const double px = ar ? 15.5 : 10.5;
    const Qt::Alignment side = (ar ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // Captions of the mode check box and radio buttons, beside them on the reading side.
    const struct
    {
        const char *control;
        const char *ar;
        const char *ru;
    } modes[] = {
        {"ayaAndTargamaSound_rb", "مع صوت الترجمة", "Со звуком перевода"},
        {"continuePlay_rb", "تلاوة متصلة", "Непрерывно"},
        {"ayaAya_rb", "آية واحدة", "Один аят"},
        {"continueAya_rb", "تكرار مقطع", "Повтор"},
    };
    const QRectF repeat = localRect("repeatAya_bt_im", lang, origin);
    for (const auto &m : modes) {
        const QRectF c = localRect(m.control, lang, origin);
        QRectF text = ar ? QRectF(6, c.center().y() - 11, c.left() - 10, 22)
                         : QRectF(c.right() + 4, c.center().y() - 11, w - c.right() - 10, 22);
        if (QByteArray(m.control) == "continueAya_rb") {
            if (ar)
                text.setLeft(repeat.right() + 4);
            else
                text.setRight(repeat.left() - 4);
        }
        // A light well behind the control itself, so it reads as part of the row.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 238, 218));
        p.drawRoundedRect(c.adjusted(-3, -3, 3, 3), 3, 3);
        drawFittedText(p, text, tr2(lang, m.ar, m.ru), lang, px, ink(), false, side);
    }
    // Range fields.
    auto label = [&](const char *text, const QRectF &rect) {
        drawFittedText(p, rect, QString::fromUtf8(text), lang, px, deepGreen(), true, side);
    };
    if (ar) {
        auto right = [&](const char *control, const char *text, double limit) {
            const QRectF c = localRect(control, lang, origin);
            label(text, QRectF(c.right() + 2, c.top(), limit - c.right() - 2, c.height()));
        };
        right("fromAya_pn", "من", w - 4);
        right("toAya_pn", "إلى", localRect("fromAya_pn", lang, origin).left() - 1);
        right("NoOfAyaRepeat_pn", "تكرار", w - 4);
        right("times_pn", "مرات", localRect("NoOfAyaRepeat_pn", lang, origin).left() - 1);
        right("delay_pn", "الفاصل (ثانية)", w - 6);
    } else {
        const QRectF from = localRect("fromAya_pn", lang, origin);
        const QRectF to = localRect("toAya_pn", lang, origin);
        label("с", QRectF(4, from.top(), from.left() - 6, from.height()));
        label("по", QRectF(from.right() + 2, to.top(), to.left() - from.right() - 4, to.height()));
        const QRectF each = localRect("NoOfAyaRepeat_pn", lang, origin);
        const QRectF times = localRect("times_pn", lang, origin);
        label("Повтор аята", QRectF(4, each.top() - 19, 80, 17));
        label("Круги", QRectF(times.left() - 4, times.top() - 19, w - times.left(), 17));
        const QRectF delay = localRect("delay_pn", lang, origin);
        label("Пауза, с", QRectF(4, delay.top(), delay.left() - 8, delay.height()));
    }
    return image;
}

QImage translationPanel(Lang lang)
{
    const QRect place = layoutRect("targama_control_im", lang);
    const QPoint origin = place.topLeft();
    QImage image = jpegCanvas(place.width(), place.height());
    QPainter p(&image);
    drawPanel(p, QRectF(0, 0, place.width(), place.height()), 8, false);
    const QRectF button = localRect("playTargamaSoun_bt", lang, origin);
    drawFittedText(p, QRectF(4, 2, place.width() - 8, button.top() - 2),
                   tr2(lang, "الترجمة", "Перевод"), lang, lang == Lang::Arabic ? 17 : 11.5,
                   deepGreen(), true);
    return image;
}

QImage placeOfRevelation(Lang lang, bool mecca)
{
    QImage image = canvas(120, 23, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ar = lang == Lang::Arabic;
    // A small mark: a cube for Mecca, a dome for Medina.
    const QRectF mark(ar ? 100 : 4, 4, 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(mecca ? ink() : deepGreen());
    if (mecca) {
        p.drawRect(mark.adjusted(2, 2, -2, -1));
        p.fillRect(QRectF(mark.left() + 2, mark.top() + 5, mark.width() - 4, 2), gold());
    } else {
        p.drawChord(QRectF(mark.left() + 1, mark.top() + 1, mark.width() - 2, mark.height() + 4), 0,
                    180 * 16);
        p.drawRect(QRectF(mark.left() + 1, mark.top() + 9, mark.width() - 2, 5));
    }
    drawFittedText(p, QRectF(ar ? 4 : 24, ar ? -1 : 0, 92, 23),
                   mecca ? tr2(lang, "مكية", "Мекканская") : tr2(lang, "مدنية", "Мединская"), lang,
                   ar ? 16 : 11.5, ink(), false, Qt::AlignCenter);
    return image;
}

QImage surahTypePicture(Lang lang)
{
    // Placed at (672, 22) of the index window; its radio buttons stand at (762, 34), (763, 68).
    QImage image = jpegCanvas(120, 72);
    QPainter p(&image);
    drawPanel(p, QRectF(0, 0, 120, 72), 6, false);
    const bool ar = lang == Lang::Arabic;
    const QColor well = winColor(7372894);
    p.fillRect(QRectF(88, 10, 18, 21), well);
    p.fillRect(QRectF(89, 44, 18, 21), well);
    drawFittedText(p, QRectF(6, 10, 78, 21), tr2(lang, "السور المكية", "Мекканские"), lang,
                   ar ? 15 : 10.5, ink(), false, Qt::AlignRight | Qt::AlignVCenter);
    drawFittedText(p, QRectF(6, 44, 78, 21), tr2(lang, "السور المدنية", "Мединские"), lang,
                   ar ? 15 : 10.5, ink(), false, Qt::AlignRight | Qt::AlignVCenter);
    return image;
}

QImage printOptions(Lang lang)
{
    // Placed at (17, 54) of the print dialog; labels above the controls, which stand at y 87.
    const int w = 676, h = 104;
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawPanel(p, QRectF(0, 0, w, h), 10, true);
    const bool ar = lang == Lang::Arabic;
    const struct
    {
        int arLeft, ruLeft, width;
        const char *ar;
        const char *ru;
    } labels[] = {
        {453, 432, 142, "من سورة", "С суры"},
        // The Russian places put the start ayah beside the end surah: each ayah caption says
        // which end of the range it is.
        {362, 290, 49, "آية", "с аята"},
        {113, 98, 142, "إلى سورة", "По суру"},
        {23, 626, 49, "آية", "по аят"},
    };
    for (const auto &l : labels) {
        const double left = (ar ? l.arLeft : l.ruLeft) - 17;
        drawFittedText(p, QRectF(left - 10, 6, l.width + 20, 26), tr2(lang, l.ar, l.ru), lang,
                       ar ? 19 : 13, deepGreen(), true);
        // A gold underline ties the caption to its control.
        p.setPen(QPen(paleGold(), 1));
        p.drawLine(QPointF(left, 31), QPointF(left + l.width, 31));
    }
    drawFittedText(p, QRectF(40, 68, w - 80, 28),
                   tr2(lang, "اختر بداية المقطع ونهايته ثم اضغط موافق للطباعة",
                       "Выберите начало и конец отрывка и нажмите ОК для печати"),
                   lang, ar ? 16 : 11, ink(), false);
    return image;
}

QImage indexBackground(Lang lang)
{
    const int w = 800, h = 600;
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, QRectF(0, 0, w, h));
    const bool ar = lang == Lang::Arabic;
    // Title.
    const QImage title =
        titleCartouche(QSize(300, 56), tr2(lang, "فهرس السور", "Список сур"), QString(), lang);
    p.drawImage(250, 28, title);
    // The table: header at 118, 15 rows of 23 from 146.
    const QRectF table(160, 104, 480, 402);
    drawPanel(p, table, 10, true);
    const int nameX = ar ? 492 : 176, numX = ar ? 405 : 311, countX = ar ? 311 : 405,
              placeX = ar ? 176 : 492;
    p.fillRect(QRectF(172, 118, 456, 24), QColor(214, 232, 204));
    const struct
    {
        int x, width;
        const char *ar;
        const char *ru;
    } heads[] = {{nameX, 120, "السورة", "Сура"},
                 {numX, 74, "رقمها", "Номер"},
                 {countX, 74, "عدد آياتها", "Аятов"},
                 {placeX, 120, "مكان النزول", "Ниспослана"}};
    for (const auto &hd : heads)
        drawFittedText(p, QRectF(hd.x, 118, hd.width, 24), tr2(lang, hd.ar, hd.ru), lang,
                       ar ? 17 : 12, deepGreen(), true);
    for (int i = 0; i < 15; ++i) {
        const double y = 146 + 23 * i;
        if (i % 2 == 1)
            p.fillRect(QRectF(172, y, 456, 23), QColor(246, 248, 232));
        p.setPen(QPen(QColor(226, 232, 214), 1));
        p.drawLine(QPointF(172, y + 22.5), QPointF(628, y + 22.5));
    }
    // The page arrows stand on cream, the cancel button on the dialogs' green.
    drawPanel(p, QRectF(316, 548, 174, 48), 10, false);
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(panelGreen());
    p.drawRoundedRect(QRectF(668, 519, 120, 58), 10, 10);
    return image;
}

QImage errorMessage(Lang lang)
{
    const int w = 600, h = 200;
    QImage image = jpegCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, QRectF(0, 0, w, h));
    drawPanel(p, errorMessagePanel, 14, true);
    const bool ar = lang == Lang::Arabic;
    // A warning medallion on the reading side.
    const QPointF mark(ar ? w - 70 : 70, 78);
    drawStar(p, mark, 40, QColor(222, 96, 70), gold(), 1.5);
    drawFittedText(p, QRectF(mark.x() - 20, mark.y() - 24, 40, 46), QStringLiteral("!"),
                   Lang::Russian, 34, Qt::white, true);
    const QRectF text(ar ? 40 : 130, 34, w - 170, 44);
    drawFittedText(p, text, tr2(lang, "القيمة المدخلة غير صحيحة", "Введено неверное значение"),
                   lang, ar ? 34 : 24, ink(), true);
    drawFittedText(p, QRectF(text.left(), 84, text.width(), 34),
                   tr2(lang, "أدخل عددًا صحيحًا ضمن الحدود المسموح بها",
                       "Введите целое число в допустимых пределах"),
                   lang, ar ? 22 : 15, deepGreen(), false);
    p.setPen(QPen(gold(), 1.5));
    p.setBrush(panelGreen());
    p.drawRoundedRect(errorMessageButtonBay, 10, 10);
    return image;
}

QImage reportTitle(Lang textLang, QSize size)
{
    QImage image = jpegCanvas(size.width(), size.height(), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ar = textLang == Lang::Arabic;
    const double w = size.width(), h = size.height();
    p.setPen(QPen(gold(), 1.5));
    p.drawLine(QPointF(10, h - 12), QPointF(w - 10, h - 12));
    drawStar(p, QPointF(w / 2, h - 12), 6, paleGold(), gold(), 0.8);
    drawFittedText(p, QRectF(6, 4, w - 12, h * 0.5),
                   ar ? QStringLiteral("جزء عم") : QStringLiteral("Часть «Амма»"), textLang,
                   ar ? h * 0.42 : h * 0.24, deepGreen(), true);
    drawFittedText(p, QRectF(6, h * 0.5, w - 12, h * 0.3),
                   ar ? QStringLiteral("ترجمة معانيه إلى اللغة الروسية")
                      : QStringLiteral("перевод смыслов на русский язык"),
                   textLang, ar ? h * 0.2 : h * 0.13, ink(), false);
    return image;
}

QImage credits(Lang lang)
{
    const int w = 300, h = 537;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ar = lang == Lang::Arabic;
    double y = 14;
    auto heading = [&](const char *arText, const char *ruText) {
        drawStar(p, QPointF(w / 2.0, y + 8), 6, paleGold(), gold(), 0.8);
        y += 17;
        drawFittedText(p, QRectF(6, y, w - 12, 26), tr2(lang, arText, ruText), lang, ar ? 21 : 15,
                       deepGreen(), true);
        y += 27;
    };
    auto line = [&](const QString &text, bool strong = false) {
        drawFittedText(p, QRectF(6, y, w - 12, 21), text, lang, ar ? 16 : 12,
                       strong ? ink() : QColor(50, 70, 60), strong);
        y += 21;
    };
    drawFittedText(p, QRectF(6, y, w - 12, 44), QStringLiteral("جزء عم"), Lang::Arabic, 38,
                   deepGreen(), true);
    y += 44;
    line(tr2(lang, "مع ترجمة معانيه إلى اللغة الروسية", "с переводом смыслов на русский язык"));
    y += 6;
    heading("أجزاء البرنامج", "Состав программы");
    line(tr2(lang, "القارئ Quran", "Программа чтения Quran"), true);
    line(QStringLiteral("linkdb • unlinkdb • quran-data"));
    heading("النص القرآني", "Текст Корана");
    line(tr2(lang, "الرسم العثماني — quranenc.com", "Усмани — quranenc.com"), true);
    heading("الترجمة", "Перевод");
    line(tr2(lang, "ترجمة إلمير كولييف", "Перевод Эльмира Кулиева"), true);
    line(QStringLiteral("tanzil.net • quran-json (CC BY-SA 4.0)"));
    heading("الخط", "Шрифт");
    line(tr2(lang, "أميري — خالد حسني (OFL)", "Amiri — Халед Хосни (OFL)"), true);
    heading("الأصوات", "Голоса");
    line(tr2(lang, "أصوات مركبة: espeak-ng و lame", "Синтез речи: espeak-ng, lame"), true);
    heading("رسوم الواجهة", "Оформление");
    line(tr2(lang, "مرسومة برمجيًا بمكتبة Qt", "Нарисовано программой на Qt"), true);
    Q_ASSERT(y <= h - 8);
    return image;
}

} // namespace

QList<PictureSpec> pictureSpecs()
{
    QList<PictureSpec> specs;
    auto add = [&](int id, PictureFormat f) { specs.append({id, f}); };
    auto range = [&](int from, int to, PictureFormat f) {
        for (int id = from; id <= to; ++id)
            add(id, f);
    };
    const auto J = PictureFormat::Jpeg;
    const auto B = PictureFormat::Bitmap;
    add(resid::startPicture, J);
    range(206, 207, J);
    range(284, 320, J);
    range(323, 326, J);
    range(329, 333, J);
    range(410, 446, J);
    range(447, 450, J);
    range(454, 455, J);
    range(458, 463, J);
    add(resid::creditsPicture, B);
    add(resid::errorMessagePicture, J);
    for (const OtherButton &b : otherButtons)
        for (int id : {b.faces.normal, b.faces.hover, b.faces.pressed})
            add(id, B);
    for (const ReadingButton &b : readingButtons)
        for (int id : {b.faces.normal, b.faces.hover, b.faces.pressed})
            add(id, B);
    std::sort(specs.begin(), specs.end(),
              [](const PictureSpec &a, const PictureSpec &b) { return a.id < b.id; });
    return specs;
}

int readingButtonNormalFace(const QString &control)
{
    for (const ReadingButton &b : readingButtons)
        if (control == QLatin1String(b.control))
            return b.faces.normal;
    return 0;
}

QList<int> textIds()
{
    return {resid::fontNameText,     resid::fontCharsetText, resid::fontSizeText,
            resid::notInProgramText, resid::okCaptionText,   resid::noMemoryText};
}

QList<LibraryPicture> libraryPictures(Lang lang, const QList<SurahName> &names)
{
    loadFonts();
    const bool ar = lang == Lang::Arabic;
    QList<LibraryPicture> pictures;
    const QColor faceKey = cream();
    const QColor dialogKey = panelGreen();

    pictures.append(jpeg(resid::startPicture, startBackground(lang)));
    pictures.append(
        jpeg(resid::partTitle, ar ? titleCartouche(QSize(121, 40), QStringLiteral("جزء عم"),
                                                   QStringLiteral("الجزء الثلاثون"), lang)
                                  : titleCartouche(QSize(121, 40), QStringLiteral("«Амма»"),
                                                   QStringLiteral("Часть 30"), lang)));
    pictures.append(jpeg(resid::surahTitle(1), surahTitle(lang, names, 1)));
    for (int s = 78; s <= 114; ++s)
        pictures.append(jpeg(resid::surahTitle(s), surahTitle(lang, names, s)));
    pictures.append(jpeg(resid::colourPanel, colourPanel(lang)));
    pictures.append(jpeg(resid::selectorPanel, selectorPanel(lang)));
    pictures.append(jpeg(resid::recitationPanel, recitationPanel(lang)));
    pictures.append(jpeg(resid::translationPanel, translationPanel(lang)));
    const char *reciters[][2] = {
        {"مورلان", "Морлан"}, {"بيسكت", "Пескет"}, {"دونفل", "Дунвел"}, {"أوريسك", "Орриск"}};
    for (int r = 0; r < 4; ++r)
        pictures.append(jpeg(resid::reciterItem(r + 1),
                             listItem(lang, r + 1, tr2(lang, reciters[r][0], reciters[r][1]))));
    pictures.append(jpeg(resid::surahItem(1),
                         listItem(lang, 1, ar ? surahArabic(names, 1) : surahRussian(names, 1))));
    for (int s = 78; s <= 114; ++s)
        pictures.append(
            jpeg(resid::surahItem(s),
                 listItem(lang, s, ar ? surahArabic(names, s) : surahRussian(names, s))));
    pictures.append(jpeg(resid::meccanPicture, placeOfRevelation(lang, true)));
    pictures.append(jpeg(resid::medinanPicture, placeOfRevelation(lang, false)));
    pictures.append(jpeg(resid::surahTypePicture, surahTypePicture(lang)));
    pictures.append(jpeg(resid::revelationHeading,
                         labelPicture(lang, QSize(120, 23), tr2(lang, "مكان النزول", "Ниспослана"),
                                      ar ? 16 : 11, false, QColor(214, 232, 204))));
    pictures.append(jpeg(resid::printOptionsPicture, printOptions(lang)));
    pictures.append(
        jpeg(resid::printOptionsTitle,
             titleCartouche(QSize(180, 36), tr2(lang, "طباعة الترجمة", "Печать перевода"),
                            QString(), lang)));
    pictures.append(jpeg(resid::reportLogoText, reportTitle(Lang::Arabic, QSize(243, 115))));
    pictures.append(jpeg(resid::reportComplexText, reportTitle(Lang::Russian, QSize(244, 108))));
    pictures.append(
        jpeg(resid::reportSurahLabel,
             labelPicture(lang, QSize(83, 30), tr2(lang, "السورة", "Сура"), ar ? 18 : 13)));
    pictures.append(
        jpeg(resid::reportAyaLabel,
             labelPicture(lang, QSize(83, 32), tr2(lang, "الآية", "Аят"), ar ? 18 : 13)));
    pictures.append(
        jpeg(resid::reportTranslationLabel,
             labelPicture(lang, QSize(132, 56), tr2(lang, "الترجمة الروسية", "Русский перевод"),
                          ar ? 20 : 13)));
    pictures.append(jpeg(resid::indexBackground, indexBackground(lang)));
    pictures.append(bitmap(resid::creditsPicture, credits(lang), cream()));
    pictures.append(jpeg(resid::errorMessagePicture, errorMessage(lang)));

    for (const OtherButton &b : otherButtons) {
        const QString label = tr2(lang, b.arabicLabel, b.russianLabel);
        // A language's own name is set in its own script.
        const Lang labelLang = b.faces.normal == resid::arabicFaces.normal    ? Lang::Arabic
                               : b.faces.normal == resid::russianFaces.normal ? Lang::Russian
                                                                              : lang;
        const QColor key = b.dialog ? dialogKey : faceKey;
        pictures.append(bitmap(
            b.faces.normal, buttonFace(b.size, b.icon, FaceState::Normal, label, labelLang), key));
        pictures.append(bitmap(
            b.faces.hover, buttonFace(b.size, b.icon, FaceState::Hover, label, labelLang), key));
        pictures.append(bitmap(b.faces.pressed,
                               buttonFace(b.size, b.icon, FaceState::Pressed, label, labelLang),
                               key));
    }
    for (const ReadingButton &b : readingButtons) {
        const QSize size = layoutRect(b.control, lang).size();
        const QString label = b.arabicLabel ? tr2(lang, b.arabicLabel, b.russianLabel) : QString();
        pictures.append(bitmap(b.faces.normal,
                               buttonFace(size, b.icon, FaceState::Normal, label, lang), faceKey));
        pictures.append(bitmap(b.faces.hover,
                               buttonFace(size, b.icon, FaceState::Hover, label, lang), faceKey));
        pictures.append(bitmap(b.faces.pressed,
                               buttonFace(size, b.icon, FaceState::Pressed, label, lang), faceKey));
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const LibraryPicture &a, const LibraryPicture &b) { return a.id < b.id; });
    return pictures;
}

QList<LibraryText> libraryTexts(Lang lang)
{
    if (lang == Lang::Arabic)
        return {{resid::fontNameText, QStringLiteral("Amiri")},
                {resid::fontCharsetText, QStringLiteral("178")},
                {resid::fontSizeText, QStringLiteral("11")},
                {resid::notInProgramText, QStringLiteral("هذه السورة غير موجودة في هذا البرنامج")},
                {resid::okCaptionText, QStringLiteral("موافق")},
                {resid::noMemoryText, QStringLiteral("لا تكفي الذاكرة لتحميل الصورة")}};
    return {{resid::fontNameText, QStringLiteral("DejaVu Sans")},
            {resid::fontCharsetText, QStringLiteral("204")},
            {resid::fontSizeText, QStringLiteral("10")},
            {resid::notInProgramText, QStringLiteral("Этой суры нет в данной программе")},
            {resid::okCaptionText, QStringLiteral("ОК")},
            {resid::noMemoryText, QStringLiteral("Недостаточно памяти для загрузки изображения")}};
}

QString libraryPath(Lang lang)
{
    return lang == Lang::Arabic ? QStringLiteral("Ara2/quran_ara.dll")
                                : QStringLiteral("rus2/quran_rus.dll");
}

} // namespace Art
