# Small Windows programs of ours that the Linux build makes with MinGW-w64 when it is installed: the
# helper through which the host starts programs under Wine, and the tests' stand-in game. Each is one
# source file using nothing but Windows' own DLLs, linked statically so that it runs under any Wine.
find_program(QUORVEL_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++
             DOC "MinGW-w64 C++ compiler for the Windows helpers of the Linux build")

# quorvel_windows_program(<target> <output file> <source> [Windows libraries...])
function(quorvel_windows_program target output source)
  set(libraries)
  foreach(library ${ARGN})
    list(APPEND libraries -l${library})
  endforeach()
  set(werror)
  if(QUORVEL_WERROR)
    set(werror -Werror)
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${QUORVEL_MINGW_CXX} -std=c++20 -O2 -s -Wall -Wextra ${werror} -municode -mwindows -static
            -fno-exceptions -fno-rtti -o ${output} ${source} ${libraries}
    DEPENDS ${source}
    COMMENT "Building the Windows program ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
