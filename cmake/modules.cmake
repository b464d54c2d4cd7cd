# The C++ files below a folder. Headers are listed too, for moc and for editors.
function(kelvorane_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# kelvorane_module(<name> [WIDGETS] [USES <modules>...] [PUBLIC <libraries>...] [PRIVATE <libraries>...])
#
# Makes these targets from the files that it finds:
#   <name>             src/<name>/
#   <name>_support     tests/support/<name>/   fakes and fixtures, also for the tests of the modules above
#   <name>_tests       tests/<name>/           one test program, with the CTest label <name>
#   <name>_benchmarks  benchmarks/<name>/      built only on request
function(kelvorane_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "USES;PUBLIC;PRIVATE")
    set(kind core)
    if(arg_WIDGETS)
        set(kind widgets)
    endif()

    kelvorane_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/pch_core.cpp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${KELVORANE_GENERATED_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM pch_${kind})
    set_target_properties(${name} PROPERTIES AUTOMOC ${arg_WIDGETS})
    # Makes moc look again: it would overlook a header that the glob has only just found.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    add_dependencies(${name} program_strings)

    kelvorane_test_support(${name} ${kind} ${arg_USES})
    kelvorane_tests(${name} ${kind})
    kelvorane_benchmarks(${name} ${name}_support)
endfunction()

function(kelvorane_test_support name kind)
    kelvorane_sources(sources ${CMAKE_SOURCE_DIR}/tests/support/${name})
    list(TRANSFORM ARGN APPEND _support OUTPUT_VARIABLE lower_support)
    add_library(${name}_support STATIC EXCLUDE_FROM_ALL ${sources} ${CMAKE_BINARY_DIR}/pch_core.cpp)
    target_include_directories(${name}_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name}_support PUBLIC ${name} ${lower_support} test_folders GTest::gmock Qt6::Test)
    target_precompile_headers(${name}_support REUSE_FROM pch_${kind}_tests)
endfunction()

function(kelvorane_tests name kind)
    kelvorane_sources(sources ${CMAKE_SOURCE_DIR}/tests/${name})
    if(sources)
        add_executable(${name}_tests ${sources})
        target_link_libraries(${name}_tests PRIVATE test_main_${kind} ${name}_support)
        target_precompile_headers(${name}_tests REUSE_FROM pch_${kind}_tests)
        add_dependencies(${name}_tests program_data)
        kelvorane_register_tests(${name})
    endif()
endfunction()

# Hands the program <name>_tests to CTest.
function(kelvorane_register_tests name)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${name} TIMEOUT 1200)
endfunction()

# kelvorane_benchmarks(<name> <libraries>...). A benchmark that needs set-up brings a main() of its own.
function(kelvorane_benchmarks name)
    kelvorane_sources(sources ${CMAKE_SOURCE_DIR}/benchmarks/${name})
    if(sources)
        add_executable(${name}_benchmarks EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(${name}_benchmarks PRIVATE ${ARGN} benchmark::benchmark_main)
        set_target_properties(${name}_benchmarks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        add_dependencies(benchmarks ${name}_benchmarks)
    endif()
endfunction()

add_custom_target(benchmarks)
