# Every library reaches its headers through a folder of its own under the build folder, which holds
# links to that library's headers and nothing else. So a target can include the headers of what it
# links, and an include across a missing link fails to compile.
#
#   scurry_headers(TARGET FOLDER [RECURSE] [PRIVATE])
#
# makes the headers in FOLDER (a path from the repository root; with RECURSE its subfolders' too)
# includable as "FOLDER/name.h" by TARGET and by everything that links it; with PRIVATE by TARGET's
# own files only.
function(scurry_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "RECURSE;PRIVATE" "" "")
  if(arg_RECURSE)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  endif()
  if(arg_PRIVATE)
    set(tree ${PROJECT_BINARY_DIR}/include/${target}-private)
  else()
    set(tree ${PROJECT_BINARY_DIR}/include/${target})
  endif()
  # Made afresh each time, so a removed header is gone from it too.
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(parent ${tree}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${header} ${tree}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(arg_PRIVATE)
    target_include_directories(${target} PRIVATE ${tree})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${tree})
  else()
    target_include_directories(${target} PUBLIC ${tree})
  endif()
endfunction()
