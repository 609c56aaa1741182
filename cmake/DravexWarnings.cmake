# Warnings are errors in our own code; third-party code (GoogleTest) is built without these flags.
function(dv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(DV_WINDOWS)
    # Wide-character Win32 API everywhere; UTF-8 inside.
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  endif()
endfunction()

# Windows executables are linked statically so that a program folder holds only .exe and data files.
if(DV_WINDOWS)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
