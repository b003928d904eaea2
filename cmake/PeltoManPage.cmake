# pelto_man_page(TARGET NAME "one-line description" [INCLUDE file.h2m])
#   The program's manual page, made by help2man from its own --help and
#   --version when the program is built, and installed with it. Builds with
#   sanitizers or fuzzing make none: their programs are not run at build
#   time.
include(GNUInstallDirs)
find_program(HELP2MAN help2man)

function(pelto_man_page target name description)
  cmake_parse_arguments(ARG "" "INCLUDE" "" ${ARGN})
  if(PELTO_SANITIZE OR PELTO_FUZZ)
    return()
  endif()
  if(NOT HELP2MAN)
    message(FATAL_ERROR "help2man is needed for the manual pages (make setup installs it)")
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  set(include_args)
  set(include_depends)
  if(ARG_INCLUDE)
    set(include_args --include=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_INCLUDE})
    set(include_depends ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_INCLUDE})
  endif()
  # No display and a fixed locale: the page must not depend on where it is
  # built. The help's headings become the page's sections (man-sections.sh).
  set(sections ${PROJECT_SOURCE_DIR}/cmake/man-sections.sh)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8
            PELTO_MAN_PROGRAM=$<TARGET_FILE:${target}>
            ${HELP2MAN} --no-info --section=1 --name=${description} ${include_args}
            --output=${page} ${sections}
    DEPENDS ${target} ${include_depends} ${sections}
    COMMENT "Manual page ${name}.1"
    VERBATIM)
  add_custom_target(${name}-man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
