#pragma once

#include "foundation/enums.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The vocabulary of the whole program. Most of these numbers are stored in files: never reorder the members.

enum class tExerciseID : std::uint8_t {
    excNone,
    excChordId,
    excIntvalId,
    excIntvalComp,
    excRhythmImit,
    excRhythmRead,
    excRhythmCorr,
    excChordInv,
    excScaleId,
    excMelodyDict,
    excChordProg,
    excRhythmDict,
    excIntvalSing,
    excMelodyRead,
    excMelodyImit
};
using tExerciseSet = tEnumSet<tExerciseID>;

inline constexpr int cExerciseCount = 14;
/// The exercises in the order of their ids, without `excNone`.
inline constexpr tExerciseSet cAllExercises = tExerciseSet::Range(tExerciseID::excChordId, tExerciseID::excMelodyImit);

/// The order in which exercises are listed wherever the user sees them.
inline constexpr std::array<tExerciseID, cExerciseCount> cExerciseDisplayOrder = [] {
    using enum tExerciseID;
    return std::array{excIntvalComp, excIntvalId,   excIntvalSing, excChordId,    excChordInv,
                      excChordProg,  excScaleId,    excRhythmRead, excRhythmImit, excRhythmDict,
                      excRhythmCorr, excMelodyRead, excMelodyImit, excMelodyDict};
}();

enum class tExerciseGroup : std::uint8_t { egIntervals, egChords, egScales, egRhythms, egMelodies };

enum class tExerciseSetupType : std::uint8_t { xstNone, xstChord, xstRhythm, xstMelody };

enum class tToneDefinitionType : std::uint8_t {
    tdtNone,
    tdtInterval,
    tdtIntervalSing,
    tdtChord,
    tdtChordInversion,
    tdtChordProgression,
    tdtScale
};

// These throw `std::out_of_range` for a value that is no `tExerciseID`.
tExerciseSetupType ExerciseSetupTypeOf(tExerciseID aExercise);
tToneDefinitionType ToneDefinitionTypeOf(tExerciseID aExercise);
/// None for `excNone`.
std::optional<tExerciseGroup> ExerciseGroupOf(tExerciseID aExercise);
/// "ChordId" and the like; "Mixed" for `excNone`.
QString ExerciseShortName(tExerciseID aExercise);

/// The file-format version, which governs every stored form. Versions compare by order.
enum class tLessonVersion : std::uint8_t { lvNotSet, lv60, lv61, lv63, lv70, lv71, lvFuture };
/// "NotSet", "60", "61", "63", "70", "71" or "Future".
QString LessonVersionName(tLessonVersion aVersion);

/// A place in a course: zero-based indexes of a module and of a lesson in it.
struct tModuleNLesson {
    int Module = 0;
    int Lesson = 0;

    auto operator<=>(const tModuleNLesson&) const = default;
};

enum class tPassStatus : std::uint8_t { pasNotSet, pasFailed, pasAccepted, pasPassed };

/// Whether a setup comes from free practice or from a course lesson.
enum class tExSetupSource : std::uint8_t { ceNotSet, ceCustomized, ceCourse };

enum class tTriStateBoolean : std::uint8_t { tsbNotSet, tsbFalse, tsbTrue };
constexpr tTriStateBoolean ToTriState(bool aValue)
{
    return aValue ? tTriStateBoolean::tsbTrue : tTriStateBoolean::tsbFalse;
}

enum class tQuestionRelation : std::uint8_t { qrNotSelected, qrPreselected, qrSelected, qrCorrect, qrWrong };

enum class tNoteEvaluation : std::uint8_t {
    neLate,
    neEarly,
    neHigh,
    neLow,
    neTooHigh,
    neTooLow,
    neWrong,
    neCorrect,
    neNotEvaluated
};

/// One step of pitch detection.
struct tPitchData {
    int Timestamp = 0;  ///< tick count
    int Tone = 0;       ///< MIDI tone
    int Precision = 0;  ///< cents from the tone
    float Frequency = 0;
    float LogPower = 0;
    float Confidence = 0;
    bool TriggerIsOpen = false;
    std::vector<float> Audio;
};
using tArrayOfPitchData = std::vector<tPitchData>;

/// The elements of the exercise screen.
enum class tVisibleElement : std::uint8_t {
    ewNone,
    ewClap,
    ewMicrophone,
    ewBarLights,
    ewControlButtons,
    ewQuestionProgress,
    ewStaff,
    ewChordQuality,
    ewGuitar,
    ewPiano,
    ewMultipleChoice,
    ewSolfege,
    ewInstToneNames,
    ewInstToneLadder,
    ewQuestionMark,
    ewInfoPanel,
    ewInfoText2
};
using tVisibleElements = tEnumSet<tVisibleElement>;

