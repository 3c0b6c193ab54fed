# package-lintian.cmake -- run by CPack after it staged the install tree: adds lintian's override,
# which belongs to the package alone (a plain install under another prefix has no use for it).
set(dir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${dir}")
configure_file("${CPACK_HT_LINTIAN_OVERRIDES}" "${dir}/hunters-trail" COPYONLY)
