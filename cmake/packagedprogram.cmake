# Run by CPack once the packages' files are staged: the program in the program's package is the
# build whose updates come from the package manager (its windows have no update check of their
# own): the program's file and its window module from the build's "packaged" folder.
foreach(name Natalis natalis-gui)
  if(NOT EXISTS "${CPACK_NATALIS_PACKAGED_FOLDER}/${name}")
    message(FATAL_ERROR "${CPACK_NATALIS_PACKAGED_FOLDER}/${name} is missing: build everything first")
  endif()
endforeach()
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_DIRECTORY}/Natalis"
  "${CPACK_TEMPORARY_DIRECTORY}/natalis-gui")
foreach(program IN LISTS staged)
  if(program MATCHES "/program/.*/(bin/Natalis|libexec/natalis/natalis-gui)$"
     AND NOT IS_SYMLINK "${program}")
    get_filename_component(name "${program}" NAME)
    file(COPY_FILE "${CPACK_NATALIS_PACKAGED_FOLDER}/${name}" "${program}")
    if(CPACK_STRIP_FILES AND CPACK_NATALIS_STRIP)
      execute_process(COMMAND "${CPACK_NATALIS_STRIP}" "${program}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    message(STATUS "The program's package carries ${CPACK_NATALIS_PACKAGED_FOLDER}/${name}")
  endif()
endforeach()
