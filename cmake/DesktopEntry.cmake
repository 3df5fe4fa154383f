# The desktop entry of the installed program (install(CODE) in app/shell/CMakeLists.txt runs
# tarvel_install_desktop_entry): Exec and TryExec name the installed program by its absolute
# path, so that a file manager starts it whether or not the prefix's bin folder is on PATH. The
# path is that of the prefix the install is made for, without DESTDIR: the Debian package (made
# with DESTDIR and the prefix /usr) names /usr/bin/Tarvel.

# The values of Exec and TryExec for the program at path (results in exec_var and tryexec_var).
function(tarvel_desktop_exec path exec_var tryexec_var)
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The desktop entry cannot name a program whose path holds a line break or a tab: ${path}")
  endif()
  # TryExec is a string: a backslash is written doubled.
  string(REPLACE "\\" "\\\\" tryexec "${path}")
  # Exec is a command line: a path with a reserved character is quoted, and in the quotes '"',
  # '`', '$' and '\' are escaped with a backslash; a percent sign is written doubled. The
  # string's own escaping then doubles each backslash once more.
  string(REPLACE "%" "%%" exec "${path}")
  string(REGEX MATCH "[] \"'\\\\><~|&;$*?#()`[]" reserved "${exec}")
  if(NOT reserved STREQUAL "")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(${exec_var} "${exec}" PARENT_SCOPE)
  set(${tryexec_var} "${tryexec}" PARENT_SCOPE)
endfunction()

# Writes the entry from template (with @TARVEL_DESKTOP_EXEC@ and @TARVEL_DESKTOP_TRYEXEC@) into
# the install's data folder; staging is a folder of the build tree for the written entry, bindir
# and datadir the install's bin and data folders (relative to the prefix, or absolute).
function(tarvel_install_desktop_entry template staging bindir datadir)
  set(prefix "${CMAKE_INSTALL_PREFIX}")
  if(NOT IS_ABSOLUTE "${prefix}")
    get_filename_component(prefix "${prefix}" ABSOLUTE)
  endif()
  foreach(dir bindir datadir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${prefix}/${${dir}}")
    endif()
  endforeach()
  tarvel_desktop_exec("${bindir}/Tarvel" TARVEL_DESKTOP_EXEC TARVEL_DESKTOP_TRYEXEC)
  string(MD5 key "${bindir}")
  set(staged "${staging}/${key}/tarvel.desktop")
  configure_file("${template}" "${staged}" @ONLY)
  file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${staged}")
endfunction()
