# spirehold_include_root(name layer...): build/include/NAME holds a link to each layer's folder
# and nothing else, so code given only that root cannot include another layer's headers: the
# layering is held by the build. The `#include "engine/..."` lines stay as they are.
function(spirehold_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST ARGN)
      file(REMOVE ${root}/${entry})
    endif()
  endforeach()
  foreach(layer IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endforeach()
endfunction()

# spirehold_module(name dir... ROOT root DEPS libs...): a static library of every .cpp below the folders,
# or an interface library while the folders hold only headers. Sources matching the regex
# SPIREHOLD_EXCLUDED_SOURCES are left out (what a platform cannot build). It and whatever links
# it include from build/include/ROOT (spirehold_include_root).
function(spirehold_module name)
  cmake_parse_arguments(M "" "ROOT" "DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${M_ROOT})
  set(sources)
  foreach(dir IN LISTS M_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(SPIREHOLD_EXCLUDED_SOURCES)
    list(FILTER sources EXCLUDE REGEX "${SPIREHOLD_EXCLUDED_SOURCES}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# Test code is compiled for the compiler's speed, not its own: the code under test keeps its
# preset's optimisation, and a folder's sources are one translation unit, so GoogleTest and the
# engine's headers are read and their templates made once per folder. A helper in an unnamed
# namespace must then not clash with another file of its folder; SPIREHOLD_UNITY_TESTS=OFF
# builds each file alone.
option(SPIREHOLD_UNITY_TESTS "Compile each test folder as one translation unit" ON)
set(SPIREHOLD_TEST_CXX_FLAGS "-O0" CACHE STRING "Optimisation of the test sources themselves")

# One test binary per folder under tests/ that holds .cpp files, named after the folder path.
function(spirehold_tests)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  set(dirs)
  foreach(src IN LISTS test_sources)
    get_filename_component(d ${src} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" tname "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${tname} ${srcs})
    separate_arguments(test_flags UNIX_COMMAND "${SPIREHOLD_TEST_CXX_FLAGS}")
    target_compile_options(${tname} PRIVATE ${test_flags})
    # Where the sanitizer tree also builds the fuzz targets, only the libraries need the fuzzer's
    # coverage: test code without it compiles about a fifth faster.
    if(SPIREHOLD_FUZZ)
      target_compile_options(${tname} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    set_target_properties(${tname} PROPERTIES UNITY_BUILD ${SPIREHOLD_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 16)
    target_link_libraries(${tname} PRIVATE game GTest::gtest_main GTest::gmock)
    if(rel MATCHES "^(autoplay|integration)")
      target_link_libraries(${tname} PRIVATE autoplay)
    endif()
    if(rel MATCHES "^app")
      target_link_libraries(${tname} PRIVATE spirehold_app)
    endif()
    if(TARGET spirehold_render AND rel MATCHES "^render")
      target_link_libraries(${tname} PRIVATE spirehold_render)
    endif()
    target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${tname} PRIVATE SPIREHOLD_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
                               SPIREHOLD_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${tname} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
