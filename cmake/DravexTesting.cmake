# dv_add_gtest(NAME SOURCES src... [LIBS lib...] [NATIVE_ONLY] [WINDOWS_ONLY])
#
# Natively every test case is its own CTest test (gtest_discover_tests).  In the Windows tree the
# program runs under Wine through CMAKE_CROSSCOMPILING_EMULATOR; a test program is registered as
# one CTest test per test case too, discovered at test time so the build needs no Wine.
function(dv_add_gtest name)
  cmake_parse_arguments(T "NATIVE_ONLY;WINDOWS_ONLY" "" "SOURCES;LIBS" ${ARGN})
  if(T_NATIVE_ONLY AND DV_WINDOWS)
    return()
  endif()
  if(T_WINDOWS_ONLY AND NOT DV_WINDOWS)
    return()
  endif()
  if(DV_RUN_TESTS)
    add_executable(${name} ${T_SOURCES})
  else()
    # The 32-bit tree compiles the programs only; its tests could not run here anyway.
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  endif()
  dv_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  if(DV_RUN_TESTS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# dv_lock_discovered_tests(TARGET LOCK...)
#
# RESOURCE_LOCK with every LOCK for each test case gtest_discover_tests finds in TARGET.  The
# PROPERTIES of gtest_discover_tests cannot carry a list: it flattens the values, so that
# RESOURCE_LOCK "a;b" becomes RESOURCE_LOCK a (and a property named b).  The locks are set by a
# test include file that runs after the discovery, on the list of the tests it found.
function(dv_lock_discovered_tests target)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_locks.cmake")
  file(WRITE "${file}"
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES RESOURCE_LOCK \"${ARGN}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

if(DV_WINDOWS)
  # Debian's googletest package ships its sources; build them with the cross compiler.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gmock ALIAS gmock)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
