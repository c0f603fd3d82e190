# PE executables with version resources, made in the build by the MinGW binutils (windres + ld)
# from resource scripts with known versions. Include this file, test W16_HAVE_PE_FIXTURES, then
# call w16_pe_fixture for each file; the made files collect in the list named by OUT_LIST.

find_program(W16_WINDRES x86_64-w64-mingw32-windres)
find_program(W16_MINGW_LD x86_64-w64-mingw32-ld)
find_program(W16_CPP cpp)
set(W16_PE_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pe32.ld)
if(W16_WINDRES AND W16_MINGW_LD AND W16_CPP)
  set(W16_HAVE_PE_FIXTURES 1)
else()
  set(W16_HAVE_PE_FIXTURES 0)
endif()

# w16_pe_fixture(DIR NAME BITS KIND FILEVERSION PRODUCTVERSION OUT_LIST): KIND dll or exe;
# versions "a,b,c,d", or "none" for a resource script with a string table only.
function(w16_pe_fixture dir name bits kind file_version product_version out_list)
  set(rc ${dir}/${name}.rc)
  if(file_version STREQUAL "none")
    file(CONFIGURE OUTPUT ${rc} CONTENT "STRINGTABLE\nBEGIN\n  1, \"no version here\"\nEND\n")
  else()
    string(REPLACE "," "." dotted ${file_version})
    string(CONCAT script
      "1 VERSIONINFO\nFILEVERSION ${file_version}\nPRODUCTVERSION ${product_version}\n"
      "FILEFLAGSMASK 0x3F\nFILEOS 0x4\nFILETYPE 0x2\nBEGIN\n"
      "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"040904E4\"\n    BEGIN\n"
      "      VALUE \"FileVersion\", \"${dotted}\\0\"\n    END\n  END\n"
      "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1252\n  END\nEND\n")
    file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
  endif()
  if(bits EQUAL 32)
    set(target_flag --target=pe-i386)
    set(link_flags -m i386pe -T ${W16_PE_LINKER_SCRIPT})
  else()
    set(target_flag --target=pe-x86-64)
    set(link_flags -m i386pep)
  endif()
  if(kind STREQUAL "dll")
    list(APPEND link_flags --dll)
  endif()
  add_custom_command(OUTPUT ${dir}/${name}
    COMMAND ${W16_WINDRES} --preprocessor=${W16_CPP} ${target_flag} ${rc} -O coff
            -o ${dir}/${name}.o
    COMMAND ${W16_MINGW_LD} ${link_flags} --no-insert-timestamp -e 0 -o ${dir}/${name} ${dir}/${name}.o
    DEPENDS ${rc} ${W16_PE_LINKER_SCRIPT} VERBATIM)
  set(${out_list} ${${out_list}} ${dir}/${name} PARENT_SCOPE)
endfunction()
