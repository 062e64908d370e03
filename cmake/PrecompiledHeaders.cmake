# Precompiled headers: the standard and library headers that nearly every file of ours includes
# (engine/core/Engine.h brings nlohmann-json into most of them), parsed once per build instead of
# once per file. Two are made, one for the game and one with GoogleTest for the test programs;
# every target of ours reuses one of them. A file compiled with options of its own (an -O2 hot
# path in a debug build, -fexceptions in the browser build) would not match them, and parses its
# headers itself.

set(heft_pch_headers <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <sstream> <string> <string_view> <vector> <fmt/format.h>
    <glm/geometric.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# Every file sees these libraries' definitions (fmt's FMT_SHARED) as the precompiled headers do.
target_link_libraries(heft_options INTERFACE glm::glm fmt::fmt nlohmann_json::nlohmann_json)

file(WRITE ${CMAKE_BINARY_DIR}/heft_pch.cpp "// the precompiled headers' own file\n")
add_library(heft_pch STATIC ${CMAKE_BINARY_DIR}/heft_pch.cpp)
target_link_libraries(heft_pch PRIVATE heft_options)
target_precompile_headers(heft_pch PRIVATE ${heft_pch_headers})

# Every target made in `dir` and the folders below it.
function(heft_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    heft_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# heft_precompile_headers(): called once every target is declared.
function(heft_precompile_headers)
  if(TARGET GTest::gtest)
    file(WRITE ${CMAKE_BINARY_DIR}/heft_pch_test.cpp "// the test programs' precompiled headers' own file\n")
    add_library(heft_pch_test STATIC ${CMAKE_BINARY_DIR}/heft_pch_test.cpp)
    target_link_libraries(heft_pch_test PRIVATE heft_options heft_test_options GTest::gtest)
    target_precompile_headers(heft_pch_test PRIVATE ${heft_pch_headers} <gtest/gtest.h>)
  endif()
  heft_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^heft_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue() # C alone (the browser build's stb functions)
    endif()
    foreach(src ${sources})
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir})
      get_source_file_property(own ${src} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(own)
        set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    if(source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)" AND NOT source_dir MATCHES "/tests/fuzz$"
       AND TARGET heft_pch_test)
      target_precompile_headers(${target} REUSE_FROM heft_pch_test)
    else()
      target_precompile_headers(${target} REUSE_FROM heft_pch)
    endif()
  endforeach()
endfunction()
