# The Debian package: cpack -G DEB in a tree configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both) writes faravel_<version>_<arch>.deb. The libraries the
# programs link are found by dpkg-shlibdeps; what they only open at run time is listed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME faravel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FARAVEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulator of the fare display board of a Japanese route bus")
# Lines of at most 80 columns, as Debian shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Faravel shows the fare display board of a Japanese route bus as a passenger
sees it: fifty seven-segment fare cells under their numbered-ticket labels and
a dot-matrix strip that scrolls long stop names. Set a route and a section on
the control panel and step stop by stop, with sounds, spoken announcements and
a numbered-ticket preview. A route editor, sample routes, a sample GTFS-JP feed
and the fare file tool faretool are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no linker reference names them: the IPA faces that stand in for
# the board's fonts, the speech voice and dictionary, the MIDI sound font, and the CJK faces
# that draw stop names in Chinese and Korean (without them those names fall to whatever
# face has the glyphs).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "open-jtalk, open-jtalk-mecab-naist-jdic, hts-voice-nitech-jp-atr503-m001, timgm6mb-soundfont, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-speech-speechd-plugin")
include(CPack)
