# A list of names as README.TXT shows it: "a, b, c", broken after a comma
# before a line would pass column 75, each further line indented to the
# column the list starts at. Notepad on Windows 95 wraps nothing, so a
# longer line would run off the window; more shipped files need no edit of
# the template.
#   tp_readme_list(<out> <column> <names>...)
# column: the characters before the list on its first line.
function(tp_readme_list out column)
  set(text "")
  set(line "")
  string(REPEAT " " ${column} indent)
  foreach(name IN LISTS ARGN)
    if(line STREQUAL "")
      set(line "${name}")
      continue()
    endif()
    # Room is kept for the comma that ends a line broken after this name.
    string(LENGTH "${line}, ${name}," length)
    math(EXPR end "${column} + ${length}")
    if(end GREATER 75)
      # The line end README.TXT has: the configured text keeps it as it is.
      string(APPEND text "${line},\r\n${indent}")
      set(line "${name}")
    else()
      string(APPEND line ", ${name}")
    endif()
  endforeach()
  set(${out} "${text}${line}" PARENT_SCOPE)
endfunction()
