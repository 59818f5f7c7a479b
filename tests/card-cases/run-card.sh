#!/bin/bash
# One card case: a launcher started from a FAT card, under a real ARM Linux
# kernel in qemu-system-arm, as a console's menu starts it; what the card
# holds after power-off is then read back and checked.
#
# Each case below, case_NAME, makes the card (an SD image with an MBR and
# one FAT32 partition, filled with mtools), boots the machine once with
# `boot`, and checks the card and what the machine said on its serial line. The machine's init
# (programs/init.c) mounts the card at /mnt/sd as vfat and starts GAME.gpe,
# the launcher under test, from the case's folder; the stand-in menu powers
# off without sync(), so what reaches the card is what the launcher wrote
# out. The stand-in game (programs/game.c) reports its argv and working
# directory, and writes game.sav.
#
# With CARD_CHECK (launcher-check) and CARD_CHECK_CONSOLE (the console) in
# the environment, the card check is also held to what the case saw: its
# verdict on the case's folder (the whole card, for a case that sets
# check_whole_card), copied off the card before the boot, must be the run's
# (started, FAILED !, or no menu), or say that the card's FAT decides.
#
# Usage: run-card.sh --list
#        run-card.sh CASE WORK MACHINE KERNEL INITRAMFS LAUNCHER GAME OTHER_ABI_GAME TTY
#   WORK            a folder of this case's own, emptied first
#   MACHINE         qemu-system-arm's -M
#   KERNEL          the built kernel's folder: zImage, and machine.dtb if the machine needs one
#   INITRAMFS       the machine's initramfs (card-machine/make-initramfs.sh)
#   LAUNCHER        the launcher under test, put on the card as GAME.gpe
#   GAME            the stand-in game, built for the console
#   OTHER_ABI_GAME  a program of the other ABI
#   TTY             the kernel's serial line (its console= device)
# The cases' functions are called by their names, which shellcheck can't see:
# shellcheck disable=SC2317
set -uo pipefail
PATH=$PATH:/usr/sbin:/sbin

# --- The cases of one shape ----------------------------------------------------

