# kv_orn_modules(TARGET OBJLIB DESCRIPTION file.txt NAME base)
#   Generates base.cpp and base.h from a module description with ornmodgen at build time
#   and adds them to the object library OBJLIB. Callable from any directory: the
#   generation is driven by a custom target that OBJLIB depends on.
function(kv_orn_modules)
  cmake_parse_arguments(KV "" "TARGET;DESCRIPTION;NAME" "" ${ARGN})
  set(gen ${PROJECT_BINARY_DIR}/orn_modules)
  set(cpp ${gen}/${KV_NAME}.cpp)
  set(hdr ${gen}/${KV_NAME}.h)
  add_custom_command(OUTPUT ${cpp} ${hdr}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
                     COMMAND ornmodgen ${KV_DESCRIPTION} ${cpp} ${hdr}
                     DEPENDS ornmodgen ${KV_DESCRIPTION}
                     COMMENT "Generating macro modules ${KV_NAME}")
  add_custom_target(${KV_NAME}_gen DEPENDS ${cpp} ${hdr})
  set_source_files_properties(${cpp} ${hdr} PROPERTIES GENERATED TRUE)
  target_sources(${KV_TARGET} PRIVATE ${cpp})
  target_include_directories(${KV_TARGET} PRIVATE ${gen})
  add_dependencies(${KV_TARGET} ${KV_NAME}_gen)
endfunction()
