# The Debian package of what `cmake --install` places: the 64-bit plug-in (lib/vst), the
# standalone program (bin) with its manual page, the udev rule for the boxes, the desktop entry
# and the icon, the firmware folder with the firmware key (share/zandrel/firmware), and the
# package's copyright and changelog. Built with `cpack -G DEB` in the build folder; its
# maintainer scripts apply the udev rule to boxes that are plugged in already.
# Included before the folders: its first install step builds what the others copy.

# Manual page and changelog go in compressed the way Debian wants them (gzip -9, no name, no
# time stamp).
find_program(ZD_GZIP gzip REQUIRED)
set(ZD_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/packaging)
foreach(doc IN ITEMS man/zandrel.1 debian/changelog)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${ZD_PACKAGE_DOCS}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZD_PACKAGE_DOCS}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${doc} ${ZD_PACKAGE_DOCS}/${name}
    COMMAND ${ZD_GZIP} -9nf ${ZD_PACKAGE_DOCS}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
    VERBATIM)
  list(APPEND ZD_PACKAGE_DOC_FILES ${ZD_PACKAGE_DOCS}/${name}.gz)
endforeach()
add_custom_target(zandrel_package_docs ALL DEPENDS ${ZD_PACKAGE_DOC_FILES})

# Everything installed that the build makes, in one target. `cmake --install` and `cpack` build
# it first when a file of it is missing (a tree that scripts/run.sh made holds only the
# program): this step runs before every other install step (those of the folders come later).
add_custom_target(zandrel_shipped)
add_dependencies(zandrel_shipped zandrel ZandrelVST64 zandrel_package_docs)
install(CODE "set(ZD_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
  set(ZD_SHIPPED \"$<TARGET_FILE:zandrel>;$<TARGET_FILE:ZandrelVST64>;${ZD_PACKAGE_DOC_FILES}\")
  set(ZD_SHIPPED_TARGET zandrel_shipped)")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/BuildShipped.cmake)
install(FILES ${ZD_PACKAGE_DOCS}/zandrel.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${ZD_PACKAGE_DOCS}/changelog.gz
  DESTINATION share/doc/zandrel)
# Firmware files go beside the key, one folder per model (<model>/<COLOUR>.hex).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/firmware/firmware.key
  DESTINATION share/zandrel/firmware)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VENDOR "Velmoor")
set(CPACK_PACKAGE_VERSION_MAJOR 1)
set(CPACK_PACKAGE_VERSION_MINOR 0)
set(CPACK_PACKAGE_VERSION_PATCH 0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor for the MIDI Zandrel USB boxes")
# The extended description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Finds the MIDI Zandrel boxes, which turn pedals and switches into MIDI, over\n\
USB HID, shows and changes everything they do, watches their MIDI, keeps\n\
snapshots of their settings and updates their firmware. Ships as a VST 2\n\
plug-in for Linux hosts (/usr/lib/vst/ZandrelVST64.so) and as the standalone\n\
program zandrel.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmoor <support@velmoor.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's texts are laid out for the Liberation fonts; xdg-utils opens folders and the
# manual, and nothing else is worth pulling in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${PROJECT_SOURCE_DIR}/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
