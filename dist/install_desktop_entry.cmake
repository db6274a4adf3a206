# Installs the desktop entry. It names the installed starter by its full
# path, which is known only when installing (cmake --install --prefix), so
# the file is written here rather than at build time. Expects
# ZOR_DESKTOP_TEMPLATE, ZOR_DESKTOP_WORK (a folder for the written file) and
# ZOR_APP_ID, and ZOR_INSTALL_BINDIR, the starter's folder under the prefix.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

get_filename_component(zor_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(zor_starter "${zor_prefix}/${ZOR_INSTALL_BINDIR}/zorumina")

# Exec takes a command line: a path with anything but plain path characters
# is quoted, and inside the quotes " ` $ and \ take a backslash. The string
# rules of the file come on top: every backslash is written twice. % is a
# field code there and is written %%.
set(zor_exec "${zor_starter}")
if(zor_exec MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\" zor_exec "${zor_exec}")
  string(REPLACE "\"" "\\\"" zor_exec "${zor_exec}")
  string(REPLACE "`" "\\`" zor_exec "${zor_exec}")
  string(REPLACE "$" "\\$" zor_exec "${zor_exec}")
  string(REPLACE "\\" "\\\\" zor_exec "${zor_exec}")
  set(zor_exec "\"${zor_exec}\"")
endif()
string(REPLACE "%" "%%" zor_exec "${zor_exec}")
# TryExec is a plain path: only the string rules apply.
string(REPLACE "\\" "\\\\" zor_tryexec "${zor_starter}")

set(ZOR_TRYEXEC "${zor_tryexec}")
set(ZOR_EXEC "${zor_exec}")
file(READ "${ZOR_DESKTOP_TEMPLATE}" zor_entry)
string(CONFIGURE "${zor_entry}" zor_entry @ONLY)
# One file per prefix, so that installs into different prefixes from the
# same build never share it.
string(MD5 zor_key "${zor_prefix}")
set(zor_written "${ZOR_DESKTOP_WORK}/${zor_key}/${ZOR_APP_ID}.desktop")
file(WRITE "${zor_written}" "${zor_entry}")
file(INSTALL "${zor_written}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
cmake_policy(POP)
