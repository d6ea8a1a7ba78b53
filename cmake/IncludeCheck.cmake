# Parses each C++ source of a library on its own, front end only (-fsyntax-only), while
# the library itself is compiled in batches: a source that uses what an earlier source
# of its batch included fails here. For the core's sources that costs less than
# compiling each alone: parsing is about half of a source's time alone, and a batch
# generates the code its sources share once. (A window source's time is mostly parsing
# Qt, so the window library is compiled alone instead: see src/CMakeLists.txt.)
#
# Call it from another directory than the library's: the batches mark its sources as
# headers in the library's own directory.
function(qm_include_check target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(alone "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    # Generated sources and the batches lie in the build tree.
    cmake_path(IS_PREFIX source_dir "${path}" NORMALIZE in_source_dir)
    if(path MATCHES "\\.cpp$" AND in_source_dir)
      list(APPEND alone "${path}")
    endif()
  endforeach()
  set(check ${target}_includes)
  add_library(${check} OBJECT ${alone})
  # Not its compile options: the batches add one there that does not belong here.
  foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
    set_property(TARGET ${check} PROPERTY ${property} "$<TARGET_PROPERTY:${target},${property}>")
  endforeach()
  target_link_libraries(${check} PRIVATE ${target})
  target_compile_options(${check} PRIVATE -fsyntax-only)
  # The library's precompiled headers: the parse sees what the library's sources see.
  target_precompile_headers(${check} REUSE_FROM ${target})
  # The compiler writes no object; the launcher leaves an empty one, so that the step
  # counts as done. The compiler cache keeps a parse's outcome too.
  find_program(QM_BASH bash REQUIRED)
  set(launcher ${QM_BASH} ${PROJECT_SOURCE_DIR}/scripts/syntax-only.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${check} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()
