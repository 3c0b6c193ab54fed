# install-desktop.cmake -- writes the desktop entry at install time, when the prefix is known:
# Exec names the program plainly where the prefix's bin is searched anyway, and by its full path
# (quoted the way desktop entries quote) where it may not be, as for a prefix in the home folder.
set(bin "${CMAKE_INSTALL_PREFIX}/bin")
string(REPLACE ":" ";" path "$ENV{PATH}")
list(FIND path "${bin}" on_path)
if(bin STREQUAL "/usr/bin" OR bin STREQUAL "/usr/local/bin" OR on_path GREATER -1)
  set(HT_EXEC hunters-trail)
else()
  set(exec "${bin}/hunters-trail")
  # Inside quotes \ " ` $ take a backslash; then the string level doubles every backslash.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(HT_EXEC "\"${exec}\"")
endif()
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${HT_APP_ID}.desktop")
message(STATUS "Installing: ${entry} (Exec=${HT_EXEC})")
configure_file("${HT_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
