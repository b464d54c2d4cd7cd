#pragma once

#include "foundation/basic_defs.h"

#include <QString>

#include <cstdint>
#include <functional>

// What the program tells analytics about itself.

enum class tAppStateChanged : std::uint8_t {
    ascNotSet,
    ascStartup,
    ascFirstOpen,
    ascLogin,
    ascLogoff,
    ascBecameActive,
    ascEnteredBackground,
    ascWillTerminate,
    ascFormClose,
    ascExerciseSetup,
    ascExerciseBegin,
    ascExerciseFinish,
    ascExerciseEnd,
    ascMessageAssertError,
    ascMessageAssertErrorDebug,
    ascMessageAssertErrorInternal,
    ascMessageAssertWarning,
    ascMessageAssertWarningDebug,
    ascMessageAssertWarningInternal,
    ascMessageAssert,
    ascMessageAssertDebug,
    ascMessageException,
    ascMessageExceptionDebug,
    ascMessageExceptionInternal,
    ascMessageAlert,
    ascMessageAlertDebug,
    ascMessageAlertInternal,
    ascMessageGeneral,
    ascScreen,
    ascSettings
};

/// Which part of a `tAppStateInfo` is filled.
enum class tAppStateInfoId : std::uint8_t { asiNotSet, asiExercise, asiMessage, asiScreen, asiSettings };

struct tAppStateInfo {
    /// A number that is not known is -1.
    struct tExerciseInfo {
        QString CourseType;
        QString CourseTitle;
        QString LessonTitle;
        std::uint64_t CourseId = static_cast<std::uint64_t>(-1);
        int LessonNumber = -1;
        int ModuleNumber = -1;
        QString ExerciseTitle;
        QString ExerciseGroup;
        QString CustomizedPresetName;
        bool Finished = false;
        int QuestionsAsked = -1;
        int QuestionsAnswered = -1;
        int TotalScore = -1;
    };
    struct tMessageInfo {
        QString Text;
        QString Hint;
        QString Func;
        QString ContextScreen;
        QString ContextLesson;
        QString Collected;
    };
    struct tScreenInfo {
        tWindowShowing Current = tWindowShowing::wsNone;
        tWindowShowing Previous = tWindowShowing::wsNone;
        QString Details;
    };
    struct tSettingsInfo {
        QString Output;
        QString Instrument;
        int Latency = 0;
        int InputLatency = 0;
    };

    tAppStateInfoId Id = tAppStateInfoId::asiNotSet;
    tExerciseInfo Exercise;
    tMessageInfo Message;
    tScreenInfo Screen;
    tSettingsInfo Settings;

    static tAppStateInfo AppStateExerciseDefault() { return {.Id = tAppStateInfoId::asiExercise}; }
    static tAppStateInfo AppStateMessage(tMessageInfo aMessage)
    {
        return {.Id = tAppStateInfoId::asiMessage, .Message = std::move(aMessage)};
    }
    static tAppStateInfo AppStateScreen(tWindowShowing aCurrent, tWindowShowing aPrevious, const QString& aDetails)
    {
        return {.Id = tAppStateInfoId::asiScreen, .Screen = {aCurrent, aPrevious, aDetails}};
    }
    static tAppStateInfo AppStateSettings(const QString& aOutput, const QString& aInstrument, int aLatency,
                                          int aInputLatency)
    {
        return {.Id = tAppStateInfoId::asiSettings, .Settings = {aOutput, aInstrument, aLatency, aInputLatency}};
    }
};

// The sink and the providers are installed and called on the main thread only. Pass none to remove one.

using tAppStateSink = std::function<void(tAppStateChanged aState, const tAppStateInfo& aInfo)>;
/// Installs analytics as the receiver of the messages and assertions.
void SetAppStateSink(tAppStateSink aSink);

/// Hands a message, with both context texts, to the sink. From another thread it is queued. What the sink or a
/// provider reports meanwhile is not handed over again.
void ReportAppStateMessage(tAppStateChanged aState, tAppStateInfo::tMessageInfo aMessage);

enum class tStateContext { scScreen, scLesson };

/// Installs what tells where the user is.
void SetStateContextProvider(tStateContext aSlot, std::function<QString()> aProvider);
/// The texts of those providers that have one, joined with ";".
QString GetStateContextTexts(tEnumSet<tStateContext> aSlots);
