# Our own targets: warnings (errors in the test build), and the repository root as the one
# include root, so that every include names the folder it comes from ("platform/MessageBox.h").
# Third-party headers come in as system headers.
function(tarvo_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TARVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# A subsystem of the organiser: a library of its own on the core, which the shell links. Its
# folder with a CMakeLists.txt calling this is all the build needs.
function(tarvo_module name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC core)
  tarvo_target(${name})
  set_property(GLOBAL APPEND PROPERTY TARVO_MODULES ${name})
endfunction()

# Files that live beside the program: each of <files>, found in the current source folder's
# <folder>, is copied into the program folder's <folder> by the target <copy>, which <target>
# waits for.
function(tarvo_program_files target copy folder)
  set(_installed "")
  foreach(_file ${ARGN})
    set(_from "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${_file}")
    set(_to "${TARVO_PROGRAM_DIR}/${folder}/${_file}")
    add_custom_command(OUTPUT "${_to}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_from}" "${_to}"
      DEPENDS "${_from}"
      COMMENT "${folder}/${_file}")
    list(APPEND _installed "${_to}")
  endforeach()
  add_custom_target(${copy} ALL DEPENDS ${_installed})
  add_dependencies(${target} ${copy})
endfunction()
