# Builds the Debian package from the build tree, installs it into a temporary root and checks
# it there: every file in its place, the package's name and dependencies, the installed plug-in
# loaded by the project's own test host, the installed program answering --version.
# cmake -DBUILD_DIR=... -DOUT=... -DHOST=... -P check_package.cmake
foreach(var BUILD_DIR OUT HOST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB debs ${OUT}/zandrel_*.deb)
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${debs}")
endif()

function(field name result)
  execute_process(COMMAND dpkg-deb -f ${debs} ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -f ${name} failed")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()
field(Package package)
field(Architecture arch)
field(Depends depends)
if(NOT package STREQUAL "zandrel" OR NOT arch STREQUAL "amd64")
  message(FATAL_ERROR "package ${package} for ${arch}")
endif()
foreach(lib libasound2 libcairo2 libxcb1)
  if(NOT depends MATCHES "${lib}")
    message(FATAL_ERROR "Depends lacks ${lib}: ${depends}")
  endif()
endforeach()

set(root ${OUT}/root)
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
foreach(f usr/lib/vst/ZandrelVST64.so usr/bin/zandrel usr/lib/udev/rules.d/70-zandrel.rules
          usr/share/applications/zandrel.desktop
          usr/share/icons/hicolor/scalable/apps/zandrel.svg)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "missing from the package: /${f}")
  endif()
endforeach()

execute_process(COMMAND ${HOST} ${root}/usr/lib/vst/ZandrelVST64.so
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed plug-in failed the test host (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${root}/usr/bin/zandrel --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "zandrel, Version 1.0\n")
  message(FATAL_ERROR "the installed program answered ${rc}: ${out}")
endif()
message(STATUS "package ${debs} checked: ${depends}")
