// The reading window's layout table (see readinglayout.h).
//
// The window reads right to left: the earlier surah and half page lie to the right, the later
// ones to the left. Columns: the selectors on the left (x 20..157), the page view in the middle,
// the titles, the highlight ratio and the recitation options on the right (x 724..881), the
// transport row under the page and the translation strip at the bottom. The Russian placements
// differ where the option captions read left to right.
#include "reading/readinglayout.h"

#include <array>

namespace ReadingLayout {
namespace {

struct Row
{
    const char *name;
    Kind kind;
    QRect arabic;
    QRect russian;
    const char *parent = "";
    bool hidden = false;
};

constexpr QRect same(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

// Transport row under the page view: 44 x 44 faces, 52 pixels apart, the play button centred
// under the page view (x 448).
constexpr int rowTop = 507;
constexpr int rowLeft = 270;
constexpr int rowStep = 52;
constexpr int rowFace = 44;
constexpr QRect rowButton(int slot)
{
    return QRect(rowLeft + slot * rowStep, rowTop, rowFace, rowFace);
}
// Captions above the row, centred on their button.
constexpr QRect rowCaption(int slot, int width)
{
    return QRect(rowLeft + slot * rowStep + rowFace / 2 - width / 2, 485, width, 20);
}
constexpr int arCaption = 96;
constexpr int ruCaption = 124;

const Row table[] = {
    {"main_services_im", Kind::Background, same(0, 0, 885, 665), same(0, 0, 885, 665)},
    {"PaintBox1", Kind::PaintBox, same(242, 74, 412, 354), same(242, 74, 412, 354)},
    {"currTime_lb", Kind::Label, same(33, 16, 52, 20), same(33, 16, 52, 20)},

    // Titles.
    {"soraPich_im", Kind::Picture, same(27, 102, 121, 40), same(27, 102, 121, 40)},
    {"partPich_im", Kind::Picture, same(736, 102, 121, 40), same(736, 102, 121, 40)},

    // Top bar: the index button ends at x 824 in both languages (its Russian face is wider).
    {"quranIndex_im", Kind::PictureButton, same(704, 16, 120, 36), same(670, 16, 154, 36)},
    {"printTargama_im", Kind::PictureButton, same(652, 16, 44, 36), same(618, 16, 44, 36)},
    {"help_im", Kind::PictureButton, same(600, 16, 44, 36), same(566, 16, 44, 36)},
    {"group_bt_im", Kind::PictureButton, same(548, 16, 44, 36), same(514, 16, 44, 36)},
    {"close_bt", Kind::PictureButton, same(838, 18, 32, 32), same(838, 18, 32, 32)},

    // Left column: highlight colour, surah, ayah and reciter selectors on panels 323 and 324.
    {"color_control_im", Kind::Picture, same(20, 176, 137, 42), same(20, 176, 137, 42)},
    {"color_bt_im", Kind::PictureButton, same(20, 179, 42, 36), same(115, 179, 42, 36)},
    {"dumy_im", Kind::Picture, same(20, 258, 137, 228), same(20, 258, 137, 228)},
    {"sora_cb", Kind::Combo, same(20, 287, 137, 28), same(20, 287, 137, 28)},
    {"Panel2", Kind::Panel, same(20, 371, 137, 28), same(20, 371, 137, 28)},
    {"aya_ed", Kind::Edit, same(26, 5, 92, 18), same(26, 5, 92, 18), "Panel2"},
    {"aya_ud", Kind::UpDown, same(3, 2, 20, 24), same(3, 2, 20, 24), "Panel2"},
    {"telawaBy_cb", Kind::Combo, same(20, 452, 137, 28), same(20, 452, 137, 28)},
    {"langNames_cb", Kind::Combo, same(20, 500, 137, 22), same(20, 500, 137, 22), "", true},

    // Page view surroundings: half-page arrows beside the lower corners, the page number.
    {"nextHalf_im", Kind::PictureButton, same(657, 457, 48, 34), same(657, 457, 48, 34)},
    {"prevHalf_im", Kind::PictureButton, same(177, 457, 48, 34), same(177, 457, 48, 34)},
    {"currentPage_bt_im", Kind::PictureButton, same(414, 455, 70, 29), same(414, 455, 70, 29)},
    {"pageNum_ed", Kind::Edit, same(434, 462, 30, 15), same(434, 462, 30, 15)},
    {"pageNum_lb", Kind::Label, same(191, 465, 30, 15), same(191, 465, 30, 15), "", true},

    // Transport row, right to left: first surah, previous surah, stop, play, pause, next, last.
    {"lastSora_bt_im", Kind::PictureButton, rowButton(0), rowButton(0)},
    {"nextSora_bt_im", Kind::PictureButton, rowButton(1), rowButton(1)},
    {"pause_bt_im", Kind::PictureButton, rowButton(2), rowButton(2)},
    {"playAya_bt_im", Kind::PictureButton, rowButton(3), rowButton(3)},
    {"stop_bt_im", Kind::PictureButton, rowButton(4), rowButton(4)},
    {"prevSora_bt_im", Kind::PictureButton, rowButton(5), rowButton(5)},
    {"firstSora_bt_im", Kind::PictureButton, rowButton(6), rowButton(6)},

    // Right column: highlight ratio, then the recitation options on panel 325.
    {"highlightFactor_lb", Kind::Label, same(735, 196, 121, 16), same(735, 196, 121, 16)},
    {"TrackBar1", Kind::TrackBar, same(735, 212, 121, 26), same(735, 212, 121, 26)},
    {"telawa_control_im", Kind::Picture, same(724, 244, 155, 262), same(724, 244, 155, 262)},
    {"ayaAndTargamaSound_rb", Kind::CheckBox, same(848, 257, 17, 15), same(728, 251, 17, 15)},
    {"continuePlay_rb", Kind::RadioButton, same(848, 293, 14, 13), same(730, 281, 14, 13)},
    {"ayaAya_rb", Kind::RadioButton, same(848, 330, 14, 13), same(730, 316, 14, 13)},
    {"continueAya_rb", Kind::RadioButton, same(848, 366, 14, 13), same(730, 352, 14, 13)},
    {"repeatAya_bt_im", Kind::PictureButton, same(736, 357, 42, 32), same(832, 339, 42, 32)},
    {"fromAya_pn", Kind::Panel, same(799, 391, 40, 22), same(748, 373, 40, 22)},
    {"toAya_pn", Kind::Panel, same(730, 391, 40, 22), same(820, 373, 40, 22)},
    {"NoOfAyaRepeat_pn", Kind::Panel, same(801, 438, 40, 22), same(732, 429, 40, 22)},
    {"times_pn", Kind::Panel, same(730, 438, 40, 22), same(827, 429, 40, 22)},
    {"delay_pn", Kind::Panel, same(729, 474, 40, 22), same(816, 469, 40, 22)},
    {"fromAya_ed", Kind::Edit, same(3, 3, 22, 16), same(3, 3, 22, 16), "fromAya_pn"},
    {"fromAya_ud", Kind::UpDown, same(25, 2, 13, 18), same(25, 2, 13, 18), "fromAya_pn"},
    {"toAya_ed", Kind::Edit, same(3, 3, 22, 16), same(3, 3, 22, 16), "toAya_pn"},
    {"toAya_ud", Kind::UpDown, same(25, 2, 13, 18), same(25, 2, 13, 18), "toAya_pn"},
    {"NoOfAyaRepeat_ed", Kind::Edit, same(3, 3, 22, 16), same(3, 3, 22, 16), "NoOfAyaRepeat_pn"},
    {"NoOfAyaRepeat_ud", Kind::UpDown, same(25, 2, 13, 18), same(25, 2, 13, 18),
     "NoOfAyaRepeat_pn"},
    {"times_ed", Kind::Edit, same(3, 3, 22, 16), same(3, 3, 22, 16), "times_pn"},
    {"times_ud", Kind::UpDown, same(25, 2, 13, 18), same(25, 2, 13, 18), "times_pn"},
    {"delay_ed", Kind::Edit, same(3, 3, 22, 16), same(3, 3, 22, 16), "delay_pn"},
    {"delay_ud", Kind::UpDown, same(25, 2, 13, 18), same(25, 2, 13, 18), "delay_pn"},

    // Translation strip at the bottom, its sound button on panel 326 to the right.
    {"ScrollBox1", Kind::ScrollBox, same(119, 572, 661, 65), same(119, 572, 661, 65)},
    {"Image2", Kind::Picture, same(5, 2, 652, 61), same(5, 2, 652, 61), "ScrollBox1"},
    {"targama_control_im", Kind::Picture, same(788, 566, 91, 77), same(788, 566, 91, 77)},
    {"playTargamaSoun_bt", Kind::PictureButton, same(811, 592, 44, 44), same(811, 592, 44, 44)},

    // Receivers of the player's completion notices; never shown.
    {"ayaRepeatFinished_ed", Kind::Edit, same(20, 640, 20, 15), same(20, 640, 20, 15), "", true},
    {"targamaRepeatFinished_ed", Kind::Edit, same(44, 640, 20, 15), same(44, 640, 20, 15), "",
     true},

    // Captions, shown one at a time while their button is hovered.
    {"firstSora_im", Kind::Caption, rowCaption(6, arCaption), QRect(), "", false},
    {"firstSora_rus_im", Kind::Caption, QRect(), rowCaption(6, ruCaption)},
    {"prevSora_im", Kind::Caption, rowCaption(5, arCaption), QRect()},
    {"prevSora_rus_im", Kind::Caption, QRect(), rowCaption(5, ruCaption)},
    {"stop_im", Kind::Caption, rowCaption(4, arCaption), QRect()},
    {"stop_rus_im", Kind::Caption, QRect(), rowCaption(4, ruCaption)},
    {"playAya_im", Kind::Caption, rowCaption(3, arCaption), QRect()},
    {"playAya_rus_im", Kind::Caption, QRect(), rowCaption(3, ruCaption)},
    {"pause_im", Kind::Caption, rowCaption(2, arCaption), QRect()},
    {"pause_rus_im", Kind::Caption, QRect(), rowCaption(2, ruCaption)},
    {"nextSora_im", Kind::Caption, rowCaption(1, arCaption), QRect()},
    {"nextSora_rus_im", Kind::Caption, QRect(), rowCaption(1, ruCaption)},
    {"lastSora_im", Kind::Caption, rowCaption(0, arCaption), QRect()},
    {"lastSora_rus_im", Kind::Caption, QRect(), rowCaption(0, ruCaption)},
    {"playTargama_ara_im", Kind::Caption, same(766, 544, 115, 20), QRect()},
    {"playTargama_rus_im", Kind::Caption, QRect(), same(766, 544, 115, 20)},
    // nextHalf_im (right) shows the previous-half captions and prevHalf_im (left) the next-half
    // ones: each button shows the caption that stands next to it.
    {"prevHalf_ara_im", Kind::Caption, same(600, 434, 115, 20), QRect()},
    {"prevHalf_rus_im", Kind::Caption, QRect(), same(590, 434, 130, 20)},
    {"nextHalf_ara_im", Kind::Caption, same(177, 434, 115, 20), QRect()},
    {"nextHalf_rus_im", Kind::Caption, QRect(), same(177, 434, 130, 20)},
    {"currentPage_ara_im", Kind::Caption, same(389, 433, 120, 20), QRect()},
    {"currentPage_rus_im", Kind::Caption, QRect(), same(384, 433, 130, 20)},
    {"repeatAya_ara_im", Kind::Caption, same(656, 362, 66, 20), QRect()},
    {"repeatAya_rus_im", Kind::Caption, QRect(), same(656, 344, 66, 20)},
};

Control toControl(const Row &row, InterfaceLanguage interfaceLang)
{
    const bool russian = interfaceLang == InterfaceLanguage::Russian;
    const QRect rect = russian ? row.russian : row.arabic;
    // A caption of the other language has no place in this one: it stays hidden at its own
    // language's place, so the window can still create all 24.
    if (row.kind == Kind::Caption && rect.isNull())
        return {QString::fromLatin1(row.name), row.kind, russian ? row.arabic : row.russian,
                QString(), true};
    return {QString::fromLatin1(row.name), row.kind, rect, QString::fromLatin1(row.parent),
            row.hidden};
}

} // namespace

QList<Control> controls(InterfaceLanguage interfaceLang)
{
    QList<Control> result;
    result.reserve(std::size(table));
    for (const Row &row : table)
        result.append(toControl(row, interfaceLang));
    return result;
}

Control control(const QString &name, InterfaceLanguage interfaceLang)
{
    for (const Row &row : table)
        if (name == QLatin1String(row.name))
            return toControl(row, interfaceLang);
    return {QString(), Kind::Picture, QRect(), QString(), true};
}

QRect windowRect(const QString &name, InterfaceLanguage interfaceLang)
{
    const Control c = control(name, interfaceLang);
    if (c.parent.isEmpty())
        return c.rect;
    return c.rect.translated(windowRect(c.parent, interfaceLang).topLeft());
}

} // namespace ReadingLayout
