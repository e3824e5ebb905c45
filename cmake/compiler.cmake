# How every file is compiled and linked.

option(TRESK_SANITIZE "Build with AddressSanitizer and UBSan; any report ends the program" OFF)
option(TRESK_SANITIZE_THREADS "Build with ThreadSanitizer, for the server's threads" OFF)
option(TRESK_FUZZ "Give every file the coverage counters that guide the fuzz targets" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The sanitizers' reports name each frame's file and line. The release build, for playing and
# measuring, does without: its line tables cost a tenth of its compile.
if(TRESK_SANITIZE OR TRESK_SANITIZE_THREADS)
  set(TRESK_LINE_TABLES -g1)
endif()
add_compile_options(${TRESK_LINE_TABLES} -fwrapv -pthread -Wall -Wextra -Werror
                    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
add_link_options(-fuse-ld=lld-19 -pthread)
include_directories(${PROJECT_SOURCE_DIR}/src)

# Under the sanitizers the game's floors are optimized too: unoptimized, they cost a run of all the
# tests 64% more processor time (2,356 s against 1,436 s for ctest -j8), and each of their programs
# three times the UBSan records that LeakSanitizer scans at every exit. An edit of a header that 186
# files include then rebuilds in twice the time (689 s of processor time against 334 s).
if(TRESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  # A test program's millions of pointers would each be relocated at every start, which cost
  # each test a third of a second before its first line: at a fixed address they are not.
  add_link_options(-fsanitize=address,undefined -no-pie)
  set(TRESK_HOT_OPTIMIZATION -O1)
  set(TRESK_COLD_OPTIMIZATION -O1)
  if(TRESK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
else()
  add_compile_definitions(NDEBUG)
  set(TRESK_HOT_OPTIMIZATION -O2)
  set(TRESK_COLD_OPTIMIZATION -O1)
  # Each function in a section of its own, so that the link can keep those that a start runs
  # together (src/main/start_order.txt) and drop those that nothing calls.
  add_compile_options(-ffunction-sections)
  # What a player's machine maps and keeps of the program: one copy of the functions that compile
  # to the same code (templates make many), none of those that nothing calls, its pointers' fixes
  # at load packed into a bitmap rather than 24 bytes each, and no symbol table.
  add_link_options(-Wl,--icf=safe -Wl,--gc-sections -Wl,-z,pack-relative-relocs -Wl,--strip-all)
endif()

if(TRESK_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Thin archives refer to their objects and do not copy them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# ccache serves files that use a precompiled header only with these two concessions. It reads what a
# file included from the compiler's dependency list, which Ninja asks for anyway, rather than running
# the preprocessor over the file and the whole precompiled header first: that cost every compile
# that missed the cache a third of a second, and a small file as much as its compile.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