# A row a case: its folder; the file put there, NAME=WHAT, WHAT the
# stand-in game (game), a program of the other ABI (other), one that needs
# a newer glibc than the console's (newer_glibc), one built for a newer CPU
# than the console's, which it stops at (newer_cpu), the stand-in game with
# program headers of 40 bytes each (phentsize) or with its loader's name
# without its NUL (nonul), or none (-);
# launcher.conf's bytes (printf's %b, a blank at their ends as \040), or
# none (-); the words for init at boot, or none (-); the word that the
# launcher must take; whether the game then starts (started), the start
# fails (FAILED), or the program starts but stops before the game runs
# (stops); and whether the log's name on the card must have the
# word's capitals (named) or isn't looked at (-). Each case then checks that
# WORD_launcher.log holds the game's launch by that word, or its banner and
# FAILED !, or its banner and what stopped it, and that the menu started.
#
# A row's put is the stand-in game (game), a program of the other ABI
# (other), or the launcher under test (launcher).
#
# No launcher.conf: the default name. A game for the other ABI, whose loader
# this console lacks. A name that no file on the card has. vfat's lookups
# ignore case: launcher.conf may name the game in other capitals than its
# file, both ways, also with the card mounted with shortname=mixed, which
# keeps the capitals of short names as they were written; the log is named
# as launcher.conf says. launcher.conf saved with CRLF line ends, with a
# UTF-8 byte order mark, and with more words: the first alone names the
# game. A folder with spaces in its name. launcher.conf naming the
# launcher's own file: no second launcher, one menu start; the same in other
# capitals, which vfat's lookup takes for the same file, on a machine
# without /proc, where the launcher knows its own file by the name it was
# started as, and started through the console's loader, where /proc/self/exe
# is the loader; and a game started all the same in either of those.
# Capitals aside also for Z; trailing dots, which vfat's lookups ignore; an
# 8.3 short name, which mtools gave the file as vfat would (the card check
# can't tell, and says so); a name through "./"; and launcher.conf naming
# another launcher in the folder, which starts in it, reads the same
# launcher.conf and so is asked to start itself.
# A game that needs GLIBC_2.34: the console's loader stops it; one whose first
# instruction the console's CPU lacks. Program headers that
# Linux refuses: of 40 bytes each, a loader's name without its NUL.
#
#  case                                 | folder             | put                 | launcher.conf                   | boot                         | word           | start   | name
rows='
no_launcher_conf                        | game/bramble       | brambleshuttle=game | -                               | -                            | brambleshuttle | started | -
game_of_the_other_abi                   | game/other         | other=other         | other\n                         | -                            | other          | FAILED  | -
game_missing                            | game/shuttle       | -                   | shuttle\n                       | -                            | shuttle        | FAILED  | -
conf_in_capitals_file_in_lower_case     | game/shuttle       | shuttle=game        | Shuttle\n                       | -                            | Shuttle        | started | named
conf_in_capitals_shortname_mixed        | game/shuttle       | shuttle=game        | Shuttle\n                       | card_options=shortname=mixed | Shuttle        | started | named
conf_in_lower_case_file_in_capitals     | game/shuttle       | SHUTTLE=game        | shuttle\n                       | -                            | shuttle        | started | named
conf_with_crlf                          | game/shuttle       | shuttle=game        | shuttle\r\n                     | -                            | shuttle        | started | -
conf_with_a_byte_order_mark             | game/shuttle       | shuttle=game        | \357\273\277shuttle\r\n         | -                            | shuttle        | started | -
conf_with_more_words                    | game/shuttle       | shuttle=game        | \040\040shuttle --fast\nanother line\n | -                  | shuttle        | started | -
folder_with_spaces                      | game/Space Shuttle | shuttle=game        | shuttle\n                       | -                            | shuttle        | started | -
conf_names_the_gpe                      | game/shuttle       | shuttle=game        | GAME.gpe\n                      | -                            | GAME.gpe       | FAILED  | -
conf_names_the_gpe_in_other_capitals    | game/shuttle       | shuttle=game        | game.GPE\n                      | -                            | game.GPE       | FAILED  | -
conf_names_the_gpe_without_proc         | game/shuttle       | shuttle=game        | GAME.gpe\n                      | proc=none                    | GAME.gpe       | FAILED  | -
conf_names_the_gpe_through_the_loader   | game/shuttle       | shuttle=game        | GAME.gpe\n                      | through=loader               | GAME.gpe       | FAILED  | -
launch_without_proc                     | game/shuttle       | shuttle=game        | shuttle\n                       | proc=none                    | shuttle        | started | -
launch_through_the_loader               | game/shuttle       | shuttle=game        | shuttle\n                       | through=loader               | shuttle        | started | -
game_needing_a_newer_glibc              | game/shuttle       | shuttle=newer_glibc | shuttle\n                       | -                            | shuttle        | stops   | -
game_for_a_newer_cpu                    | game/shuttle       | shuttle=newer_cpu   | shuttle\n                       | -                            | shuttle        | stops   | -
game_with_program_headers_of_40_bytes   | game/shuttle       | shuttle=phentsize   | shuttle\n                       | -                            | shuttle        | FAILED  | -
game_with_a_loader_without_its_nul      | game/shuttle       | shuttle=nonul       | shuttle\n                       | -                            | shuttle        | FAILED  | -
conf_with_capitals_z                    | game/zap           | zap=game            | ZAP\n                           | -                            | ZAP            | started | named
conf_with_trailing_dots                 | game/shuttle       | shuttle=game        | shuttle..\n                     | -                            | shuttle..      | started | -
conf_with_a_short_name                  | game/shuttle       | shuttlegame=game    | SHUTTL~1\n                      | -                            | SHUTTL~1       | started | -
name_through_dot_slash                  | game/shuttle       | shuttle=game        | ./shuttle\n                     | -                            | ./shuttle      | started | -
conf_names_another_launcher             | game/shuttle       | other.gpe=launcher  | other.gpe\n                     | -                            | other.gpe      | FAILED  | -
'

# The row of the case NAME, or nothing.
row_of() {
    printf '%s\n' "$rows" | awk -F '|' -v name="$1" '{ case_name = $1; gsub(/ /, "", case_name) }
        case_name == name'
}

