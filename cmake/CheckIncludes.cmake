# The include check of one module, run at build time before the module compiles (see
# heft_module_include_checks in HeftTargets.cmake). Every file sees the project's root as its
# include folder, so linking alone would let any file include any other; this refuses, with one
# line per include, every project include ("engine/...", "game/...", "app/...", "bench/...",
# "tests/...", "tools/...") of a module that the module does not build on.
#
#   cmake -DROOT=<project root> -DMODULE=game/hole -DUSES=game/core,engine/core,...
#         -DLIST=<the file that declares the module> -DSTAMP=<file written on success>
#         -P CheckIncludes.cmake
#
# A module is a folder: engine/<name>, game/<name>, or the files right in game/ (GameSetup). An
# include's module is its first two folders ("game/maps/MapData.h" -> game/maps), or game for a
# file right in game/; engine/platform/web/ is part of engine/platform.

cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" uses "${USES}")
if(MODULE STREQUAL "game")
  file(GLOB files RELATIVE ${ROOT} ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
else()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${MODULE}/*.h ${ROOT}/${MODULE}/*.cpp)
endif()
list(SORT files)
# For the messages: "game/core, game/maps and the engine's core, physics, render".
set(ownUses "")
set(engineUses "")
foreach(use ${uses})
  if(use MATCHES "^engine/(.*)$")
    list(APPEND engineUses ${CMAKE_MATCH_1})
  else()
    list(APPEND ownUses ${use})
  endif()
endforeach()
list(JOIN ownUses ", " usesText)
if(engineUses)
  list(JOIN engineUses ", " engineText)
  if(usesText STREQUAL "")
    set(usesText "the engine's ${engineText}")
  else()
    set(usesText "${usesText} and the engine's ${engineText}")
  endif()
elseif(usesText STREQUAL "")
  set(usesText "nothing of the project")
endif()

set(refused 0)
foreach(file ${files})
  file(READ ${ROOT}/${file} text)
  string(REGEX MATCHALL "#[ \t]*include[ \t]*\"(engine|game|app|bench|tests|tools)/[^\"]*\"" includes "${text}")
  foreach(include ${includes})
    string(REGEX REPLACE ".*\"([^\"]*)\"" "\\1" path "${include}")
    string(REPLACE "/" ";" parts ${path})
    list(LENGTH parts depth)
    list(GET parts 0 top)
    if(depth GREATER 2)
      list(GET parts 1 sub)
      set(target "${top}/${sub}")
    else()
      set(target "${top}")
    endif()
    if(target STREQUAL MODULE OR target IN_LIST uses)
      continue()
    endif()
    # The line number: the line breaks before the include.
    string(FIND "${text}" "${include}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    message("${file}:${number}: ${MODULE} may not include ${path}: it builds on ${usesText} (${LIST})")
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()

if(refused GREATER 0)
  message(FATAL_ERROR "${MODULE}: ${refused} include(s) from outside what the module builds on")
endif()
file(TOUCH ${STAMP})
