# dv_program_resources(TARGET DESCRIPTION text [ICON file])
#
# Gives a shipped Windows program its version resource (the project's version, product name "Dravex",
# `DESCRIPTION` as the file description), the application manifest (program.manifest) and, with ICON,
# that icon as the program icon.  A program whose own resources hold an icon gives no ICON.
if(DV_WINDOWS)
  enable_language(RC)
endif()

function(dv_program_resources target)
  cmake_parse_arguments(R "" "DESCRIPTION;ICON" "" ${ARGN})
  if(NOT DV_WINDOWS)
    return()
  endif()
  set(DV_RES_NAME ${target})
  set(DV_RES_DESCRIPTION ${R_DESCRIPTION})
  set(DV_RES_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/program.manifest)
  set(DV_RES_ICON_LINE "")
  if(R_ICON)
    set(DV_RES_ICON_LINE "1 ICON \"${R_ICON}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.program.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler sees the manifest and icon by name only: rebuild when they change.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${DV_RES_MANIFEST};${R_ICON}")
endfunction()
