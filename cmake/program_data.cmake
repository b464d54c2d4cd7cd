# Brings data/ into the program folder:
#   data/assets/**    packed into Resources.dat; a file's base name is its asset id, and folders only sort the files
#   data/sounds/*     copied to Media/
#   data/templates/*  copied to ReportTemplates/

# Adds a file that <target> generates to the assets.
function(kelvorane_generated_asset file target)
    set_property(GLOBAL APPEND PROPERTY KELVORANE_GENERATED_ASSETS ${file})
    set_property(GLOBAL APPEND PROPERTY KELVORANE_ASSET_GENERATORS ${target})
endfunction()

function(kelvorane_copy_data outputs from to)
    file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/data/${from}/*)
    foreach(file IN LISTS files)
        cmake_path(GET file FILENAME name)
        set(copy ${KELVORANE_PROGRAM_DIR}/${to}/${name})
        add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file} VERBATIM)
        list(APPEND ${outputs} ${copy})
    endforeach()
    set(${outputs} ${${outputs}} PARENT_SCOPE)
endfunction()

# Makes the target program_data. Called last, when every generated asset is known.
function(kelvorane_program_data)
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/assets/*)
    get_property(generated GLOBAL PROPERTY KELVORANE_GENERATED_ASSETS)
    get_property(generators GLOBAL PROPERTY KELVORANE_ASSET_GENERATORS)
    set(data ${KELVORANE_PROGRAM_DIR}/Resources.dat)
    add_custom_command(
        OUTPUT ${data}
        COMMAND pack_assets ${data} ${assets} ${generated}
        DEPENDS pack_assets ${assets} ${generators} ${generated}
        COMMENT "Packing the assets"
        VERBATIM)

    kelvorane_copy_data(data sounds Media)
    kelvorane_copy_data(data templates ReportTemplates)
    add_custom_target(program_data ALL DEPENDS ${data})
    # The score database that a first start copies for the user.
    add_dependencies(program_data score_database)
endfunction()
