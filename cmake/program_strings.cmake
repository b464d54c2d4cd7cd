# Turns every src/<module>/strings.txt into the header "<module>/strings.h", and all of them into the language file.
set(KELVORANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

file(GLOB string_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/strings.txt)
list(TRANSFORM string_files REPLACE "^.*/([^/]+)/strings.txt$" "${KELVORANE_GENERATED_DIR}/\\1/strings.h"
     OUTPUT_VARIABLE string_headers)
set(language_file ${KELVORANE_PROGRAM_DIR}/Language/English_US.lan)

add_custom_command(
    OUTPUT ${language_file}
    BYPRODUCTS ${string_headers}
    COMMAND pack_strings ${language_file} ${KELVORANE_GENERATED_DIR} ${string_files}
    DEPENDS pack_strings ${string_files}
    COMMENT "Packing the program strings")
add_custom_target(program_strings DEPENDS ${language_file})
