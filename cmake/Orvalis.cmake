# Helpers shared by every folder of the project.

# orv_library(<name> SOURCES <files...> [LIBS <targets...>])
# One static library per folder; headers are included from the source root.
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# orv_test(<name> SOURCES <files...> [LIBS <targets...>])
# One test executable in one line; every gtest case becomes a CTest test
# run headless on the offscreen platform.
function(orv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PRIVATE orv_testsupport ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

include(GoogleTest)

# orv_library_glob(<name> [LIBS <targets...>])
# The folder's library from every .cpp in it (not below it).
function(orv_library_glob name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  orv_library(${name} SOURCES ${fuentes} LIBS ${ARG_LIBS})
endfunction()

# orv_tests_glob([LIBS <targets...>])
# Every test_<name>.cpp of the folder becomes its own test executable <folder>_<name>.
function(orv_tests_glob)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB pruebas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(RELATIVE_PATH carpeta ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" carpeta "${carpeta}")
  foreach(prueba ${pruebas})
    get_filename_component(base ${prueba} NAME_WE)
    string(REGEX REPLACE "^test_" "" base ${base})
    orv_test(${carpeta}_${base} SOURCES ${prueba} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# orv_subcarpetas(): adds every subfolder that has a CMakeLists.txt, in name order.
function(orv_subcarpetas)
  file(GLOB listas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT listas)
  foreach(lista ${listas})
    get_filename_component(dir ${lista} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
