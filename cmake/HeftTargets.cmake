# Shared compile settings and the helpers that let each engine module, the game and
# each test folder declare themselves without editing a central list.

add_library(heft_options INTERFACE)
target_compile_options(heft_options INTERFACE -Wall -Wextra)
if(HEFT_WERROR)
  target_compile_options(heft_options INTERFACE -Werror)
endif()
target_include_directories(heft_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(heft_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(HEFT_ASSERTS)
  target_compile_definitions(heft_options INTERFACE HEFT_ASSERTS=1)
endif()
if(NOT EMSCRIPTEN)
  # Every program carries the linker's build id: a recording names the build that made it.
  target_link_options(heft_options INTERFACE -Wl,--build-id=sha1)
endif()
if(HEFT_SANITIZE)
  target_compile_options(heft_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(heft_options INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(heft_options INTERFACE HEFT_SANITIZE=1)
  # The sanitizers' checks confuse GCC's flow analysis once it optimises (the sanitizer preset's
  # -O1): it warns of uninitialised members inside the standard library's std::function and
  # std::regex; the release build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(heft_options INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
if(HEFT_FUZZ)
  # Coverage for libFuzzer in every file; the fuzz targets link the fuzzer's own main. Each
  # function in its own section, so that lld leaves out what the targets never reach.
  target_compile_options(heft_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                                                -ffunction-sections -fdata-sections -fsanitize-address-globals-dead-stripping)
  target_link_options(heft_options INTERFACE -fsanitize=address,undefined -fuse-ld=lld -Wl,--gc-sections)
  target_compile_definitions(heft_options INTERFACE HEFT_SANITIZE=1)
endif()

# heft_engine_module(<name> [DEPS <targets...>] [DESKTOP <files...>] [DESKTOP_DEPS <targets...>])
# Builds engine/<name>/*.cpp into the static library heft_<name> and adds it to heft_engine.
# The files and targets named under DESKTOP and DESKTOP_DEPS (SDL, EGL) are for the desktop
# build only; the browser build (EMSCRIPTEN) leaves them out and takes engine/<name>/web/*.cpp.
function(heft_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;DESKTOP;DESKTOP_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(deps ${ARG_DEPS})
  if(EMSCRIPTEN)
    list(TRANSFORM ARG_DESKTOP PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_DESKTOP})
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    list(APPEND sources ${web_sources})
  else()
    list(APPEND deps ${ARG_DESKTOP_DEPS})
  endif()
  add_library(heft_${name} STATIC ${sources})
  target_link_libraries(heft_${name} PUBLIC heft_options ${deps})
  set_property(GLOBAL APPEND PROPERTY HEFT_ENGINE_MODULES heft_${name})
  heft_declare_module(heft_${name} engine/${name} ${CMAKE_CURRENT_LIST_FILE})
endfunction()

# heft_game_module(<name> [USES <game modules...>])
# Builds game/<name>/*.cpp into the static library heft_game_<name>, on the whole engine and the
# game modules named under USES, and adds it to heft_game. game/CMakeLists.txt lists them floor by
# floor.
function(heft_game_module name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  list(TRANSFORM ARG_USES PREPEND heft_game_)
  add_library(heft_game_${name} STATIC ${sources})
  target_link_libraries(heft_game_${name} PUBLIC heft_options heft_engine ${ARG_USES})
  set_property(GLOBAL APPEND PROPERTY HEFT_GAME_MODULES heft_game_${name})
  heft_declare_module(heft_game_${name} game/${name} ${CMAKE_CURRENT_LIST_FILE})
endfunction()

# heft_declare_module(<target> <folder> <list file>): the module's sources are <folder>, and what
# it may include is what <target> links: its own folder, and the folders of the modules among
# its link libraries (heft_engine standing for every engine module). heft_module_include_checks
# turns that into a check at build time.
function(heft_declare_module target dir list)
  file(RELATIVE_PATH list ${PROJECT_SOURCE_DIR} ${list})
  set_target_properties(${target} PROPERTIES HEFT_MODULE_DIR ${dir} HEFT_MODULE_LIST ${list})
  set_property(GLOBAL APPEND PROPERTY HEFT_MODULES ${target})
endfunction()

# The folders of the modules `target` links directly (through heft_engine: every engine module).
function(heft_module_uses target out)
  set(dirs "")
  get_target_property(links ${target} LINK_LIBRARIES)
  if("heft_engine" IN_LIST links)
    get_target_property(engine heft_engine INTERFACE_LINK_LIBRARIES)
    list(APPEND links ${engine})
  endif()
  foreach(link ${links})
    if(TARGET ${link})
      get_target_property(dir ${link} HEFT_MODULE_DIR)
      if(dir)
        list(APPEND dirs ${dir})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# For every declared module, a step that runs before it compiles and fails the build on an
# include of a module it does not link (cmake/CheckIncludes.cmake). Linking alone enforces
# nothing: every file sees the project's root as its include folder. Call once, after every
# module is declared.
function(heft_module_include_checks)
  get_property(modules GLOBAL PROPERTY HEFT_MODULES)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  foreach(target ${modules})
    get_target_property(dir ${target} HEFT_MODULE_DIR)
    get_target_property(list ${target} HEFT_MODULE_LIST)
    heft_module_uses(${target} uses)
    list(JOIN uses "," usesArg)
    if(dir STREQUAL "game")
      file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp)
    else()
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    set(stamp ${CMAKE_BINARY_DIR}/include-checks/${target}.ok)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMODULE=${dir} -DUSES=${usesArg} -DLIST=${list}
              -DSTAMP=${stamp} -P ${script}
      DEPENDS ${files} ${script}
      COMMENT "Checking the includes of ${dir}"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endforeach()
endfunction()

# heft_test_folder(<dir> [COST <n>]): every folder under tests/ with .cpp files becomes one
# GoogleTest executable; each test case is its own CTest test so ctest runs them in parallel.
# COST is what ctest schedules by before it has timed a run (a fresh clone): the highest first,
# so that the long cases do not start last and leave the other cores idle.
function(heft_test_folder dir)
  cmake_parse_arguments(ARG "" "COST" "" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" target "test_${rel}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE heft_testmain heft_testsupport GTest::gtest)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       # One value a property: GoogleTest's module splits a list into words, and a
                       # second variable in ENVIRONMENT became the name of a property of its own.
                       PROPERTIES COST ${ARG_COST} ENVIRONMENT "HEFT_BIN=$<TARGET_FILE:heft>"
                                  ENVIRONMENT_MODIFICATION "HEFT_SOURCE=set:${PROJECT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 30)
endfunction()
