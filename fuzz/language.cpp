#include "fuzz_support.h"

#include "foundation/languages.h"
#include "foundation/prog_str.h"

#include <QFileInfo>

// A language file, as the program's start or a user's choice of language loads it, and its texts as the screens take
// them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const QString lFile = FuzzFile("Fuzzed.lan", FuzzBytes(aData, aSize));
    const QString lFolder = QFileInfo(lFile).path();
    (void)tLanguages::ChooseLanguage(lFolder);
    if (!tProgStr::LoadLanguage(lFolder, QFileInfo(lFile).completeBaseName()))
        return 0;
    (void)tProgStr::LanguageCode();
    (void)tProgStr::GetColon(1);
    for (const tExerciseID lExercise : cAllExercises) {
        (void)tProgStr::SectionLine(lExercise);
        (void)tProgStr::ExerciseShortDescription(lExercise);
    }
    (void)tProgStr::GetReplayQuestionLimit(3);
    (void)tProgStr::GetScoreString(85, 70);
    constexpr int cPitchClasses = 12;
    for (int lStep = 0; lStep <= cPitchClasses; ++lStep) {
        if (lStep < cPitchClasses)
            (void)tProgStr::ToneNames(lStep);
        (void)tProgStr::ScaleStepNames(lStep);
        (void)tProgStr::GetInversionName(lStep);
        (void)tProgStr::DeltaInterval(lStep);
        (void)tProgStr::DeltaInterval(-lStep);
        (void)tProgStr::TemplateMelodies(lStep);
    }
    for (int lLine = 0; lLine < tProgStr::cLanguageNameLine; ++lLine) {
        if (const QString lText = ProgStr(lLine); !lText.isEmpty()) {
            (void)tProgStr::ExpandLinks(lText);
            (void)tProgStr::RemoveAmp(lText);
            (void)tProgStr::LineNoColon(lLine);
        }
    }
    return 0;
}
