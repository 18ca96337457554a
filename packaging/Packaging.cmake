# Installing ribscan, and the Debian package made from that installation
# (`cpack -G DEB` in the build directory, or ./package). Everything the
# program needs at run time is compiled into it, so the installation is the
# two programs plus what the desktop, the manual and the package tools read.

include(GNUInstallDirs)

set(RIBSCAN_HOMEPAGE "https://example.org/ribscan" CACHE STRING
  "The project's web address, as the package and the software centres show it")
set(RIBSCAN_APP_ID "org.example.ribscan")
set(RIBSCAN_MAINTAINER "ribscan developers <ribscan@example.org>")
set(RIBSCAN_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(RIBSCAN_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Hardened as Debian builds its packages: checked string and memory calls in
# optimised builds, and the relocations resolved and made read-only at start.
foreach(layer ${LAYERS})
  target_compile_definitions(ribscan_${layer} PRIVATE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endforeach()
foreach(program ribscan ribscan-window)
  target_compile_definitions(${program} PRIVATE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  target_link_options(${program} PRIVATE LINKER:-z,relro,-z,now)
endforeach()

# The window names its desktop entry, so that a desktop (Wayland's above all)
# pairs the running window with the menu entry and its icon.
target_compile_definitions(ribscan-window PRIVATE RIBSCAN_APP_ID="${RIBSCAN_APP_ID}")

# The operator runs ribscan; it starts the window program from libexec
# (src/app/main.cpp looks there when the program is not beside it).
install(TARGETS ribscan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ribscan-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/ribscan)
# A stripped installation (cpack, `cmake --install --strip`) also drops the
# compilers' notes, as Debian's own packages do.
set(RIBSCAN_STRIP_NOTES [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program "@CMAKE_INSTALL_BINDIR@/ribscan"
                    "@CMAKE_INSTALL_LIBEXECDIR@/ribscan/ribscan-window")
      execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
        "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])
string(CONFIGURE "${RIBSCAN_STRIP_NOTES}" RIBSCAN_STRIP_NOTES @ONLY)
install(CODE "${RIBSCAN_STRIP_NOTES}")

# Desktop entry, icon and the software centres' description.
install(FILES ${RIBSCAN_PACKAGING_DIR}/${RIBSCAN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${RIBSCAN_PACKAGING_DIR}/icons/${size}x${size}/ribscan.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${RIBSCAN_PACKAGING_DIR}/icons/ribscan.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${RIBSCAN_PACKAGING_DIR}/${RIBSCAN_APP_ID}.metainfo.xml.in
  ${RIBSCAN_PACKAGING_OUT}/${RIBSCAN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${RIBSCAN_PACKAGING_OUT}/${RIBSCAN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the larger documents go gzipped, as Debian keeps them;
# -n leaves the name and time out, so the same source gives the same bytes.
configure_file(${RIBSCAN_PACKAGING_DIR}/ribscan.1.in ${RIBSCAN_PACKAGING_OUT}/ribscan.1 @ONLY)
set(RIBSCAN_GZIPPED)
foreach(pair "${RIBSCAN_PACKAGING_OUT}/ribscan.1|ribscan.1.gz"
             "${RIBSCAN_PACKAGING_DIR}/changelog|changelog.gz"
             "${CMAKE_CURRENT_SOURCE_DIR}/README.md|README.md.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 input)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${RIBSCAN_PACKAGING_OUT}/${output}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${input} ${RIBSCAN_PACKAGING_OUT}/${output}
    DEPENDS ${input} VERBATIM)
  list(APPEND RIBSCAN_GZIPPED ${RIBSCAN_PACKAGING_OUT}/${output})
endforeach()
add_custom_target(ribscan_packaging_files ALL DEPENDS ${RIBSCAN_GZIPPED})
install(FILES ${RIBSCAN_PACKAGING_OUT}/ribscan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(RIBSCAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/ribscan)
install(FILES
    ${RIBSCAN_PACKAGING_DIR}/copyright
    ${RIBSCAN_PACKAGING_OUT}/changelog.gz
    ${RIBSCAN_PACKAGING_OUT}/README.md.gz
    ${CMAKE_CURRENT_SOURCE_DIR}/docs/headless.md
  DESTINATION ${RIBSCAN_DOCDIR})
install(FILES ${RIBSCAN_PACKAGING_DIR}/ribscan.service DESTINATION ${RIBSCAN_DOCDIR}/examples)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ribscan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${RIBSCAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "receiver and scanner for a GM-series radio on a radio interface box")
set(CPACK_PACKAGE_DESCRIPTION
  "ribscan turns a Motorola GM-series mobile or portable radio (GM900, GM1200,
GP900, MTS2000, PTX3600 and others of that generation; 136-178 and 403-470
MHz) into a computer-controlled receiver and scanner for radio amateurs. The
radio's accessory bus is reached through a RIB (radio interface box) on a
serial port.

It tunes the radio, steps and scans a 1 MHz window or the memory channels
with a priority watch, sets squelch, IF bandwidth, lights and transmit power,
keys the transmitter, keeps memory channels in a dBase table (with CHIRP CSV
import and export) and shows it all on a picture of the radio's front panel.
It answers Hamlib's rigctld network protocol, runs headless as a service, and
has a simulated radio to try it without one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RIBSCAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RIBSCAN_HOMEPAGE}")
# The libraries come from the binaries (dpkg-shlibdeps); the window's text is
# set in the system's DejaVu faces, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils, chirp")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The package, checked by Debian's own tools: lintian, desktop-file-validate,
# appstreamcli; then unpacked into a scratch root, where the program starts.
add_test(NAME debian_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check_package.sh
  ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
