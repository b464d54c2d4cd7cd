#include "foundation/basic_defs.h"

namespace {

using enum tExerciseGroup;
using enum tExerciseSetupType;
using enum tToneDefinitionType;

struct tExerciseFacts {
    const char* ShortName;
    tExerciseSetupType SetupType;
    tToneDefinitionType ToneDefinitionType;
    std::optional<tExerciseGroup> Group;
};

constexpr tEnumArray<tExerciseID, tExerciseFacts> cExercises{{{
    {"Mixed", xstNone, tdtNone, std::nullopt},
    {"ChordId", xstChord, tdtChord, egChords},
    {"IntvalId", xstChord, tdtInterval, egIntervals},
    {"IntvalComp", xstChord, tdtInterval, egIntervals},
    {"RhythmImit", xstRhythm, tdtNone, egRhythms},
    {"RhythmRead", xstRhythm, tdtNone, egRhythms},
    {"RhythmCorr", xstRhythm, tdtNone, egRhythms},
    {"ChordInv", xstChord, tdtChordInversion, egChords},
    {"ScaleId", xstChord, tdtScale, egScales},
    {"MelodyDict", xstMelody, tdtScale, egMelodies},
    {"ChordProg", xstChord, tdtChordProgression, egChords},
    {"RhythmDict", xstRhythm, tdtNone, egRhythms},
    {"IntvalSing", xstChord, tdtIntervalSing, egIntervals},
    {"MelodyRead", xstMelody, tdtNone, egMelodies},
    {"MelodyImit", xstMelody, tdtNone, egMelodies},
}}};

struct tElementNames {
    const char* Name = "";
    const char* Code = "";
};

constexpr tEnumArray<tVisibleElement, tElementNames> cElementNames{{{
    {"none", "--"},
    {"clap", "Cl"},
    {"mic", "Mi"},
    {"barlights", "Bl"},
    {"controlbuttons", "Cb"},
    {"questionprogress", "Qp"},
    {"staff", "St"},
    {"chordquality", "Qu"},
    {"strings", "Gu"},
    {"piano", "Pi"},
    {"multiplechoice", "Mu"},
    {"solfege", "So"},
    {"text", "Tx"},
    {"toneladder", "Tl"},
}}};

/// The member whose text this is. An empty text names none.
template <class E>
std::optional<E> FindByText(const QString& aText, QString (*aTextOf)(E))
{
    for (const E lMember : cEnumMembers<E>) {
        if (!aText.isEmpty() && aTextOf(lMember) == aText)
            return lMember;
    }
    return std::nullopt;
}

}  // namespace

tExerciseSetupType ExerciseSetupTypeOf(tExerciseID aExercise)
{
    return cExercises[aExercise].SetupType;
}

tToneDefinitionType ToneDefinitionTypeOf(tExerciseID aExercise)
{
    return cExercises[aExercise].ToneDefinitionType;
}

std::optional<tExerciseGroup> ExerciseGroupOf(tExerciseID aExercise)
{
    return cExercises[aExercise].Group;
}

QString ExerciseShortName(tExerciseID aExercise)
{
    return cExercises[aExercise].ShortName;
}

QString LessonVersionName(tLessonVersion aVersion)
{
    static constexpr tEnumArray<tLessonVersion, const char*> cNames{"NotSet", "60", "61", "63", "70", "71", "Future"};
    return cNames[aVersion];
}

QString XmlPrefEnumToStr(tVisibleElement aElement)
{
    return cElementNames[aElement].Name;
}

QString XmlPrefEnumToStr2(tVisibleElement aElement)
{
    return cElementNames[aElement].Code;
}

std::optional<tVisibleElement> XmlPrefEnumFromStr(const QString& aName)
{
    return FindByText(aName, XmlPrefEnumToStr);
}

std::optional<tVisibleElement> XmlPrefEnumFromStr2(const QString& aCode)
{
    return FindByText(aCode, XmlPrefEnumToStr2);
}

QString CloudApiVersionText(tCloudApiVersion aVersion)
{
    static constexpr tEnumArray<tCloudApiVersion, const char*> cTexts{"", "", "1.1", "1.2"};
    return cTexts[aVersion];
}

QString CloudApiVersionName(tCloudApiVersion aVersion)
{
    static constexpr tEnumArray<tCloudApiVersion, const char*> cNames{"Api NotSet", "Api Detect", "Api 1.1", "Api 1.2"};
    return cNames[aVersion];
}

tCloudApiVersion VersionStrToIndex(const QString& aText, tCloudApiVersion aDefault)
{
    return FindByText(aText, CloudApiVersionText).value_or(aDefault);
}

QString XmlModeName(tXMLMode aMode)
{
    return aMode == tXMLMode::xmlLocal ? "Local" : "Cloud";
}
