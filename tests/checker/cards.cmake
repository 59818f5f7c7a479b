# The card check's cases, a row each, for the command (checker.NAME) and the
# page in each engine (page.ENGINE.NAME):
#
#   card(NAME CONSOLE STATUS [DROP] [SCREENSHOT] [FOLDER F] [AT A] FILES PATH=WHAT...
#        REPORT TEXT...)
#
# CONSOLE as a person names it; STATUS the exit status; the card holds the
# FILES (make_card.cpp says what WHAT makes); the folder F of it (its root
# without FOLDER) is given, with its path on the card A where AT is there;
# each TEXT is in a line of the report. DROP: the page is also tested with
# the folder dropped on it; SCREENSHOT: the page is also shot, showing the
# report.

set(g game/shuttle)
set(conf ${g}/launcher.conf=text:shuttle\\n)
string(REPEAT 0 78 zeros78)
string(REPEAT 0 79 zeros79)
string(REPEAT 0 90 zeros90)
string(REPEAT x 256 word256)

# The game it starts, with its log, on each console.
card(starts_the_game_on_the_wiz wiz 0 DROP SCREENSHOT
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
card(game_of_the_eabi_on_the_wiz wiz 1 SCREENSHOT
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
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "---{ /mnt/sd/game/shuttle/brambleshuttle }")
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
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "/game/other/other.gpe: FAILED !" "A launcher will log FAILED !")
card(several_launchers_one_without_the_menu wiz 2 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/other/other.gpe=launcher:caanoo game/other/launcher.conf=text:other
        game/other/other=game:caanoo game/third/third.gpe=launcher:wiz
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "/game/other/other.gpe: the menu won't come back" "/game/third/third.gpe: FAILED !"
         "A launcher won't start, and the console's menu won't come back.")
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
