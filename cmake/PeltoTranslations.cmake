# pelto_translations(TARGET [SOURCES folders...] TS files.ts...)
#   Our own texts in other languages, from Qt Linguist files: each .ts is
#   compiled by lrelease when the target is built and built into it as the
#   resource ":/translations/NAME.qm" (NAME the .ts file's name without its
#   extension). Another language, or another set of texts, is one more .ts
#   file in the list (or one more call, when lupdate is to read other
#   sources for it).
#
#   The target pelto-translations-update runs lupdate over SOURCES (files
#   and folders of the source tree) to bring the .ts files up to date with
#   the code;
#   the translators' work is then the .ts files' diff.
#
#   Debian: qt6-l10n-tools (lrelease, lupdate).
find_program(PELTO_LRELEASE NAMES lrelease lrelease-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
find_program(PELTO_LUPDATE NAMES lupdate lupdate-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
if(NOT TARGET pelto-translations-update)
  add_custom_target(pelto-translations-update)
endif()

function(pelto_translations target)
  cmake_parse_arguments(ARG "" "" "SOURCES;TS" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
  foreach(ts ${ARG_TS})
    get_filename_component(name ${ts} NAME_WE)
    get_filename_component(ts_path ${ts} ABSOLUTE)
    set(qm ${out_dir}/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${PELTO_LRELEASE} -silent -nounfinished ${ts_path} -qm ${qm}
      DEPENDS ${ts_path}
      COMMENT "Translation ${name}.qm"
      VERBATIM)
    string(MAKE_C_IDENTIFIER ${target}_${name} resource)
    qt_add_resources(${target} ${resource} PREFIX /translations BASE ${out_dir} FILES ${qm})
    if(PELTO_LUPDATE AND ARG_SOURCES)
      set(folders)
      foreach(folder ${ARG_SOURCES})  # or a file
        get_filename_component(folder_path ${folder} ABSOLUTE)
        list(APPEND folders ${folder_path})
      endforeach()
      add_custom_target(${name}-update
        COMMAND ${PELTO_LUPDATE} -silent -no-obsolete -locations none ${folders} -ts ${ts_path}
        COMMENT "lupdate ${ts}"
        VERBATIM)
      add_dependencies(pelto-translations-update ${name}-update)
    endif()
  endforeach()
endfunction()
