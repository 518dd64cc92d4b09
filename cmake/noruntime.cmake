# The recipe of a shipped program that links no C or C++ runtime and no
# libgcc, written once: compiled freestanding (no exceptions, RTTI, unwind
# tables, stack protector or guarded statics), linked without the start
# files and the standard libraries, entered at its own entry point, with the
# few routines GCC calls taken from runtime/ (memset, memcpy, the stack
# probe). ENTRY is the entry function's name and ARG_BYTES the size of its
# arguments, which the 32-bit stdcall symbol carries ("_Name@8").

set(TP_FREESTANDING -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -ffreestanding -fno-stack-protector -fno-threadsafe-statics)

function(tp_without_runtime target entry arg_bytes)
  if(TP_ARCH STREQUAL "i686")
    set(symbol _${entry}@${arg_bytes})
  else()
    set(symbol ${entry})
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:tpruntime>)
  target_compile_options(${target} PRIVATE ${TP_FREESTANDING})
  target_link_options(${target} PRIVATE -nostdlib -nostartfiles -Wl,-e,${symbol} -s)
  set_target_properties(${target} PROPERTIES CXX_STANDARD_LIBRARIES "" C_STANDARD_LIBRARIES "")
endfunction()
