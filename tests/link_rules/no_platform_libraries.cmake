# The game's test programs play through a session and link no backend: none of SDL, libepoxy (and
# so OpenGL), zlib, Recast or Detour may be among the shared libraries the loader gives them.
#
#   cmake "-DPROGRAMS=a;b;..." -P no_platform_libraries.cmake

set(forbidden "libSDL2|libepoxy|libGL|libEGL|libz\\.so|libRecast|libDetour")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${program} RESULT_VARIABLE result OUTPUT_VARIABLE libraries)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd could not read ${program}")
  endif()
  string(REGEX MATCHALL "(${forbidden})[^ \t\n]*" found "${libraries}")
  if(found)
    list(REMOVE_DUPLICATES found)
    message(FATAL_ERROR "${program} links ${found}: a game test links the platform")
  endif()
endforeach()
list(LENGTH PROGRAMS count)
message("${count} game test programs, none linking SDL, OpenGL, zlib or Recast")
