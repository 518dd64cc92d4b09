# What both toolchain files share: the compilers of TP_TRIPLE, its sysroot, and
# the Wine runner through which ctest starts every test program.
set(CMAKE_C_COMPILER   ${TP_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TP_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TP_TRIPLE}-windres)
set(CMAKE_DLLTOOL      ${TP_TRIPLE}-dlltool)
set(CMAKE_OBJDUMP      ${TP_TRIPLE}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${TP_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
