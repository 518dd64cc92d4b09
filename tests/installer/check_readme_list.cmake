# README.TXT's lists of files stay within 75 columns however many files are
# shipped: a long list is broken after a comma and indented; a short one
# stays on its line. Run: cmake -DTP_LIST_SCRIPT=<installer/readme_list.cmake> -P <this>
include(${TP_LIST_SCRIPT})
set(failures 0)
function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}:\n[${actual}]\nexpected\n[${expected}]")
  endif()
endfunction()

tp_readme_list(short 19 Tarnpoint.exe tpcheck.exe tpsettings.exe)
expect("three programs" "${short}" "Tarnpoint.exe, tpcheck.exe, tpsettings.exe")

tp_readme_list(long 19 Tarnpoint.exe tpcheck.exe tpsettings.exe tpscratch.exe tpmore.exe
               a-rather-long-program-name-for-the-list.exe)
string(REPEAT " " 19 indent)
expect("six programs" "${long}"
       "Tarnpoint.exe, tpcheck.exe, tpsettings.exe,\r\n${indent}tpscratch.exe, tpmore.exe,\r\n${indent}a-rather-long-program-name-for-the-list.exe")
# Four programs made a line of 76 columns before the list was broken.
tp_readme_list(four 19 Tarnpoint.exe tpcheck.exe tpsettings.exe tpscratch.exe)
expect("four programs" "${four}"
       "Tarnpoint.exe, tpcheck.exe, tpsettings.exe,\r\n${indent}tpscratch.exe")
foreach(list IN ITEMS long four)
  string(REPLACE "\r\n" ";" lines "${${list}}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" width)
    if(NOT line MATCHES "^ ")
      math(EXPR width "${width} + 19")
    endif()
    if(width GREATER 75)
      message(SEND_ERROR "${list}: a line of ${width} columns: ${line}")
    endif()
  endforeach()
endforeach()

tp_readme_list(none 19)
expect("no file" "${none}" "")
