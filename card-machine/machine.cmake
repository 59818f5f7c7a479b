# The card machine, which the card cases (tests/card-cases/) and the
# benchmark on it (bench/card-machine/) boot: the console's board, one of
# qemu-system-arm's machines, with a real ARM Linux kernel, built here, and
# an initramfs of the console's glibc and the machine's programs
# (make-initramfs.sh; build-programs.sh builds them), whose init mounts an
# SD card image (make-card.sh) where the console mounts its card. Included
# with console, the console under test, set; it sets machine (the board),
# kernel (the kernel's folder, built by the target machine_kernel), serial
# (its serial line) and machine_dir (this folder). Each console's board
# (cmake/consoles.cmake) is one of these:
#
#   board        kernel options      device tree            serial
set(board_sx1         sx1.config         -                      ttyS0)
set(board_versatilepb versatilepb.config versatile-pb-card.dts  ttyAMA0)
#
# The kernel has the options that both share (common.config), the console's
# character set (its row's), then the board's own, and nothing else that
# Kconfig lets it go without (build-kernel.sh); the device tree, where the
# machine needs one, is built beside the kernel's own.

set(machine_dir "${CMAKE_CURRENT_LIST_DIR}")
set(LAUNCHER_LINUX_SOURCE "/usr/src/linux-source-6.1.tar.xz" CACHE FILEPATH
    "Linux's sources that the card machine's kernels are built from (Debian's linux-source-6.1)")
set(LAUNCHER_KERNEL_CACHE "" CACHE PATH
    "Folder that keeps the card machine's built kernels (default: ~/.cache/gp2x-launcher/kernels)")

set(machine ${launcher_console_${console}_board})
if(NOT DEFINED board_${machine})
  message(FATAL_ERROR "The ${console}'s board in cmake/consoles.cmake, '${machine}', is none of "
          "card-machine/machine.cmake")
endif()
set(board ${board_${machine}})
list(POP_FRONT board options device_tree serial)

# What the kernel's build and the machine's runs need.
required_program(qemu-system-arm qemu-system-arm "the card machine runs under it")
required_program(mkfs.vfat dosfstools "the card machine's FAT card image is made with it")
required_program(mcopy mtools "files are copied onto the card machine's card image with it")
foreach(program flex bison bc)
  required_program(${program} ${program} "the card machine's kernel is built with it")
endforeach()
if(NOT EXISTS "${LAUNCHER_LINUX_SOURCE}")
  message(FATAL_ERROR "The card machine's kernels are built from Linux's sources, and "
                      "LAUNCHER_LINUX_SOURCE (${LAUNCHER_LINUX_SOURCE}) is missing. On Debian: "
                      "apt-get install linux-source-6.1")
endif()

# The character set that the console's Linux shows the card's long names
# in, as its FAT's default.
set(charset ${launcher_console_${console}_charset})
string(TOUPPER "${charset}" charset_option)
string(REPLACE "-" "_" charset_option "${charset_option}")
set(charset_config "${CMAKE_CURRENT_BINARY_DIR}/charset.config")
file(WRITE "${charset_config}"
     "CONFIG_FAT_DEFAULT_IOCHARSET=\"${charset}\"\nCONFIG_NLS_${charset_option}=y\n")
set(fragments "${machine_dir}/common.config" "${charset_config}" "${machine_dir}/${options}")
# The kernel, built once per machine for all builds on this one, in a folder
# named by a hash of all it is built from.
set(inputs "${LAUNCHER_LINUX_SOURCE}" "${machine_dir}/build-kernel.sh" ${fragments})
if(NOT device_tree STREQUAL "-")
  set(device_tree "${machine_dir}/${device_tree}")
  list(APPEND inputs "${device_tree}")
endif()
include(${PROJECT_SOURCE_DIR}/cmake/cache-folder.cmake)
launcher_cache_folder(kernel kernels "${LAUNCHER_KERNEL_CACHE}" ${machine} "" ${inputs})
# Run on every build: it returns at once when the kernel is there.
add_custom_target(machine_kernel ALL
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/build-cached.sh "kernel ${machine}" "${kernel}" zImage
          env CROSS_COMPILE=${launcher_debian_cross_prefix}
          bash ${machine_dir}/build-kernel.sh "${LAUNCHER_LINUX_SOURCE}" "${device_tree}"
          ${fragments}
  COMMENT "The ${machine} machine's kernel"
  VERBATIM)

