# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Read by cpack for each generator: the ZIP unpacks into a folder of its own; the
# installer's name says what it is, beside the ZIP.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
