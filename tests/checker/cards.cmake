# The card check's cases, a row each, for the command (checker.NAME) and the
# page in each engine (page.ENGINE.NAME):
#
#   card(NAME CONSOLE STATUS [DROP] [LIMITED] [SCREENSHOT] [FOLDER F] [AT A]
#        [WHILE_LISTED PLACE|CONSOLE] FILES PATH=WHAT... [FIRST PATH=WHAT...]
#        RULES [ID...] REPORT TEXT...)
#
# CONSOLE as a person names it; STATUS the exit status; the card holds the
# FILES (make_card.cpp says what WHAT makes); the folder F of it (its root
# without FOLDER) is given, with its path on the card A where AT is there;
# the report's "    rule: ID" lines (and the command's errors', after what
# it didn't read) name the rules ID... (checker/rules.cpp), as a set: each
# at least once, and no other (RULES alone for none); each TEXT is in a
# line of the report, or of the command's errors. DROP: the page is also tested with
# the folder dropped on it; SCREENSHOT: the page is also shot, showing the
# report. FIRST: the page alone, where a card of those files is picked
# first, and the row's while the first is still read. WHILE_LISTED: the
# page alone, where the row's folder is dropped, and its place A typed (PLACE)
# or its console chosen in place of another one (CONSOLE) before the page
# has its files. For STATUS 4, a TEXT may be in the page's driver's errors.
# LIMITED: the command alone, within a time and a memory limit.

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
# gcc's flags for each console's code, as the check tells a game's porter
# (cmake/abis.cmake): CONSOLE_flags.
foreach(row IN LISTS launcher_consoles)
  list(JOIN launcher_console_${row}_flags " " ${row}_flags)
endforeach()

# The game it starts, with its log, on each console.
card(starts_the_game_on_the_wiz wiz 0 DROP SCREENSHOT
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "For the GP2X Wiz (old ABI, loader /lib/ld-linux.so.2):"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "log: /mnt/sd/game/shuttle/shuttle_launcher.log"
         "note: no .ini in /mnt/sd/game lists this launcher, so the console's menu won't show it"
         "The launcher will start its game.")
card(starts_the_game_on_the_f200 F200 0
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100
  RULES launch.starts
  REPORT "For the GP2X F100, F200 (old ABI"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(starts_the_game_on_the_caanoo Caanoo 0
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:caanoo
  RULES launch.starts menu.no-ini
  REPORT "For the GP2X Caanoo (EABI, loader /lib/ld-linux.so.3):"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(starts_a_game_without_a_loader wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=static:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")

# A launcher of the other ABI, or for a PC: no menu.
card(launcher_of_the_old_abi_on_the_caanoo caanoo 2
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:caanoo
  RULES launcher.other-abi menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: the menu won't come back"
         "the launcher for the old ABI (GP2X F100, F200, Wiz, loader /lib/ld-linux.so.2)"
         "the launcher of launcher-1.0-caanoo.zip")
card(launcher_of_the_eabi_on_the_f100 f100 2
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:f100
  RULES launcher.other-abi
  REPORT "the menu won't come back" "the launcher for the EABI (GP2X Caanoo"
         "the launcher of launcher-1.0-gp2x-f100-f200-wiz.zip")
card(launcher_for_a_pc wiz 2
  FILES ${g}/shuttle.gpe=launcher:pc ${conf} ${g}/shuttle=game:wiz
  RULES launcher.for-a-pc menu.no-ini
  REPORT "the menu won't come back" "a launcher built for a PC")

# Games it can't start.
card(game_of_the_eabi_on_the_wiz wiz 1 SCREENSHOT
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:caanoo
  RULES game.loader-of-other-abi menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: FAILED !"
         "---{ /mnt/sd/game/shuttle/shuttle }"
         "a game for the other ABI: it asks for the loader /lib/ld-linux.so.3"
         "change: rebuild the game (now ARMv5TE EABI code) for the GP2X Wiz: gcc ${wiz_flags}, against the console's own glibc 2.3.6 as the sysroot (--sysroot), never Debian's armel glibc"
         "log: /mnt/sd/game/shuttle/shuttle_launcher.log" "A launcher will log FAILED !")
# A launcher that will log FAILED ! beside one that starts its game, the
# card's root given with its place: the page also by keyboard alone, and
# held to axe-core's rules.
card(failed_beside_a_game_that_starts wiz 1 ACCESSIBLE AT /
  FILES game/racer/racer.gpe=launcher:wiz game/racer/launcher.conf=text:racer\\n
        game/racer/racer=game:caanoo ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES game.loader-of-other-abi launch.starts menu.no-ini
  REPORT "/game/racer/racer.gpe: FAILED !"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "A launcher will log FAILED !")
card(game_of_the_old_abi_on_the_caanoo caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:f100
  RULES game.loader-of-other-abi menu.no-ini
  REPORT "FAILED !" "a game for the other ABI: it asks for the loader /lib/ld-linux.so.2"
         "change: rebuild the game (now ARMv4T old ABI code) for the GP2X Caanoo: gcc ${caanoo_flags}, against the console's own glibc 2.7 as the sysroot")
card(game_for_a_pc f100 1
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=elf:62
  RULES game.other-machine
  REPORT "FAILED !" "not a program for this console: a program for x86-64"
         "change: put the game for the GP2X F100, F200 there, under that name; or rebuild the game (now a program for x86-64, a PC's) for the GP2X F100, F200: gcc ${f100_flags}, against the console's own glibc 2.2.5 as the sysroot")
card(game_for_another_arm_loader caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=loader:/lib/ld-linux-armhf.so.3
  RULES game.unknown-loader menu.no-ini
  REPORT "FAILED !" "the loader /lib/ld-linux-armhf.so.3, which no GP2X has"
         "; or rebuild the game (now EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}")
card(game_is_a_text wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:hello\\n
  RULES game.not-a-program menu.no-ini
  REPORT "FAILED !" "not a program for this console: a text.")
card(game_is_a_folder wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle/data=text:x
  RULES game.is-a-folder menu.no-ini
  REPORT "FAILED !" "shuttle is a folder, not a program."
         "change: put the game's file in the folder shuttle (it holds no program, an ELF or a script), and write shuttle/ followed by")
# The game in the folder named: its word, or the launcher moved beside it
# where it has the launcher's word; the programs there where none is named
# as the folder.
card(launcher_one_folder_above_the_game wiz 1
  FILES game/asteroids.gpe=launcher:wiz game/launcher.conf=text:asteroids
        game/asteroids/asteroids=game:wiz game/asteroids/asteroids.dat=text:x
  RULES game.is-a-folder menu.no-ini
  REPORT "/game/asteroids.gpe: FAILED !" "why: asteroids is a folder, not a program."
         "change: move asteroids.gpe and launcher.conf into /game/asteroids, beside the game, which then starts in its own folder; or write asteroids/asteroids as launcher.conf's first word.")
card(launcher_above_the_game_beside_another_launcher_conf wiz 1
  FILES game/asteroids.gpe=launcher:wiz game/launcher.conf=text:asteroids
        game/asteroids/Asteroids=game:wiz game/asteroids/launcher.conf=text:x
  RULES game.is-a-folder menu.no-ini
  REPORT "change: write asteroids/Asteroids as launcher.conf's first word.")
card(game_in_a_folder_by_another_name wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin ${g}/bin/run=game:wiz
        ${g}/bin/data=text:x "${g}/bin/run.sh=text:#!/bin/sh\\n"
  RULES game.is-a-folder menu.no-ini
  REPORT "bin is a folder, not a program."
         "change: write the game's name (one of bin/run, bin/run.sh) as launcher.conf's first word.")

card(game_is_empty wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:
  RULES game.empty menu.no-ini
  REPORT "FAILED !" "not a program for this console: an empty file.")
card(game_is_a_zip wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:PK\\003\\004\\024\\000
  RULES game.not-a-program menu.no-ini
  REPORT "FAILED !" "not a program for this console: a zip: unpack it.")

# No such file, and its near misses.
card(game_missing wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
  RULES game.missing menu.no-ini
  REPORT "FAILED !" "a wrong name in launcher.conf: no file shuttle in /game/shuttle")
card(game_with_an_extension_a_pc_hides wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/Shuttle.exe=game:wiz ${g}/shuttle.txt=text:x
  RULES game.missing menu.no-ini
  REPORT "FAILED !" "no file shuttle in /game/shuttle" "Near it: Shuttle.exe, shuttle.txt"
         "in Windows, Explorer shows them with View → Show → File name extensions"
         "change: write Shuttle.exe as launcher.conf's first word.")
card(game_with_an_extension_a_pc_hides_and_a_capital_a wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:Asteroids ${g}/asteroids.exe=game:wiz
  RULES game.missing menu.no-ini
  REPORT "FAILED !" "no file Asteroids in /game/shuttle" "asteroids.exe")
card(game_in_a_subfolder_with_an_extension_a_pc_hides wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle
        ${g}/bin/shuttle.exe=game:wiz ${g}/shuttle.dat=text:x ${g}/binaries/shuttle.txt=text:x
  RULES game.missing menu.no-ini
  REPORT "no file bin/shuttle in /game/shuttle" "Near it: bin/shuttle.exe:"
         "change: write bin/shuttle.exe as launcher.conf's first word.")
card(games_with_other_extensions caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/Shuttle.elf=game:caanoo
        "${g}/SHUTTLE.sh=text:#!/bin/sh\\n"
  RULES game.missing menu.no-ini
  REPORT "Near it: Shuttle.elf, SHUTTLE.sh: a PC that hides extensions"
         "change: write the game's name (one of Shuttle.elf, SHUTTLE.sh) as launcher.conf's first word.")
# The game one folder down or up from where the word leads, by its name.
card(game_one_folder_down wiz 1
  FILES game/asteroids.gpe=launcher:wiz game/launcher.conf=text:asteroids
        game/asteroids-1.0/asteroids=game:wiz
  RULES game.missing menu.no-ini
  REPORT "no file asteroids in /game" "Near it: asteroids-1.0/asteroids."
         "change: move asteroids.gpe and launcher.conf into /game/asteroids-1.0, beside the game, which then starts in its own folder; or write asteroids-1.0/asteroids as launcher.conf's first word.")
card(game_one_folder_up wiz 1
  FILES ${g}/bin/shuttle.gpe=launcher:wiz ${g}/bin/launcher.conf=text:shuttle ${g}/Shuttle=game:wiz
  RULES game.missing menu.no-ini
  REPORT "no file shuttle in /game/shuttle/bin" "Near it: ../Shuttle."
         "change: move shuttle.gpe and launcher.conf into /game/shuttle, beside the game, which then starts in its own folder; or write ../Shuttle as launcher.conf's first word.")
card(game_one_folder_down_from_a_subfolder_named wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle
        ${g}/bin/arm/shuttle=game:wiz
  RULES game.missing menu.no-ini
  REPORT "Near it: bin/arm/shuttle." "change: write bin/arm/shuttle as launcher.conf's first word.")
card(conf_saved_as_txt wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf.txt=text:shuttle ${g}/shuttle=game:wiz
  RULES conf.saved-as-txt menu.no-ini
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/brambleshuttle }"
         "no launcher.conf in /game/shuttle, so the game is brambleshuttle"
         "rename launcher.conf.txt to launcher.conf.")
card(conf_missing wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/shuttle=game:wiz ${g}/readme.txt=text:x
  RULES conf.missing menu.no-ini
  REPORT "FAILED !" "no launcher.conf in /game/shuttle, so the game is brambleshuttle"
         "change: copy launcher.conf from the zip into /game/shuttle, and make its first word shuttle.")
card(conf_is_a_folder wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/Launcher.conf/launcher.conf=text:shuttle
        ${g}/shuttle=game:wiz
  RULES conf.is-a-folder menu.no-ini
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/brambleshuttle }"
         "Launcher.conf in /game/shuttle is a folder, not a file: the launcher reads no word from it"
         "change: move the folder Launcher.conf away, and put the file launcher.conf from the zip in its place, its first word shuttle.")
card(conf_without_a_word wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:\\r\\n\\t\\n ${g}/shuttle=game:wiz
        "${g}/run.sh=text:#!/bin/sh\\n"
  RULES conf.no-word menu.no-ini
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "so the game is brambleshuttle"
         "change: write the game's name (one of run.sh, shuttle) as the first word of launcher.conf.")
card(conf_with_a_word_over_255_bytes wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word256}
  RULES conf.no-word menu.no-ini
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/brambleshuttle }-----------------------"
         "launcher.conf holds no word the launcher can read")
