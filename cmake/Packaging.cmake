# The Debian package of what `cmake --install` places: the 64-bit plug-in (lib/vst), the
# standalone program (bin), the udev rule for the boxes, the desktop entry and the icon.
# Built with `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VENDOR "Velmoor")
set(CPACK_PACKAGE_VERSION_MAJOR 1)
set(CPACK_PACKAGE_VERSION_MINOR 0)
set(CPACK_PACKAGE_VERSION_PATCH 0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Configuration editor for the MIDI Zandrel boxes (VST 2 plug-in and standalone program)")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds the MIDI Zandrel boxes over USB HID, shows and changes everything they do, watches\n\
their MIDI, keeps snapshots and updates their firmware. Ships as a VST 2 plug-in\n\
(/usr/lib/vst/ZandrelVST64.so) and as the standalone program zandrel.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmoor <support@velmoor.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
