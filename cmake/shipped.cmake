# What goes to users, listed once. The setup programs' file lists (the NSIS
# macros of installer/files.nsh.in and the INF's file sections), the 32-bit
# setup folder's copy list, its check and the binaries tests all come from
# here.
#
# A program: its CMake target, the file's name in the setup, and how a setup
# puts it in place:
#   program  replaced by every install;
#   library  installed as a library that may be in use (a browser may hold
#            the hook library loaded), which goes in when Windows restarts.
set(TP_SHIPPED_MANIFEST
  "Tarnpoint  Tarnpoint.exe  program"
  "tp32hook   tp32hook.dll   library"
  "tpcheck    tpcheck.exe    program"
  "tpsettings tpsettings.exe program")

# The settings files of sample/, copied only where none exists yet, so an
# upgrade keeps the user's preferences and saved searches.
set(TP_SHIPPED_SETTINGS tpmain.ini tp.ini mytp.ini)

# The lists the build reads:
#   TP_SHIPPED                targets of every shipped program;
#   TP_SHIPPED_FILE_NAMES     their files' names;
#   TP_SHIPPED_PROGRAM_NAMES  the files of kind "program";
#   TP_SHIPPED_LIBRARY_NAMES  the files of kind "library";
#   TP_SHIPPED_SETTINGS_FILES the settings files' paths in sample/.
set(TP_SHIPPED)
set(TP_SHIPPED_FILE_NAMES)
set(TP_SHIPPED_PROGRAM_NAMES)
set(TP_SHIPPED_LIBRARY_NAMES)
foreach(line IN LISTS TP_SHIPPED_MANIFEST)
  string(REGEX REPLACE " +" ";" fields "${line}")
  list(GET fields 0 target)
  list(GET fields 1 file)
  list(GET fields 2 kind)
  list(APPEND TP_SHIPPED ${target})
  list(APPEND TP_SHIPPED_FILE_NAMES ${file})
  if(kind STREQUAL "library")
    list(APPEND TP_SHIPPED_LIBRARY_NAMES ${file})
  elseif(kind STREQUAL "program")
    list(APPEND TP_SHIPPED_PROGRAM_NAMES ${file})
  else()
    message(FATAL_ERROR "shipped.cmake: ${file} has the unknown kind '${kind}'")
  endif()
endforeach()
set(TP_SHIPPED_SETTINGS_FILES)
foreach(name IN LISTS TP_SHIPPED_SETTINGS)
  list(APPEND TP_SHIPPED_SETTINGS_FILES ${CMAKE_SOURCE_DIR}/sample/${name})
endforeach()

# Lines of text, one per item: "<prefix><item><suffix>", for the generated
# setup files.
function(tp_lines out prefix suffix)
  set(text "")
  foreach(item IN LISTS ARGN)
    string(APPEND text "${prefix}${item}${suffix}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
