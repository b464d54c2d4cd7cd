#pragma once

#include "foundation/basic_defs.h"
#include "foundation/events.h"
#include "foundation/format.h"

#include <QString>

#include <functional>
#include <initializer_list>

/// A line of the loaded language: `ProgStr(str::Name)`. Empty when the language has no such line. From any thread.
QString ProgStr(int aLine);

/// A line that is a pattern of `OSFormat`, filled in.
template <class First, class... A>
QString ProgStr(int aLine, const First& aFirst, const A&... aArguments)
{
    return OSFormat(ProgStr(aLine), aFirst, aArguments...);
}

/// The table of program strings, and the texts that are chosen or derived from its lines.
class tProgStr {
public:
    tProgStr() = delete;

    /// The slot after the last line holds the language's name.
    static constexpr int cLanguageNameLine = 7101;

    /// Replaces the table with that of a language file ("English_US", with or without ".lan") and notifies the
    /// listeners. On failure it tells the user and keeps the table that it had.
    static bool LoadLanguage(const QString& aLanguageFolder, const QString& aLanguageFileName);
    /// The base name of the loaded file, such as "English_US"; empty before the first load.
    static QString LanguageName() { return ProgStr(cLanguageNameLine); }
    /// Such as "en-US".
    static QString LanguageCode();
    /// The handler runs after every load, and at once when a language is already loaded.
    static tSubscription AddNotifyMeOnLoad(const std::function<void()>& aHandler, const QString& aCaller);

    /// The language's colon, followed by blanks.
    static QString GetColon(int aBlanks = 0);
    static QString LineNoColon(int aLine);
    static QString LineNoAccel(int aLine) { return RemoveAmp(ProgStr(aLine)); }
    /// The first of the lines that is not empty.
    static QString WithFallBack(std::initializer_list<int> aLines);

    /// Removes the "&" accelerator marks. A doubled one stands for the character itself.
    static QString RemoveAmp(const QString& aText);
    /// Doubles every "&", so that a control shows it.
    static QString EscapeAmp(QString aText);
    /// The text without its blanks.
    static QString RemoveBlanks(QString aText);
    /// Turns each "[label](https://address)" of a rich text into a link. Only http and https addresses count.
    static QString ExpandLinks(const QString& aText);

    /// The name of an exercise; empty for a value that is none.
    static QString SectionLine(tExerciseID aExercise);
    /// Without its final full stop; empty for `excNone`.
    static QString ExerciseShortDescription(tExerciseID aExercise);
    static QString ExerciseGroupTitle(tExerciseGroup aGroup);
    /// The text for a limit of that many plays; 0 is no limit.
    static QString GetReplayQuestionLimit(int aCount);
    /// The comment on a lesson's score.
    static QString GetScoreString(int aPercent, int aPassMark);

    /// The letter of a natural pitch class, and for 10 the letter to which B flat adds its flat. Otherwise empty.
    static QString ToneNames(int aPitchClass);
    /// The name of a step of 0 to 4 semitones; otherwise empty.
    static QString ScaleStepNames(int aSemitones);
    /// 0 is the root position; "ERROR" outside 0 to 5.
    static QString GetInversionName(int aInversion);
    /// The interval that many diatonic steps above (positive) or below; "Error" beyond 9.
    static QString DeltaInterval(int aSteps);
    /// Well-known melodies that begin with the interval; "Error" outside 0 to 12.
    static QString TemplateMelodies(int aSemitones);
};
