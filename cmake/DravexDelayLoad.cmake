# dv_delay_load(TARGET lib...)
#
# Makes the system DLLs behind the import libraries `lib` (ole32, shell32, ...) load on the program's
# first call into them instead of before its first line: each gets a delay-import library made with
# binutils' dlltool (--output-delaylib) from the toolchain's own import library, under the same name
# in a folder that the target's link searches first, so every -l<lib> of the target and of the
# libraries it links takes it.  Windows builds only.
function(dv_delay_load target)
  if(NOT DV_WINDOWS)
    return()
  endif()
  set(triple ${TOOLCHAIN_PREFIX})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.delayload)
  # 32-bit names carry their stdcall decoration (_Name@8); the DLL exports them without it.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(kill -k)
  else()
    set(kill "")
  endif()
  set(outputs "")
  foreach(lib IN LISTS ARGN)
    set(import /usr/${triple}/lib/lib${lib}.a)
    set(out ${dir}/lib${lib}.a)
    add_custom_command(OUTPUT ${out}
      COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/make_delaylib.sh ${triple} ${import} ${out} ${kill}
      DEPENDS ${PROJECT_SOURCE_DIR}/cmake/make_delaylib.sh ${import}
      COMMENT "Delay-import library of ${lib}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target}_delayload DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delayload)
  target_link_directories(${target} PRIVATE ${dir})
  # Relink when a delay library is made anew.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
endfunction()
