# The table of damaged installations, sourced by scenarios.sh. Each row damages a fresh copy of
# the end-to-end installation, registers its alias in a configuration folder of its own and runs
# the reader there in Arabic: it must never crash, must say in the interface language what is
# wrong and with which file (its boxes are read back from its log, the texts as shown), and
# everything not damaged must keep working.

# A fresh copy of the installation for case $1, its alias registered; the case's folder in CASE.
damaged_copy() {
    CASE=$E2E_WORK/damaged/$1
    SHOWN=0
    rm -rf "$CASE"
    mkdir -p "$CASE/config" "$CASE/shots"
    cp -a "$E2E_INSTALL" "$CASE/install"
    (cd "$CASE/install" && XDG_CONFIG_HOME="$CASE/config" QT_QPA_PLATFORM=offscreen "$LINKDB" --register) >/dev/null
}

# The reader in the case's copy, with what it tells the user in its log.
start_damaged() {
    (cd "$CASE/install" && XDG_CONFIG_HOME="$CASE/config" QT_LOGGING_RULES="quran.shell.info=true" \
        exec "$QURAN") >"$CASE/reader.log" 2>&1 &
    READER=$!
}

reader_alive() { kill -0 "$READER" 2>/dev/null; }

# The id of a visible message box of the reader: its plain boxes and the sound device's.
message_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^(Quran|MCI Error)$' 2>/dev/null); do
        local w h
        w=$(window_width "$id") h=$(window_height "$id")
        [[ -n $w && -n $h ]] && ((w < 700 && h < 400)) && { echo "$id"; return 0; }
    done
    return 1
}

# The boxes the reader has shown so far (one line each: caption | text).
boxes_said() { grep -a '^quran.shell: box:' "$CASE/reader.log" 2>/dev/null || true; }
box_count() { boxes_said | wc -l; }

# Closes every box that shows within $1 seconds of the last one, keeping a screenshot of each.
dismiss_boxes() {
    local box n=0
    while box=$(wait_until "$1" message_box); do
        n=$((n + 1)) SHOWN=$((SHOWN + 1))
        shot "$(basename "$CASE")-box-$SHOWN" >/dev/null
        press "$box" Return
        sleep 0.5
        ((n > 20)) && break
    done
}

# Waits (on a loaded machine, for long) for the box an action must bring, then closes it and
# any that follow.
expect_box() {
    wait_until 15 message_box >/dev/null
    dismiss_boxes 2
}

# The last box said it in Arabic, naming the file that matches $1.
said_in_arabic() {
    boxes_said | grep -a -- "$1" | LC_ALL=C.UTF-8 grep -aqP '[\x{0621}-\x{064A}]'
}
said_with_file() { boxes_said | grep -aq -- "$1"; }

# Starts the reader, closes what it says before its start window and chooses Arabic; the
# reading window's id in R (empty when it does not come).
open_arabic() {
    R=
    start_damaged
    local w i
    for ((i = 0; i < 40; i++)); do
        w=$(sized_window 795 582) && break
        dismiss_boxes 1
        sleep 0.5
    done
    [[ -n $w ]] || return 1
    wait_window_x_below "$w" $((screen_width - 599 - 160)) 15 || return 1
    click "$w" 630 520
    for ((i = 0; i < 40; i++)); do
        R=$(sized_window 885 665) && break
        dismiss_boxes 1
        sleep 0.5
    done
    [[ -n $R ]]
}

