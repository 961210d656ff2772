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
