# Links what comes from outside the repository, the music fonts and the SoundFont, into the program folder.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-fonts
                OUTPUT_VARIABLE font_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${font_dir}/ DESTINATION ${KELVORANE_PROGRAM_DIR}/Fonts)

find_file(KELVORANE_SOUNDFONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)
file(MAKE_DIRECTORY ${KELVORANE_PROGRAM_DIR}/Soundfonts)
file(CREATE_LINK ${KELVORANE_SOUNDFONT} "${KELVORANE_PROGRAM_DIR}/Soundfonts/FluidR3 GM Kelvorane.sf2" SYMBOLIC)
