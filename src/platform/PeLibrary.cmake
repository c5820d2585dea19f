# tiravo_wave_library(OUTPUT <file.dll> WAVES <a.wav> ... [PE32])
#
# Packs wave files into a resource-only PE library with the mingw binutils:
# each file becomes a resource of type "WAVES" named after the file, in capitals
# (s47.wav -> S47). PE32+ (x86-64) by default; PE32 turns the result into a PE32
# image. TIRAVO_WAVE_LIBRARY_TOOLS tells whether the tools were found.
find_program(TIRAVO_WINDRES x86_64-w64-mingw32-windres)
find_program(TIRAVO_MINGW_LD x86_64-w64-mingw32-ld)
find_program(TIRAVO_MINGW_OBJCOPY x86_64-w64-mingw32-objcopy)
if(TIRAVO_WINDRES AND TIRAVO_MINGW_LD AND TIRAVO_MINGW_OBJCOPY)
  set(TIRAVO_WAVE_LIBRARY_TOOLS ON)
else()
  set(TIRAVO_WAVE_LIBRARY_TOOLS OFF)
endif()

function(tiravo_wave_library)
  cmake_parse_arguments(W "PE32" "OUTPUT" "WAVES" ${ARGN})
  get_filename_component(stem ${W_OUTPUT} NAME_WE)
  get_filename_component(outdir ${W_OUTPUT} DIRECTORY)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${stem}_waves)
  set(rc "")
  foreach(wav IN LISTS W_WAVES)
    get_filename_component(part ${wav} NAME_WE)
    string(TOUPPER ${part} part)
    string(APPEND rc "${part} WAVES \"${wav}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${work}/waves.rc CONTENT "${rc}")
  set(convert)
  if(W_PE32)
    set(convert COMMAND ${TIRAVO_MINGW_OBJCOPY} -O pei-i386 ${W_OUTPUT} ${W_OUTPUT})
  endif()
  add_custom_command(OUTPUT ${W_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${TIRAVO_WINDRES} --preprocessor=cpp -i waves.rc -O coff -o waves.o
    COMMAND ${TIRAVO_MINGW_LD} --dll -e 0 -s --no-insert-timestamp -o ${W_OUTPUT} waves.o
    ${convert}
    DEPENDS ${W_WAVES} ${work}/waves.rc
    WORKING_DIRECTORY ${work}
    COMMENT "Packing the wave library ${stem}"
    VERBATIM)
endfunction()
