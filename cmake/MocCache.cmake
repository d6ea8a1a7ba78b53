# moc through a cache of its outputs (scripts/moc-cache.sh): a fresh tree otherwise
# runs moc on every window header, most of a minute on two cores, for outputs that
# rarely change. -DQM_MOC_CACHE=OFF runs moc itself.
option(QM_MOC_CACHE "Run moc through a cache of its outputs" ON)

function(qm_moc_cache target)
  if(NOT QM_MOC_CACHE)
    return()
  endif()
  get_target_property(real_moc Qt6::moc IMPORTED_LOCATION)
  if(NOT real_moc)
    get_target_property(real_moc Qt6::moc LOCATION)
  endif()
  find_program(QM_BASH bash REQUIRED)
  set(QM_REAL_MOC ${real_moc})
  # The compiler's own include folders, which moc need not read (see the script); not
  # one that Qt's headers are found in.
  set(drop "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    if(NOT EXISTS ${dir}/QtCore)
      list(APPEND drop ${dir})
    endif()
  endforeach()
  string(REPLACE ";" ":" QM_MOC_DROP_INCLUDES "${drop}")
  # Written only when it changes: automoc runs moc again for every header whenever
  # the executable it calls is newer than its outputs.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qm-moc.in ${CMAKE_BINARY_DIR}/qm-moc @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/qm-moc)
endfunction()
