# The game installed like a desktop program: the executable in bin/, its data in share/holdout
# (found from the executable, so the installed tree can move), a desktop entry and an icon; and a
# Debian package of the same tree made by CPack (`make package`).
include(GNUInstallDirs)

install(TARGETS holdout RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/holdout)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/holdout.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is painted from the game's own picture by the game itself.
set(HOLDOUT_ICON ${PROJECT_BINARY_DIR}/holdout.png)
add_custom_command(
    OUTPUT ${HOLDOUT_ICON}
    COMMAND ${CMAKE_COMMAND} -E env HOLDOUT_DATA=${PROJECT_SOURCE_DIR}/assets ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:holdout> icon ${HOLDOUT_ICON} --size 256
    DEPENDS holdout ${PROJECT_SOURCE_DIR}/assets/sprites/AppIcon.json
    COMMENT "Painting the desktop icon")
add_custom_target(holdout_icon ALL DEPENDS ${HOLDOUT_ICON})
install(FILES ${HOLDOUT_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# Packaging reuses the build as it stands: `make package` builds first, and the package test runs
# on the finished build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holdout)
set(CPACK_PACKAGE_VENDOR "Holdout")
set(CPACK_PACKAGE_CONTACT "Holdout developers <holdout@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY holdout)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME holdout_${PROJECT_VERSION}_amd64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Players get the program without its debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The libraries the program links, from the system's own records, and the font it writes with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The rate-us page opens in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