# Its text without the blanks around it.
trimmed() {
    local text=$1
    text=${text#"${text%%[! ]*}"}
    printf '%s' "${text%"${text##*[! ]}"}"
}

# Runs the case of a row, as the row's head says.
run_row() {
    local raw=() columns=() column
    IFS='|' read -r -a raw <<<"$1"
    for column in "${raw[@]}"; do
        columns+=("$(trimmed "$column")")
    done
    local put_as=${columns[2]} conf_bytes=${columns[3]} words=${columns[4]} word=${columns[5]}
    folder "${columns[1]}"
    case $put_as in
    -) ;;
    *=game) put "${put_as%=*}" "$game" ;;
    *=other) put "${put_as%=*}" "$other_abi_game" ;;
    *=newer_glibc) put "${put_as%=*}" "$newer_glibc_game" ;;
    *=newer_cpu) put "${put_as%=*}" "$newer_cpu_game" ;;
    *=phentsize | *=nonul)
        damaged "${put_as#*=}" "$game" "$work/damaged"
        put "${put_as%=*}" "$work/damaged"
        ;;
    *=launcher) put "${put_as%=*}" "$launcher" ;;
    *) fail "the row puts '$put_as': NAME=game or NAME=other" ;;
    esac
    [ "$conf_bytes" = - ] || conf "$conf_bytes"
    if [ "$words" = - ]; then
        boot
    else
        # shellcheck disable=SC2086 # the words for init
        boot $words
    fi
    if [ "${columns[6]}" = started ]; then
        log_is "${word}_launcher.log" "$(started "$word")"
    elif [ "${columns[6]}" = stops ]; then
        log_starts_with "${word}_launcher.log" "$(banner "/mnt/sd/$dir/$word")\n"
        ! tr -d '\r' <"$serial" | grep -qx 'game: runs' || fail "the game ran"
    else
        log_is "${word}_launcher.log" "$(banner "/mnt/sd/$dir/$word")\nFAILED !\n"
    fi
    [ "${columns[7]}" = - ] || card_name_is "${word}_launcher.log"
    menu_started
}

# --- The cases of their own ------------------------------------------------------

# The launch: the banner's bytes, the game's output with its argv and
# working directory, its save, and the menu started from /usr/gp2x.
case_launch() {
    folder game/shuttle
    put shuttle "$game"
    conf 'shuttle\n'
    boot
    log_is shuttle_launcher.log "$(started shuttle)"
    card_file_is game.sav 'saved\n'
    menu_started
}

# The log and the save reach the card although the menu powers off without
# sync(): 64 KiB of output, whole.
case_log_reaches_the_card_without_the_menus_sync() {
    folder game/chatty
    put chatty "$game"
    conf 'chatty\n'
    boot
    local lines=""
    for i in $(seq 0 1023); do
        lines+=$(printf 'game: line %4d of 1024, to make 64 KiB of output in all.......\\n' "$i")
    done
    log_is chatty_launcher.log "$(started chatty)$lines"
    card_file_is game.sav 'saved\n'
    menu_started
}

# A longer log of an earlier launch is replaced, not overwritten in part.
case_earlier_longer_log_replaced() {
    folder game/shuttle
    put shuttle "$game"
    conf 'shuttle\n'
    head -c 20000 /dev/zero | tr '\0' x >"$work/old.log"
    put shuttle_launcher.log "$work/old.log"
    boot
    log_is shuttle_launcher.log "$(started shuttle)"
    menu_started
}

# A card mounted read-only: no log and no save, the game runs all the same,
# its output and the banner on the launcher's own output, and the menu
# follows.
case_read_only_card() {
    folder game/shuttle
    put shuttle "$game"
    conf 'shuttle\n'
    boot card=ro
    card_lacks shuttle_launcher.log
    card_lacks game.sav
    serial_has "$(banner /mnt/sd/game/shuttle/shuttle)"
    serial_has 'game: argv[0] /mnt/sd/game/shuttle/shuttle'
    serial_has 'game: could not save'
    menu_started
}

# A game in a folder of the game's folder: started from the game's folder,
# with its log beside it.
case_game_in_a_subfolder() {
    folder game/shuttle
    mmd -i "$image" ::/game/shuttle/bin
    put bin/shuttle "$game"
    conf 'bin/shuttle\n'
    boot
    log_is bin/shuttle_launcher.log "$(started bin/shuttle)"
    card_file_is game.sav 'saved\n'
    menu_started
}

