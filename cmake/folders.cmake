# The functions by which a folder joins the build. Sources are found by folder, so adding a file
# needs no edit here or anywhere else.

set(TRESK_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${TRESK_EMPTY_SOURCE} CONTENT "")

# Declares the precompiled form of cmake/pch/<header>.h at one optimization level. It builds when a
# target that uses it does.
function(tresk_precompile name header optimization)
  add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${TRESK_EMPTY_SOURCE})
  target_compile_options(pch_${name} PRIVATE ${optimization})
  set_target_properties(pch_${name} PROPERTIES TRESK_OPTIMIZATION ${optimization})
  target_precompile_headers(pch_${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header}.h)
endfunction()

tresk_precompile(standard_hot standard ${TRESK_HOT_OPTIMIZATION})
tresk_precompile(base_hot base ${TRESK_HOT_OPTIMIZATION})
tresk_precompile(base base ${TRESK_COLD_OPTIMIZATION})
tresk_precompile(game game ${TRESK_COLD_OPTIMIZATION})
tresk_precompile(features features ${TRESK_COLD_OPTIMIZATION})
# The tests' own code is optimized as the game's is: unoptimized, it cost their unit suites a quarter
# more processor time, also where the game's inline functions took the tests' unoptimized copies.
tresk_precompile(base_test base_test ${TRESK_COLD_OPTIMIZATION})
tresk_precompile(game_test game_test ${TRESK_COLD_OPTIMIZATION})
target_link_libraries(pch_base_test PRIVATE GTest::gmock)
target_link_libraries(pch_game_test PRIVATE GTest::gmock)

# Compiles a target with one of the headers above, and at that header's optimization level.
function(tresk_use_precompiled target name)
  get_target_property(optimization pch_${name} TRESK_OPTIMIZATION)
  target_compile_options(${target} PRIVATE ${optimization})
  target_precompile_headers(${target} REUSE_FROM pch_${name})
endfunction()

# Marks files that are mostly third-party templates. They take long to compile, so they do without
# the precompiled header, whose changes then leave them alone.
function(tresk_heavy_sources)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                              COMPILE_OPTIONS ${TRESK_COLD_OPTIMIZATION})
endfunction()

# Sets `result` to the sources below the given folders. A file named *main.cpp is a program's own.
function(tresk_find_sources result)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "[/_]main\\.cpp$")
  if(NOT sources)
    set(sources ${TRESK_EMPTY_SOURCE})
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Lets the small files of a target share compiles, eight neighbours at a time: the cost of such a
# file is mostly the fixed one of the precompiled header and of the inline code that every file
# emits again. A file of more than 4 KB compiles alone, so that an edit of it rebuilds it alone.
function(tresk_unity_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    file(SIZE ${source} bytes)
    if(bytes GREATER 4096)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The same for a game folder, by size rather than by count: neighbouring files of up to 4 KB share a
# compile of at most 12 KB of source and eight files, and a larger file compiles alone. A small file
# costs nearly as much as its fixed part, so a group of them saves most of it, while an edit of one
# rebuilds no more than 12 KB of source, and an edit of a larger file that file alone: grouping files
# of up to 8 KB made an edit of a 5 KB file a third slower.
function(tresk_unity_groups target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  set(group 0)
  set(held 0)
  set(count 0)
  foreach(source IN LISTS sources)
    file(SIZE ${source} bytes)
    if(bytes GREATER 4096)
      continue()
    endif()
    math(EXPR total "${held} + ${bytes}")
    if(count GREATER 0 AND (total GREATER 12288 OR count EQUAL 8))
      math(EXPR group "${group} + 1")
      set(held 0)
      set(count 0)
    endif()
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${group})
    math(EXPR held "${held} + ${bytes}")
    math(EXPR count "${count} + 1")
  endforeach()
endfunction()

# Makes the current folder one of the lower floors: a library that stands ON others and USES
# third-party libraries behind its own headers.
function(tresk_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILED" "ON;USES")
  tresk_find_sources(sources .)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_ON} PRIVATE ${arg_USES})
  tresk_use_precompiled(${name} ${arg_PRECOMPILED})
  # One by one, not in batches: an edit of a small file here would rebuild its seven neighbours,
  # which more than doubled that edit's wait in the tests' build.
endfunction()

# Makes the current folder a part of the `game` library. These folders may call each other. A
# feature takes the `features` header; the floors that it names take `game`, as PRECOMPILED says.
function(tresk_game_folder)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PRECOMPILED" "USES")
  if(NOT arg_PRECOMPILED)
    set(arg_PRECOMPILED features)
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
  tresk_find_sources(sources .)
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  tresk_use_precompiled(${name} ${arg_PRECOMPILED})
  tresk_unity_groups(${name})
  target_link_libraries(game PRIVATE ${name})
endfunction()

# Declares a program of a few SOURCES.
function(tresk_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  tresk_use_precompiled(${name} base)
endfunction()
