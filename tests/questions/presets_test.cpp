#include "foundation/storage/base64.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/shell.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/int_lists.h"
#include "questions/presets/custom_ex_setup.h"
#include "questions/presets/custom_ex_setup_presets.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"
#include "support/library/scoped_tone_library.h"
#include "support/library/test_scores.h"

#include <gtest/gtest.h>

#include <algorithm>

using enum tExerciseID;
using enum tLessonVersion;

namespace {

QByteArray Document(tCustomExSetupPresets& aPresets)
{
    const tXmlDoc lDocument = tXmlDoc::CreateXMLDoc("presets");
    lDocument.DocumentElement().SetAttribute("version", "lv71");
    aPresets.WriteToXMLnode(lDocument.DocumentElement(), lv71);
    return lDocument.ToBytes();
}

/// One factory preset for chord identification, with 40 questions.
QByteArray FactoryDocument()
{
    const auto lSetup = tExSetupBase::CreateType(excChordId);
    lSetup->SetQuestionCount(40);
    return "<presets version='lv71'><preset exid='1' title='Long' factory='fi999'><base64>"
           + lSetup->GetAsBase64(lv71).toLatin1() + "</base64></preset></presets>";
}

int AddCustomChord(const QString& aName, int aTopTone)
{
    const auto lChord = gToneLibrary->GetToneDefinitionByExID(excChordId)->NewCustomItem();
    lChord->SetName(aName);
    lChord->Tones = {tBasicNote(60), tBasicNote(62), tBasicNote(aTopTone)};
    return lChord->ChordID();
}

QString ScoreTitleOf(const tPresetPtr& aPreset)
{
    const auto lScore = aPreset->ExSetup()->AsMelody()->ScoreReferenceList()[0]->GetScore();
    return lScore ? lScore->Title() : QString();
}

class Presets : public testing::Test {
protected:
    Presets() { fPresets.LoadFromXMLStream(FactoryDocument(), true); }

    void Edit(int aQuestionCount)
    {
        const auto lSetup = fPresets.GetSelectedExSetup(excChordId);
        lSetup->SetQuestionCount(aQuestionCount);
        fPresets.DoSelectedExSetupChanged(*lSetup);
    }

    /// "Chords" asks for a custom chord, and "Scores" for a score.
    void AddPresetsWithContent()
    {
        const tPresetPtr lChords = fPresets.NewPreset(excChordId);
        lChords->SetTitle("Chords");
        lChords->ExSetup()->AsChord()->SetCheckedIDlist({1, AddCustomChord("Cluster", 64)});

        const tPresetPtr lScores = fPresets.NewPreset(excMelodyRead);
        lScores->SetTitle("Scores");
        tMelodyExSetup& lSetup = *lScores->ExSetup()->AsMelody();
        lSetup.SetMelodySource(tMelodySource::msScoreLibrary);
        lScores->AddCopyOfScore(*MakeTestScore(6, "Unused"));
        lSetup.ScoreReferenceList().Add(tLessonScoreReference::CreateFromScore(
            lScores->AddCopyOfScore(*MakeTestScore(7, "Air")), lSetup.ScoreReferenceList().Capabilities()));
    }

    static void ExpectContent(const tCustomExSetupPresets& aPresets, int aChordID)
    {
        const tChordExSetup& lChords = *aPresets.GetPresetByName(excChordId, "Chords")->ExSetup()->AsChord();
        EXPECT_EQ(lChords.CheckedIDlist(), (tUniqueIntegerList{1, aChordID}));
        EXPECT_EQ(lChords.GetAutoTitleMain(), "Minor & Cluster");
        EXPECT_EQ(ScoreTitleOf(aPresets.GetPresetByName(excMelodyRead, "Scores")), "Air");
    }

    tScopedToneLibrary fLibrary;
    tCustomExSetupPresets fPresets;
};

}  // namespace

TEST_F(Presets, CarryTheirTonesAndScoresIntoAnotherLibrary)
{
    AddPresetsWithContent();
    const QByteArray lDocument = Document(fPresets);

    const tScopedToneLibrary lOtherLibrary;
    AddCustomChord("Already here", 65);
    tCustomExSetupPresets lRead;
    lRead.LoadFromXMLStream(lDocument, false);
    EXPECT_EQ(Document(lRead), lDocument) << "written again before the tones are merged";

    fPresets.Assign(lRead);
    ExpectContent(fPresets, 257);
    EXPECT_EQ(fPresets.PresetsOf(excChordId).size(), 3U) << "default, factory and own, each once";
    lRead.PostProcessPresetLoad();
    ExpectContent(lRead, 257);

    lRead.ClonePreset(lRead.GetPresetByName(excMelodyRead, "Scores"));
    fPresets.LoadFromXMLStream(Document(lRead), false);
    fPresets.PostProcessPresetLoad();
    EXPECT_EQ(ScoreTitleOf(fPresets.GetPresetByName(excMelodyRead, "Scores (copy)")), "Air");
}

