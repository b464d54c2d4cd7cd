#include "foundation/assets/assets.h"
#include "foundation/random.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "support/foundation/test_environment.h"
#include "support/library/scoped_tone_library.h"
#include "support/music/voice_text.h"
#include "support/questions/answer_scoring.h"

#include <gtest/gtest.h>

#include <set>

using enum tExerciseID;

namespace {

/// The presets that the program preloads from its assets, with their titles.
void LoadShippedPresets(tCustomExSetupPresets& aPresets)
{
    const tAssetData* lAsset = gAssetContainer->GetAsset("AID_FactoryPresetsXML");
    ASSERT_NE(lAsset, nullptr);
    aPresets.LoadFromXMLStream(lAsset->Data, true);
    aPresets.LoadFactoryTitlesLanguage();
}

}  // namespace

TEST(FactoryPresets, EachExerciseHasSeveralWithTitlesAndIdsOfTheirOwn)
{
    const tScopedToneLibrary lLibrary;
    tCustomExSetupPresets lPresets;
    LoadShippedPresets(lPresets);
    std::set<QString> lIDs;
    std::set<QString> lTitles;
    for (const tExerciseID lExercise : cAllExercises) {
        SCOPED_TRACE(qPrintable(EnumName(lExercise)));
        int lCount = 0;
        for (const tPresetPtr& lPreset : lPresets.PresetsOf(lExercise)) {
            if (lPreset->IsFactoryDefault())
                continue;
            ++lCount;
            EXPECT_TRUE(lPreset->FactoryID().startsWith("fi"));
            EXPECT_TRUE(lIDs.insert(lPreset->FactoryID()).second) << qPrintable(lPreset->FactoryID());
            EXPECT_FALSE(lPreset->Title().isEmpty()) << qPrintable(lPreset->FactoryID());
            EXPECT_TRUE(lTitles.insert(lPreset->Title()).second) << qPrintable(lPreset->Title());
            EXPECT_FALSE(lPreset->IsModified());
        }
        EXPECT_GE(lCount, 3);
    }
}

TEST(FactoryPresets, EveryOneAsksWithoutWarningAndTheTrueAnswerScoresFull)
{
    const tScopedToneLibrary lLibrary;
    tCustomExSetupPresets lPresets;
    LoadShippedPresets(lPresets);
    for (const tPresetPtr& lPreset : lPresets.Presets()) {
        if (lPreset->IsFactoryDefault())
            continue;
        const tExerciseID lExercise = lPreset->ExerciseID();
        tQuestionBench lBench(lExercise);
        lBench.Setup->Assign(*lPreset->ExSetup());
        lBench.Apply();
        for (std::uint32_t lSeed = 0; lSeed < 20; ++lSeed) {
            SeedRandom(lSeed);
            SCOPED_TRACE(qPrintable(lPreset->FactoryID() + " " + lPreset->Title() + ": " + VoiceText(lBench.Next())));
            ASSERT_FALSE(lBench.Voice->IsEmpty());
            if (lExercise != excRhythmCorr) {
                ASSERT_EQ(ScoreAnswer(lBench, false), 100);
            }
        }
    }
}