/// The stored long name ("staff") and two-letter code ("St"). Empty from `ewQuestionMark` on.
QString XmlPrefEnumToStr(tVisibleElement aElement);
QString XmlPrefEnumToStr2(tVisibleElement aElement);
/// The element with exactly that long name, or that code.
std::optional<tVisibleElement> XmlPrefEnumFromStr(const QString& aName);
std::optional<tVisibleElement> XmlPrefEnumFromStr2(const QString& aCode);

/// How a control hands the keyboard focus to the next or the previous element.
using tTabAction = std::function<void(tVisibleElement aFromControl, bool aDirectionForward, int aCurrentIndex)>;

/// The stages of an imitation question, in the order in which they are played.
enum class tPlayingSection : std::uint8_t {
    psTonicTones,
    psFirstTone,
    psCountInQuestion,
    psQuestion,
    psCountInAnswer,
    psAnswer
};
/// Where a repeated question starts again.
enum class tFlowBarsQuestionRepetition : std::uint8_t { fbrNone, fbrBeforeCountIn, fbrBeforeQuestion };

/// From where the microphone wizard was opened.
enum class tMicWizardConfigMode : std::uint8_t { mcmLessonIntro, mcmConfiguration, mcmPreferences };

enum class tScreenSizeAdaption : std::uint8_t { ssaNormal, ssaSmall, ssaVerySmall };
/// A desktop always has room for the normal layout.
constexpr tScreenSizeAdaption OSGetScreenSizeAdaption()
{
    return tScreenSizeAdaption::ssaNormal;
}
constexpr bool OSIsSmallScreen()
{
    return OSGetScreenSizeAdaption() != tScreenSizeAdaption::ssaNormal;
}

/// The views of the main window.
enum class tWindowShowing : std::uint8_t {
    wsNone,
    wsBackground,
    wsHome,
    wsResults,
    wsPreferences,
    wsExercise,
    wsLessonIntro,
    wsLessonFinish,
    wsExerciseSetup,
    wsExerciseOptions,
    wsMicrophoneWizard,
    wsStudentResults,
    wsAssignmentManager,
    wsRateApp,
    wsCloudLogin,
    wsCloudLoginInfo,
    wsCourseDescription,
    wsWorkbookEditor,
    wsWorkbookImport,
    wsMusicLibrary,
    wsMusicLibChord,
    wsMusicLibChordInversion,
    wsMusicLibChordProgression,
    wsMusicLibScale,
    wsMusicXmlImport,
    wsScoreViewer,
    wsScoreEditor,
    wsCloudfileManager,
    wsExportBackup,
    wsImportBackup,
    wsTeacherView,
    wsNormalView,
    wsChooseLesson,
    wsChooseActivity,
    wsHelpOverlay
};

enum class tWindowShowingAction : std::uint8_t { wsaNone, wsaEvent, wsaRefreshContents, wsaCloudLogin };

// Callbacks carry no sender: a lambda captures what it needs.
using tProc = std::function<void()>;
using tNotifyEvent = tProc;
using tIntegerNotifyEvent = std::function<void(int)>;
using tInteger2NotifyEvent = std::function<void(std::uint64_t, int)>;
using tBooleanNotifyEvent = std::function<void(bool)>;
using tBoolean2NotifyEvent = std::function<void(bool, bool)>;

/// How a screen reports that a view is shown or hidden. `aEvent` is used only with `wsaEvent`.
using tShowWindowAction =
    std::function<void(tWindowShowing aView, bool aShown, tWindowShowingAction aAction, tNotifyEvent aEvent)>;

enum class tCloudApiVersion : std::uint8_t { cavNotSet, cavDetect, cavApi11, cavApi12 };
/// The text on the wire: "1.1", "1.2", or empty.
QString CloudApiVersionText(tCloudApiVersion aVersion);
/// The text in the log: "Api NotSet", "Api Detect", "Api 1.1" or "Api 1.2".
QString CloudApiVersionName(tCloudApiVersion aVersion);
/// The version with that text on the wire.
tCloudApiVersion VersionStrToIndex(const QString& aText, tCloudApiVersion aDefault = tCloudApiVersion::cavNotSet);

/// Whether an XML text is one of our own files or a reply of the cloud service.
enum class tXMLMode : std::uint8_t { xmlLocal, xmlCloud };
/// "Local" or "Cloud".
QString XmlModeName(tXMLMode aMode);

enum class tXMLEncryption : std::uint8_t { xePlainText, xeEncryptedAES };