TEST_F(Presets, AClonePutsTheSavedSetupRightAfterItsOriginal)
{
    const tPresetPtr lMine = fPresets.NewPreset(excChordId);
    lMine->SetTitle("Mine");
    fPresets.NewPreset(excChordId);
    fPresets.SetSelected(excChordId, lMine);
    Edit(30);

    const tPresetPtr lClone = fPresets.ClonePreset(lMine);
    EXPECT_EQ(lClone->Title(), "Mine (copy)");
    EXPECT_EQ(lClone->ExSetup()->QuestionCount(), 15) << "the saved setup, not the edits";
    EXPECT_EQ(lMine->ExSetupModified()->QuestionCount(), 30);
    const std::vector<tPresetPtr> lOwn = fPresets.PresetsOf(excChordId);
    EXPECT_EQ(std::ranges::find(lOwn, lClone) - std::ranges::find(lOwn, lMine), 1);

    const auto lStranger = std::make_shared<tExSetupPreset>(excChordId, QString(), "Stranger");
    ExpectReport("tCustomExSetupPresets.ClonePreset");
    const tPresetPtr lAppended = fPresets.ClonePreset(lStranger);
    EXPECT_EQ(lAppended, fPresets.Presets().back()) << "appended all the same";
    EXPECT_EQ(lAppended->Title(), "Stranger (copy)");
}

TEST_F(Presets, FactoryTitlesGoToTheClipboardAsLinesOfALanguageFile)
{
    fPresets.CopyFactoryPresetTitlesToClipboard();
    EXPECT_EQ(OSGetClipboardText(), "3499=Long\r\n") << "the default presets have a line of their own";
}

TEST_F(Presets, WithoutScoresOfTheirOwnTakeTheUsersOrGenerate)
{
    AddPresetsWithContent();
    fPresets.GetDefault(excMelodyDict)->ExSetup()->AsMelody()->SetMelodySource(tMelodySource::msScoreLibrary);
    fPresets.LoadFromXMLStream(Document(fPresets).replace("scorelib", "other"), false);
    tStreamScoreLib lUsersScores;
    lUsersScores.AddCopyOfScore(*MakeTestScore(7, "The user's"));
    fPresets.SetScoreLib(&lUsersScores);
    fPresets.PostProcessPresetLoad();
    EXPECT_EQ(ScoreTitleOf(fPresets.GetPresetByName(excMelodyRead, "Scores")), "The user's");
    EXPECT_FALSE(fPresets.GetDefault(excMelodyDict)->ExSetup()->AsMelody()->UsesScoreLibrary());
}

TEST_F(Presets, FactoryPresetsAreStoredOnlyWhenSelectedOrModified)
{
    EXPECT_FALSE(Document(fPresets).contains("<preset "));
    fPresets.SetSelected(excChordId, fPresets.GetFactory(excChordId, "fi999"));
    EXPECT_FALSE(Document(fPresets).contains("base64"));

    for (const int lCount : {40, 41}) {
        Edit(lCount);
        tCustomExSetupPresets lRead;
        lRead.LoadFromXMLStream(FactoryDocument(), true);
        lRead.LoadFromXMLStream(Document(fPresets), false);
        const auto lSetup = lRead.GetSelectedExSetup(excChordId);
        EXPECT_EQ(lSetup->QuestionCount(), lCount);
        EXPECT_EQ(lSetup->CustomizedPresetName(), lCount == 40 ? "fi999:Long" : "fi999*:Long");
        EXPECT_EQ(lRead.IsEmpty(), lCount == 40);
    }
}

TEST_F(Presets, AModifiedDefaultBringsItsOwnTones)
{
    const auto lSetup = fPresets.GetSelectedExSetup(excChordId);
    lSetup->AsChord()->SetCheckedIDlist({AddCustomChord("Cluster", 64)});
    fPresets.DoSelectedExSetupChanged(*lSetup);
    const QByteArray lDocument = Document(fPresets);

    const tScopedToneLibrary lOtherLibrary;
    tCustomExSetupPresets lRead;
    lRead.LoadFromXMLStream(lDocument, false);
    lRead.PostProcessPresetLoad();
    EXPECT_EQ(lRead.GetSelectedExSetup(excChordId)->AsChord()->GetAutoTitleMain(), "Cluster");
}

