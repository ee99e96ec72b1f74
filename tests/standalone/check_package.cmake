# Builds the Debian package from the build tree, unpacks it into a temporary root and checks
# it there: every file in its place (the firmware folder with its key, the manual page, the
# copyright and changelog), the package's name and relations, the maintainer scripts (the udev
# rule applied to plugged boxes, no ldconfig), lintian without an error or a warning, the
# unpacked plug-in loaded by the project's own test host, the unpacked program answering
# --version. Nothing is installed on the machine.
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DOUT=... -DHOST=... -P check_package.cmake
foreach(var SOURCE_DIR BUILD_DIR OUT HOST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

# Runs a command; when it fails the check ends with what it printed.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} (${rc}):\n${out}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
run("cpack failed" cpack -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake)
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
field(Recommends recommends)
if(NOT package STREQUAL "zandrel" OR NOT arch STREQUAL "amd64")
  message(FATAL_ERROR "package ${package} for ${arch}")
endif()
foreach(lib libasound2 libcairo2 libxcb1 fonts-liberation2)
  if(NOT depends MATCHES "${lib}")
    message(FATAL_ERROR "Depends lacks ${lib}: ${depends}")
  endif()
endforeach()
# Only what the program uses: a recommended package pulls in its own recommendations.
if(NOT recommends STREQUAL "xdg-utils")
  message(FATAL_ERROR "Recommends should be xdg-utils alone: ${recommends}")
endif()

set(root ${OUT}/root)
run("dpkg-deb -x failed" dpkg-deb -x ${debs} ${root})
foreach(f usr/lib/vst/ZandrelVST64.so usr/bin/zandrel usr/lib/udev/rules.d/70-zandrel.rules
          usr/share/applications/zandrel.desktop
          usr/share/icons/hicolor/scalable/apps/zandrel.svg
          usr/share/man/man1/zandrel.1.gz
          usr/share/doc/zandrel/copyright usr/share/doc/zandrel/changelog.gz
          usr/share/zandrel/firmware/firmware.key)
  if(NOT EXISTS ${root}/${f} OR IS_DIRECTORY ${root}/${f})
    message(FATAL_ERROR "missing from the package: /${f}")
  endif()
endforeach()
# The firmware key is the project's; firmware folders never sit beside the program.
file(READ ${root}/usr/share/zandrel/firmware/firmware.key packaged_key)
file(READ ${SOURCE_DIR}/packaging/firmware/firmware.key source_key)
if(NOT packaged_key STREQUAL source_key)
  message(FATAL_ERROR "the packaged firmware key differs from packaging/firmware/firmware.key")
endif()
file(GLOB in_bin RELATIVE ${root}/usr/bin ${root}/usr/bin/*)
if(NOT in_bin STREQUAL "zandrel")
  message(FATAL_ERROR "/usr/bin holds more than the program: ${in_bin}")
endif()

# Maintainer scripts: postinst applies the udev rule to the boxes plugged in already, and no
# script calls ldconfig (the package has no library on the linker's path).
set(control ${OUT}/control)
run("dpkg-deb -e failed" dpkg-deb -e ${debs} ${control})
if(NOT EXISTS ${control}/postinst)
  message(FATAL_ERROR "the package has no postinst")
endif()
file(READ ${control}/postinst postinst)
foreach(call "udevadm control --reload-rules" "udevadm trigger --subsystem-match=hidraw")
  string(FIND "${postinst}" "${call}" at)
  if(at LESS 0)
    message(FATAL_ERROR "postinst does not call '${call}':\n${postinst}")
  endif()
endforeach()
file(GLOB scripts ${control}/preinst ${control}/postinst ${control}/prerm ${control}/postrm)
foreach(script IN LISTS scripts)
  file(READ ${script} text)
  if(text MATCHES "ldconfig")
    message(FATAL_ERROR "${script} calls ldconfig")
  endif()
endforeach()

# lintian: no error and no warning.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is not installed (scripts/setup.sh installs it)")
endif()
run("lintian found faults in the package" ${LINTIAN} --fail-on error,warning ${debs})

run("the unpacked plug-in failed the test host" ${HOST} ${root}/usr/lib/vst/ZandrelVST64.so)
execute_process(COMMAND ${root}/usr/bin/zandrel --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "zandrel, Version 1.0\n")
  message(FATAL_ERROR "the unpacked program answered ${rc}: ${out}")
endif()
message(STATUS "package ${debs} checked: ${depends}")
