# The card check's cases, a row each, for the command (checker.NAME) and the
# page (page.NAME):
#
#   card(NAME CONSOLE STATUS [DROP] [FOLDER F] [AT A] FILES PATH=WHAT... REPORT TEXT...)
#
# CONSOLE as a person names it; STATUS the exit status; the card holds the
# FILES (make_card.cpp says what WHAT makes); the folder F of it (its root
# without FOLDER) is given, with its path on the card A where AT is there;
# each TEXT is in a line of the report. DROP: the page is also tested with
# the folder dropped on it.

set(g game/shuttle)
set(conf ${g}/launcher.conf=text:shuttle\\n)
string(REPEAT 0 78 zeros78)
string(REPEAT 0 79 zeros79)
string(REPEAT 0 90 zeros90)
string(REPEAT x 256 word256)
string(REPEAT x 250 word250)
string(REPEAT 0 87 zeros87)
string(REPEAT x 90 word90)
string(REPEAT x 91 word91)
string(REPEAT " " 65536 blanks65536)
string(REPEAT " " 65529 blanks65529)
string(REPEAT é 10 e_acute10)
string(REPEAT 0 68 zeros68)

# The game it starts, with its log, on each console.
card(starts_the_game_on_the_wiz wiz 0 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  REPORT "For the GP2X Wiz (old ABI, loader /lib/ld-linux.so.2):"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "log: /mnt/sd/game/shuttle/shuttle_launcher.log" "The launcher will start its game.")
card(starts_the_game_on_the_f200 F200 0
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100
  REPORT "For the GP2X F100, F200 (old ABI"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(starts_the_game_on_the_caanoo Caanoo 0
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:caanoo
  REPORT "For the GP2X Caanoo (EABI, loader /lib/ld-linux.so.3):"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(starts_a_game_without_a_loader wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=static:wiz
  REPORT "starts /mnt/sd/game/shuttle/shuttle")

# A launcher of the other ABI, or for a PC: no menu.
card(launcher_of_the_old_abi_on_the_caanoo caanoo 2
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:caanoo
  REPORT "/game/shuttle/shuttle.gpe: the menu won't come back"
         "the launcher for the old ABI (GP2X F100, F200, Wiz, loader /lib/ld-linux.so.2)"
         "the launcher of launcher-1.0-caanoo.zip")
card(launcher_of_the_eabi_on_the_f100 f100 2
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:f100
  REPORT "the menu won't come back" "the launcher for the EABI (GP2X Caanoo"
         "the launcher of launcher-1.0-gp2x-f100-f200-wiz.zip")
card(launcher_for_a_pc wiz 2
  FILES ${g}/shuttle.gpe=launcher:pc ${conf} ${g}/shuttle=game:wiz
  REPORT "the menu won't come back" "a launcher built for a PC")

# Games it can't start.
card(game_of_the_eabi_on_the_wiz wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:caanoo
  REPORT "/game/shuttle/shuttle.gpe: FAILED !"
         "---{ /mnt/sd/game/shuttle/shuttle }"
         "a game for the other ABI: it asks for the loader /lib/ld-linux.so.3"
         "log: /mnt/sd/game/shuttle/shuttle_launcher.log" "A launcher will log FAILED !")
card(game_of_the_old_abi_on_the_caanoo caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:f100
  REPORT "FAILED !" "a game for the other ABI: it asks for the loader /lib/ld-linux.so.2")
card(game_for_a_pc f100 1
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=elf:62
  REPORT "FAILED !" "not a program for this console: a program for x86-64")
card(game_for_another_arm_loader caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=loader:/lib/ld-linux-armhf.so.3
  REPORT "FAILED !" "the loader /lib/ld-linux-armhf.so.3, which no GP2X has")
card(game_is_a_text wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:hello\\n
  REPORT "FAILED !" "not a program for this console: a text.")
card(game_is_a_folder wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle/data=text:x
  REPORT "FAILED !" "shuttle is a folder, not a program.")

card(game_is_empty wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:
  REPORT "FAILED !" "not a program for this console: an empty file.")
card(game_is_a_zip wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:PK\\003\\004\\024\\000
  REPORT "FAILED !" "not a program for this console: a zip: unpack it.")

# No such file, and its near misses.
card(game_missing wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
  REPORT "FAILED !" "a wrong name in launcher.conf: no file shuttle in /game/shuttle")
card(game_with_an_extension_a_pc_hides wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/Shuttle.exe=game:wiz ${g}/shuttle.txt=text:x
  REPORT "FAILED !" "no file shuttle in /game/shuttle" "Near it: Shuttle.exe, shuttle.txt")
card(conf_saved_as_txt wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf.txt=text:shuttle ${g}/shuttle=game:wiz
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/brambleshuttle }"
         "no launcher.conf in /game/shuttle, so the game is brambleshuttle"
         "rename launcher.conf.txt to launcher.conf.")
card(conf_missing wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/shuttle=game:wiz
  REPORT "FAILED !" "no launcher.conf in /game/shuttle, so the game is brambleshuttle"
         "copy launcher.conf from the zip")
card(conf_without_a_word wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:\\r\\n\\t\\n ${g}/shuttle=game:wiz
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "so the game is brambleshuttle")
card(conf_with_a_word_over_255_bytes wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word256}
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/brambleshuttle }-----------------------"
         "launcher.conf holds no word the launcher can read")
