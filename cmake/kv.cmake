# kv_library(NAME DIR [INCLUDES dirs...])
#   Builds NAME_obj, an object library of every .cpp under DIR except *_test.cpp, and the
#   shared library NAME from it. Host calls stay undefined in the shared library; the loading
#   program resolves them.
# kv_library_parts(NAME DIR PARTS folders...)
#   One object library NAME_<folder> per folder under DIR, of every .cpp in it except
#   *_test.cpp (a new file is picked up at the next build), all linked into the shared library
#   NAME. A nested folder is a part of its own with "/" made "_": chart/model gives
#   NAME_chart_model. PARTS are floors, lowest first: each object library links the one below
#   it (PUBLIC, so it has every floor below and none above), so the build's target graph is
#   the layer order. DIR is the one include root: sources include "folder/header.h" or a
#   header at DIR. Sets NAME_PART_TARGETS in the caller's scope to the object libraries, in
#   PARTS order.
# kv_unit_tests(NAME DIR LIBS...)
#   One GoogleTest executable of every *_test.cpp under DIR, linked with the given object
#   libraries and the stand-in host.
function(kv_library name dir)
  cmake_parse_arguments(KV "" "" "INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PUBLIC ${PROJECT_SOURCE_DIR}/host/include ${dir} ${KV_INCLUDES})
  target_compile_options(${name}_obj PRIVATE -fvisibility=hidden)
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
endfunction()

function(kv_library_parts name dir)
  cmake_parse_arguments(KV "" "" "PARTS" ${ARGN})
  set(objects)
  set(targets)
  set(below)
  foreach(part ${KV_PARTS})
    string(REPLACE "/" "_" target ${name}_${part})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/${part}/*.cpp ${dir}/${part}/*.c)
    list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
    add_library(${target} OBJECT ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/host/include ${dir})
    target_compile_options(${target} PRIVATE -fvisibility=hidden)
    if(below)
      target_link_libraries(${target} PUBLIC ${below})
    endif()
    set(below ${target})
    list(APPEND targets ${target})
    list(APPEND objects $<TARGET_OBJECTS:${target}>)
  endforeach()
  add_library(${name} SHARED ${objects})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  set(${name}_PART_TARGETS ${targets} PARENT_SCOPE)
endfunction()

function(kv_unit_tests name dir)
  if(NOT KV_TESTS)
    return()
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  foreach(lib ${ARGN})
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${lib}>)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(${name} PRIVATE kvhost GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
