# SPDX-FileCopyrightText: 2026 The Wardtune developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs `cmake --install` of BUILD_DIR into PREFIX and checks what a desktop needs:
# the desktop entry, the program its Exec= names, the icons its Icon= names, each in the
# hicolor folder of its real size, the manual page and the metainfo.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DDATADIR=share -DBINDIR=bin -DMANDIR=share/man
#         -DICON_DIR=assets/icons -DICON_COUNT=<sizes listed> -DHACK_FILE=<a hack file>
#         -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(entry "${PREFIX}/${DATADIR}/applications/wardtune.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(STRINGS "${entry}" exec_line REGEX "^Exec=")
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_name "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon_name "${icon_line}")

set(program "${PREFIX}/${BINDIR}/${exec_name}")
if(NOT exec_name OR NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
  message(FATAL_ERROR "the entry's Exec= names '${exec_name}', but ${program} was not installed")
endif()

# A hack file double-clicked in a file manager: the launcher puts its path where the
# entry's Exec= has %f, and the program must report that file, not look in the folder it
# was started in. Started as the launcher would, with --print so that it needs no display,
# in a folder that holds no hack file.
set(clicked "${PREFIX}/double-clicked/MY-HACK.PRC")
file(MAKE_DIRECTORY "${PREFIX}/double-clicked")
file(COPY_FILE "${HACK_FILE}" "${clicked}")
string(REGEX REPLACE "^Exec=" "" command "${exec_line}")
separate_arguments(command UNIX_COMMAND "${command}")
list(POP_FRONT command)
list(TRANSFORM command REPLACE "^%f$" "${clicked}")
list(FILTER command EXCLUDE REGEX "^%[fFuUick]$")
execute_process(COMMAND "${program}" --print ${command} WORKING_DIRECTORY "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^File: ${clicked}\n")
  message(FATAL_ERROR "${exec_line}, started on ${clicked}, did not open it (status ${status}):\n${output}${errors}")
endif()

# The window as the installed program opens it, from the module installed with it: on
# Qt's offscreen platform it stays open until it is ended; a module not found ends it at
# once with its error line.
execute_process(COMMAND "${program}" -platform offscreen WORKING_DIRECTORY "${PREFIX}/double-clicked"
  TIMEOUT 5 RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status MATCHES "timeout")
  message(FATAL_ERROR "the installed ${program} opened no window (status ${status}):\n${output}${errors}")
endif()

file(GLOB icons "${ICON_DIR}/*.png")
list(LENGTH icons count)
if(NOT count EQUAL ICON_COUNT)
  message(FATAL_ERROR "${count} icons in ${ICON_DIR}, ${ICON_COUNT} sizes listed")
endif()
foreach(source IN LISTS icons)
  # The PNG header holds width and height as big-endian words at bytes 16 and 20.
  file(READ "${source}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(icon "${PREFIX}/${DATADIR}/icons/hicolor/${width}x${height}/apps/${icon_name}.png")
  if(NOT icon_name OR NOT EXISTS "${icon}")
    message(FATAL_ERROR "the entry's Icon= names '${icon_name}', but ${icon} was not installed")
  endif()
  file(SHA256 "${source}" wanted)
  file(SHA256 "${icon}" got)
  if(NOT wanted STREQUAL got)
    message(FATAL_ERROR "${icon} is not ${source}")
  endif()
endforeach()

foreach(other "${MANDIR}/man1/${exec_name}.1.gz" "${DATADIR}/metainfo/example.cellwarden.wardtune.metainfo.xml"
    "${DATADIR}/mime/packages/palm-hack.xml")
  if(NOT EXISTS "${PREFIX}/${other}")
    message(FATAL_ERROR "${other} was not installed")
  endif()
endforeach()
message(STATUS "installed: ${program}, ${entry}, ${count} icons, the manual page, the metainfo and the MIME type")