card(conf_with_a_word_over_255_bytes_ending_as_the_default wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word250}brambleshuttle
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "longer than 255 bytes")
card(conf_with_a_word_past_64_kib wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:${blanks65536}shuttle"
        ${g}/shuttle=game:wiz
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "lies past its first 64 KiB")
card(conf_with_a_word_ending_at_its_64_kibth_byte wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:${blanks65529}shuttle"
        ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_missing_game_brambleshuttle wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/brambleshuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/brambleshuttle"
         "log: /mnt/sd/game/shuttle/brambleshuttle_launcher.log")

# launcher.conf as editors write it, and names as FAT finds them.
card(conf_with_crlf wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle\\r\\n ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_with_a_byte_order_mark caanoo 0
  FILES ${g}/shuttle.gpe=launcher:caanoo "${g}/launcher.conf=text:\\xef\\xbb\\xbfshuttle\\r\\n"
        ${g}/shuttle=game:caanoo
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_in_capitals_file_in_lower_case wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:Shuttle ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/Shuttle" "log: /mnt/sd/game/shuttle/Shuttle_launcher.log")
card(conf_in_lower_case_file_in_capitals wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/LAUNCHER.CONF=text:shuttle ${g}/SHUTTLE=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(gpe_and_folders_in_capitals f100 0
  FILES GAME/Shuttle/SHUTTLE.GPE=launcher:f100 GAME/Shuttle/launcher.conf=text:shuttle
        GAME/Shuttle/shuttle=game:f100
  REPORT "/GAME/Shuttle/SHUTTLE.GPE: starts /mnt/sd/GAME/Shuttle/shuttle")
card(game_in_a_subfolder wiz 0 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle
        ${g}/Bin/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/bin/shuttle"
         "log: /mnt/sd/game/shuttle/bin/shuttle_launcher.log")
card(game_in_a_missing_subfolder wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle ${g}/shuttle=game:wiz
  REPORT "FAILED !" "no file bin/shuttle in /game/shuttle" "There is no folder bin here.")
card(name_with_a_leading_slash wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:/shuttle ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle//shuttle" "log: /mnt/sd/game/shuttle/shuttle_launcher.log")
card(name_leading_to_another_folder wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../common/Shuttle
        game/common/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/../common/Shuttle"
         "log: /mnt/sd/game/shuttle/../common/Shuttle_launcher.log")
card(launcher_at_the_cards_root f100 0 AT /
  FILES shuttle.gpe=launcher:f100 launcher.conf=text:shuttle shuttle=game:f100
  REPORT "/shuttle.gpe: starts /mnt/sd/shuttle" "log: /mnt/sd/shuttle_launcher.log")
card(folder_with_spaces wiz 0 DROP
  FILES "game/Space Shuttle/shuttle.gpe=launcher:wiz" "game/Space Shuttle/launcher.conf=text:shuttle"
        "game/Space Shuttle/shuttle=game:wiz"
  REPORT "/game/Space Shuttle/shuttle.gpe: starts /mnt/sd/game/Space Shuttle/shuttle")

# The 99 characters.
card(program_path_of_99_characters wiz 0
  FILES game/${zeros78}/shuttle.gpe=launcher:wiz game/${zeros78}/launcher.conf=text:shuttle
        game/${zeros78}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/${zeros78}/shuttle")
card(program_path_of_100_characters wiz 1
  FILES game/${zeros79}/shuttle.gpe=launcher:wiz game/${zeros79}/launcher.conf=text:shuttle
        game/${zeros79}/shuttle=game:wiz
  REPORT "FAILED !" "---{ /mnt/sd/game/${zeros79}/shuttl }"
         "a folder too deep: the game's path, /mnt/sd/game/${zeros79}/shuttle, has 100 characters")
card(folder_over_99_characters wiz 1
  FILES game/${zeros90}/shuttle.gpe=launcher:wiz game/${zeros90}/launcher.conf=text:shuttle
        game/${zeros90}/shuttle=game:wiz
  REPORT "FAILED !" "---{ ./shuttle }"
         "the folder's own path, /mnt/sd/game/${zeros90}, has 103 characters")

# launcher.conf naming the .gpe, in any capitals.
card(conf_names_the_gpe wiz 1
  FILES ${g}/GAME.gpe=launcher:wiz ${g}/launcher.conf=text:GAME.gpe ${g}/shuttle=game:wiz
  REPORT "/game/shuttle/GAME.gpe: FAILED !" "launcher.conf names the .gpe, the launcher itself"
         "log: /mnt/sd/game/shuttle/GAME.gpe_launcher.log")
card(conf_names_the_gpe_in_other_capitals wiz 1
  FILES ${g}/GAME.gpe=launcher:wiz ${g}/launcher.conf=text:game.GPE ${g}/shuttle=game:wiz
  REPORT "FAILED !" "launcher.conf names the .gpe, the launcher itself")

# Scripts.
card(script_game wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh\\necho hi\\n"
  REPORT "starts /mnt/sd/game/shuttle/run.sh")
card(script_game_with_crlf caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh\\r\\necho hi\\r\\n"
  REPORT "FAILED !" "a script with Windows line ends (CR LF)" "save it with Unix line ends")
card(script_for_an_interpreter_the_console_lacks wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.py
        "${g}/run.py=text:#!/usr/bin/python3 -u\\nprint()\\n"
  REPORT "FAILED !" "a script whose interpreter the firmware lacks: its first line names /usr/bin/python3")

# Several launchers on one card, and none.
card(several_launchers wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/other/other.gpe=launcher:wiz game/other/launcher.conf=text:other
        game/other/other=game:caanoo game/other.gpe=game:wiz
  REPORT "/game/other/other.gpe: FAILED !"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "A launcher will log FAILED !")
card(several_launchers_one_without_the_menu wiz 2 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/other/other.gpe=launcher:caanoo game/other/launcher.conf=text:other
        game/other/other=game:caanoo game/third/third.gpe=launcher:wiz
  REPORT "/game/other/other.gpe: the menu won't come back"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "/game/third/third.gpe: FAILED !"
         "A launcher won't start, and the console's menu won't come back.")
card(launchers_in_path_order wiz 1
  FILES game/b/b.gpe=launcher:wiz game/a/a.gpe=launcher:wiz game/c/c.gpe=launcher:wiz
        game/a/launcher.conf=text:a game/a/a=game:wiz game/c/launcher.conf=text:c
        game/c/c=game:wiz
  REPORT "/game/a/a.gpe: starts" "/game/b/b.gpe: FAILED !" "/game/c/c.gpe: starts")
card(launcher_texts_only_in_a_gpe wiz 3
  FILES ${g}/shuttle.bin=launcher:wiz ${g}/gpe=launcher:wiz ${g}/xgpe=launcher:wiz
        ${g}/.gpe.txt=launcher:wiz gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  REPORT "No launcher here")
card(no_launcher wiz 3
  FILES ${g}/shuttle.gpe=game:wiz ${g}/readme.txt=text:hi
  REPORT "No launcher here")

# One game's folder, given alone: its place on the card unknown, or said.
card(game_folder_of_unknown_place wiz 0 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  REPORT "taken for a game's folder, whose path on the card is not known"
         "./shuttle.gpe: starts /mnt/sd/…/shuttle"
         "if the folder's path on the card (such as /game/shuttle) has at most 84 characters")
card(game_folder_at_its_place wiz 0 DROP FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(game_folder_at_a_place_too_deep wiz 1 FOLDER ${g} AT /game/${zeros79}
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  REPORT "/game/${zeros79}/shuttle.gpe: FAILED !" "has 100 characters")

# Paths as the console's Linux resolves them, part by part from the game's
# folder: ".." only from a folder that is there, "." and empty parts where
# they are, a name ending in "/" a folder's.
card(name_through_dot_slash wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:./shuttle ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/./shuttle" "log: /mnt/sd/game/shuttle/shuttle_launcher.log")
card(name_through_a_missing_folder_and_back wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/../shuttle ${g}/shuttle=game:wiz
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/bin/../shuttle }" "There is no folder bin here."
         "change: write the game's own file name as launcher.conf's first word, through folders"
         "log: none, as there is no folder bin here: the banner and FAILED ! go to the console's")
card(name_through_a_file_and_back wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle/../shuttle
        ${g}/shuttle=game:wiz
  REPORT "FAILED !" "shuttle is a file, not a folder" "log: none, as shuttle is a file")
card(name_ending_in_a_slash wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle/ ${g}/shuttle=game:wiz
  REPORT "FAILED !" "the name shuttle/ ends as a folder's path does, so it names a folder"
         "change: write the game's own file name")
card(name_ending_in_a_slash_and_a_dot wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/. ${g}/bin/shuttle=game:wiz
  REPORT "FAILED !" "names a folder, never a program" "log: /mnt/sd/game/shuttle/bin/._launcher.log")
card(name_above_the_folder_given wiz 1 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../shuttle ${g}/shuttle=game:wiz
  REPORT "./shuttle.gpe: FAILED !" "the name leads out of the card's files given here")
card(name_above_the_folder_given_and_back wiz 0 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../SHUTTLE/shuttle
        ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/../SHUTTLE/shuttle")
card(name_out_of_the_card_and_back wiz 0 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../../../sd/game/shuttle/shuttle
        ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/../../../sd/game/shuttle/shuttle")
card(name_out_of_the_card_elsewhere wiz 1 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../../../nand/shuttle
        ${g}/shuttle=game:wiz
  REPORT "FAILED !" "the name leads out of the card's files given here")
card(game_missing_at_the_folder_given wiz 1 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
  REPORT "/game/shuttle/shuttle.gpe: FAILED !" "no file shuttle in /game/shuttle (capitals aside")
card(log_in_the_place_of_a_folder wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        ${g}/shuttle_launcher.log/old.log=text:x
  REPORT "starts /mnt/sd/game/shuttle/shuttle"
         "log: none, as a folder has its name, shuttle_launcher.log: the banner and the game's output")

# The 99 characters: a folder of exactly 100, and a name too long for any
# folder of an unknown place, or one character short of it.
card(folder_of_100_characters wiz 1
  FILES game/${zeros87}/shuttle.gpe=launcher:wiz game/${zeros87}/launcher.conf=text:shuttle
        game/${zeros87}/shuttle=game:wiz
  REPORT "FAILED !" "---{ ./shuttle }"
         "the folder's own path, /mnt/sd/game/${zeros87}, has 100 characters, more than the 99")
card(name_fitting_a_folder_of_unknown_place wiz 0 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word90} ${g}/${word90}=game:wiz
  REPORT "starts /mnt/sd/…/${word90}" "has at most 1 characters; with more, FAILED !")
card(name_too_long_for_a_folder_of_unknown_place wiz 1 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word91} ${g}/${word91}=game:wiz
  REPORT "FAILED !" "a name too long: with any folder, the game's path would have more than 99"
         "change: rename the game to a shorter name")

# Names as the console's FAT finds them: capitals aside, trailing dots
# ignored, and never a name FAT can't hold.
card(conf_with_capitals_a_to_z wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:ABCDEFGHIJKLMNOPQRSTUVWXYZ
        ${g}/abcdefghijklmnopqrstuvwxyz=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/ABCDEFGHIJKLMNOPQRSTUVWXYZ")
card(conf_with_iso8859_1_capitals wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:\\xc9MILE "${g}/émile=game:wiz"
  REPORT "starts /mnt/sd/game/shuttle/ÉMILE")
card(conf_with_trailing_dots wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle... ${g}/shuttle=game:wiz
  REPORT "starts /mnt/sd/game/shuttle/shuttle..." "log: /mnt/sd/game/shuttle/shuttle..._launcher.log")
card(game_named_as_fat_cant_hold wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:shut?le" "${g}/shut?le=game:wiz"
  REPORT "FAILED !" "a wrong name in launcher.conf: no file shut?le"
         "log: none, as FAT can't hold its name, shut?le_launcher.log")

# 8.3 short names, which a PC's listing doesn't show: the card's FAT decides.
card(conf_with_a_short_name wiz 6
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1 ${g}/shuttlegame=game:wiz
  REPORT "/game/shuttle/shuttle.gpe: depends on the card's FAT"
         "SHUTTL~1 is an 8.3 short name, which a PC's listing of the card doesn't show"
         "change: write the long name instead: shuttlegame."
         "What a launcher does depends on what the card's FAT decides")
card(conf_with_a_short_folder_name wiz 6
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:GAMEFO~1/shuttle
        ${g}/gamefolder/shuttle=game:wiz
  REPORT "depends on the card's FAT" "change: write the long name instead: gamefolder/shuttle.")
card(conf_with_the_gpes_short_name wiz 1
  FILES ${g}/shuttlelauncher.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1.GPE
        ${g}/shuttle=game:wiz
  REPORT "FAILED !" "launcher.conf names shuttlelauncher.gpe, a launcher, by its 8.3 short name")
card(short_name_failing_or_starting_is_the_worse wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1 ${g}/shuttlegame=game:wiz
        game/other/other.gpe=launcher:wiz
  REPORT "/game/other/other.gpe: FAILED !" "/game/shuttle/shuttle.gpe: depends on the card's FAT"
         "A launcher will log FAILED !")

# Characters as the console reads them: iso8859-1, a byte each.
card(conf_in_iso8859_1 wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:caf\\xe9 "${g}/café=game:wiz"
  REPORT "starts /mnt/sd/game/shuttle/café")
card(conf_in_utf8 wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:caf\\xc3\\xa9"
        "${g}/café=game:wiz"
  REPORT "FAILED !" "launcher.conf writes café in UTF-8, but the console reads the card's names in iso8859-1"
         "change: save launcher.conf in iso8859-1")
card(game_with_a_character_iso8859_1_lacks wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:\\xe2\\x82\\xacuro"
        "${g}/€uro=game:wiz"
  REPORT "FAILED !" "has a character that the console's iso8859-1 lacks: no word reaches it")
card(program_path_of_99_bytes_on_the_console wiz 0
  FILES "game/${zeros68}${e_acute10}/shuttle.gpe=launcher:wiz"
        "game/${zeros68}${e_acute10}/launcher.conf=text:shuttle"
        "game/${zeros68}${e_acute10}/shuttle=game:wiz"
  REPORT "/shuttle.gpe: starts /mnt/sd/game/${zeros68}")

# A launcher named as the game: it starts in the first one's folder, reads
# the same launcher.conf, and so names itself.
card(conf_names_another_launcher_here wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:other.gpe ${g}/other.gpe=launcher:wiz
        ${g}/shuttle=game:wiz
  REPORT "/game/shuttle/other.gpe: FAILED !" "launcher.conf names the .gpe, the launcher itself"
         "/game/shuttle/shuttle.gpe: FAILED !"
         "launcher.conf names other.gpe, another launcher: the console starts it in this folder")
card(conf_names_a_launcher_elsewhere wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../other/other.gpe
        game/other/other.gpe=launcher:wiz game/other/launcher.conf=text:other
        game/other/other=game:wiz
  REPORT "/game/other/other.gpe: starts /mnt/sd/game/other/other"
         "/game/shuttle/shuttle.gpe: FAILED !"
         "---{ /mnt/sd/game/shuttle/../other/other.gpe }" "launcher.conf names other.gpe, another launcher")
card(conf_names_a_copy_of_the_launcher_not_a_gpe wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:launcher ${g}/launcher=launcher:wiz
  REPORT "/game/shuttle/shuttle.gpe: FAILED !"
         "launcher.conf names launcher, another launcher: the console starts it in this folder")
card(conf_names_a_launcher_of_the_other_abi wiz 2
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:other.gpe
        ${g}/other.gpe=launcher:caanoo ${g}/shuttle=game:wiz
  REPORT "/game/shuttle/other.gpe: the menu won't come back"
         "/game/shuttle/shuttle.gpe: FAILED !" "a game for the other ABI")
