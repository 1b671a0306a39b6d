# What `cmake --install` puts where, and the Debian package CPack makes of the same tree.

install(TARGETS zarnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data DESTINATION ${ZARNOK_INSTALL_DATA_ROOT})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/zarnok.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
foreach(size 64 128)
    install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${size}x${size}/zarnok.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnok)
set(CPACK_PACKAGE_VENDOR "The Zarnok developers")
set(CPACK_PACKAGE_CONTACT "The Zarnok developers <zarnok@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player 3D arena game of rovers on a mirror floor")
# Wrapped by hand: a package's long description is shown as it is written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Two players at one keyboard each drive a rover around a walled arena and"
    "fire at the other. Bullets cannot cross the wall across the middle; they"
    "reach the other half through linked transport pods, and bounce off a wall"
    "once before they explode. The floor is a semi-transparent mirror that"
    "reflects everything standing on it. Drawn with OpenGL 1.1 and GLUT.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
