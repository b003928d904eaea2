# pelto_library(NAME DIR [LINK libs...])
#   One static library from every .cpp of a source folder, so that adding a
#   file to a subsystem needs no edit of any build file.
function(pelto_library name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# pelto_test(NAME [QT | ATSPI] [SOURCES files...] LINK libs...)
#   One GoogleTest executable from the given files, or else from every .cpp
#   of the tests folder, registered
#   with CTest test by test. QT gives it a main() that creates a
#   QApplication on the offscreen platform; ATSPI one that creates it on an
#   X server of its own with the AT-SPI bus (tests/support/atspi_session.h).
function(pelto_test name)
  cmake_parse_arguments(ARG "QT;ATSPI" "" "LINK;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} pelto_test_support GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE pelto_test_qt_main)
  elseif(ARG_ATSPI)
    target_link_libraries(${name} PRIVATE pelto_test_atspi_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE PELTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             PELTO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # A test on a desktop of its own waits for other processes: bounded.
  set(timeout 1500)
  if(ARG_ATSPI)
    set(timeout 180)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT ${timeout})
endfunction()

# pelto_bench(NAME SOURCES files... LINK libs...)
#   One Google Benchmark program; `make bench` runs every bench_* program.
function(pelto_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark)
endfunction()
