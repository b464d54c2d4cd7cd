#include "foundation/storage/base64.h"
#include "foundation/storage/os_files.h"
#include "library/tones/tone_library.h"
#include "library/tones/tone_renumbering.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

using enum tToneDefinitionType;
using enum tLessonVersion;

namespace {

std::shared_ptr<tChordDefinitionDynamic> AddTones(tToneLibrary& aLibrary, tToneDefinitionType aType,
                                                  const QString& aName, const std::vector<int>& aTones)
{
    const auto lDefinition = aLibrary.GetToneDefinitionList(aType)->NewCustomItem();
    lDefinition->SetName(aName);
    for (const int lTone : aTones)
        lDefinition->Tones.emplace_back(lTone);
    return lDefinition;
}

std::shared_ptr<tChordDefinitionDynamic> AddInversion(tToneLibrary& aLibrary, const tChordDefinitionDynamic& aChord)
{
    const auto lInversion = aLibrary.GetToneDefinitionList(tdtChordInversion)->NewCustomItem();
    lInversion->SetAsInversion(aChord.GetAsStatic(), 1);
    return lInversion;
}

QByteArray ChunkBody(const tToneLibrary& aLibrary)
{
    tStreamWriter lStream;
    aLibrary.SaveToStream(lStream, lv71);
    return lStream.Data().mid(8);
}

bool Load(tToneLibrary& aLibrary, const QByteArray& aBody, tLessonVersion aVersion = lv71)
{
    tStreamReader lStream(aBody);
    return aLibrary.LoadFromStream(lStream, aVersion);
}

}  // namespace

TEST(ToneLibrary, StartsWithTheProgressionsAsCustomDefinitions)
{
    const tToneLibrary lLibrary;
    const auto lProgressions = lLibrary.GetToneDefinitionByExID(tExerciseID::excChordProg);
    EXPECT_FALSE(lLibrary.GetIsChanged());
    EXPECT_EQ(lProgressions->PredefinedCount(), 0);
    EXPECT_EQ(lProgressions->GetDefinedByIDStatic(256).Name, "I - IV - I");
    EXPECT_EQ(lProgressions->NewCustomItem()->ChordID(), 291);
    EXPECT_TRUE(lLibrary.GetIsChanged());
    EXPECT_EQ(lLibrary.CreateToneDefList(tdtChordProgression)->GetCount(), 0);
    EXPECT_EQ(lLibrary.GetToneDefinitionByExID(tExerciseID::excRhythmRead), nullptr);
}

TEST(ToneLibrary, ADeletedDefinitionKeepsItsIdUntilItIsRemoved)
{
    tToneLibrary lLibrary;
    const auto lChords = lLibrary.GetToneDefinitionList(tdtChord);
    AddTones(lLibrary, tdtChord, "Fourths", {60, 65, 71});
    EXPECT_FALSE(lChords->Delete(cMajorChordID, true));
    EXPECT_TRUE(lChords->Delete(256, true));
    EXPECT_TRUE(lChords->GetDefinedByIDDynamic(256)->IsTemporary());
    EXPECT_EQ(lChords->GetDefinedByIndexStatic(28).Name, "Fourths");
    EXPECT_EQ(lChords->NewCustomItem()->ChordID(), 257);

    EXPECT_TRUE(lChords->Delete(256, false));
    EXPECT_FALSE(lChords->Exists(256));
    EXPECT_EQ(lChords->GetDefinedByIDStatic(256).TonesCount, 0);
    EXPECT_EQ(lChords->NewCustomItem()->ChordID(), 256);
}

TEST(ToneLibrary, SungIntervalsTellTheirDirectionOnlyInTheSetupEditor)
{
    tToneDefinitionList lList(tdtIntervalSing);
    EXPECT_EQ(lList.GetDefinedByIDStatic(19).Name, "Minor 2nd");
    lList.SetExerciseSetupMode(true);
    EXPECT_EQ(lList.GetDefinedByIDStatic(0).Name, "Unison");
    EXPECT_EQ(lList.GetDefinedByIDStatic(1).Name, "Minor 2nd up");
    EXPECT_EQ(lList.GetDefinedByIndexStatic(19).Name, "Minor 2nd down");
    EXPECT_TRUE(lList.ExerciseSetupMode());
    lList.SetExerciseSetupMode(false);
    EXPECT_FALSE(lList.ExerciseSetupMode());
    EXPECT_EQ(lList.GetDefinedByIndexStatic(19).Name, "Minor 2nd");
}

