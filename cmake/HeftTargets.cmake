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
endfunction()

# heft_test_folder(<dir>): every folder under tests/ with .cpp files becomes one GoogleTest
# executable; each test case is its own CTest test so ctest runs them in parallel.
function(heft_test_folder dir)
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
                       PROPERTIES ENVIRONMENT "HEFT_BIN=$<TARGET_FILE:heft>;HEFT_SOURCE=${PROJECT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 30)
endfunction()