TEST_F(Presets, WhatCannotBeReadIsSkipped)
{
    const QByteArray lGood = FactoryDocument().replace(" factory='fi999'", "");
    const auto lOwnCount = [&](const QByteArray& aDocument) {
        tCustomExSetupPresets lRead;
        lRead.LoadFromXMLStream(aDocument, false);
        return lRead.Presets().size() - cExerciseCount;
    };
    const auto lChanged = [&](const char* aOld, const char* aNew) { return QByteArray(lGood).replace(aOld, aNew); };
    EXPECT_EQ(lOwnCount(lGood), 1U);
    EXPECT_EQ(lOwnCount(lChanged("lv71", "lv70")), 0U);
    EXPECT_EQ(lOwnCount(lChanged("exid='1'", "exid='15'")), 0U);
    EXPECT_EQ(lOwnCount(lChanged("base64", "other")), 0U);
    ExpectReport("no tones of type tdtChord");
    EXPECT_EQ(lOwnCount(lChanged("</base64>", "</base64><toneslib>/wAAAAA=</toneslib>")), 1U);
    ExpectReport("tCustomExSetupPresets.LoadFromXMLStream");
    EXPECT_EQ(lOwnCount("<presets"), 0U);
}

TEST_F(Presets, EditsGoIntoACopyUntilTheyAreSaved)
{
    QStringList lEvents;
    const auto lSubscription =
        fPresets.OnPresetsModified.Subscribe([&](bool aNow, const tPresetPtr&, const QString& aCaller) {
            lEvents << aCaller.section('.', 1) + (aNow ? "!" : "");
        });
    const tPresetPtr lDefault = fPresets.GetDefault(excChordId);
    Edit(20);
    Edit(21);
    EXPECT_EQ(lDefault->TitleCheckModified(), "Default (modified)");
    EXPECT_EQ(lDefault->ExSetupModified()->QuestionCount(), 21);
    EXPECT_EQ(lDefault->ExSetup()->QuestionCount(), 15);
    Edit(15);
    EXPECT_FALSE(lDefault->IsModified());
    EXPECT_FALSE(lDefault->ExSetupModified());
    Edit(22);

    tPresetPtr lNew;
    ExpectReport("SavePresetAsQuery: aSuccessProc not assigned");
    fPresets.SavePresetAsQuery(lDefault, {});
    TestDialogs().Inputs = {"Mine"};
    fPresets.SavePresetAsQuery(lDefault, [&](const tPresetPtr& aPreset) { lNew = aPreset; });
    TestClock().RunPending();
    ASSERT_EQ(lNew, fPresets.GetSelected(excChordId));
    EXPECT_EQ(lNew->GetPresetName(), "user:Mine");
    EXPECT_EQ(lNew->ExSetup()->QuestionCount(), 22);
    EXPECT_FALSE(lDefault->IsModified());

    Edit(23);
    fPresets.SavePreset(lNew);
    Edit(24);
    fPresets.SetSelected(excChordId, lNew);
    EXPECT_EQ(fPresets.GetSelectedExSetup(excChordId)->QuestionCount(), 23);
    EXPECT_EQ(lEvents.filter("Save").join(' '), "SavePresetAs! SavePresetAsQuery! SavePreset!");
    EXPECT_EQ(lEvents.count("DoSelectedExSetupChanged"), 5);
}

TEST_F(Presets, ARenameTakesTheNameGivenAndNotAnEmptyOne)
{
    const tPresetPtr lPreset = fPresets.NewPreset(excChordId);
    int lRenamed = 0;
    TestDialogs().Inputs = {"", "Scales"};
    for (int lQuery = 0; lQuery < 2; ++lQuery) {
        fPresets.RenamePresetQuery(lPreset, [&] { ++lRenamed; });
        TestClock().RunPending();
    }
    EXPECT_EQ(lRenamed, 1);
    EXPECT_EQ(lPreset->Title(), "Scales");
    ExpectReport("RenamePresetQuery: aSuccessProc not assigned");
    fPresets.RenamePresetQuery(lPreset, {});
}

TEST_F(Presets, ARemovedPresetIsNeitherSavedNorRenamed)
{
    const tPresetPtr lFirst = fPresets.NewPreset(excChordId);
    EXPECT_EQ(fPresets.NewPreset(excChordId)->Title(), "My preset 2");
    fPresets.SetSelected(excChordId, lFirst);
    TestDialogs().Inputs = {"Too late"};
    fPresets.RenamePresetQuery(lFirst, [] { ADD_FAILURE(); });

    QByteArray lSaved;
    const auto lSubscription = fPresets.OnPresetsModified.Subscribe(
        [&](bool, const tPresetPtr&, const QString&) { lSaved = Document(fPresets); });
    fPresets.RemovePreset(lFirst);
    TestClock().RunPending();
    EXPECT_TRUE(lSaved.contains("My preset 2") && !lSaved.contains("My preset 1"));
    EXPECT_EQ(fPresets.GetSelected(excChordId), fPresets.GetDefault(excChordId));
    EXPECT_EQ(fPresets.GetSuggestedPresetName(excChordId), "My preset 1");
}

