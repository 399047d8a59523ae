# The Debian package that `./run package` makes: cpack -G DEB over a Release build installed
# to /usr (binary in /usr/games, content in /usr/share/games/fenmarrow).
set(FEN_PACKAGE_MAINTAINER "fenmarrow developers <developers@fenmarrow.org>" CACHE STRING
  "Maintainer named in the Debian package and its changelog")

set(CPACK_PACKAGE_NAME fenmarrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball-chain shooter with 72 levels in six themes")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Chains of coloured balls roll along curved tracks toward a cave. Turn the
shooter and fire balls into the chains: three or more of a colour clear, and
the gaps close into combos that pay gold. Ten power-ups, a shop, stars for
every level and progress saved as you play.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
