# Each module is a folder of sources. It is compiled once as an object library
# (obj_<name>) and used two ways: as a static library <name> that tests and
# benchmarks link directly, and as objects inside the shared libraries
# (libplatform.so for the stand-ins, libcamme.so for the add-in), so that the
# running product holds one copy of every module-wide state.
#
#   rotavia_module(name dir [DEPS module...] [LIBS external...])
#   rotavia_shared(target module...)
#   rotavia_addin(target module...)
#   rotavia_tests(name dir module... [OGNI_TEST_UN_PROCESSO])

set(ROTAVIA_SRC ${CMAKE_SOURCE_DIR}/src)

function(rotavia_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  if(srcs)
    add_library(obj_${name} OBJECT ${srcs})
    # The standard headers nearly every source parses, parsed once per module.
    # Only headers that declare nothing outside namespace std, so that no source
    # sees a name it did not include.
    target_precompile_headers(obj_${name} PRIVATE <algorithm> <array> <filesystem> <functional>
                              <map> <memory> <optional> <string> <string_view> <vector>)
    target_include_directories(obj_${name} PUBLIC ${ROTAVIA_SRC})
    foreach(d ${M_DEPS})
      target_include_directories(obj_${name} PRIVATE $<TARGET_PROPERTY:${d},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(obj_${name} PRIVATE $<TARGET_PROPERTY:${d},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
    if(M_LIBS)
      target_link_libraries(obj_${name} PUBLIC ${M_LIBS})
    endif()
    add_library(${name} STATIC $<TARGET_OBJECTS:obj_${name}>)
    target_include_directories(${name} PUBLIC ${ROTAVIA_SRC})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS} Threads::Threads ${CMAKE_DL_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ROTAVIA_SRC})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ROTAVIA_LIBS_${name} ${M_LIBS})
endfunction()

# Objects of the given modules, and the external libraries they need.
function(_rotavia_collect out_objs out_libs)
  set(objs "")
  set(libs "")
  foreach(m ${ARGN})
    if(TARGET obj_${m})
      list(APPEND objs $<TARGET_OBJECTS:obj_${m}>)
    endif()
    get_property(l GLOBAL PROPERTY ROTAVIA_LIBS_${m})
    list(APPEND libs ${l})
  endforeach()
  set(${out_objs} ${objs} PARENT_SCOPE)
  set(${out_libs} ${libs} PARENT_SCOPE)
endfunction()

function(rotavia_shared target)
  _rotavia_collect(objs libs ${ARGN})
  add_library(${target} SHARED ${objs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${ROTAVIA_SRC})
  target_link_libraries(${target} PUBLIC ${libs} Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

# The add-in links the platform library, never its own copy of the stand-ins.
function(rotavia_addin target)
  _rotavia_collect(objs libs ${ARGN})
  add_library(${target} SHARED ${objs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${ROTAVIA_SRC})
  target_link_libraries(${target} PRIVATE platform ${libs})
  # Every symbol resolved at link time; except under clang's sanitizers, whose
  # runtime lives in the executable that loads the add-in.
  if(NOT (ROTAVIA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(rotavia_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 T "OGNI_TEST_UN_PROCESSO" "" "")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${T_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${ROTAVIA_SRC} ${CMAKE_SOURCE_DIR}/tests)
  # The headers every test file parses, parsed once per executable.
  target_precompile_headers(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/Precompilato.h)
  # In the sanitizer build the tests' own code is compiled without optimisation:
  # the product code they exercise keeps -O1, and a test file's code generation
  # (thousands of expanded assertions) costs a third less.
  target_compile_options(test_${name} PRIVATE $<$<CONFIG:Sanitize>:-O0>)
  target_compile_definitions(test_${name} PRIVATE
    ROTAVIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ROTAVIA_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  if(T_OGNI_TEST_UN_PROCESSO)
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "ROTAVIA_TESTING=1")
  else()
    # One CTest test per suite, listed when the executable is linked.
    set(elenco ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suite.cmake)
    add_custom_command(TARGET test_${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DESEGUIBILE=$<TARGET_FILE:test_${name}> -DMODULO=${name} -DUSCITA=${elenco}
              -DAMBIENTE=ROTAVIA_TESTING=1
              -P ${CMAKE_SOURCE_DIR}/cmake/SuiteDiTest.cmake
      VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${elenco})
  endif()
endfunction()