TEST(ToneLibrary, NamesAreQuotedAndRenamedInOrder)
{
    tToneLibrary lLibrary;
    const auto lScales = lLibrary.GetToneDefinitionList(tdtScale);
    AddTones(lLibrary, tdtScale, "A, \"odd\"", {60});
    AddTones(lLibrary, tdtScale, "B", {62});
    EXPECT_EQ(lScales->GetAsTextList(), "\"A, \"\"odd\"\"\",\"B\"");
    lScales->SetAsTextList({"C"});
    EXPECT_EQ(lScales->GetAsTextList(), "\"C\",\"B\"");
    lScales->SetAsTextList({"D", "E", "F"});
    EXPECT_EQ(lScales->GetAsTextList(), "\"D\",\"E\"");
}

TEST(ToneLibrary, CustomTonesSurviveARestart)
{
    tToneLibrary lLibrary;
    ASSERT_TRUE(lLibrary.LoadFromFile(TestPath("Chord.da7")));
    AddInversion(lLibrary, *AddTones(lLibrary, tdtChord, "Clüster", {60, 62, 64}))->SetIsTemporary(true);
    AddTones(lLibrary, tdtScale, "Long", std::vector(15, 60));
    lLibrary.GetToneDefinitionList(tdtChordProgression)->Delete(256, false);
    ASSERT_TRUE(lLibrary.SaveToFile(TestPath("Chord.da7")));
    EXPECT_FALSE(lLibrary.GetIsChanged());

    tToneLibrary lRestarted;
    const auto lChords = lRestarted.GetToneDefinitionList(tdtChord);
    ASSERT_TRUE(lRestarted.LoadFromFile(TestPath("Chord.da7")));
    EXPECT_FALSE(lRestarted.GetIsChanged() || lRestarted.ToneLibraryRemap());
    EXPECT_EQ(lChords->GetDefinedByIDStatic(256).Name, "Clüster");
    EXPECT_TRUE(lRestarted.GetToneDefinitionList(tdtChordInversion)->GetDefinedByIDDynamic(256)->IsTemporary());
    EXPECT_EQ(lRestarted.GetToneDefinitionList(tdtScale)->GetDefinedByIDDynamic(256)->TonesCount(), 15);
    EXPECT_FALSE(lRestarted.GetToneDefinitionList(tdtChordProgression)->Exists(256));
    EXPECT_EQ(ChunkBody(lRestarted), ChunkBody(lLibrary));
}

TEST(ToneLibrary, AFileThatFailedToLoadIsKeptAside)
{
    const QString lFile = TestPath("Chord.da7");
    ASSERT_TRUE(SafeReplaceFile(lFile, "not a library"));
    tToneLibrary lLibrary;
    AddTones(lLibrary, tdtChord, "Of the previous user", {60});
    ExpectReport("tToneLibrary.LoadFromFile");
    EXPECT_FALSE(lLibrary.LoadFromFile(lFile));
    EXPECT_EQ(ChunkBody(lLibrary), ChunkBody(tToneLibrary()));

    EXPECT_TRUE(lLibrary.SaveToFile(lFile));
    EXPECT_EQ(OSReadFile(lFile + ".bak"), "not a library");
    EXPECT_TRUE(lLibrary.LoadFromFile(lFile));
}

TEST(ToneLibrary, DamagedChunksAreRefusedAndChangeNothing)
{
    tToneLibrary lSource;
    AddTones(lSource, tdtChord, "Fourths", {60, 65, 71});
    const QByteArray lBody = ChunkBody(lSource);
    tToneLibrary lLibrary;
    for (qsizetype lLength = 0; lLength < lBody.size(); lLength += 7)
        EXPECT_FALSE(Load(lLibrary, lBody.left(lLength))) << lLength;
    // The type byte, the highest bytes of the count and the id, and an accidental.
    for (const int lPosition : {4, 8, 12, 28})
        EXPECT_FALSE(Load(lLibrary, QByteArray(lBody).replace(lPosition, 1, "\x7F"))) << lPosition;
    EXPECT_EQ(ChunkBody(lLibrary), ChunkBody(tToneLibrary()));
}

TEST(ToneLibrary, MergingRemapsIdsAndAddsNothingTheSecondTime)
{
    tToneLibrary lSource;
    AddInversion(lSource, *AddTones(lSource, tdtChord, "Fourths", {60, 65, 71}));
    AddTones(lSource, tdtChord, "Known there by another name", {60, 62, 64});
    AddTones(lSource, tdtChord, "Not asked for", {60, 67});
    tToneLibrary lTarget;
    AddTones(lTarget, tdtChord, "Cluster", {60, 62, 64});
    tToneLibraryIDs lIDs;
    lIDs.GetToneDefList(tdtChord) = {257};
    lIDs.GetToneDefList(tdtChordInversion) = {256};
    lIDs.GetToneDefList(tdtChordProgression) = {260};

    for (int lRound = 0; lRound < 2; ++lRound) {
        tToneLibraryRemap lRemap;
        lTarget.MergeToneLibrary(lSource, lIDs, lRemap);
        EXPECT_EQ(lRemap.GetRemap(tdtChord).GetMapNewValue(257), 256);
        EXPECT_EQ(lRemap.GetRemap(tdtChordProgression).GetMapNewValue(260), 260);
        EXPECT_EQ(lTarget.GetToneDefinitionList(tdtChord)->GetAsTextList(), "\"Cluster\",\"Fourths\"");
        const auto lInversions = lTarget.GetToneDefinitionList(tdtChordInversion);
        ASSERT_EQ(lInversions->GetCustomCount(), 1);
        EXPECT_EQ(lInversions->GetCustomByIndexDynamic(0)->GetBaseChordID(), 257);
    }
}

