set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# -fPIC and -pthread are given to everything so that all targets can share the precompiled headers.
add_compile_options(-fPIC -pthread -Wall -Wextra -Wshadow -Wno-missing-field-initializers
                    "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Woverloaded-virtual>")
add_link_options(-pthread)
set(CMAKE_CXX_COMPILE_OPTIONS_PIE "")
if(KELVORANE_WERROR)
    add_compile_options(-Werror)
endif()

if(KELVORANE_SANITIZERS)
    add_compile_options(-fsanitize=${KELVORANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KELVORANE_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)
endif()

if(KELVORANE_FUZZ)
    # Coverage for the fuzzer everywhere; only the fuzz targets link its main().
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    # Each segment on pages of its own: without it, mold may put a thread-local variable where the loader cannot
    # protect it, and the program does not start.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()