card(conf_with_a_word_over_255_bytes_ending_as_the_default wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word250}brambleshuttle
  RULES conf.no-word menu.no-ini
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "longer than 255 bytes")
card(conf_with_a_word_past_64_kib wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:${blanks65536}shuttle"
        ${g}/shuttle=game:wiz
  RULES conf.no-word menu.no-ini
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "lies past its first 64 KiB")
card(conf_with_a_word_ending_at_its_64_kibth_byte wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:${blanks65529}shuttle"
        ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
# The byte after the 64 KiB decides: one that goes on with the word.
card(conf_with_a_word_running_on_past_64_kib wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:${blanks65529}shuttlex\\n"
        ${g}/shuttle=game:wiz
  RULES conf.no-word menu.no-ini
  REPORT "FAILED !" "launcher.conf holds no word the launcher can read"
         "lies past its first 64 KiB")
card(conf_missing_game_brambleshuttle wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/brambleshuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/brambleshuttle"
         "log: /mnt/sd/game/shuttle/brambleshuttle_launcher.log")

# launcher.conf as editors write it, and names as FAT finds them.
card(conf_with_crlf wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle\\r\\n ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_with_a_byte_order_mark caanoo 0
  FILES ${g}/shuttle.gpe=launcher:caanoo "${g}/launcher.conf=text:\\xef\\xbb\\xbfshuttle\\r\\n"
        ${g}/shuttle=game:caanoo
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_in_capitals_file_in_lower_case wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:Shuttle ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/Shuttle" "log: /mnt/sd/game/shuttle/Shuttle_launcher.log")
card(conf_in_lower_case_file_in_capitals wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/LAUNCHER.CONF=text:shuttle ${g}/SHUTTLE=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(gpe_and_folders_in_capitals f100 0
  FILES GAME/Shuttle/SHUTTLE.GPE=launcher:f100 GAME/Shuttle/launcher.conf=text:shuttle
        GAME/Shuttle/shuttle=game:f100
  RULES launch.starts
  REPORT "/GAME/Shuttle/SHUTTLE.GPE: starts /mnt/sd/GAME/Shuttle/shuttle")
card(game_in_a_subfolder wiz 0 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle
        ${g}/Bin/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/bin/shuttle"
         "log: /mnt/sd/game/shuttle/bin/shuttle_launcher.log")
card(game_in_a_missing_subfolder wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle ${g}/shuttle=game:wiz
  RULES game.missing log.not-made menu.no-ini
  REPORT "FAILED !" "no file bin/shuttle in /game/shuttle" "There is no folder bin here.")
card(name_with_a_leading_slash wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:/shuttle ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle//shuttle" "log: /mnt/sd/game/shuttle/shuttle_launcher.log")
card(name_leading_to_another_folder wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../common/Shuttle
        game/common/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/../common/Shuttle"
         "log: /mnt/sd/game/shuttle/../common/Shuttle_launcher.log")
card(launcher_at_the_cards_root f100 0 AT /
  FILES shuttle.gpe=launcher:f100 launcher.conf=text:shuttle shuttle=game:f100
  RULES launch.starts
  REPORT "/shuttle.gpe: starts /mnt/sd/shuttle" "log: /mnt/sd/shuttle_launcher.log")
card(folder_with_spaces wiz 0 DROP
  FILES "game/Space Shuttle/shuttle.gpe=launcher:wiz" "game/Space Shuttle/launcher.conf=text:shuttle"
        "game/Space Shuttle/shuttle=game:wiz"
  RULES launch.starts menu.no-ini
  REPORT "/game/Space Shuttle/shuttle.gpe: starts /mnt/sd/game/Space Shuttle/shuttle")

# The 99 characters.
card(program_path_of_99_characters wiz 0
  FILES game/${zeros78}/shuttle.gpe=launcher:wiz game/${zeros78}/launcher.conf=text:shuttle
        game/${zeros78}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/${zeros78}/shuttle")
card(program_path_of_100_characters wiz 1
  FILES game/${zeros79}/shuttle.gpe=launcher:wiz game/${zeros79}/launcher.conf=text:shuttle
        game/${zeros79}/shuttle=game:wiz
  RULES menu.no-ini path.too-deep
  REPORT "FAILED !" "---{ /mnt/sd/game/${zeros79}/shuttl }"
         "a folder too deep: the game's path, /mnt/sd/game/${zeros79}/shuttle, has 100 characters")
card(folder_over_99_characters wiz 1
  FILES game/${zeros90}/shuttle.gpe=launcher:wiz game/${zeros90}/launcher.conf=text:shuttle
        game/${zeros90}/shuttle=game:wiz
  RULES menu.no-ini path.too-deep
  REPORT "FAILED !" "---{ ./shuttle }"
         "the folder's own path, /mnt/sd/game/${zeros90}, has 103 characters")

# launcher.conf naming the .gpe, in any capitals.
card(conf_names_the_gpe wiz 1
  FILES ${g}/GAME.gpe=launcher:wiz ${g}/launcher.conf=text:GAME.gpe ${g}/shuttle=game:wiz
  RULES menu.no-ini word.names-the-launcher
  REPORT "/game/shuttle/GAME.gpe: FAILED !" "launcher.conf names the .gpe, the launcher itself"
         "log: /mnt/sd/game/shuttle/GAME.gpe_launcher.log")
card(conf_names_the_gpe_in_other_capitals wiz 1
  FILES ${g}/GAME.gpe=launcher:wiz ${g}/launcher.conf=text:game.GPE ${g}/shuttle=game:wiz
  RULES menu.no-ini word.names-the-launcher
  REPORT "FAILED !" "launcher.conf names the .gpe, the launcher itself")

# Scripts.
card(script_game wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh\\necho hi\\n"
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/run.sh")
card(script_game_with_crlf caanoo 1
  FILES ${g}/shuttle.gpe=launcher:caanoo ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh\\r\\necho hi\\r\\n"
  RULES menu.no-ini script.crlf-interpreter
  REPORT "FAILED !" "a script with Windows line ends (CR LF)" "save it with Unix line ends")
card(script_for_an_interpreter_the_console_lacks wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.py
        "${g}/run.py=text:#!/usr/bin/python3 -u\\nprint()\\n"
  RULES menu.no-ini script.no-interpreter
  REPORT "FAILED !" "a script whose interpreter the firmware lacks: its first line names /usr/bin/python3; a console has /bin/sh."
         "change: make it a script for /bin/sh, or start its interpreter from the card.")

# The interpreter's path as Linux resolves it: slashes repeated, "." where
# it is, ".." from a folder that is there; not past a file, nor from a
# folder the console lacks.
foreach(line IN ITEMS "0:slashes_repeated://bin//sh" "0:through_dots:/./bin/../bin/./sh"
                      "1:after_a_slash:/bin/sh/" "1:through_a_missing_folder:/games/../bin/sh")
  string(REGEX MATCH "^([0-9]):([a-z_]+):(.*)$" _ "${line}")
  set(expected "starts /mnt/sd/game/shuttle/run.sh")
  set(rules launch.starts menu.no-ini)
  if(CMAKE_MATCH_1)
    set(expected "FAILED !" "its first line names ${CMAKE_MATCH_3}; a console has /bin/sh.")
    set(rules menu.no-ini script.no-interpreter)
  endif()
  card(script_for_the_consoles_shell_${CMAKE_MATCH_2} wiz ${CMAKE_MATCH_1}
    FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
          "${g}/run.sh=text:#!${CMAKE_MATCH_3}\\necho hi\\n"
    RULES ${rules}
    REPORT ${expected})
endforeach()

# Several launchers on one card, and none.
card(several_launchers wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/other/other.gpe=launcher:wiz game/other/launcher.conf=text:other
        game/other/other=game:caanoo game/other.gpe=game:wiz
  RULES game.loader-of-other-abi launch.starts menu.no-ini
  REPORT "/game/other/other.gpe: FAILED !"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "A launcher will log FAILED !")
card(several_launchers_one_without_the_menu wiz 2 DROP
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/other/other.gpe=launcher:caanoo game/other/launcher.conf=text:other
        game/other/other=game:caanoo game/third/third.gpe=launcher:wiz
  RULES conf.missing launch.starts launcher.other-abi menu.no-ini
  REPORT "/game/other/other.gpe: the menu won't come back"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "/game/third/third.gpe: FAILED !"
         "A launcher won't start, and the console's menu won't come back.")
card(launchers_in_path_order wiz 1
  FILES game/b/b.gpe=launcher:wiz game/a/a.gpe=launcher:wiz game/c/c.gpe=launcher:wiz
        game/a/launcher.conf=text:a game/a/a=game:wiz game/c/launcher.conf=text:c
        game/c/c=game:wiz
  RULES conf.missing launch.starts menu.no-ini
  REPORT "/game/a/a.gpe: starts" "/game/b/b.gpe: FAILED !" "/game/c/c.gpe: starts")
card(launcher_texts_only_in_a_gpe wiz 3
  FILES ${g}/shuttle.bin=launcher:wiz ${g}/gpe=launcher:wiz ${g}/xgpe=launcher:wiz
        ${g}/.gpe.txt=launcher:wiz gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES card.no-launcher
  REPORT "No launcher here")
# No launcher, but games that the menu starts: the steps for each, by its
# names (a word holds no blank, and the game's new name no other file's),
# for one game of a folder (they would share its launcher.conf).
card(no_launcher wiz 3
  FILES ${g}/shuttle.gpe=game:wiz ${g}/readme.txt=text:hi
  RULES card.game-without-launcher card.no-launcher
  REPORT "/game/shuttle/shuttle.gpe: a game that the console's menu starts, with no launcher."
         "    1. rename shuttle.gpe to shuttle;"
         "    2. copy launcher.conf from launcher-1.0-gp2x-f100-f200-wiz.zip beside it, and make shuttle its first word;"
         "    3. copy launcher from launcher-1.0-gp2x-f100-f200-wiz.zip beside it, as shuttle.gpe."
         "No launcher here")
card(no_launcher_in_a_games_folder caanoo 3 FOLDER ${g}
  FILES ${g}/shuttle.gpe=game:caanoo
  RULES card.game-without-launcher card.no-launcher
  REPORT "./shuttle.gpe: a game that the console's menu starts"
         "copy launcher from launcher-1.0-caanoo.zip beside it, as shuttle.gpe.")
card(no_launcher_for_games_of_other_names f100 3
  FILES "game/Space Shuttle/Space Shuttle.gpe=game:f100" game/rock/rock.gpe=game:f100
        game/rock/Rock/data=text:x game/tank/tank.gpe=game:f100 game/tank/launcher.conf=text:x
        game/tank/zap.gpe=game:f100
  RULES card.another-game-in-folder card.game-without-launcher card.no-launcher
  REPORT "/game/Space Shuttle/Space Shuttle.gpe: a game" "rename Space Shuttle.gpe to Space_Shuttle;"
         "rename rock.gpe to rock-game;" "make rock-game its first word;"
         "2. make tank the first word of the launcher.conf beside it;"
         "/game/tank/zap.gpe: another game that the console's menu starts, in the same folder")
card(no_launcher_for_many_games wiz 3
  FILES game/g%/g%.gpe=copies:10:game:wiz
  RULES card.game-without-launcher card.no-launcher
  REPORT "/game/g1/g1.gpe: a game" "/game/g7/g7.gpe: a game"
         "And 2 more .gpe, each a game to do the same for." "No launcher here")

# One game's folder, given alone: its place on the card unknown, or said.
card(game_folder_of_unknown_place wiz 0 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.not-checked place.unknown
  REPORT "taken for a game's folder, whose path on the card is not known"
         "./shuttle.gpe: starts /mnt/sd/…/shuttle"
         "if the folder's path on the card (such as /game/shuttle) has at most 84 characters")
card(game_folder_at_its_place wiz 0 DROP FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.not-checked
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(game_folder_at_a_place_too_deep wiz 1 FOLDER ${g} AT /game/${zeros79}
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES menu.not-checked path.too-deep
  REPORT "/game/${zeros79}/shuttle.gpe: FAILED !" "has 100 characters")

# The menu of the Wiz and the Caanoo lists the .ini files in the card's
# game/, each naming the .gpe it starts by its path from there on
# (zip/menu-ini.txt); the F100's browses the card for .gpe, and reads none.
set(launched ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz)
string(REPEAT " " 1100 blanks1100)
card(menu_entry_names_the_launcher wiz 0
  FILES ${launched}
        "game/shuttle.ini=text:\\xef\\xbb\\xbf[Info]\\r\\nname=\"Shuttle\"\\r\\nPath = \"/Shuttle/SHUTTLE.gpe\"\\r\\n"
  RULES launch.starts menu.lists
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "    menu: /game/shuttle.ini lists it.")
card(menu_entries_of_many_rounds wiz 0
  FILES ${launched} game/g%.ini=copies:300:text:[info]\\npath=/shuttle/shuttle.gpe\\n
  RULES launch.starts menu.lists
  REPORT "    menu: /game/g1.ini lists it." "    menu: and 292 more .ini list it.")
card(menu_entry_of_a_launcher_moved caanoo 1
  FILES game/new/shuttle.gpe=launcher:caanoo game/new/launcher.conf=text:shuttle
        game/new/shuttle=game:caanoo game/shuttle.ini=text:[info]\\npath=/shuttle/shuttle.gpe\\n
  RULES launch.starts menu.entry-moved
  REPORT "/game/shuttle.ini: the menu lists a game that it can't start"
         "why: its path, /shuttle/shuttle.gpe, finds no folder shuttle in /game: the menu shows the game, and choosing it starts nothing."
         "change: write path=\"/new/shuttle.gpe\" in shuttle.ini, where the launcher /game/new/shuttle.gpe is."
         "/game/new/shuttle.gpe: starts /mnt/sd/game/new/shuttle"
         "The console's menu lists a game that it can't start.")
card(menu_entry_of_no_game wiz 1 AT /
  FILES ${launched} game/shuttle.ini=text:[info]\\npath=/shuttle/shuttle.gpe
        game/racer/racer=game:wiz "game/Racer.ini=text:[info]\\npath=\"/racer/racer.gpe\"\\r\\n"
  RULES launch.starts menu.lists menu.starts-nothing
  REPORT "/game/Racer.ini: the menu lists a game that it can't start"
         "why: its path, /racer/racer.gpe, finds no file racer.gpe in /game/racer"
         "change: write as its path the .gpe of a game on the card, from /mnt/sd/game on, or delete Racer.ini."
         "The console's menu lists a game that it can't start.")
card(menu_entry_names_the_game wiz 2
  FILES ${launched} game/shuttle.ini=text:[info]\\npath=/shuttle/Shuttle\\n
  RULES launch.starts menu.names-the-game
  REPORT "/game/shuttle.ini: the menu won't come back"
         "why: its path, /shuttle/Shuttle, names the game itself, not its launcher /game/shuttle/shuttle.gpe: the menu starts the game without it"
         "change: write path=\"/shuttle/shuttle.gpe\" in shuttle.ini."
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "The console's menu starts a game without its launcher, and won't come back.")
# Of an .ini, its [info]'s path alone, within its first 64 KiB and of lines
# of at most 1 KiB.
card(launcher_without_a_menu_entry wiz 0 AT /
  FILES ${launched} game/other.ini=text:[game]\\npath=/shuttle/shuttle.gpe\\n
        "game/long.ini=text:[info]\\npath=/shuttle/shuttle.gpe${blanks1100}\\n"
        game/shuttle.ini=text:x
  RULES launch.starts menu.no-ini
  REPORT "note: no .ini in /mnt/sd/game lists this launcher, so the console's menu won't show it: write /game/shuttle-2.ini, of these lines:"
         "        [info]" "        name=\"shuttle\"" "        path=\"/shuttle/shuttle.gpe\""
         "        icon=\"/shuttle/shuttle.png\"" "        title=\"/shuttle/shuttle.png\""
         "The launcher will start its game.")
card(launcher_without_a_menu_entry_beside_a_big_ini caanoo 0 LIMITED
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:caanoo
        game/big.ini=sparse:67108864:text:[info]\\n
  RULES launch.starts menu.no-ini
  REPORT "note: no .ini in /mnt/sd/game lists this launcher")
card(menu_entries_unread_on_the_f100 f100 0
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100
        game/racer.ini=text:[info]\\npath=/racer/racer.gpe\\n
  RULES launch.starts
  REPORT "The launcher will start its game.")
card(menu_entries_in_the_folder_given wiz 1 FOLDER game AT /GAME
  FILES ${launched} game/racer.ini=text:[info]\\npath=/racer/racer.gpe\\n
  RULES launch.starts menu.no-ini menu.starts-nothing
  REPORT "write /GAME/shuttle.ini, of these lines:"
         "/GAME/racer.ini: the menu lists a game that it can't start")
card(menu_entry_unchecked_in_a_games_folder wiz 0 FOLDER ${g}
  FILES ${launched} game/racer.ini=text:[info]\\npath=/racer/racer.gpe\\n
  RULES launch.starts menu.not-checked place.unknown
  REPORT "note: the console's menu lists the .ini files in /mnt/sd/game, which the folder given doesn't hold: the menu's entry of this launcher wasn't checked")

# The place as a person types it, from the card's root on a PC or on the
# console; and those that are no place on the card.
set(at_shuttle "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
foreach(place IN ITEMS game_folder_without_a_leading_slash:game/shuttle
                       "game_folder_with_backslashes:\\game\\shuttle"
                       "game_folder_with_a_drive_letter:E:\\game\\shuttle\\"
                       "game_folder_in_the_quotes_windows_adds:\"E:\\game\\shuttle\""
                       "game_folder_with_a_blank_after_it:/game/shuttle "
                       game_folder_on_the_console:/mnt/sd/game/shuttle/)
  string(REGEX MATCH "^([^:]*):(.*)$" place "${place}")
  card(${CMAKE_MATCH_1} wiz 0 FOLDER ${g} AT "${CMAKE_MATCH_2}"
    FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz RULES launch.starts menu.not-checked REPORT "${at_shuttle}")
endforeach()
card(cards_root_as_a_drive f100 0 AT E:
  FILES shuttle.gpe=launcher:f100 launcher.conf=text:shuttle shuttle=game:f100
  RULES launch.starts
  REPORT "/shuttle.gpe: starts /mnt/sd/shuttle")
card(game_folder_with_a_digit_for_a_drive_letter wiz 4 FOLDER ${g} AT "1:\\game\\shuttle"
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES
  REPORT "no name on the card can hold \":\"")
card(game_folder_with_a_drive_letter_inside wiz 4 FOLDER ${g} AT "/mnt/sd/E:\\game\\shuttle"
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES
  REPORT "no name on the card can hold \":\"")
card(game_folder_above_the_cards_root wiz 4 FOLDER ${g} AT /game/../../shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES
  REPORT "\"..\" leads out of the folder")

# A folder picked while the last one is still read: its own verdict, not
# one of the other's bytes under the same names.
set(many_games "")
foreach(n RANGE 1 200)
  list(APPEND many_games game/g${n}/g${n}.gpe=launcher:wiz game/g${n}/launcher.conf=text:g${n}
       game/g${n}/g${n}=game:wiz)
endforeach()
card(folder_picked_while_another_is_read wiz 2
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:wiz
  FIRST ${many_games} ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES launcher.other-abi menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: the menu won't come back")
# A folder dropped while the last one is read, and the place typed or the
# console chosen before the page has its files: the verdict of the folder
# dropped, for the place and console shown.
set(many_launchers "")
foreach(n RANGE 1 200)
  list(APPEND many_launchers ${g}/g${n}.gpe=launcher:caanoo)
endforeach()
card(place_typed_while_a_drop_is_listed wiz 0 FOLDER ${g} AT /game/shuttle WHILE_LISTED PLACE
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  FIRST ${many_launchers} ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.not-checked
  REPORT "${at_shuttle}")
card(console_chosen_while_a_drop_is_listed caanoo 0 WHILE_LISTED CONSOLE
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=game:caanoo
  FIRST ${many_games} ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "For the GP2X Caanoo" "${at_shuttle}")

# Hostile folders: the command reads within bounds, and nothing outside
# the folder given.
set(game_and_launcher ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz)
# Headers that point gigabytes in: the check reads what they point to, a
# bounded range, there (a sparse file's zeros).
set(four_gib_less_one 4294967295)
card(program_headers_past_4_gib wiz 5 LIMITED
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
        ${g}/shuttle=sparse:${four_gib_less_one}:header:4294967000:32:2
  RULES game.nothing-to-load menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a damaged program: none of its program headers is a part to load (PT_LOAD)")
card(program_headers_of_65535_bytes_65535_times wiz 1 LIMITED
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
        ${g}/shuttle=sparse:${four_gib_less_one}:header:52:65535:65535
  RULES game.damaged menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: FAILED !" "program headers are of 65535 bytes each")
card(loader_name_past_4_gib wiz 1 LIMITED
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
        ${g}/shuttle=sparse:${four_gib_less_one}:interp-at:4294967000
  RULES game.unknown-loader menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: FAILED !"
         "why: not a program for this console: it asks for a loader of no name, which no GP2X has")
card(nine_thousand_big_gpe wiz 0 LIMITED
  FILES ${game_and_launcher} game/many/g%.gpe=copies:9000:sparse:1048576:game:wiz
  RULES launch.starts menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
# A file over 256 KiB is no launcher, whatever it holds: as a .gpe, none to
# check (else the menu won't come back); as the game named, a program.
card(launcher_over_256_kib wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=sparse:262145:launcher:wiz
        game/big/big.gpe=sparse:262145:launcher:caanoo
  RULES launch.starts menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "The launcher will start its game.")
card(launcher_of_256_kib wiz 2
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        game/big/big.gpe=sparse:262144:launcher:caanoo
  RULES launch.starts launcher.other-abi menu.no-ini
  REPORT "/game/big/big.gpe: the menu won't come back"
         "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle")
card(links_to_the_folder_itself wiz 0 LIMITED
  FILES ${game_and_launcher} ${g}/again=link:. ${g}/and_again=link:. game/card=link:..
  RULES launch.starts menu.no-ini card.link-not-followed
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "The launcher will start its game."
         "launcher-check: not followed, as a card holds no links: game/card")
card(link_to_the_machines_root wiz 0 LIMITED
  FILES ${game_and_launcher} game/root=link:/
  RULES launch.starts menu.no-ini card.link-not-followed
  REPORT "The launcher will start its game."
         "launcher-check: not followed, as a card holds no links: game/root")
card(link_out_of_the_folder wiz 0 LIMITED
  FILES ${game_and_launcher} ../outside/other.gpe=launcher:caanoo game/outside=link:../../outside
        game/other=link:../../outside/other.gpe
  RULES launch.starts menu.no-ini card.link-not-followed
  REPORT "The launcher will start its game."
         "launcher-check: not followed, as a card holds no links: game/other")
# A launcher whose path from the folder given is longer than Linux takes
# (PATH_MAX) is left out, and said to be.
string(REPEAT "${word250}/" 17 folders_past_path_max)
card(launcher_past_the_longest_path wiz 0 LIMITED
  FILES ${game_and_launcher} ${g}/${folders_past_path_max}far.gpe=launcher:wiz
  RULES launch.starts menu.no-ini card.path-too-long
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "The launcher will start its game."
         "launcher-check: not listed, as its path has over 4095 bytes: ${g}/${word250}/")
card(fifo_in_the_games_place wiz 1 LIMITED
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=fifo
  RULES game.missing menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: FAILED !" "no file shuttle in /game/shuttle")

# What the card supplies reaches the terminal with its control bytes
# escaped: a folder's C1 CSI starts no sequence, a word's OSC sets no title.
card(control_bytes_shown_escaped wiz 1 LIMITED
  FILES "game/A\\xc2\\x9bB/shuttle.gpe=launcher:wiz"
        "game/A\\xc2\\x9bB/launcher.conf=text:\\x1b]0;title\\x07\\n"
  RULES game.missing log.not-made menu.no-ini
  REPORT "/game/A\\u009bB/shuttle.gpe: FAILED !" "no file \\x1b]0;title\\x07 in /game/A\\u009bB")

# Games the console's Linux refuses to start, as its ELF loader reads them
# (2.4 and 2.6): their program headers, and their loader's name.
set(gpe_caanoo ${g}/shuttle.gpe=launcher:caanoo ${conf})
card(game_with_program_headers_of_40_bytes caanoo 1
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+phentsize=40
  RULES game.damaged menu.no-ini
  REPORT "FAILED !" "a damaged program: its program headers are of 40 bytes each")
card(game_with_more_program_headers_than_linux_reads caanoo 1
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+nulls=2046
  RULES game.damaged menu.no-ini
  REPORT "FAILED !" "it has 2049 program headers, and Linux reads 1 to 2048")
card(game_with_2048_program_headers caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+nulls=2045
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(game_with_a_loader_without_its_nul caanoo 1
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+nonul
  RULES game.damaged menu.no-ini
  REPORT "FAILED !" "its loader's name (PT_INTERP) doesn't end in a NUL")
card(game_whose_first_loader_counts caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+interp2=/lib/ld-linux.so.2
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(game_whose_first_loader_is_the_other_abis wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
        ${g}/shuttle=game:wiz+loader=/lib/ld-linux.so.3+interp2=/lib/ld-linux.so.2
  RULES game.loader-of-other-abi menu.no-ini
  REPORT "FAILED !" "a game for the other ABI: it asks for the loader /lib/ld-linux.so.3")
card(game_cut_short caanoo 1
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+size=60
  RULES game.damaged menu.no-ini
  REPORT "FAILED !" "a damaged program, cut short: its program headers lie past its end")
# Program headers past a game's first 4 KiB: read with the rest of a game
# of at most 256 KiB (it may be a launcher, so it is read whole), and asked
# for on their own in a bigger one.
foreach(game IN ITEMS game_with_program_headers_past_4_kib:
                      game_over_256_kib_with_program_headers_past_4_kib:+size=300000)
  string(REGEX MATCH "^([^:]*):(.*)$" game "${game}")
  card(${CMAKE_MATCH_1} caanoo 1
    FILES ${gpe_caanoo} ${g}/shuttle=game:wiz+phoff=5000${CMAKE_MATCH_2}
    RULES game.loader-of-other-abi menu.no-ini
    REPORT "FAILED !" "a game for the other ABI: it asks for the loader /lib/ld-linux.so.2")
endforeach()
card(game_with_program_headers_near_4_gib caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+says-phoff=4294967000+size=4294967295
  RULES game.nothing-to-load menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "why: a damaged program: none of its program headers is a part to load (PT_LOAD)")
card(game_whose_program_headers_are_zeros caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+says-phoff=900000+size=1000000
  RULES game.nothing-to-load menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a damaged program: none of its program headers is a part to load (PT_LOAD)")
card(game_saying_it_has_65535_program_headers caanoo 1
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+says-phnum=65535
  RULES game.damaged menu.no-ini
  REPORT "FAILED !" "it has 65535 program headers, and Linux reads 1 to 2048")
card(game_that_is_a_pie caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+pie
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(game_that_is_a_windows_program wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=text:MZ\\220\\000\\003
  RULES game.not-a-program menu.no-ini
  REPORT "FAILED !" "not a program for this console: a Windows program.")
card(launcher_of_the_consoles_abi_and_another_loader caanoo 2
  FILES ${g}/shuttle.gpe=launcher:caanoo+loader=/lib/ld-linux-armhf.so.3 ${conf}
        ${g}/shuttle=game:caanoo
  RULES launcher.other-system menu.no-ini
  REPORT "the menu won't come back"
         "a launcher for another system than a GP2X (its loader /lib/ld-linux-armhf.so.3)")
card(launcher_with_program_headers_of_40_bytes wiz 2
  FILES ${g}/shuttle.gpe=launcher:wiz+phentsize=40 ${conf} ${g}/shuttle=game:wiz
  RULES launcher.damaged menu.no-ini
  REPORT "the menu won't come back"
         "this .gpe is a damaged program: its program headers are of 40 bytes each")

# Games the console starts, which then stop at once (exit status 5): their C
# library, their Linux, their CPU, and what their loader is told.
# Each version newer than the console's glibc, the newest first, with the
# symbols that need it (the first four); those of _FORTIFY_SOURCE alone need
# no other glibc.
card(game_needing_a_newer_glibc caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+symbol=__libc_start_main@GLIBC_2.34+symbol=puts@GLIBC_2.4
  RULES game.glibc-newer menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a game built for a newer C library: it needs GLIBC_2.34 (__libc_start_main@GLIBC_2.34), and the GP2X Caanoo's glibc is 2.7"
         "change: build the game against the console's own glibc 2.7 as the sysroot (--sysroot), never Debian's armel glibc, whose start files alone need GLIBC_2.34; or use the game's version"
         "A launcher starts its game, but the console won't run the game.")
# The symbols, counted without the classic hash table as a linker lays them out.
card(game_needing_a_newer_glibc_with_gnu_hash_alone caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+gnu-hash+symbol=puts@GLIBC_2.4+symbol=__libc_start_main@GLIBC_2.34
  RULES game.glibc-newer menu.no-ini
  REPORT "it needs GLIBC_2.34 (__libc_start_main@GLIBC_2.34), and the GP2X Caanoo's glibc is 2.7")
card(game_needing_a_newer_glibc_for_fortify_alone f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf}
        ${g}/shuttle=game:f100+symbol=__printf_chk@GLIBC_2.3.4+symbol=__memcpy_chk@GLIBC_2.3.4+symbol=puts@GLIBC_2.0+symbol=__sprintf_chk@GLIBC_2.3.4+symbol=__strcpy_chk@GLIBC_2.3.4+symbol=__fprintf_chk@GLIBC_2.3.4
  RULES game.fortify-newer
  REPORT "it needs GLIBC_2.3.4 (__printf_chk@GLIBC_2.3.4, __memcpy_chk@GLIBC_2.3.4, __sprintf_chk@GLIBC_2.3.4, __strcpy_chk@GLIBC_2.3.4 and 1 more), and the GP2X F100, F200's glibc is 2.2.5"
         "change: build the game with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): each symbol that needs a newer glibc is one of _FORTIFY_SOURCE's (__*_chk)")
card(game_needing_a_newer_glibc_for_fortify_and_more f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf}
        ${g}/shuttle=game:f100+symbol=__printf_chk@GLIBC_2.3.4+symbol=__libc_start_main@GLIBC_2.34+symbol=pthread_create@GLIBC_2.34+symbol=dlopen@GLIBC_2.34+symbol=dlsym@GLIBC_2.34+symbol=sem_init@GLIBC_2.34+symbol=pthread_join@GLIBC_2.34
  RULES game.glibc-newer
  REPORT "it needs GLIBC_2.34 (__libc_start_main@GLIBC_2.34, pthread_create@GLIBC_2.34, dlopen@GLIBC_2.34, dlsym@GLIBC_2.34 and 2 more), GLIBC_2.3.4 (__printf_chk@GLIBC_2.3.4), and the GP2X F100, F200's glibc is 2.2.5"
         "change: build the game against the console's own glibc 2.2.5 as the sysroot")
card(game_needing_the_glibc_of_the_wiz wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+glibc=2.3.6
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle" "The launcher will start its game.")
card(game_needing_a_newer_glibc_on_the_f100 f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100+glibc=2.3
  RULES game.glibc-newer
  REPORT "it needs GLIBC_2.3, and the GP2X F100, F200's glibc is 2.2.5")
card(game_needing_a_newer_glibc_weakly caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+weak=2.34
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(big_game_needing_a_newer_glibc caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+glibc=2.34+weak=2.35+gap=1100000
  RULES game.glibc-newer menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a game built for a newer C library: it needs GLIBC_2.34, and")
# A Go program of 50 MB, its dynamic tables past its code, at 49 MB.
card(go_program_of_50_mb_needing_a_newer_glibc caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+glibc=2.34+far=49000000+size=50000000
  RULES game.glibc-newer menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a game built for a newer C library: it needs GLIBC_2.34, and the GP2X Caanoo's glibc is 2.7: the console's loader stops it at once (\"version `GLIBC_2.34' not found\")")
# A table that takes more than the check reads: a game it can't judge.
card(game_whose_strings_take_more_than_the_check_reads caanoo 6
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+says-strsz=1000000+size=1100000
  RULES game.tables-unread menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: depends on the game /mnt/sd/game/shuttle/shuttle, which this check can't judge"
         "why: a program this check can't judge: its dynamic string table (DT_STRTAB, DT_STRSZ) takes more than it reads (256 KiB of a table, 512 KiB of a program in all)"
         "change: none, if the game runs on the console; where it stops at once, readelf -d -V -A of it on a PC")
# Its dynamic section past the bytes first read of it: read in a round more.
card(game_needing_a_newer_glibc_past_its_first_bytes caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+glibc=2.34+gap=300000
  RULES game.glibc-newer menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "it needs GLIBC_2.34, and the GP2X Caanoo's glibc is 2.7")
card(big_game_needing_the_consoles_glibc caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+weak=2.35+gap=1100000
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle" "The launcher will start its game.")
# The libraries beyond glibc that a game needs: where the console's loader
# looks for them (its RUNPATH, or else its RPATH, with $ORIGIN the game's
# folder and a relative entry from the working folder, the launcher's; then
# the firmware's /lib and /usr/lib), and what it finds there, held to the
# console as the game is.
set(sdl libSDL-1.2.so.0)
set(looks "the console's loader looks for it in")
card(game_needing_a_library_found_nowhere_on_the_card caanoo 6
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+library=libm.so.6
  RULES lib.not-on-card menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: depends on the console's firmware: whether it holds ${sdl}"
         "why: it needs ${sdl}, a library that isn't part of glibc and lies nowhere on the card: ${looks} the firmware's /lib and /usr/lib alone: the game has no RPATH or RUNPATH, and the launcher sets no LD_LIBRARY_PATH, and whether the firmware holds it is what this check can't see."
         "change: none, where the firmware holds ${sdl}; else ship ${sdl} beside the game and link the game with -Wl,-rpath,'$ORIGIN', or link it into the game statically.")
card(game_needing_a_library_found_nowhere_with_a_runpath caanoo 6
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+runpath=/opt/sdl/lib:lib:$ORIGIN/../libs
  RULES lib.not-on-card menu.no-ini
  REPORT "depends on the console's firmware: whether it holds ${sdl}"
         "${looks} its RUNPATH's /opt/sdl/lib, lib (/mnt/sd/game/shuttle/lib), $ORIGIN/../libs (/mnt/sd/game/libs), then the firmware's /lib and /usr/lib,")
card(game_needing_a_library_beside_it_found_by_origin caanoo 0 SCREENSHOT
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN ${g}/${sdl}=library:caanoo
  RULES launch.starts lib.found menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "note: it needs ${sdl}, which the console's loader finds at /mnt/sd/game/shuttle/${sdl} (by its RPATH's $ORIGIN), a library for the GP2X Caanoo: the game starts as far as it goes."
         "The launcher will start its game.")
# Looked up as FAT does, capitals aside; from the working folder, the
# launcher's; into the card by its path on the console; and from the
# game's folder where the folder's place on the card isn't known.
card(game_needing_a_library_found_by_a_relative_runpath wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+library=${sdl}+runpath=lib
        ${g}/Lib/LIBSDL-1.2.SO.0=library:wiz
  RULES launch.starts lib.found menu.no-ini
  REPORT "note: it needs ${sdl}, which the console's loader finds at /mnt/sd/game/shuttle/Lib/LIBSDL-1.2.SO.0 (by its RUNPATH's lib), a library for the GP2X Wiz")
card(game_needing_a_library_found_by_an_rpath_into_the_card f100 0
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf}
        ${g}/shuttle=game:f100+library=${sdl}+rpath=/usr/local/lib:/mnt/sd/game/lib
        game/lib/${sdl}=library:f100
  RULES launch.starts lib.found
  REPORT "finds at /mnt/sd/game/lib/${sdl} (by its RPATH's /mnt/sd/game/lib)")
card(game_of_unknown_place_needing_a_library_found_by_origin wiz 0 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+library=${sdl}+rpath=\${ORIGIN}/lib
        ${g}/lib/${sdl}=library:wiz
  RULES launch.starts lib.found menu.not-checked place.unknown
  REPORT "./shuttle.gpe: starts /mnt/sd/…/shuttle"
         "finds at ./lib/${sdl} (by its RPATH's \${ORIGIN}/lib)")
# What the loader finds there, held to the console as the game is.
card(game_needing_a_library_of_a_newer_glibc caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+symbol=memcpy@GLIBC_2.14
  RULES lib.found-stops menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "why: it needs ${sdl}, which the console's loader finds at /mnt/sd/game/shuttle/${sdl} (by its RPATH's $ORIGIN): a library built for a newer C library: it needs GLIBC_2.14 (memcpy@GLIBC_2.14), and the GP2X Caanoo's glibc is 2.7: the console's loader stops the game at once (\"version `GLIBC_2.14' not found (required by /mnt/sd/game/shuttle/${sdl})\")."
         "change: build the library against the console's own glibc 2.7 as the sysroot (--sysroot)")
card(game_needing_a_library_of_the_other_abi wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo
  RULES lib.found-stops menu.no-ini
  REPORT "a library for the other ABI: built for the EABI, whose calls the Wiz's glibc doesn't take: the game stops at once."
         "change: rebuild the library ${sdl} (now ARMv5TE EABI code) for the GP2X Wiz: gcc -march=armv5te -marm -mfloat-abi=soft -mabi=apcs-gnu")
card(game_needing_a_library_for_a_pc caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN ${g}/${sdl}=elf:62
  RULES lib.found-skipped menu.no-ini
  REPORT "but it is not a library for this console: a program for x86-64, a PC's, which the console's loader passes over to look on, in the firmware's /lib and /usr/lib last: unless the firmware holds a library of that name, the loader stops the game at once (\"${sdl}: cannot open shared object file\")."
         "change: put the library ${sdl} for the GP2X Caanoo there")
card(game_needing_a_library_for_a_pc_before_one_for_the_console caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN:$ORIGIN/lib
        ${g}/${sdl}=elf:62 ${g}/lib/${sdl}=library:caanoo
  RULES launch.starts lib.found menu.no-ini
  REPORT "note: it needs ${sdl}, which the console's loader finds at /mnt/sd/game/shuttle/lib/${sdl} (by its RPATH's $ORIGIN/lib), a library for the GP2X Caanoo")
card(game_needing_a_library_past_what_the_check_reads caanoo 6
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+says-strsz=1000000+size=1100000
  RULES lib.found-unjudged menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: depends on the library /mnt/sd/game/shuttle/${sdl}, which this check can't judge"
         "(by its RPATH's $ORIGIN): a library this check can't judge: its dynamic string table (DT_STRTAB, DT_STRSZ) takes more than it reads (256 KiB of a table, 512 KiB of a program in all), and the versions of glibc that it needs are there.")
card(game_needing_a_library_of_no_part_to_load caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+says-phoff=1100000+size=1200000
  RULES lib.found-stops menu.no-ini
  REPORT "(by its RPATH's $ORIGIN): a damaged library: none of its program headers is a part to load (PT_LOAD): the console's loader refuses it, and stops the game at once.")
card(game_needing_a_library_that_is_a_text caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN ${g}/${sdl}=text:hello
  RULES lib.found-stops menu.no-ini
  REPORT "a file of 5 bytes, not a library: the console's loader refuses it, and stops the game at once (\"/mnt/sd/game/shuttle/${sdl}: file too short\")")
card(game_needing_a_library_that_is_a_longer_text caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        "${g}/${sdl}=text:this is a text of more bytes than an ELF header holds, 52.\n"
  RULES lib.found-stops menu.no-ini
  REPORT "not a library: a text: the console's loader refuses it, and stops the game at once (\"/mnt/sd/game/shuttle/${sdl}: ELF file version does not match current one\")")
# The other libraries that the loader refuses, or that stop the game, each
# worded by its case.
card(game_needing_a_library_of_fortify_symbols f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:f100+symbol=__memcpy_chk@GLIBC_2.3.4
  RULES lib.found-stops
  REPORT "a library built for a newer C library: it needs GLIBC_2.3.4 (__memcpy_chk@GLIBC_2.3.4), and the GP2X F100, F200's glibc is 2.2.5: the console's loader stops the game at once (\"version `GLIBC_2.3.4' not found (required by /mnt/sd/game/shuttle/${sdl})\")."
         "change: build the library with -D_FORTIFY_SOURCE=0 (or -U_FORTIFY_SOURCE): each symbol that needs a newer glibc is one of _FORTIFY_SOURCE's (__*_chk).")
card(game_needing_a_library_for_a_newer_cpu caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+arch=10
  RULES lib.found-stops menu.no-ini
  REPORT "a library for a newer CPU: its code is for ARMv7 (Tag_CPU_arch), and the GP2X Caanoo's ARM926EJ-S runs ARMv5TE: the game stops at the first instruction the CPU lacks."
         "change: rebuild the library ${sdl} (now ARMv7 EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}, against the console's own glibc 2.7")
card(game_needing_a_library_for_hard_float caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+vfp
  RULES lib.found-stops menu.no-ini
  REPORT "a library built for hard float: it passes numbers in the registers of an FPU, and the GP2X Caanoo has none: the game stops at once."
         "change: rebuild the library ${sdl} (now hard-float ARMv5TE EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}")
card(game_needing_a_damaged_library caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        ${g}/${sdl}=library:caanoo+phentsize=40
  RULES lib.found-stops menu.no-ini
  REPORT "a damaged program: its program headers are of 40 bytes each, and Linux takes them of 32 alone: the console's loader refuses it, and stops the game at once."
         "change: put the library ${sdl} for the GP2X Caanoo there (the one the game was built with), or link it into the game statically.")
card(game_needing_a_big_endian_library caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN
        "${g}/${sdl}=text:\\x7fELF\\x01\\x02\\x01 and more bytes than an ELF header holds, of 52."
  RULES lib.found-stops menu.no-ini
  REPORT "not a library for this console: a big-endian program: the console's loader refuses it, and stops the game at once.")
# On the card, but not where the loader looks: beside the game (which a
# RUNPATH makes the loader's search leave out of its RPATH), beside the
# game in a folder below the working folder, elsewhere.
set(unless "Unless the firmware holds a library of that name too, the loader stops the game at once (\"${sdl}: cannot open shared object file\").")
card(game_needing_a_library_beside_it_without_an_rpath caanoo 5 SCREENSHOT
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl} ${g}/${sdl}=library:caanoo
  RULES lib.beside-no-rpath menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "why: it needs ${sdl}, a library that isn't part of glibc, which lies on the card at /mnt/sd/game/shuttle/${sdl} (beside the game), but the console's loader doesn't look there: it looks in the firmware's /lib and /usr/lib alone: the game has no RPATH or RUNPATH, and the launcher sets no LD_LIBRARY_PATH. ${unless}"
         "change: link the game with -Wl,-rpath,'$ORIGIN', so that the loader looks beside it; or link ${sdl} into the game statically.")
card(game_needing_a_library_beside_it_with_an_rpath_and_a_runpath caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+library=${sdl}+rpath=$ORIGIN+runpath=/opt/lib
        ${g}/${sdl}=library:caanoo
  RULES lib.beside-no-rpath menu.no-ini
  REPORT "(beside the game), but the console's loader doesn't look there: it looks in its RUNPATH's /opt/lib (its RPATH, $ORIGIN, the loader ignores beside a RUNPATH), then the firmware's /lib and /usr/lib.")
card(game_in_a_folder_needing_a_library_beside_it_with_a_relative_rpath wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/shuttle
        ${g}/bin/shuttle=game:wiz+library=${sdl}+rpath=. ${g}/bin/${sdl}=library:wiz
  RULES lib.beside-no-rpath menu.no-ini
  REPORT "which lies on the card at /mnt/sd/game/shuttle/bin/${sdl} (beside the game), but the console's loader doesn't look there: it looks in its RPATH's . (/mnt/sd/game/shuttle), then the firmware's /lib and /usr/lib.")
card(game_needing_a_library_elsewhere_on_the_card wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+library=${sdl}+rpath=$ORIGIN/lib
        game/racer/${sdl}=library:wiz
  RULES lib.elsewhere-on-card menu.no-ini
  REPORT "which lies on the card at /mnt/sd/game/racer/${sdl}, but the console's loader doesn't look there: it looks in its RPATH's $ORIGIN/lib (/mnt/sd/game/shuttle/lib), then the firmware's /lib and /usr/lib. ${unless}"
         "change: move ${sdl} beside the game and link the game with -Wl,-rpath,'$ORIGIN'; or link it into the game statically.")
# A game that stops of itself: its libraries in notes.
card(game_needing_a_newer_glibc_and_a_library_beside_it caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+glibc=2.34+library=${sdl} ${g}/${sdl}=library:caanoo
  RULES game.glibc-newer lib.beside-no-rpath menu.no-ini
  REPORT "why: a game built for a newer C library: it needs GLIBC_2.34"
         "note: it needs ${sdl}, a library that isn't part of glibc, which lies on the card at /mnt/sd/game/shuttle/${sdl} (beside the game)"
         "To change that: link the game with -Wl,-rpath,'$ORIGIN'")
# More libraries than the check looks for.
set(libraries "")
foreach(n RANGE 1 9)
  string(APPEND libraries +library=lib${n}.so)
endforeach()
card(game_needing_more_libraries_than_the_check_looks_for caanoo 6
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo${libraries}+rpath=$ORIGIN
  RULES lib.not-on-card lib.too-many menu.no-ini
  REPORT "depends on the console's firmware: whether it holds lib1.so"
         "note: it needs 9 libraries that aren't part of glibc, and this check looks for the first 8 alone.")
card(static_game_for_a_newer_linux caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=3.2.0+kernel-check
  RULES game.linux-newer menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "a static game built for a newer Linux: its C library asks for Linux 3.2.0 (its ABI note), and the GP2X Caanoo has 2.6.24"
         "FATAL: kernel too old")
card(static_game_for_a_newer_linux_that_doesnt_check caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=3.2.0
  RULES launch.starts menu.no-ini note.linux-newer
  REPORT "starts /mnt/sd/game/shuttle/shuttle"
         "note: its C library was built for Linux 3.2.0 (its ABI note), and the GP2X Caanoo has 2.6.24: it doesn't check that")
# Its C library's check far into a big game, as a static glibc's is.
card(big_static_game_for_a_newer_linux caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=3.2.0+kernel-check+code=300000
  RULES game.linux-newer menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "asks for Linux 3.2.0" "FATAL: kernel too old")
# Its read-only data, where that check's text lies, read whole in a big
# game; past what the check reads, it can't tell.
card(big_static_game_for_a_newer_linux_that_doesnt_check caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=3.2.0+code=300000+size=2000000
  RULES launch.starts menu.no-ini note.linux-newer
  REPORT "starts /mnt/sd/game/shuttle/shuttle"
         "note: its C library was built for Linux 3.2.0 (its ABI note), and the GP2X Caanoo has 2.6.24: it doesn't check that")
card(static_game_for_a_newer_linux_past_what_the_check_reads caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=3.2.0+rodata=2000000
  RULES game.linux-check-unread launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle"
         "if its C library checks that as it starts (glibc before 2.36 does), it stops at once (\"FATAL: kernel too old\"); this check reads 256 KiB of its read-only data (.rodata, where that check's text lies) at most, and can't tell.")
card(static_game_of_the_other_abi wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=static:caanoo
  RULES game.other-abi menu.no-ini
  REPORT "a game for the other ABI: built for the EABI, whose calls the Wiz's Linux and glibc don't take"
         "change: rebuild the game (now ARMv5TE EABI code) for the GP2X Wiz: gcc ${wiz_flags}")
card(static_game_for_the_consoles_linux caanoo 0
  FILES ${gpe_caanoo} ${g}/shuttle=static:caanoo+linux=2.6.24
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle" "The launcher will start its game.")
card(static_game_for_a_newer_linux_on_the_f100 f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=static:f100+linux=2.4.26+kernel-check
  RULES game.linux-newer
  REPORT "asks for Linux 2.4.26 (its ABI note), and the GP2X F100, F200 has 2.4.25")
card(game_for_armv6 caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+arch=6
  RULES game.cpu-newer menu.no-ini
  REPORT "a game for a newer CPU: its code is for ARMv6 (Tag_CPU_arch), and the GP2X Caanoo's ARM926EJ-S runs ARMv5TE"
         "change: rebuild the game (now ARMv6 EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}, against the console's own glibc 2.7 as the sysroot (--sysroot)")
card(game_for_armv5te_on_the_f100 f100 5
  FILES ${g}/shuttle.gpe=launcher:f100 ${conf} ${g}/shuttle=game:f100+arch=4
  RULES game.cpu-newer
  REPORT "its code is for ARMv5TE (Tag_CPU_arch), and the GP2X F100, F200's ARM920T runs ARMv4T")
card(game_for_armv5te_on_the_wiz wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+arch=4
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
# Games built for hard float, as no console's flags build them (every
# console's are soft-float): the check tells the console's own.
card(game_passing_floats_in_vfp_registers caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+vfp
  RULES game.hard-float menu.no-ini
  REPORT "a game built for hard float"
         "change: rebuild the game (now hard-float ARMv5TE EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}")
card(game_flagged_hard_float caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+hardfloat
  RULES game.hard-float menu.no-ini
  REPORT "a game built for hard float" "change: rebuild the game (now hard-float ARMv5TE EABI code)")
# As a Raspberry Pi's compiler makes it, its loader aside.
card(game_for_armv7_hard_float caanoo 5
  FILES ${gpe_caanoo} ${g}/shuttle=game:caanoo+hardfloat+vfp+arch=10
  RULES game.cpu-newer menu.no-ini
  REPORT "a game for a newer CPU: its code is for ARMv7 (Tag_CPU_arch)"
         "change: rebuild the game (now hard-float ARMv7 EABI code) for the GP2X Caanoo: gcc ${caanoo_flags}")

# A script's first line, as Linux 2.4 and 2.6 read it: its first 127 bytes.
string(REPEAT " " 117 blanks117)
string(REPEAT " " 118 blanks118)
card(script_with_a_blank_after_the_hash_bang wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#! /bin/sh\\necho hi\\n"
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/run.sh")
card(script_with_crlf_after_a_blank caanoo 5
  FILES ${g}/shuttle.gpe=launcher:caanoo ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh -e\\r\\necho hi\\r\\n"
  RULES menu.no-ini script.crlf-argument
  REPORT "starts /mnt/sd/game/shuttle/run.sh, but the game stops at once"
         "a script with Windows line ends (CR LF): its first line gives /bin/sh the argument \"-e\" with a CR in it"
         "change: save it with Unix line ends (LF)")
card(script_with_a_cr_at_its_127th_byte wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh${blanks117}\\r\\necho hi\\n"
  RULES menu.no-ini script.crlf-argument
  REPORT "but the game stops at once" "gives /bin/sh the argument \"\" with a CR in it")
card(script_with_a_cr_past_its_127th_byte wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!/bin/sh${blanks118}\\r\\necho hi\\n"
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/run.sh" "The launcher will start its game.")
card(script_without_an_interpreter wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:run.sh
        "${g}/run.sh=text:#!  \\necho hi\\n"
  RULES menu.no-ini script.no-interpreter
  REPORT "FAILED !" "its first line names none; a console has /bin/sh.")

# Paths as the console's Linux resolves them, part by part from the game's
# folder: ".." only from a folder that is there, "." and empty parts where
# they are, a name ending in "/" a folder's.
card(name_through_dot_slash wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:./shuttle ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/./shuttle" "log: /mnt/sd/game/shuttle/shuttle_launcher.log")
card(name_through_a_missing_folder_and_back wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/../shuttle ${g}/shuttle=game:wiz
  RULES game.missing log.not-made menu.no-ini
  REPORT "FAILED !" "---{ /mnt/sd/game/shuttle/bin/../shuttle }" "There is no folder bin here."
         "Near it: shuttle." "change: write shuttle as launcher.conf's first word."
         "log: none, as there is no folder bin here: the banner and FAILED ! go to the console's")
card(name_through_a_file_and_back wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle/../shuttle
        ${g}/shuttle=game:wiz
  RULES game.missing log.not-made menu.no-ini
  REPORT "FAILED !" "shuttle is a file, not a folder" "log: none, as shuttle is a file")
card(name_ending_in_a_slash wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle/ ${g}/shuttle=game:wiz
  RULES log.not-made menu.no-ini word.ends-as-folder
  REPORT "FAILED !" "the name shuttle/ ends as a folder's path does, so it names a folder"
         "change: write the game's own file name")
card(name_ending_in_a_slash_and_a_dot wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:bin/. ${g}/bin/shuttle=game:wiz
  RULES menu.no-ini word.ends-as-folder
  REPORT "FAILED !" "names a folder, never a program" "log: /mnt/sd/game/shuttle/bin/._launcher.log")
# What lies out of the folder given decides: the card's root holds it, or
# the console itself.
card(name_above_the_folder_given wiz 6 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../shuttle ${g}/shuttle=game:wiz
  RULES card.outside-given menu.not-checked place.unknown
  REPORT "./shuttle.gpe: depends on the card's folders above the folder given"
         "why: the name ../shuttle leads out of the folder given, above it"
         "change: check the card's root (its top folder) instead, or give this folder's place")
card(name_out_of_the_folder_given_at_its_place wiz 6 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../other/shuttle
        ${g}/shuttle=game:wiz
  RULES card.outside-given menu.not-checked
  REPORT "/game/shuttle/shuttle.gpe: depends on a part of the card not given, /mnt/sd/game/other"
         "why: the name ../other/shuttle leads out of the folder given, to /mnt/sd/game/other/shuttle, in a part of the card that this check wasn't given."
         "change: check the card's root (its top folder) instead, which holds /mnt/sd/game/other too."
         "What a launcher does depends on what this check can't see")
# Above the folder given, and back into it: through the card's folders, in
# any capitals, and through /mnt/sd, as written.
foreach(way IN ITEMS name_above_the_folder_given_and_back:../SHUTTLE/shuttle
                     name_above_the_folder_given_and_back_through_the_first_folder:../../GAME/shuttle/shuttle
                     name_out_of_the_card_and_back:../../../sd/game/shuttle/shuttle)
  string(REGEX MATCH "^([^:]*):(.*)$" way "${way}")
  card(${CMAKE_MATCH_1} wiz 0 FOLDER ${g} AT /game/shuttle
    FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${CMAKE_MATCH_2}
          ${g}/shuttle=game:wiz
    RULES launch.starts menu.not-checked
    REPORT "starts /mnt/sd/game/shuttle/${CMAKE_MATCH_2}")
endforeach()
card(name_out_of_the_card_elsewhere wiz 6 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../../../nand/shuttle
        ${g}/shuttle=game:wiz
  RULES card.outside-card menu.not-checked
  REPORT "depends on the console's own files, off the card"
         "leads off the card, to /mnt/nand/shuttle"
         "change: put the game on the card, in this folder or below")
card(game_missing_at_the_folder_given wiz 1 FOLDER ${g} AT /game/shuttle
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf}
  RULES game.missing menu.not-checked
  REPORT "/game/shuttle/shuttle.gpe: FAILED !" "no file shuttle in /game/shuttle (capitals aside")
card(log_in_the_place_of_a_folder wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        ${g}/shuttle_launcher.log/old.log=text:x
  RULES launch.starts log.not-made menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle"
         "log: none, as a folder has its name, shuttle_launcher.log: the banner and the game's output")

# The 99 characters: a folder of exactly 100, and a name too long for any
# folder of an unknown place, or one character short of it.
card(folder_of_100_characters wiz 1
  FILES game/${zeros87}/shuttle.gpe=launcher:wiz game/${zeros87}/launcher.conf=text:shuttle
        game/${zeros87}/shuttle=game:wiz
  RULES menu.no-ini path.too-deep
  REPORT "FAILED !" "---{ ./shuttle }"
         "the folder's own path, /mnt/sd/game/${zeros87}, has 100 characters, more than the 99")
card(name_fitting_a_folder_of_unknown_place wiz 0 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word90} ${g}/${word90}=game:wiz
  RULES launch.starts menu.not-checked place.unknown
  REPORT "starts /mnt/sd/…/${word90}" "has at most 1 characters; with more, FAILED !")
card(name_too_long_for_a_folder_of_unknown_place wiz 1 FOLDER ${g}
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word91} ${g}/${word91}=game:wiz
  RULES menu.not-checked path.name-too-long place.unknown
  REPORT "FAILED !" "a name too long: with any folder, the game's path would have more than 99"
         "change: rename the game to a shorter name")

# Names as the console's FAT finds them: capitals aside, trailing dots
# ignored, and never a name FAT can't hold.
card(conf_with_capitals_a_to_z wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:ABCDEFGHIJKLMNOPQRSTUVWXYZ
        ${g}/abcdefghijklmnopqrstuvwxyz=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/ABCDEFGHIJKLMNOPQRSTUVWXYZ")
card(conf_with_iso8859_1_capitals wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:\\xc9MILE "${g}/émile=game:wiz"
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/ÉMILE")
card(conf_with_trailing_dots wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:shuttle... ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle..." "log: /mnt/sd/game/shuttle/shuttle..._launcher.log")
# A PC's copy may hold two names that FAT takes for one: these very capitals
# first.
card(conf_names_one_of_two_names_fat_takes_for_one wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/SHUTTLE=text:x ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle")
card(conf_names_the_other_of_two_names_fat_takes_for_one wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTLE ${g}/SHUTTLE=game:wiz
        ${g}/shuttle=text:x
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/SHUTTLE")
# A PC's folder may hold names that no FAT can: the copy onto the card drops
# the dots and blanks at their end, and the launcher finds them so.
card(names_the_card_holds_without_their_last_dots_and_blanks wiz 0
  FILES "game/shuttle./shuttle.gpe=launcher:wiz" "game/shuttle./launcher.conf=text:shuttle"
        "game/shuttle./shuttle =game:wiz"
  RULES launch.starts menu.no-ini
  REPORT "/game/shuttle./shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "log: /mnt/sd/game/shuttle/shuttle_launcher.log")
card(game_named_as_fat_cant_hold wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:shut?le" "${g}/shut?le=game:wiz"
  RULES game.missing log.not-made menu.no-ini
  REPORT "FAILED !" "a wrong name in launcher.conf: no file shut?le"
         "log: none, as FAT can't hold its name, shut?le_launcher.log")

# 8.3 short names, which a PC's listing doesn't show: the card's FAT decides.
card(conf_with_a_short_name wiz 6
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1 ${g}/shuttlegame=game:wiz
  RULES fat.short-name menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: depends on the card's FAT"
         "SHUTTL~1 is an 8.3 short name, which a PC's listing of the card doesn't show"
         "change: write the long name instead: shuttlegame."
         "What a launcher does depends on what this check can't see: the card's FAT, a part of the card not given")
# A short name holding a 9, in its name, its number and Windows's hash
# (after a name's fourth); and one of an extension cut to 3 letters.
foreach(short IN ITEMS conf_with_a_short_name_holding_a_9:SH9A9F~9:shuttlegame
                       conf_with_the_short_name_of_a_4_letter_extension:SHUTTL~1.GAM:shuttle.game)
  string(REPLACE ":" ";" short "${short}")
  list(GET short 0 name)
  list(GET short 1 word)
  list(GET short 2 long)
  card(${name} wiz 6
    FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:${word} ${g}/${long}=game:wiz
    RULES fat.short-name menu.no-ini
    REPORT "/game/shuttle/shuttle.gpe: depends on the card's FAT" "${word} is an 8.3 short name"
           "${long}")
endforeach()
card(conf_with_a_short_folder_name wiz 6
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:GAMEFO~1/shuttle
        ${g}/gamefolder/shuttle=game:wiz
  RULES fat.short-name menu.no-ini
  REPORT "depends on the card's FAT" "change: write the long name instead: gamefolder/shuttle.")
card(conf_with_a_short_name_of_several_names wiz 6
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1 ${g}/shuttlegame=game:wiz
        ${g}/shuttlebits=text:x ${g}/other=text:x
  RULES fat.short-name menu.no-ini
  REPORT "depends on the card's FAT" "whether it is that of shuttle" "shuttlebits" "shuttlegame"
         "change: write the long name of the file it stands for instead.")
card(conf_with_the_gpes_short_name wiz 1
  FILES ${g}/shuttlelauncher.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1.GPE
        ${g}/shuttle=game:wiz
  RULES menu.no-ini word.short-name-of-launcher
  REPORT "FAILED !" "launcher.conf names shuttlelauncher.gpe, a launcher, by its 8.3 short name")
card(short_name_failing_or_starting_is_the_worse wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:SHUTTL~1 ${g}/shuttlegame=game:wiz
        game/other/other.gpe=launcher:wiz
  RULES conf.missing fat.short-name menu.no-ini
  REPORT "/game/other/other.gpe: FAILED !" "/game/shuttle/shuttle.gpe: depends on the card's FAT"
         "A launcher will log FAILED !")

# Characters as the console reads them: iso8859-1, a byte each.
card(conf_in_iso8859_1 wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:caf\\xe9 "${g}/café=game:wiz"
  RULES launch.starts menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/café")
card(conf_in_utf8 wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:caf\\xc3\\xa9"
        "${g}/café=game:wiz"
  RULES menu.no-ini name.utf-8
  REPORT "FAILED !" "launcher.conf writes café in UTF-8, but the console reads the card's names in iso8859-1"
         "change: save launcher.conf in iso8859-1")
card(game_with_a_character_iso8859_1_lacks wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:\\xe2\\x82\\xacuro"
        "${g}/€uro=game:wiz"
  RULES conf.game-not-in-charset menu.no-ini
  REPORT "FAILED !" "€uro has a character that the console's iso8859-1 lacks: it shows the name as ?uro, and a word with \"?\" would start the game but make no log."
         "change: rename the game with letters of iso8859-1 alone")
# A name with a character that the console's iso8859-1 lacks, a folder's or
# the launcher's: its Linux shows each such character as "?" (each UTF-16
# unit of one past U+FFFF), its menu starts the launcher by that name, and
# the launcher's paths follow (as the card case
# folder_with_a_character_iso8859_1_lacks shows); one verdict from the
# card's root and with the folder given at its place. A word with "?"
# reaches such a name, but its log can't be made.
string(ASCII 226 128 143 rlm)
# A row: the case's name; the folder and the .gpe, on the PC, then as the
# report shows them (control characters escaped), then on the console.
foreach(row IN ITEMS "euro_sign:game/€:shuttle.gpe:game/€:game/?:shuttle.gpe"
                     "right_to_left_mark:game/a${rlm}b:shuttle.gpe:game/a\\u200fb:game/a?b:shuttle.gpe"
                     "euro_sign_in_the_launchers_name:${g}:€.gpe:${g}:${g}:?.gpe")
  string(REPLACE ":" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 folder)
  list(GET row 2 gpe)
  list(GET row 3 reported)
  list(GET row 4 shown)
  list(GET row 5 shown_gpe)
  foreach(given IN ITEMS from_the_root at_its_place)
    set(at)
    set(menu menu.no-ini)
    if(given STREQUAL at_its_place)
      set(at FOLDER ${folder} AT /${folder})
      set(menu menu.not-checked)
    endif()
    card(name_with_a_${name}_${given} wiz 0 ${at}
      FILES "${folder}/${gpe}=launcher:wiz" ${folder}/launcher.conf=text:shuttle
            ${folder}/shuttle=game:wiz
      RULES launch.starts name.not-in-charset ${menu}
      REPORT "/${reported}/${gpe}: starts /mnt/sd/${shown}/shuttle"
             "note: the console's iso8859-1 lacks a character of /${reported}/${gpe}: its Linux shows each as \"?\", /${shown}/${shown_gpe}"
             "log: /mnt/sd/${shown}/shuttle_launcher.log"
             "The launcher will start its game.")
  endforeach()
endforeach()
# From the root alone: WebKit's WebDriver types no character past U+FFFF.
card(name_with_a_character_of_two_utf16_units wiz 0
  FILES "game/😀/shuttle.gpe=launcher:wiz" game/😀/launcher.conf=text:shuttle
        game/😀/shuttle=game:wiz
  RULES launch.starts menu.no-ini name.not-in-charset
  REPORT "/game/😀/shuttle.gpe: starts /mnt/sd/game/??/shuttle")
# The menu's .ini for it, named as on the PC: FAT holds no "?".
card(menu_entry_for_a_launcher_named_with_the_euro_sign wiz 0
  FILES "${g}/€.gpe=launcher:wiz" ${conf} ${g}/shuttle=game:wiz
  RULES launch.starts menu.no-ini name.not-in-charset
  REPORT "write /game/€.ini, of these lines:" "path=\"/shuttle/?.gpe\"")
card(word_with_a_question_mark_for_a_character_iso8859_1_lacks wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz "${g}/launcher.conf=text:?uro" "${g}/€uro=game:wiz"
  RULES launch.starts log.not-made menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/?uro"
         "log: none, as FAT can't hold its name, ?uro_launcher.log")
card(program_path_of_99_bytes_on_the_console wiz 0
  FILES "game/${zeros68}${e_acute10}/shuttle.gpe=launcher:wiz"
        "game/${zeros68}${e_acute10}/launcher.conf=text:shuttle"
        "game/${zeros68}${e_acute10}/shuttle=game:wiz"
  RULES launch.starts menu.no-ini
  REPORT "/shuttle.gpe: starts /mnt/sd/game/${zeros68}")

# A launcher named as the game: it starts in the first one's folder, reads
# the same launcher.conf, and so names itself.
card(conf_names_another_launcher_here wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:other.gpe ${g}/other.gpe=launcher:wiz
        ${g}/shuttle=game:wiz
  RULES menu.no-ini word.names-another-launcher word.names-the-launcher
  REPORT "/game/shuttle/other.gpe: FAILED !" "launcher.conf names the .gpe, the launcher itself"
         "/game/shuttle/shuttle.gpe: FAILED !"
         "launcher.conf names other.gpe, another launcher: the console starts it in this folder")
card(conf_names_a_launcher_elsewhere wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:../other/other.gpe
        game/other/other.gpe=launcher:wiz game/other/launcher.conf=text:other
        game/other/other=game:wiz
  RULES launch.starts menu.no-ini word.names-another-launcher
  REPORT "/game/other/other.gpe: starts /mnt/sd/game/other/other"
         "/game/shuttle/shuttle.gpe: FAILED !"
         "---{ /mnt/sd/game/shuttle/../other/other.gpe }" "launcher.conf names other.gpe, another launcher")
card(conf_names_a_copy_of_the_launcher_not_a_gpe wiz 1
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:launcher ${g}/launcher=launcher:wiz
  RULES menu.no-ini word.names-another-launcher
  REPORT "/game/shuttle/shuttle.gpe: FAILED !"
         "launcher.conf names launcher, another launcher: the console starts it in this folder")
card(conf_names_a_launcher_of_the_other_abi wiz 2
  FILES ${g}/shuttle.gpe=launcher:wiz ${g}/launcher.conf=text:other.gpe
        ${g}/other.gpe=launcher:caanoo ${g}/shuttle=game:wiz
  RULES game.loader-of-other-abi launcher.other-abi menu.no-ini
  REPORT "/game/shuttle/other.gpe: the menu won't come back"
         "/game/shuttle/shuttle.gpe: FAILED !" "a game for the other ABI")

# More launchers than a round checks at once: those of later rounds read
# again what earlier ones read (a game named by each, a launcher named as
# the game), and have the same verdicts.
card(launchers_of_many_rounds wiz 1
  FILES game/g%/g%.gpe=copies:300:launcher:wiz game/g%/launcher.conf=copies:300:text:../common/shuttle
        game/common/shuttle=game:wiz game/z/z.gpe=launcher:wiz game/z/launcher.conf=text:../g1/g1.gpe
  RULES launch.starts menu.no-ini word.names-another-launcher
  REPORT "/game/g1/g1.gpe: starts /mnt/sd/game/g1/../common/shuttle"
         "/game/g300/g300.gpe: starts /mnt/sd/game/g300/../common/shuttle"
         "/game/z/z.gpe: FAILED !" "launcher.conf names g1.gpe, another launcher")

# The logs that starts on the console left (the launcher's banner, a no-break
# space in it, then what was written): each tells its start beside the
# verdict, which it never changes. A log dated after the card's other files
# tells of no change since; one dated before them does.
set(started "[ Starting\\302\\240]---{ /mnt/sd/game/shuttle/shuttle }-----------------------\\n")
set(log ${g}/shuttle_launcher.log=dated:2000000000:text:${started})
set(last "last start on the console (/game/shuttle/shuttle_launcher.log): started /mnt/sd/game/shuttle/shuttle")
set(stopped "/mnt/sd/game/shuttle/shuttle: error while loading shared libraries")
card(log_of_a_start_that_went_well wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz "${log}hello\\nbye\\n"
  RULES launch.starts log.last-start menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "${last}, and the game wrote 2 lines." "The launcher will start its game.")
card(log_of_a_start_that_failed wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz "${log}FAILED !\\n"
  RULES launch.starts log.last-start menu.no-ini
  REPORT "/game/shuttle/shuttle.gpe: starts /mnt/sd/game/shuttle/shuttle"
         "${last}, then FAILED !: the launcher started no game.")
card(log_of_a_library_the_firmware_lacks wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        "${log}${stopped}: libSDL-1.2.so.0: cannot open shared object file: No such file or directory\\n"
  RULES launch.starts log.last-start menu.no-ini
  REPORT "${last}, which the console's loader stopped at once: it needs libSDL-1.2.so.0, a library that the firmware lacks.")
card(log_of_a_newer_glibc_needed wiz 5
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz+glibc=2.34
        "${log}/mnt/sd/game/shuttle/shuttle: /lib/libc.so.6: version `GLIBC_2.34' not found (required by /mnt/sd/game/shuttle/shuttle)\\n"
  RULES game.glibc-newer log.last-start menu.no-ini
  REPORT "starts /mnt/sd/game/shuttle/shuttle, but the game stops at once"
         "${last}, which the console's loader stopped at once: a game built for a newer C library, it needs GLIBC_2.34.")
card(log_of_a_kernel_too_old caanoo 5
  FILES ${g}/shuttle.gpe=launcher:caanoo ${conf} ${g}/shuttle=static:caanoo+linux=3.2.0+kernel-check
        "${log}FATAL: kernel too old\\n"
  RULES game.linux-newer log.last-start menu.no-ini
  REPORT "${last}, which stopped at once: a static game built for a newer Linux (\"FATAL: kernel too old\").")
card(log_of_a_start_before_the_card_changed wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        "${g}/racer_launcher.log=dated:1000000000:text:[ Starting\\302\\240]---{ /mnt/sd/game/racer/racer }-----------------------\\n"
  RULES launch.starts log.changed-since log.last-start menu.no-ini
  REPORT "last start on the console (/game/shuttle/racer_launcher.log): started /mnt/sd/game/racer/racer, and the game wrote nothing."
         "the card has changed since: the log's start was of /mnt/sd/game/racer/racer, today's word starts /mnt/sd/game/shuttle/shuttle; launcher.conf changed after that start; the game changed after that start.")
# A log of 64 MiB is read for its first KiB alone; the line that they cut
# is left out.
card(log_of_many_mib wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        "${g}/shuttle_launcher.log=dated:2000000000:sparse:67108864:text:${started}hello\\nbye"
  RULES launch.starts log.last-start menu.no-ini
  REPORT "${last}, and the game wrote 1 line (its first 4 KiB read, of 67108864 bytes).")
card(log_with_control_bytes wiz 0
  FILES ${g}/shuttle.gpe=launcher:wiz ${conf} ${g}/shuttle=game:wiz
        "${g}/shuttle_launcher.log=text:[ Starting\\302\\240]---{ /mnt/sd/game/shuttle/sh\\x1b]0;t\\x07 }-----------------------\\n${stopped}: lib\\x1b[2JSDL.so: cannot open shared object file\\n"
  RULES launch.starts log.changed-since log.last-start menu.no-ini
  REPORT "started /mnt/sd/game/shuttle/sh\\x1b]0;t\\x07, which the console's loader stopped at once: it needs lib\\x1b[2JSDL.so,"
         "today's word starts /mnt/sd/game/shuttle/shuttle.")
