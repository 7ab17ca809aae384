# Fails when a file of the core includes a header of the software machine:
# the core reaches the PC only through the interfaces in src/platform.
# Included at configure time, or run with cmake -P at build time; either way
# VEXAL_CORE_DIRS lists the core's folders, and STAMP, when given, is the
# file touched once the check has passed.
set(vexal_offenders)
foreach(dir IN LISTS VEXAL_CORE_DIRS)
  file(GLOB_RECURSE vexal_files ${dir}/*.h ${dir}/*.cpp)
  foreach(file IN LISTS vexal_files)
    file(STRINGS ${file} vexal_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*machine/")
    foreach(line IN LISTS vexal_lines)
      list(APPEND vexal_offenders "${file}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(vexal_offenders)
  list(JOIN vexal_offenders "\n  " vexal_offenders)
  message(FATAL_ERROR "The core must not include the software machine:\n  ${vexal_offenders}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
