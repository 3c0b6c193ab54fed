# windows-installer.cmake -- the installer from the laid-out game folder (run with cmake -P by
# windows.cmake): the lists of files to install and to remove, then makensis.
cmake_minimum_required(VERSION 3.16)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ZIP_DIR} ${ZIP_DIR}/*)
list(SORT files)
set(install_lines "")
set(remove_lines "")
set(folders "")
set(size 0)
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "/" "\\" win_file "${file}")
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  if(NOT folder IN_LIST folders)
    list(APPEND folders "${folder}")
    string(REPLACE "/" "\\" win_folder "\\${folder}")
    string(REPLACE "\\." "" win_folder "${win_folder}")
    string(APPEND install_lines "SetOutPath \"$INSTDIR${win_folder}\"\n")
  endif()
  string(APPEND install_lines "File \"/oname=$INSTDIR\\${win_file}\" \"${ZIP_DIR}/${file}\"\n")
  string(APPEND remove_lines "Delete \"$INSTDIR\\${win_file}\"\n")
  file(SIZE ${ZIP_DIR}/${file} bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
# The deepest folders first, each only if it is empty by then.
list(REMOVE_ITEM folders ".")
list(SORT folders)
list(REVERSE folders)
foreach(folder ${folders})
  string(REPLACE "/" "\\" win_folder "${folder}")
  string(APPEND remove_lines "RMDir \"$INSTDIR\\${win_folder}\"\n")
endforeach()
file(WRITE ${WORK_DIR}/install-files.nsh "${install_lines}")
file(WRITE ${WORK_DIR}/remove-files.nsh "${remove_lines}")
math(EXPR size_kb "(${size} + 1023) / 1024")

execute_process(
  COMMAND ${MAKENSIS} -V2 -NOCD
          -DVERSION=${VERSION} -DVERSION4=${VERSION}.0 "-DPUBLISHER=${PUBLISHER}" -DICON=${ICON}
          -DFILES=${WORK_DIR}/install-files.nsh -DUNFILES=${WORK_DIR}/remove-files.nsh
          -DSIZE_KB=${size_kb} -DOUTFILE=${OUTFILE} ${SCRIPT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "makensis failed: ${result}")
endif()