TEST(ToneLibrary, APresetGetsItsOwnDefinitionBackAmongEqualOnes)
{
    tToneLibrary lLibrary;
    const auto lChords = lLibrary.GetToneDefinitionList(tdtChord);
    AddTones(lLibrary, tdtChord, "First", {60, 62});
    AddTones(lLibrary, tdtChord, "Second", {60, 62});
    const auto lEmbedded = lLibrary.CreateToneDefList(tdtChord);
    lChords->CopyCustomTonesToList({257}, *lEmbedded);

    tStreamReader lStream(Base64ToBytes(lEmbedded->GetAsBase64String(lv71)).value());
    const auto lLoaded = lLibrary.CreateToneDefList(lStream.ReadEnum<tToneDefinitionType>());
    ASSERT_TRUE(lLoaded->LoadFromStream(lStream, lv71));
    tIntegerRemap lRemap;
    lChords->MergeList(*lLoaded, nullptr, lRemap, true);
    EXPECT_EQ(lRemap.GetMapNewValue(257), 257);

    tToneDefinitionList lElsewhere(tdtChord);
    lElsewhere.MergeList(*lLoaded, nullptr, lRemap, true);
    EXPECT_EQ(lRemap.GetMapNewValue(257), 256);
    EXPECT_TRUE(lElsewhere.GetDefinedByIDDynamic(256)->IsTemporary());
}

TEST(ToneLibrary, OldIdsAreOnlyReadFromOldDataAndMoveIntoTheCustomRange)
{
    tToneLibrary lOld;
    const auto lChord = AddTones(lOld, tdtChord, "Fourths", {60, 65, 71});
    lChord->SetChordID(28);
    AddInversion(lOld, *lChord)->SetChordID(26);
    AddTones(lOld, tdtChordProgression, "Own", {60, 69})->SetChordID(40);

    tToneLibrary lLibrary;
    EXPECT_FALSE(Load(lLibrary, ChunkBody(lOld), lv63));
    ASSERT_TRUE(Load(lLibrary, ChunkBody(lOld), lv61));
    tToneLibraryRemap lRemap;
    lLibrary.UpgradeIDs(lRemap);
    EXPECT_EQ(lRemap.GetRemap(tdtChord).GetMapNewValue(28), 256);
    EXPECT_EQ(lRemap.GetRemap(tdtChord).GetMapNewValue(cMinorChordID), std::nullopt);
    EXPECT_EQ(lRemap.GetRemap(tdtChordProgression).GetMapNewValue(40), 296);
    EXPECT_EQ(lRemap.GetRemap(tdtChordProgression).GetMapNewValue(3), 259);
    EXPECT_EQ(lLibrary.GetToneDefinitionList(tdtChordInversion)->GetDefinedByIDDynamic(256)->GetBaseChordID(), 256);
}

TEST(ToneRenumbering, KeepsItsIdAndNewIdsAndCountsADamagedFileAsNone)
{
    const QString lFile = TestPath("ChordRenumbering.txt");
    EXPECT_TRUE(tToneRenumbering::LoadFromFile(lFile).ID().isEmpty()) << "no file";
    tToneLibraryRemap lRemap;
    lRemap.GetRemap(tdtChord).Add(28, 256);
    lRemap.GetRemap(tdtChordProgression).Add(0, 257);
    const tToneRenumbering lMade(tToneRenumbering::NewID(), lRemap);
    EXPECT_NE(lMade.ID(), tToneRenumbering::NewID());
    ASSERT_TRUE(lMade.SaveToFile(lFile));

    const tToneRenumbering lRead = tToneRenumbering::LoadFromFile(lFile);
    EXPECT_EQ(lRead.ID(), lMade.ID());
    EXPECT_TRUE(lRead.Remap() == lRemap);

    for (const char* lDamaged : {"", "renumbering\n", "renumbering x\n3 28\n", "renumbering x\n99 28 256\n"}) {
        ASSERT_TRUE(SafeReplaceFile(lFile, lDamaged));
        EXPECT_TRUE(tToneRenumbering::LoadFromFile(lFile).ID().isEmpty()) << lDamaged;
    }
}
