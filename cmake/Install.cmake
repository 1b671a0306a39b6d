# What `cmake --install` puts where, and the Debian package CPack makes of the same tree.

# Folders made by the install get these whatever the umask, so the package's tree does too.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Compressed as Debian wants its manual pages and changelogs: -n leaves out the name and the time,
# so the same text always gives the same bytes.
find_program(ZARNOK_GZIP gzip REQUIRED)
set(ZARNOK_COMPRESSED_DOCS)
function(zarnok_compress source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "\"$0\" -n -9 -c \"$1\" > \"$2\"" ${ZARNOK_GZIP} ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
    set(ZARNOK_COMPRESSED_DOCS ${ZARNOK_COMPRESSED_DOCS} ${output} PARENT_SCOPE)
endfunction()
set(ZARNOK_MAN_PAGE ${CMAKE_BINARY_DIR}/docs/zarnok.6.gz)
set(ZARNOK_CHANGELOG ${CMAKE_BINARY_DIR}/docs/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
zarnok_compress(${CMAKE_SOURCE_DIR}/docs/zarnok.6 ${ZARNOK_MAN_PAGE})
zarnok_compress(${CMAKE_SOURCE_DIR}/packaging/changelog ${ZARNOK_CHANGELOG})
add_custom_target(zarnok_docs ALL DEPENDS ${ZARNOK_COMPRESSED_DOCS})

install(TARGETS zarnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped game (the package's, `cmake --install --strip`) also loses the compilers' names, as
# Debian strips its own.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zarnok\")
    endif()")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data DESTINATION ${ZARNOK_INSTALL_DATA_ROOT})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/zarnok.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/games.zarnok.zarnok.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 64 128)
    install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${size}x${size}/zarnok.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZARNOK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian's place for them, named so; a plain install keeps them there too.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ZARNOK_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zarnok)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnok)
set(CPACK_PACKAGE_VENDOR "The Zarnok developers")
set(CPACK_PACKAGE_CONTACT "Zarnok developers <maintainers@zarnok.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player 3D arena game of rovers on a mirror floor")
# Wrapped by hand: a package's long description is shown as it is written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Two players at one keyboard each drive a rover around a walled arena and"
    "fire at the other. Bullets cannot cross the wall across the middle; they"
    "reach the other half through linked transport pods, and bounce off a wall"
    "once before they explode. The floor is a semi-transparent mirror that"
    "reflects everything standing on it. Drawn with OpenGL 1.1 and GLUT.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zarnok.games/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