# The page view of the reading window on screenshot $1: a drawn page has many colours.
page_colours() { convert "$1" -crop 412x354+242+74 +repage -format %k info:; }
page_drawn() {
    shot "$(basename "$CASE")-$1" "$R" >/dev/null
    (($(page_colours "$E2E_SHOTS/$(basename "$CASE")-$1.png") > 50))
}
# The page view shows the plain page that stands in for a damaged half: mostly the paper
# (254, 255, 241), with its frame and page number drawn, and nothing like a printed page's
# thousands of colours.
placeholder_drawn() {
    local shot=$E2E_SHOTS/$(basename "$CASE")-placeholder.png
    shot "$(basename "$CASE")-placeholder" "$R" >/dev/null
    local colours paper
    colours=$(page_colours "$shot")
    paper=$(convert "$shot" -crop 412x354+242+74 +repage -fill black +opaque "rgb(254,255,241)" \
        -fill white -opaque "rgb(254,255,241)" -format "%[fx:mean>0.95]" info:)
    ((colours > 2 && colours < 500 && paper == 1))
}
# Types page $1 into the page field.
type_page() {
    # The window gets the keyboard before the click, so the click gives the field its caret
    # rather than activating the window (a window just opened keeps its page view focused).
    xdotool windowfocus --sync "$R" 2>/dev/null || xdotool windowfocus "$R"
    sleep 0.3
    click "$R" 449 469
    press "$R" ctrl+a
    xdotool type --delay 120 "$1"
    sleep 1
}
# Clicks the middle of ayah $1:$2 on page 1, half 1.
click_aya() {
    local x1 top x2 y
    read -r x1 top x2 y <<<"$(segment_box 1 1 "$1" "$2")"
    click "$R" $((page_x + (x1 + x2) / 2)) $((page_y + y - 8))
}

# Closes the reading window and the start window; passes when the run ends with status 0.
end_run() {
    [[ -n $R ]] && click "$R" 854 34
    sleep 1
    dismiss_boxes 1
    local w
    if w=$(wait_sized_window 795 582 10); then
        click "$w" 41 546
    fi
    if wait_reader_end "$READER" 10; then
        test "$READER_STATUS" -eq 0
    else
        stop_reader
        return 1
    fi
}

