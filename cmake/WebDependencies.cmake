# The browser build's libraries (emscripten, from scripts/web), under the names the desktop
# build's Debian packages give them, so every module links the same way on both:
# - header-only libraries from Debian's packages, through an include folder of links to their
#   folders (never -I/usr/include, which would shadow emscripten's own system headers);
# - stb's functions that the engine uses compiled here, as Debian's libstb has them compiled;
# - OpenGL ES 3 as WebGL2 and OpenAL from emscripten itself;
# - Bullet and fmt built from Debian's sources of the desktop's versions (HEFT_WEB_BULLET_DIR,
#   HEFT_WEB_FMT_DIR: each unpacked source with its libraries built in its build/ folder).
set(HEFT_WEB_BULLET_DIR "" CACHE PATH "Bullet's source, built for the browser (scripts/web)")
set(HEFT_WEB_FMT_DIR "" CACHE PATH "fmt's source, built for the browser (scripts/web)")
foreach(built "${HEFT_WEB_BULLET_DIR}/build/src/BulletDynamics/libBulletDynamics.a" "${HEFT_WEB_FMT_DIR}/build/libfmt.a")
  if(NOT EXISTS "${built}")
    message(FATAL_ERROR "${built} is missing: scripts/web builds it (HEFT_WEB_BULLET_DIR, HEFT_WEB_FMT_DIR)")
  endif()
endforeach()

set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(link nlohmann glm CLI stb)
  if(NOT EXISTS "/usr/include/${link}")
    message(FATAL_ERROR "/usr/include/${link} is missing: scripts/setup installs the Debian packages")
  endif()
  file(CREATE_LINK "/usr/include/${link}" "${web_include}/${link}" SYMBOLIC)
endforeach()

# Headers the browser's toolchain lacks come first (cmake/web-include): <coroutine>, which
# emscripten's libc++ 13 has only as <experimental/coroutine> (so clang warns that it is
# deprecated), and OpenAL Soft's loopback declarations.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(heft_web_interface target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;DEFINES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
  target_link_libraries(${target} INTERFACE ${ARG_LIBS})
endfunction()

heft_web_interface(glm::glm INCLUDES ${web_include})
heft_web_interface(nlohmann_json::nlohmann_json INCLUDES ${web_include})
heft_web_interface(CLI11::CLI11 INCLUDES ${web_include})
heft_web_interface(fmt::fmt INCLUDES "${HEFT_WEB_FMT_DIR}/include" LIBS "${HEFT_WEB_FMT_DIR}/build/libfmt.a")
heft_web_interface(PkgConfig::GLES)
heft_web_interface(PkgConfig::OPENAL LIBS openal)

set(stb_source "${CMAKE_BINARY_DIR}/stb_functions.c")
set(stb_text "")
foreach(part truetype perlin image_write)
  string(TOUPPER ${part} macro)
  string(APPEND stb_text "#define STB_${macro}_IMPLEMENTATION\n#include <stb_${part}.h>\n")
endforeach()
file(WRITE "${stb_source}.in" "${stb_text}")
configure_file("${stb_source}.in" "${stb_source}" COPYONLY)
add_library(heft_web_stb STATIC "${stb_source}")
target_include_directories(heft_web_stb SYSTEM PUBLIC "${web_include}/stb")
heft_web_interface(PkgConfig::STB LIBS heft_web_stb)

set(bullet_libs "")
foreach(lib BulletDynamics BulletCollision LinearMath)
  list(APPEND bullet_libs "${HEFT_WEB_BULLET_DIR}/build/src/${lib}/lib${lib}.a")
endforeach()
heft_web_interface(PkgConfig::BULLET INCLUDES "${HEFT_WEB_BULLET_DIR}/src" LIBS ${bullet_libs})
