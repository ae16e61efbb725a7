# Shared build helpers.

# Real recordings written by other programs, kept beside the project on our
# own machines and read in place by the tests (tests/common/foreignrecording.h);
# a fresh clone has none, and the tests skip them with a message.
get_filename_component(VEXA_SHARED_FIXTURES "${CMAKE_SOURCE_DIR}/../shared/fixtures" ABSOLUTE)
if(VEXA_BUILD_TESTS AND NOT EXISTS "${VEXA_SHARED_FIXTURES}")
  message(STATUS "No ${VEXA_SHARED_FIXTURES}: the tests skip the recordings kept there")
endif()

# vexa_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# A QtTest executable run by CTest on the offscreen platform. Modal dialogs
# must go through the dialog seam: VEXA_NO_MODAL makes an unanswered one fatal
# instead of hanging the run.
function(vexa_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    VEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VEXA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEXA_NO_MODAL=1;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# vexa_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
function(vexa_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
endfunction()

# vexa_add_tests_in_folder(LIBS <targets...>)
# Every tst_*.cpp of the calling folder becomes one test linking LIBS and the
# shared test support (tests/common).
function(vexa_add_tests_in_folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    vexa_add_test(${name} SOURCES ${src} LIBS vexatestsupport ${F_LIBS})
  endforeach()
endfunction()

# vexa_autogen_tracks_globs(<dirs...>)
# Our folders glob their sources. In an existing build, autogen does not notice
# a header added to a folder and moc output goes stale; so when a target's
# source list changes at configure time, its autogen timestamp is removed and
# moc runs again.
function(vexa_autogen_tracks_globs)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(automoc ${target} AUTOMOC)
      if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY" OR NOT automoc)
        continue()
      endif()
      get_target_property(srcs ${target} SOURCES)
      get_target_property(bdir ${target} BINARY_DIR)
      string(REPLACE ";" "\n" content "${srcs}")
      set(list_file ${CMAKE_BINARY_DIR}/autogen-sources/${target}.txt)
      set(old "")
      if(EXISTS ${list_file})
        file(READ ${list_file} old)
      endif()
      if(NOT old STREQUAL "${content}\n")
        file(WRITE ${list_file} "${content}\n")
        file(REMOVE ${bdir}/${target}_autogen/timestamp)
      endif()
    endforeach()
    if(subdirs)
      vexa_autogen_tracks_globs(${subdirs})
    endif()
  endforeach()
endfunction()
