# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
#   tess_library(<name> [WX] [DEPS <targets...>] [PKG <pkg-config modules...>] [SOURCES <files...>])
#     One static library from the folder's *.cpp (or the SOURCES given). WX marks a window
#     library; a model library (no WX) may not depend on one, so the model stays headless.
#   tess_test(<name> DEPS <targets...>)
#     One GoogleTest executable from the folder's *.cpp, registered with CTest. WINDOW marks a
#     test that needs a display (scripts/test runs CTest under xvfb-run); such tests run one at
#     a time.
#   tess_bench(<name> SOURCES <files...> DEPS <targets...>)

find_package(PkgConfig REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/TessLadder.cmake)

function(tess_pkg_target module)
  string(MAKE_C_IDENTIFIER "${module}" id)
  if(NOT TARGET pkg::${id})
    pkg_check_modules(PKG_${id} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(pkg::${id} ALIAS PkgConfig::PKG_${id})
  endif()
endfunction()

function(tess_use_wx)
  if(NOT TARGET tess_wx)
    find_package(wxWidgets REQUIRED COMPONENTS core base adv html xrc xml aui)
    add_library(tess_wx INTERFACE)
    target_include_directories(tess_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(tess_wx INTERFACE ${wxWidgets_DEFINITIONS})
    target_compile_options(tess_wx INTERFACE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(tess_wx INTERFACE ${wxWidgets_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY TESS_WX_TARGETS tess_wx)
  endif()
endfunction()

function(tess_library name)
  cmake_parse_arguments(T "WX" "" "DEPS;PKG;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  foreach(module ${T_PKG})
    tess_pkg_target(${module})
    string(MAKE_C_IDENTIFIER "${module}" id)
    target_link_libraries(${name} ${scope} pkg::${id})
  endforeach()
  target_link_libraries(${name} ${scope} ${T_DEPS})
  set_property(GLOBAL APPEND PROPERTY TESS_LIBRARIES ${name})
  set_property(TARGET ${name} PROPERTY TESS_DEPS "${T_DEPS}")
  if(T_WX)
    tess_use_wx()
    target_link_libraries(${name} ${scope} tess_wx)
    set_property(GLOBAL APPEND PROPERTY TESS_WX_TARGETS ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY TESS_MODEL_TARGETS ${name})
    set_property(TARGET ${name} PROPERTY TESS_MODEL_DEPS "${T_DEPS}")
  endif()
endfunction()

# The model libraries never reach wx, directly or through another library, and every library
# uses only libraries below it on the ladder of src/README.md: checked once every folder has
# been read.
function(tess_check_layers)
  get_property(wx_targets GLOBAL PROPERTY TESS_WX_TARGETS)
  get_property(model_targets GLOBAL PROPERTY TESS_MODEL_TARGETS)
  foreach(t ${model_targets})
    get_property(deps TARGET ${t} PROPERTY TESS_MODEL_DEPS)
    foreach(d ${deps})
      if(d IN_LIST wx_targets)
        message(FATAL_ERROR "model library ${t} depends on window library ${d}")
      endif()
    endforeach()
  endforeach()

  get_property(libraries GLOBAL PROPERTY TESS_LIBRARIES)
  foreach(t ${libraries})
    get_property(TESS_DEPS_${t} TARGET ${t} PROPERTY TESS_DEPS)
  endforeach()
  set(ladder ${PROJECT_SOURCE_DIR}/src/README.md)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ladder})
  tess_check_ladder(${ladder} "${libraries}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tess_check_layers)

function(tess_test name)
  cmake_parse_arguments(T "WINDOW" "" "DEPS;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TESS_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output;TESS_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TIMEOUT 600)
  if(T_WINDOW)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/display_required.cpp)
    # One virtual display serves every test: window tests run one at a time, so that no other
    # test's window covers the one being looked at.
    set_tests_properties(${name} PROPERTIES LABELS window RUN_SERIAL TRUE)
    # Without a display the run must stop at once with its reason, never crash in the toolkit.
    add_test(NAME ${name}_without_display COMMAND env -u DISPLAY -u WAYLAND_DISPLAY $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_without_display PROPERTIES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PASS_REGULAR_EXPRESSION "need a display and none is set"
      FAIL_REGULAR_EXPRESSION "Gtk-ERROR|Segmentation|Aborted|AddressSanitizer|runtime error")
  endif()
  if(TESS_SANITIZE)
    # Faults of the system libraries, not ours, that the sanitizers would stop on; GTK's
    # accessibility bridge, which leaks what it sets up, is left out.
    set(supp ${PROJECT_SOURCE_DIR}/cmake/sanitizers)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "NO_AT_BRIDGE=1"
      "ASAN_OPTIONS=suppressions=${supp}/asan.supp"
      "LSAN_OPTIONS=suppressions=${supp}/lsan.supp"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    # The instrumented window suites run about three times slower, longer still on a shared
    # machine: the largest passed its ten minutes with every test green so far.
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  endif()
endfunction()

function(tess_bench name)
  cmake_parse_arguments(T "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
