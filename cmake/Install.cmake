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
zarnok_compress(${CMAKE_SOURCE_DIR}/debian/changelog ${ZARNOK_CHANGELOG})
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
# Made by scripts/make_icon.py; 48 px is the smallest size the icon theme looks for.
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${size}x${size}/zarnok.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/scalable/zarnok.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${ZARNOK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian's place for them, named so; a plain install keeps them there too.
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${ZARNOK_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zarnok)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnok)
set(CPACK_PACKAGE_VENDOR "The Zarnok developers")
set(CPACK_PACKAGE_CONTACT "Zarnok developers <maintainers@zarnok.games>")
# The source package's own summary and description, debian/control's, so that the two packages say
# one thing: the description's lines, unindented, a lone "." an empty line.
file(READ ${CMAKE_SOURCE_DIR}/debian/control ZARNOK_CONTROL)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/control)
string(REGEX MATCH "\nDescription: ([^\n]*)\n(( [^\n]*\n)+)" ZARNOK_CONTROL_DESCRIPTION "${ZARNOK_CONTROL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n " "\n" CPACK_PACKAGE_DESCRIPTION "\n${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\\.\n" "\n\n" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zarnok.games/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