case_half_page_cut() {
    echo "== damaged: one half-page picture cut short (page 3, half 1)"
    damaged_copy half-page-cut
    "$E2E_DAMAGE" blob "$CASE/install/DB_ama/pagesPich.db" PagePich PageNum=3 HalfNum=1 cut
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    check "page 1 shows" page_drawn page1
    local before
    before=$(box_count)
    type_page 3
    expect_box
    check "the damaged half is reported, naming pagesPich" said_with_file pagesPich
    check "and in Arabic" said_in_arabic pagesPich
    check "once ($(($(box_count) - before)) box(es))" test $(($(box_count) - before)) -eq 1
    check "a plain page with its number stands in its place" placeholder_drawn
    type_page 4
    dismiss_boxes 1
    check "page 4 shows" page_drawn page4
    before=$(box_count)
    type_page 3
    dismiss_boxes 1
    check "coming back to it says nothing again" test "$(box_count)" -eq "$before"
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_blob_file_cut() {
    echo "== damaged: pagesPich.MB cut to half"
    damaged_copy blob-file-cut
    local mb="$CASE/install/DB_ama/pagesPich.MB"
    truncate -s $(($(stat -c %s "$mb") / 2)) "$mb"
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    dismiss_boxes 1
    check "page 1 shows" page_drawn page1
    local before
    before=$(box_count)
    type_page 22
    expect_box
    check "a half beyond the cut is reported, naming pagesPich" said_with_file pagesPich
    check "in Arabic" said_in_arabic pagesPich
    check "once ($(($(box_count) - before)) box(es))" test $(($(box_count) - before)) -eq 1
    type_page 2
    dismiss_boxes 1
    check "page 2, before the cut, shows" page_drawn page2
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_translation_garbled() {
    echo "== damaged: the translation picture of 1:3 garbled"
    damaged_copy translation-garbled
    "$E2E_DAMAGE" blob "$CASE/install/DB_ama/Translations.db" AyaTransPick SoraNum=1 AyaNum=3 garble
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    click_aya 1 3
    expect_box
    check "its translation is reported, naming Translations" said_with_file Translations
    check "in Arabic" said_in_arabic Translations
    click_aya 1 5
    dismiss_boxes 1
    translation_shown() {
        shot "$(basename "$CASE")-aya5" "$R" >/dev/null
        (($(convert "$E2E_SHOTS/$(basename "$CASE")-aya5.png" -crop 661x65+119+572 +repage -format %k info:) > 20))
    }
    check "another ayah's translation shows" wait_until 5 translation_shown
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_sounds_missing() {
    echo "== damaged: the recitation of 1:3 and the spoken translation of 1:4 missing"
    damaged_copy sounds-missing
    rm -f "$CASE"/install/Translations/Sound_aya/sora1/Vardo/*/a3.mp3
    rm -f "$CASE"/install/Translations/Sound_trans/Lang/*/sora1/t1_4.mp3
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    dismiss_boxes 2
    click_aya 1 3
    expect_box
    check "the missing recitation is reported" test "$(box_count)" -ge 1
    check "naming a3.mp3" said_with_file a3.mp3
    check "in Arabic" said_in_arabic a3.mp3
    click_aya 1 4
    local i
    for ((i = 0; i < 20; i++)); do
        dismiss_boxes 1
        said_with_file t1_4.mp3 && break
    done
    check "the missing spoken translation is reported, naming t1_4.mp3" said_with_file t1_4.mp3
    check "in Arabic" said_in_arabic t1_4.mp3
    check "its path as an isolated left-to-right run" \
        bash -c "grep -a 't1_4.mp3' '$CASE/reader.log' | grep -aq $'\u2066'"
    # The sound device's box follows the message; on a loaded machine it may come late, and a
    # click while it is up would not reach the page.
    box_after_message() { boxes_said | grep -a -A1 t1_4.mp3 | tail -n +2 | grep -aq 'MCI Error'; }
    wait_until 15 box_after_message
    dismiss_boxes 2
    no_box_open() { ! message_box >/dev/null; }
    check "no box is left open" no_box_open
    click_aya 1 5
    check "another ayah is heard" wait_until 5 sink_audible
    dismiss_boxes 1
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_resource_picture_garbled() {
    echo "== damaged: the Meccan picture (447) of the Arabic library garbled"
    damaged_copy resource-picture-garbled
    "$E2E_DAMAGE" picture "$CASE/install/Ara2/quran_ara.dll" 447 garble
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    dismiss_boxes 1
    local before
    before=$(box_count)
    click "$R" 764 34
    dismiss_boxes 3
    check "the damaged picture is reported once ($(($(box_count) - before)) box(es))" \
        test $(($(box_count) - before)) -eq 1
    check "in Arabic, naming the library" said_in_arabic quran_ara.dll
    local index
    if index=$(wait_until 5 index_window); then
        shot "$(basename "$CASE")-index" "$index" >/dev/null
        check "the index shows its rows" \
            test "$(convert "$E2E_SHOTS/$(basename "$CASE")-index.png" -crop 440x330+180+140 +repage -format %k info:)" -gt 50
        click "$index" 700 545
        check "its cancel button closes it" wait_until 5 index_gone
    else
        fail "the index stays open"
    fi
    check "no other box came ($(($(box_count) - before)))" test $(($(box_count) - before)) -eq 1
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_translations_table_missing() {
    echo "== damaged: Translations.db missing"
    damaged_copy translations-missing
    rm -f "$CASE"/install/DB_ama/Translations.db "$CASE"/install/DB_ama/Translations.MB
    open_arabic || { fail "the start and reading windows open"; stop_reader; return; }
    ok "the start and reading windows open"
    check "the missing table is reported in Arabic, naming Translations.db" \
        said_in_arabic Translations.db
    check "the pages still turn" page_drawn page1
    local before
    before=$(box_count)
    click "$R" 674 34
    dismiss_boxes 2
    check "printing says which table is missing" test "$(box_count)" -gt "$before"
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_alias_empty_folder() {
    echo "== damaged: the alias points at an empty folder"
    damaged_copy alias-empty-folder
    mkdir -p "$CASE/empty"
    printf '[Trans_rus]\nPATH=%s\nDEFAULT DRIVER=PARADOX\n' "$CASE/empty" \
        >"$CASE/config/QuranReader/aliases.conf"
    open_arabic || { fail "the start and reading windows open"; stop_reader; return; }
    ok "the start and reading windows open"
    check "the missing tables are reported in Arabic, naming the empty folder" \
        said_in_arabic "$CASE/empty"
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_list_picture_garbled() {
    echo "== damaged: a surah-name picture (420) and a reciter picture (330) of the Arabic library garbled"
    damaged_copy list-picture-garbled
    "$E2E_DAMAGE" picture "$CASE/install/Ara2/quran_ara.dll" 420 garble
    "$E2E_DAMAGE" picture "$CASE/install/Ara2/quran_ara.dll" 330 garble
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    ok "the reading window opens"
    dismiss_boxes 2
    check "the damaged pictures are reported once ($(box_count) box(es))" test "$(box_count)" -eq 1
    check "in Arabic, naming the library" said_in_arabic quran_ara.dll
    check "page 1 shows" page_drawn page1
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_start_picture_garbled() {
    echo "== damaged: the start window's background (174) of the Arabic library garbled"
    damaged_copy start-picture-garbled
    "$E2E_DAMAGE" picture "$CASE/install/Ara2/quran_ara.dll" 174 garble
    open_arabic || { fail "the start and reading windows open"; stop_reader; return; }
    ok "the start and reading windows open"
    check "the damaged picture is reported once ($(box_count) box(es))" test "$(box_count)" -eq 1
    check "in Arabic, naming the library" said_in_arabic quran_ara.dll
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

case_work_table_missing() {
    echo "== damaged: transTemp.db missing"
    damaged_copy work-table-missing
    rm -f "$CASE"/install/DB_ama/transTemp.db
    open_arabic || { fail "the reading window opens"; stop_reader; return; }
    dismiss_boxes 1
    local before dialog
    before=$(box_count)
    click "$R" 674 34
    if dialog=$(wait_until 10 new_window); then
        ok "the print dialog opens ($(window_width "$dialog")x$(window_height "$dialog"))"
        shot "$(basename "$CASE")-print" "$dialog" >/dev/null
        click "$dialog" 588 185
        preview_of() {
            local id
            for id in $(other_windows | cut -d' ' -f1); do
                [[ $id != "$dialog" ]] && { echo "$id"; return 0; }
            done
            return 1
        }
        local preview
        if preview=$(wait_until 20 preview_of); then
            ok "its OK picture opens the print preview"
            press "$preview" Escape
            sleep 1
        else
            fail "the print preview opens"
        fi
        check "the working table is written anew" test -s "$CASE/install/DB_ama/transTemp.db"
        click "$dialog" 115 189
        wait_until 5 no_other_window >/dev/null
    else
        fail "the print dialog opens"
    fi
    check "nothing was reported ($(($(box_count) - before)) box(es))" test "$(box_count)" -eq "$before"
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

# The whole reader from a folder named in Arabic with a space, under a Russian locale where the
# system has one (the common case: a user's home named in Cyrillic), recites.
case_folder_named_in_arabic() {
    echo "== an installation under a folder named in Arabic with a space"
    CASE=$E2E_WORK/damaged/arabic-folder
    SHOWN=0
    rm -rf "$CASE"
    local install="$CASE/قارئ القرآن/مجلد"
    mkdir -p "$CASE/config" "$(dirname "$install")"
    cp -a "$E2E_INSTALL" "$install"
    (cd "$install" && XDG_CONFIG_HOME="$CASE/config" QT_QPA_PLATFORM=offscreen "$LINKDB" --register) >/dev/null
    local locale=C.UTF-8
    locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && locale=ru_RU.UTF-8
    (cd "$install" && LC_ALL=$locale XDG_CONFIG_HOME="$CASE/config" \
        QT_LOGGING_RULES="quran.shell.info=true" exec "$QURAN") >"$CASE/reader.log" 2>&1 &
    READER=$!
    local w i
    R=
    for ((i = 0; i < 40; i++)); do
        w=$(sized_window 795 582) && break
        dismiss_boxes 1
        sleep 0.5
    done
    if [[ -n $w ]] && wait_window_x_below "$w" $((screen_width - 599 - 160)) 15; then
        click "$w" 630 520
        R=$(wait_sized_window 885 665 20) || R=
    fi
    [[ -n $R ]] || { fail "the reading window opens ($locale)"; stop_reader; return; }
    ok "the reading window opens ($locale)"
    dismiss_boxes 2
    click_aya 1 3
    check "the ayah is heard" wait_until 8 sink_audible
    dismiss_boxes 1
    check "no box was shown ($(box_count))" test "$(box_count)" -eq 0
    check "the reader is still running" reader_alive
    check "and ends normally" end_run
}

scenario_damaged_installations() {
    case_half_page_cut
    case_blob_file_cut
    case_translation_garbled
    case_sounds_missing
    case_resource_picture_garbled
    case_translations_table_missing
    case_alias_empty_folder
    case_list_picture_garbled
    case_start_picture_garbled
    case_work_table_missing
    case_folder_named_in_arabic
}