TEST_F(Presets, TheOlderCustomSetupsAreReadInEveryVersion)
{
    AllowReport("unsupported lOption:4");
    tCustomExSetup lSource(nullptr);
    lSource.Exercise(excChordProg)->AsChord()->SetCheckedIDlist({3, 260});
    lSource.Exercise(excChordId)->Permissions().SetEnabled(tControlledSetting::lsPiano, false);
    lSource.Exercise(excMelodyImit)->SetQuestionCount(50);

    for (const tLessonVersion lVersion : {lv61, lv63, lv70, lv71}) {
        const QString lFile = TestPath("setups");
        ASSERT_TRUE(lSource.SaveToFile(lFile, std::max(lVersion, lv63)));
        if (lVersion == lv61)
            WriteTestFile(lFile, ReadTestFile(lFile).replace("Kelvorane 6.3", "Kelvorane 6.1").chopped(28));
        tCustomExSetup lRead(nullptr);
        ASSERT_TRUE(lRead.LoadFromFile(lFile, false));
        EXPECT_EQ(lRead.Exercise(excChordProg)->AsChord()->CheckedIDlist(), (tUniqueIntegerList{259, 260}));
        EXPECT_TRUE(lRead.Exercise(excChordId)->Permissions().Enabled(tControlledSetting::lsPiano));
        EXPECT_EQ(lRead.Exercise(excMelodyImit)->QuestionCount(), lVersion == lv61 ? 15 : 50);
    }
    EXPECT_TRUE(Base64ToBytes(lSource.AsBase64String())->startsWith("Kelvorane71Custm"));
    tCustomExSetup lRead(nullptr);
    ASSERT_TRUE(lRead.SetAsBase64String(lSource.AsBase64String()));
    EXPECT_EQ(lRead.Exercise(excMelodyImit)->QuestionCount(), 50);

    ExpectReport("Version not supported");
    EXPECT_FALSE(lSource.SaveToFile(TestPath("old"), lv61)) << "only the versions from 6.3 on are written";
    EXPECT_FALSE(lSource.LoadFromFile(TestPath("missing"), false));
    ExpectReport("does not hold exercise setups");
    EXPECT_FALSE(lSource.LoadFromFile(WriteTestFile(TestPath("other"), "Kelvorane99Custm"), false));
    EXPECT_FALSE(lSource.LoadFromFile(TestPath("other"), true)) << "silently";
    EXPECT_FALSE(lSource.SetAsBase64String(QString::fromLatin1(QByteArray("Kelvorane99Custm").toBase64())));
    EXPECT_FALSE(lSource.SetAsBase64String(""));
}

TEST_F(Presets, TheOlderCustomSetupsAreCopiedResetAndFollowTheToneLibrary)
{
    tCustomExSetup lSource(nullptr);
    lSource.Exercise(excMelodyImit)->SetQuestionCount(50);
    const int lCluster = AddCustomChord("Cluster", 64);
    lSource.Exercise(excChordId)->AsChord()->SetCheckedIDlist({1, lCluster});

    tCustomExSetup lCopy(nullptr);
    lCopy.Assign(lSource);
    EXPECT_EQ(lCopy.Exercise(excMelodyImit)->QuestionCount(), 50);
    lCopy.SetDefaultValues();
    EXPECT_EQ(lCopy.Exercise(excMelodyImit)->QuestionCount(), 15);
    EXPECT_EQ(lSource.Exercise(excMelodyImit)->QuestionCount(), 50) << "a copy has setups of its own";

    tToneLibraryRemap lRemap;
    lRemap.GetRemap(tToneDefinitionType::tdtChord).Add(lCluster, lCluster + 1);
    lSource.RemapCustomIndexes(lRemap);
    EXPECT_EQ(lSource.Exercise(excChordId)->AsChord()->CheckedIDlist(), (tUniqueIntegerList{1, lCluster + 1}));
    EXPECT_FALSE(lSource.VerifySelectedChords()) << "the library has no chord of the new id";
    EXPECT_EQ(lSource.Exercise(excChordId)->AsChord()->CheckedIDlist(), (tUniqueIntegerList{1}));
    EXPECT_TRUE(lSource.VerifySelectedChords());
}
