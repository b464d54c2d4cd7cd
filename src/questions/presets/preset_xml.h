#pragma once

/// The names in the stored form of presets.
namespace preset_xml {

inline constexpr char cDocument[] = "presets";
inline constexpr char cVersion[] = "version";
inline constexpr char cPreset[] = "preset";

// Attributes of a preset.
inline constexpr char cExercise[] = "exid";
inline constexpr char cTitle[] = "title";
inline constexpr char cSelected[] = "selected";
inline constexpr char cFactory[] = "factory";
inline constexpr char cTrue[] = "true";

// Its children, which all hold Base64.
inline constexpr char cSetup[] = "base64";
inline constexpr char cModifiedSetup[] = "base64modified";
inline constexpr char cScores[] = "scorelib";
inline constexpr char cTones[] = "toneslib";

}  // namespace preset_xml
