# `cmake --install`: the programs in bin/, their data in share/flipstep/ (found from the program's
# own place, so a moved tree still runs), the desktop entry, icons drawn by the game's icon painter,
# AppStream metadata, manual pages from each program's --help, and the server's systemd unit.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/NewsReleases.cmake)

set(FLIPSTEP_APP_ID org.flipstep.Flipstep)
set(FLIPSTEP_HOMEPAGE "https://flipstep.org" CACHE STRING "The game's home page, named in its AppStream metadata")
set(packaged ${CMAKE_BINARY_DIR}/packaged)
# The programs the build runs to draw icons and write manual pages: no display, no sound, and a
# sanitized build's leak report left to the tests.
set(build_tool_env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)

install(TARGETS flipstep flipstep-film flipstep-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for its font in share/flipstep/fonts beside bin/ (desktop/GameFont.cpp).
install(DIRECTORY ${CMAKE_BINARY_DIR}/${FLIPSTEP_FONT_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/flipstep/fonts)
# The session the README's animation is filmed from, for `flipstep-film` and `flipstep-sim replay`.
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshots/run-film.json DESTINATION ${CMAKE_INSTALL_DATADIR}/flipstep/replays)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md ${PROJECT_SOURCE_DIR}/NEWS.md
              ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/flipstep)

configure_file(${PROJECT_SOURCE_DIR}/deploy/desktop/flipstep.desktop.in ${packaged}/${FLIPSTEP_APP_ID}.desktop @ONLY)
flipstep_news_releases(${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_VERSION} FLIPSTEP_RELEASES)
configure_file(${PROJECT_SOURCE_DIR}/deploy/desktop/flipstep.metainfo.xml.in
               ${packaged}/${FLIPSTEP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaged}/${FLIPSTEP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaged}/${FLIPSTEP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, drawn at build time. The painter draws pixels, so there is no scalable one.
add_executable(flipstep-icons apps/icons/main.cpp)
target_link_libraries(flipstep-icons PRIVATE flipstep_platform_desktop)
add_custom_command(OUTPUT ${packaged}/icons/512x512/apps/${FLIPSTEP_APP_ID}.png
                   COMMAND ${CMAKE_COMMAND} -E env ${build_tool_env} $<TARGET_FILE:flipstep-icons> theme
                           ${packaged}/icons ${FLIPSTEP_APP_ID}
                   DEPENDS flipstep-icons VERBATIM)
add_custom_target(flipstep-theme-icons ALL DEPENDS ${packaged}/icons/512x512/apps/${FLIPSTEP_APP_ID}.png)
install(DIRECTORY ${packaged}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages, written by help2man from each program's --help and --version.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man is missing: the manual pages are made with it (Debian's help2man; scripts/deps)")
endif()
set(man_pages "")
function(flipstep_man_page program section name)
  set(page ${packaged}/man/${program}.${section})
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E env ${build_tool_env} ${HELP2MAN}
                             --no-info --no-discard-stderr --version-string=${PROJECT_VERSION} --section=${section} "--name=${name}" --output=${page}
                             $<TARGET_FILE:${program}>
                     DEPENDS ${program} VERBATIM)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  set(man_pages ${man_pages} ${page} PARENT_SCOPE)
endfunction()
flipstep_man_page(flipstep 6 "a one-finger endless runner on two lanes of squares")
flipstep_man_page(flipstep-film 1 "film a recorded Flipstep session with the game's renderer")
flipstep_man_page(flipstep-sim 1 "play, record and replay Flipstep sessions without a window")

if(FLIPSTEP_BUILD_SERVER)
  install(TARGETS flipstep-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  flipstep_man_page(flipstep-server 8 "the Flipstep score server: re-plays each run and keeps the verified scores")
  # The unit names the program where this install puts it, whatever --prefix the install is given.
  install(CODE "set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
                configure_file(${PROJECT_SOURCE_DIR}/deploy/systemd/flipstep-server.service.in
                               ${packaged}/flipstep-server.service @ONLY)")
  install(FILES ${packaged}/flipstep-server.service DESTINATION lib/systemd/system)
  install(FILES ${PROJECT_SOURCE_DIR}/deploy/systemd/flipstep.sysusers DESTINATION lib/sysusers.d
          RENAME flipstep.conf)
endif()
add_custom_target(flipstep-man-pages ALL DEPENDS ${man_pages})
