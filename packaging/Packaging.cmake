# A Debian package built from the same install rules: cpack -G DEB in the
# build folder. Library dependencies are found by dpkg-shlibdeps; what the
# program looks for at run time (a SoundFont, fonts, image plug-ins) is
# recommended.
set(CPACK_PACKAGE_NAME "quillmere")
set(CPACK_PACKAGE_VENDOR "Corvalinth")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver: your pictures under falling water drops")
set(CPACK_PACKAGE_DESCRIPTION "Quillmere shows your own pictures one after another, centred on a
background colour, while water drops fall on them and each spreads a ring that
bends the picture. It can show a date-and-time line and play ten MIDI songs as
background music. A tabbed settings dialog (quillmere /c) sets it all up; a
display mode runs it under the XScreenSaver daemon or MATE's screen saver.")
set(CPACK_PACKAGE_CONTACT "Quillmere maintainers <quillmere@corvalinth.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "x11")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened when music is first wanted, not linked, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfluidsynth3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | mate-screensaver")

# Only the program and its data; the tests and benchmarks install nothing.
set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build.*/")
include(CPack)