# Program paths of 99 characters, which starts, and of 100, which doesn't;
# a folder whose path is longer than 99 characters.
case_program_path_of_99_characters() {
    folder "game/$(printf '%078d' 0)"
    put shuttle "$game"
    conf 'shuttle\n'
    boot
    local path=/mnt/sd/$dir/shuttle
    [ ${#path} -eq 99 ] || fail "the case's path is of ${#path} characters"
    log_is shuttle_launcher.log "$(started shuttle)"
    menu_started
}

case_program_path_of_100_characters() {
    folder "game/$(printf '%079d' 0)"
    put shuttle "$game"
    conf 'shuttle\n'
    boot
    local path=/mnt/sd/$dir/shuttle
    [ ${#path} -eq 100 ] || fail "the case's path is of ${#path} characters"
    log_is shuttle_launcher.log "$(banner "${path:0:99}")\nFAILED !\n"
    card_lacks game.sav
    menu_started
}

case_folder_over_99_characters() {
    folder "game/$(printf '%090d' 0)"
    put shuttle "$game"
    conf 'shuttle\n'
    boot
    log_is shuttle_launcher.log "$(banner ./shuttle)\nFAILED !\n"
    card_lacks game.sav
    menu_started
}

# A full card: the log is made but keeps nothing, or the start of what it
# should; the game runs, and the menu follows.
case_full_card() {
    folder game/shuttle
    put shuttle "$game"
    conf 'shuttle\n'
    put GAME.gpe "$launcher"
    local free
    free=$(mdir -i "$image" ::/ 2>/dev/null | sed -n 's/^ *\([0-9 ]*\) bytes free$/\1/p' | tr -d ' ')
    [ -n "$free" ] || fail "no free space reported for the card"
    head -c "$free" /dev/zero >"$work/filler"
    mcopy -i "$image" "$work/filler" ::/filler || fail "could not fill the card"
    boot
    local log=$work/card/shuttle_launcher.log kept
    printf '%b' "$(started shuttle)" >"$work/expected"
    if [ ! -f "$log" ]; then
        fail "the card has no shuttle_launcher.log"
    else
        kept=$(stat -c %s "$log")
        { [ "$kept" -lt "$(stat -c %s "$work/expected")" ] &&
            cmp -s -n "$kept" "$log" "$work/expected"; } ||
            fail "the log on the full card is not a start of the whole log"
    fi
    serial_has 'game: runs'
    menu_started
}

# A game that crashes: its unflushed stdout is lost, its stderr kept, and
# the menu follows.
case_game_crashes() {
    folder game/crash
    put crash "$game"
    conf 'crash\n'
    boot
    log_is crash_launcher.log "$(banner /mnt/sd/game/crash/crash)\ngame: on stderr\n"
    card_file_is game.sav 'saved\n'
    menu_started
}

# A script game, started by the interpreter its first line names (here
# /bin/sh is the stand-in game, which shows the script it was given); and
# the same script saved with CRLF line ends, whose interpreter, "/bin/sh\r",
# no console has.
case_script_game() {
    folder game/script
    printf '#!/bin/sh\necho never run\n' >"$work/run.sh"
    put run.sh "$work/run.sh"
    conf 'run.sh\n'
    boot
    log_is run.sh_launcher.log "$(banner /mnt/sd/game/script/run.sh)
game: on stderr
game: cwd /mnt/sd/game/script
game: argv[0] /bin/sh
game: argv[1] /mnt/sd/game/script/run.sh\n"
    menu_started
}

case_script_game_with_crlf() {
    folder game/script
    printf '#!/bin/sh\r\necho never run\r\n' >"$work/run.sh"
    put run.sh "$work/run.sh"
    conf 'run.sh\n'
    boot
    log_is run.sh_launcher.log "$(banner /mnt/sd/game/script/run.sh)\nFAILED !\n"
    menu_started
}

# Paths as Linux resolves them, part by part: ".." only from a folder that is
# there, so a missing folder or a file before it fails the start, and the
# log, whose folder can't be had, isn't made: the banner and FAILED ! reach
# the console instead.
case_name_through_a_missing_folder_and_back() {
    folder game/shuttle
    put shuttle "$game"
    conf 'bin/../shuttle\n'
    boot
    card_lacks shuttle_launcher.log
    serial_has "$(banner /mnt/sd/game/shuttle/bin/../shuttle)"
    serial_has 'FAILED !'
    menu_started
}

case_name_through_a_file_and_back() {
    folder game/shuttle
    put shuttle "$game"
    conf 'shuttle/../shuttle\n'
    boot
    card_lacks shuttle_launcher.log
    serial_has "$(banner /mnt/sd/game/shuttle/shuttle/../shuttle)"
    serial_has 'FAILED !'
    menu_started
}

# A name ending in "/" names a folder: no program starts, and the log is
# made in that folder.
case_name_ending_in_a_slash() {
    folder game/shuttle
    mmd -i "$image" ::/game/shuttle/bin
    put bin/shuttle "$game"
    conf 'bin/\n'
    boot
    log_is bin/_launcher.log "$(banner /mnt/sd/game/shuttle/bin/)\nFAILED !\n"
    menu_started
}

# ".." from the card's root leads to /mnt, and back in by sd.
case_name_out_of_the_card_and_back() {
    folder game/shuttle
    put shuttle "$game"
    conf '../../../sd/game/shuttle/shuttle\n'
    boot
    log_is shuttle_launcher.log "$(started ../../../sd/game/shuttle/shuttle)"
    menu_started
}

# A folder where the log would be: no log, the game runs all the same, its
# output and the banner on the launcher's own output.
case_log_in_the_place_of_a_folder() {
    folder game/shuttle
    mmd -i "$image" ::/game/shuttle/shuttle_launcher.log
    put shuttle "$game"
    conf 'shuttle\n'
    boot
    serial_has "$(banner /mnt/sd/game/shuttle/shuttle)"
    serial_has 'game: argv[0] /mnt/sd/game/shuttle/shuttle'
    card_file_is game.sav 'saved\n'
    menu_started
}

# An 8.3 short name of a folder, which mtools gave it as vfat would.
case_conf_with_a_short_folder_name() {
    folder game/shuttle
    mmd -i "$image" ::/game/shuttle/gamefolder
    put gamefolder/shuttle "$game"
    conf 'GAMEFO~1/shuttle\n'
    boot
    log_is gamefolder/shuttle_launcher.log "$(started GAMEFO~1/shuttle)"
    menu_started
}

# The console's names in iso8859-1: launcher.conf's bytes in it find the
# file, also in other capitals; in UTF-8 they don't, and a name with a
# character that iso8859-1 lacks no word finds. The logs' names, made in
# iso8859-1, are read back here in UTF-8.
case_conf_in_iso8859_1() {
    folder game/shuttle
    put café "$game"
    conf 'caf\351\n'
    boot
    log_is café_launcher.log "$(started 'caf\351')"
    menu_started
}

case_conf_with_iso8859_1_capitals() {
    folder game/shuttle
    put émile "$game"
    conf '\311MILE\n'
    boot
    log_is ÉMILE_launcher.log "$(started '\311MILE')"
    card_name_is ÉMILE_launcher.log
    menu_started
}

case_conf_in_utf8() {
    folder game/shuttle
    put café "$game"
    conf 'caf\303\251\n'
    boot
    log_is cafÃ©_launcher.log "$(banner '/mnt/sd/game/shuttle/caf\303\251')\nFAILED !\n"
    card_lacks game.sav
    menu_started
}

# A game whose name has such a character (a name mtools gives a long name:
# it takes a lone € for an 8.3 name, E): launcher.conf naming it in UTF-8
# reaches no file, and the log is named after the word's bytes, each an
# iso8859-1 character; naming it with "?" starts it, and its log, whose name
# would hold "?", can't be made.
case_game_with_a_character_iso8859_1_lacks() {
    folder game/shuttle
    put €uroshuttle "$game"
    conf '\342\202\254uroshuttle\n'
    boot
    log_is "$(printf '\303\242\302\202\302\254uroshuttle_launcher.log')" "$(banner '/mnt/sd/game/shuttle/\342\202\254uroshuttle')\nFAILED !\n"
    card_lacks game.sav
    menu_started
}

case_word_with_a_question_mark_for_a_character_iso8859_1_lacks() {
    folder game/shuttle
    put €uroshuttle "$game"
    conf '?uroshuttle\n'
    boot
    card_file_is game.sav 'saved\n'
    serial_has "$(banner '/mnt/sd/game/shuttle/?uroshuttle')"
    serial_has 'game: argv[0] /mnt/sd/game/shuttle/?uroshuttle'
    menu_started
}

# A folder whose name has a character that the console's iso8859-1 lacks
# (U+20AC): Linux shows it as "?" (fs/fat/dir.c, uni16_to_x8), so the menu
# lists that folder as "?" and starts its launcher through it; the lookup of
# "?" compares it with each long name as shown, and finds the folder. The
# launcher's own path, its game's and its log's all hold "?".
case_folder_with_a_character_iso8859_1_lacks() {
    folder "game/shuttle €"
    put shuttle "$game"
    conf 'shuttle\n'
    menu_dir="game/shuttle ?" boot
    log_is shuttle_launcher.log "$(banner '/mnt/sd/game/shuttle ?/shuttle')
game: on stderr
game: cwd /mnt/sd/game/shuttle ?
game: argv[0] /mnt/sd/game/shuttle ?/shuttle\n"
    card_file_is game.sav 'saved\n'
    menu_started
}

# launcher.conf naming a launcher in another folder: it starts in this
# folder, reads this launcher.conf, and is asked to start itself; the log
# lands beside it, in the other folder. The card check sees the whole card.
case_conf_names_a_launcher_elsewhere() {
    folder game/other
    put other.gpe "$launcher"
    folder game/shuttle
    conf '../other/other.gpe\n'
    check_whole_card=yes
    boot
    mcopy -n -i "$image" ::/game/other/other.gpe_launcher.log "$work/card/other_launcher.log" 2>/dev/null
    log_is other_launcher.log "$(banner /mnt/sd/game/shuttle/../other/other.gpe)\nFAILED !\n"
    menu_started
}

# --- What the cases are made of ----------------------------------------------

fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The start banner's line for a program path, without its line end.
banner() {
    printf '[ Starting\302\240]---{ %s }-----------------------' "$1"
}

# The log of the stand-in game started as NAME in the case's folder, in %b's
# escapes: the banner, then the game's stderr, then its stdout, which is
# flushed at exit.
started() {
    local path=/mnt/sd/$dir/$1
    banner "$path"
    printf '\\ngame: on stderr\\ngame: cwd /mnt/sd/%s\\ngame: argv[0] %s\\n' "$dir" "$path"
}

# The case's folder on the card, made with all its parents.
folder() {
    dir=$1
    local part="" word
    local IFS=/
    for word in $dir; do
        part+=/$word
        mmd -i "$image" "::$part" 2>/dev/null || true
    done
}

# put NAME FILE: FILE in the case's folder, as NAME.
put() {
    mcopy -o -i "$image" "$2" "::/$dir/$1" || fail "could not put $1 on the card"
}

# launcher.conf, of these bytes (printf's %b).
conf() {
    printf '%b' "$1" >"$work/launcher.conf"
    put launcher.conf "$work/launcher.conf"
}

# Boots the machine with the launcher as GAME.gpe in the case's folder, with
# these words for init on the kernel's command line, until the kernel halts
# or powers off; a run that takes longer than boot_timeout seconds fails.
# The menu starts it in menu_dir, the case's folder as the console lists it,
# where that is set.
boot() {
    put GAME.gpe "$launcher"
    card_check
    local dtb=()
    [ -e "$kernel/machine.dtb" ] && dtb=(-dtb "$kernel/machine.dtb")
    : >"$serial"
    QEMU_AUDIO_DRV=none qemu-system-arm -M "$machine" -kernel "$kernel/zImage" "${dtb[@]}" \
        -initrd "$initramfs" -drive "file=$image_file,if=sd,format=raw" \
        -append "console=$tty quiet gpe=\"/mnt/sd/${menu_dir:-$dir}/GAME.gpe\" $*" \
        -display none -monitor none -serial "file:$serial" >"$work/qemu.log" 2>&1 &
    local qemu=$!
    local waited=0 ended=""
    while [ "$waited" -lt $((boot_timeout * 10)) ]; do
        if grep -q 'reboot: \(System halted\|Power down\)\|Kernel panic' "$serial"; then
            ended=yes
            break
        fi
        kill -0 "$qemu" 2>/dev/null || break
        sleep 0.1
        waited=$((waited + 1))
    done
    # Some of qemu's ARM machines can't power off: it is ended here.
    kill "$qemu" 2>/dev/null
    wait "$qemu" 2>/dev/null
    [ -n "$ended" ] || fail "the machine did not halt within $boot_timeout s"
    grep -q 'Kernel panic' "$serial" && fail "the kernel panicked"
    mcopy -s -n -i "$image" "::/$dir/*" "$work/card/" 2>/dev/null
    card_is_sound
}

# fsck.fat finds nothing wrong with the card but the dirty bit that Linux
# sets at mount time, which the power-off leaves (and its copy in the boot
# sector, byte 65, which the backup boot sector lacks).
card_is_sound() {
    dd if="$image_file" of="$work/partition.img" bs=1M skip=1 status=none
    fsck.fat -n "$work/partition.img" >"$work/fsck.log" 2>&1
    local findings
    findings=$(grep -v -e '^fsck\.fat ' -e '^$' -e '^Leaving filesystem unchanged\.$' \
        -e ': [0-9]* files, [0-9]*/[0-9]* clusters$' \
        -e '^There are differences between boot sector and its backup\.$' \
        -e '^This is mostly harmless\. Differences: (offset:original/backup)$' \
        -e '^  65:01/00$' -e '^  Not automatically fixing this\.$' \
        -e '^Dirty bit is set\. Fs was not properly unmounted and some data may be corrupt\.$' \
        -e '^ Automatically removing dirty bit\.$' "$work/fsck.log")
    [ -z "$findings" ] || fail "fsck.fat finds the card's file system damaged: $findings"
    rm -f "$work/partition.img"
}

# log_is NAME BYTES: the file NAME in the case's folder holds BYTES (%b).
log_is() {
    printf '%b' "$2" >"$work/expected"
    if [ ! -f "$work/card/$1" ]; then
        fail "the card has no $1 in /$dir"
    elif ! cmp -s "$work/expected" "$work/card/$1"; then
        fail "$1 on the card is not as expected:"
        diff <(od -c "$work/expected") <(od -c "$work/card/$1") | head -n 20 >&2
    fi
}

# log_starts_with NAME BYTES: the file NAME in the case's folder begins
# with BYTES (%b), and holds no FAILED !.
log_starts_with() {
    printf '%b' "$2" >"$work/expected"
    local size
    size=$(stat -c %s "$work/expected")
    if [ ! -f "$work/card/$1" ]; then
        fail "the card has no $1 in /$dir"
    elif ! cmp -s -n "$size" "$work/expected" "$work/card/$1" ||
        grep -qx 'FAILED !' "$work/card/$1"; then
        fail "$1 on the card doesn't begin with the banner, or says FAILED !:"
        od -c "$work/card/$1" | head -n 20 >&2
    fi
}

# damaged WHAT PROGRAM OUT: PROGRAM as OUT, with its ELF headers damaged:
# program headers of 40 bytes each (phentsize), or the NUL at the end of its
# loader's name (PT_INTERP) made a letter (nonul).
damaged() {
    cp "$2" "$3"
    # le FILE OFFSET COUNT: the little-endian number of COUNT bytes at OFFSET.
    le() { od -A n -t "u$3" -j "$2" -N "$3" "$1" | tr -d ' '; }
    case $1 in
    phentsize) printf '\050' | dd of="$3" bs=1 seek=42 conv=notrunc status=none ;;
    nonul)
        local phoff count i at
        phoff=$(le "$2" 28 4)
        count=$(le "$2" 44 2)
        for ((i = 0; i < count; i++)); do
            at=$((phoff + i * 32))
            [ "$(le "$2" "$at" 4)" -eq 3 ] || continue
            printf 'x' | dd of="$3" bs=1 seek=$(($(le "$2" $((at + 4)) 4) + $(le "$2" $((at + 16)) 4) - 1)) \
                conv=notrunc status=none
            return 0
        done
        fail "the stand-in game has no PT_INTERP"
        ;;
    esac
}

card_file_is() {
    log_is "$@"
}

card_lacks() {
    [ ! -e "$work/card/$1" ] || fail "the card has $1 in /$dir"
}

# The file's name on the card is in these capitals.
card_name_is() {
    mdir -b -i "$image" "::/$dir" 2>/dev/null | grep -qxF "::/$dir/$1" ||
        fail "no file is named $1, in these capitals, in /$dir"
}

serial_has() {
    tr -d '\r' <"$serial" | grep -qF -- "$1" || fail "the console never showed \"$1\""
}

# The menu started, once, from /usr/gp2x by its full path; nothing ended
# without it.
menu_started() {
    local line='gp2xmenu: started, cwd /usr/gp2x, argv [/usr/gp2x/gp2xmenu]'
    local count
    count=$(tr -d '\r' <"$serial" | grep -c '^gp2xmenu: ')
    [ "$count" -eq 1 ] || fail "the menu started $count times, not once"
    serial_has "$line"
    ! grep -q '^init: ' <(tr -d '\r' <"$serial" | grep -v '^init: card mounted') ||
        fail "init: $(tr -d '\r' <"$serial" | grep '^init: ' | grep -v mounted)"
}

# The card check's verdict on the case's folder as the card holds it now:
# launcher-check's exit status, in checked.
# The case's folder alone, or the whole card where check_whole_card is set.
card_check() {
    [ -n "${CARD_CHECK:-}" ] || return 0
    mkdir -p "$work/checked"
    if [ -n "${check_whole_card:-}" ]; then
        mkdir -p "$work/checked/card"
        mcopy -s -n -i "$image" "::/*" "$work/checked/card/" 2>/dev/null
        "$CARD_CHECK" --console "$CARD_CHECK_CONSOLE" --at / "$work/checked/card" \
            >"$work/check.log" 2>&1
    else
        mcopy -s -n -i "$image" "::/$dir" "$work/checked/" 2>/dev/null
        "$CARD_CHECK" --console "$CARD_CHECK_CONSOLE" --at "/$dir" "$work/checked/${dir##*/}" \
            >"$work/check.log" 2>&1
    fi
    checked=$?
}

# The run's outcome, as launcher-check's exit status names it: 2 when the
# menu never started, 1 when a log (or the console, for a card it can't
# write) says FAILED !, 5 when the game never ran (the stand-in game, or the
# shell that a script names, says it runs), else 0; held to the card check's
# verdict, which may also be 6 where the card's FAT decides: the outcome is
# then started or FAILED !.
outcome_is_checked() {
    [ -n "${CARD_CHECK:-}" ] || return 0
    local outcome=0
    if ! tr -d '\r' <"$serial" | grep -q '^gp2xmenu: started'; then
        outcome=2
    elif grep -rqx --include='*_launcher.log' 'FAILED !' "$work/card" || tr -d '\r' <"$serial" | grep -qx 'FAILED !'; then
        outcome=1
    elif ! tr -d '\r' <"$serial" | grep -qx 'game: runs'; then
        outcome=5
    fi
    if [ "${checked:-}" = 6 ] && [ "$outcome" -lt 2 ]; then
        echo "the card's FAT decided: exit status $outcome"
    elif [ "${checked:-}" != "$outcome" ]; then
        fail "the card check's verdict (exit status ${checked:-none}) is not the run's ($outcome):"
        cat "$work/check.log" >&2
    fi
}

# The card, FILE: an empty one (card-machine/make-card.sh).
make_card() {
    bash "$(dirname "$0")/../../card-machine/make-card.sh" "$1" || fail "could not make the card"
}

# --- The run -------------------------------------------------------------------

if [ "${1:-}" = --list ]; then
    {
        declare -F | sed -n 's/^declare -f case_//p'
        printf '%s\n' "$rows" | awk -F '|' 'NF > 1 { gsub(/ /, "", $1); print $1 }'
    } | sort
    exit 0
fi
if [ $# -ne 9 ]; then
    sed -n 's/^# Usage: //p; s/^#        //p' "$0" >&2
    exit 2
fi
name=$1
work=$2
machine=$3
kernel=$4
initramfs=$5
launcher=$6
game=$7
other_abi_game=$8
tty=$9
# Beside the stand-in game, as build-programs.sh makes them.
newer_glibc_game=$(dirname "$game")/newer-glibc-game
newer_cpu_game=$(dirname "$game")/newer-cpu-game
boot_timeout=${CARD_BOOT_TIMEOUT:-60}
row=$(row_of "$name")
if ! declare -F "case_$name" >/dev/null && [ -z "$row" ]; then
    echo "no card case $name" >&2
    exit 2
fi

export MTOOLS_SKIP_CHECK=1
# The cards' names in UTF-8, as mtools reads and writes them.
export LC_ALL=C.UTF-8
rm -rf "$work"
mkdir -p "$work/card"
serial=$work/serial.log
image_file=$work/card.img
image=$image_file@@1M
status=0
make_card "$image_file"
dir=""
if [ -n "$row" ]; then
    run_row "$row"
else
    "case_$name"
fi
outcome_is_checked
if [ $status -ne 0 ]; then
    echo "--- the console's output:" >&2
    tr -d '\r' <"$serial" | tail -n 40 >&2
    echo "--- the card:" >&2
    mdir -/ -b -i "$image" :: >&2 2>/dev/null
fi
exit $status
