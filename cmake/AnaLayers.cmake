# Each library exports an include root that holds only its own folder, so a library can
# include another's headers only by linking it, and the build enforces the layers.
#   ana_include_root(target folder)
function(ana_include_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
