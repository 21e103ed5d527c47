# crankset_module(<target> DIRS <dir>... [FLAT_DIRS <dir>...] [DEPS <target>...] [SYSTEM_DEPS <target>...])
# A static library made of every .cpp under the given source folders (relative to src/);
# FLAT_DIRS take only the folder's own files, leaving its subfolders to their own targets.
# DEPS name the layers below it; arrows only point down (see DESIGN.md).
#
# The module's headers are seen through its own include root only, <build>/include/<target>/,
# which links to its folders (or, for FLAT_DIRS, to the folder's own headers) under their src/
# names. `#include "riding/GamePlayManager.h"` therefore builds in game_riding and in whatever
# links it, and fails with "No such file" in every layer below: DEPS are the layering.
function(crankset_module target)
  cmake_parse_arguments(M "" "" "DIRS;FLAT_DIRS;DEPS;SYSTEM_DEPS" ${ARGN})
  set(src "${PROJECT_SOURCE_DIR}/src")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Made afresh at every configure, so a folder a module gave up is no longer seen through it.
  file(REMOVE_RECURSE "${root}")
  set(sources "")
  set(seen "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${src}/${dir}/*.cpp")
    list(APPEND sources ${found})
    list(APPEND seen "${dir}")
  endforeach()
  foreach(dir IN LISTS M_FLAT_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${src}/${dir}/*.cpp")
    list(APPEND sources ${found})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${src}" "${src}/${dir}/*.h")
    list(APPEND seen ${headers})
  endforeach()
  foreach(path IN LISTS seen)
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${src}/${path}" "${root}/${path}" SYMBOLIC)
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_SYSTEM_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_SYSTEM_DEPS})
  endif()
endfunction()

# crankset_test(<target> DIRS <dir>... DEPS <target>... [LABEL <label>])
# One GoogleTest executable made of every .cpp under the given folders (relative to tests/).
# LABEL tags its tests for ctest -L / -LE.
function(crankset_test target)
  cmake_parse_arguments(T "" "LABEL" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_DEPS} test_support GTest::gtest_main GTest::gmock)
  set(properties ENVIRONMENT "CRANKSET_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_LABEL)
    list(APPEND properties LABELS "${T_LABEL}")
  endif()
  if(CRANKSET_SANITIZE)
    # The leak checker's own crashes get one more run (see the script).
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/cmake/sanitized-test.sh")
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ${properties})
endfunction()
