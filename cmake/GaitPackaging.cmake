# `cpack -G DEB` (./run package): one Debian package of everything `cmake --install` puts in
# place, installed below /usr. The libraries the programs link are found by dpkg-shlibdeps;
# what they load at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAIT_SUITE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Gait suite developers <gait-suite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gait analysis from video: marker tracker, gait graphs and a 3D leg viewer")
set(CPACK_PACKAGE_DESCRIPTION
    "Markora finds the red markers of a walk in two AVI recordings, labels and synchronises them and exports joint tracks; Analyser plots and tabulates the joint tracks of up to four gaits; Skelvio poses and animates a 3D model of the pelvis and legs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's window-system plugins, the dialog fonts and Mesa's drivers are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
