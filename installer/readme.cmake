# README.TXT of the 32-bit setup folder, what a user of Windows 95 or NT 4
# reads first, in Notepad: the template README.TXT.in with its opening
# comment left out, filled in with the version, the folders, the archive's
# name, the Start menu items and the shipped files, with CRLF line ends.
# The INF copies it nowhere: it stays in the folder and the archive.
# Included by CMakeLists.txt here, which sets TP_SETUP_README.
get_filename_component(TP_README_ARCHIVE ${TP_RELEASE_ARCHIVE} NAME)
include(${CMAKE_CURRENT_SOURCE_DIR}/readme_list.cmake)
# The lists start at column 19 of their lines in the template.
tp_readme_list(TP_README_PROGRAMS 19 ${TP_SHIPPED_PROGRAM_NAMES})
tp_readme_list(TP_README_LIBRARIES 19 ${TP_SHIPPED_LIBRARY_NAMES})
tp_readme_list(TP_README_SETTINGS 19 ${TP_SHIPPED_SETTINGS})
set(TP_README_TEMPLATE ${CMAKE_CURRENT_SOURCE_DIR}/README.TXT.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TP_README_TEMPLATE})
file(READ ${TP_README_TEMPLATE} TP_README_TEXT)
string(REGEX REPLACE "^(#[^\n]*\n)+" "" TP_README_TEXT "${TP_README_TEXT}")
# A name that is not set would leave a gap in the text.
string(REGEX MATCHALL "@[A-Za-z0-9_]+@" TP_README_NAMES "${TP_README_TEXT}")
foreach(placeholder IN LISTS TP_README_NAMES)
  string(REPLACE "@" "" placeholder ${placeholder})
  if(NOT DEFINED ${placeholder})
    message(FATAL_ERROR "installer/README.TXT.in: @${placeholder}@ is not set")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${TP_SETUP_README} CONTENT "${TP_README_TEXT}" @ONLY
     NEWLINE_STYLE CRLF)
