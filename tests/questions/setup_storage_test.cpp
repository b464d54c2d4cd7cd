#include "foundation/random.h"
#include "foundation/storage/base64.h"
#include "foundation/streams.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using enum tControlledSetting;
using enum tExerciseID;
using enum tLessonVersion;
using enum tNoteValue;

namespace {

constexpr tLessonVersion cVersions[] = {lv60, lv61, lv63, lv70, lv71};

/// The permissions of a lesson that goes on by itself: in version 7.1 from 75%, before that always.
QByteArray Permissions(tLessonVersion aVersion, const QByteArray& aSets)
{
    if (aVersion < lv70)
        return aSets + " 02 01 03 05 08 1e 00 02 03 ";
    return aSets + " ff 02 " + (aVersion == lv71 ? "4f" : "01") + " 03 05 08 1e 00 02 03 ";
}

QByteArray AdditionWord(tLessonVersion aVersion)
{
    return aVersion == lv71 ? " a20f " : " 0000 ";
}

const QByteArray cKeysV6 = " 01 00 00 00 00 00 01 00 00 00 00 01 00 ";
const QByteArray cPatternsV6 = " 01 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 ";

QByteArray ChordBody(tLessonVersion aVersion)
{
    const QByteArray lIDs = "0300 0200 0700 0001 ";
    const QByteArray lPermissions = Permissions(aVersion, "190348f0 022148f0");
    if (aVersion < lv70)
        return lIDs + "09 01 02 01" + cKeysV6 + "02 01 02 31 02 01 03 3458 01 03 " + lPermissions + "09000000";
    return lIDs + lPermissions + "09 01 02 04 8210 02 02 03 02 01 0f 3048 01 03 00 19f8 "
           + (aVersion == lv71 ? "01" : "00") + " 00";
}

QByteArray RhythmBody(tLessonVersion aVersion)
{
    const QByteArray lPermissions = Permissions(aVersion, "300358f1 482148f0");
    const QByteArray lValues = "2001 1810080004 1000000000 ";
    const QByteArray lScores = aVersion == lv60 ? "" : "0f 00000000";
    if (aVersion < lv70)
        return lValues + cPatternsV6 + "03 04 02 00 02 01 7800 " + lPermissions + lScores;
    return lPermissions + lValues + "8100 03 00 04 02 7800 f507" + AdditionWord(aVersion) + lScores;
}

QByteArray MelodyBody(tLessonVersion aVersion)
{
    const QByteArray lPermissions = Permissions(aVersion, "020358f1 082148f0");
    if (aVersion < lv70)
        return "07 03 05 05" + cKeysV6 + "01 00 00 38 0000000000 1001" + cPatternsV6 + "21 01 04 01 01 000000 "
               + lPermissions + "5000 01 02 01 05 3548 3e000200 41000000 46010000" + QByteArray(9 * 8, '0')
               + "03 f20f0000 00000000";
    return lPermissions + "02 01 5000 00 ff ff 580f 03 01 8210 01 00 05 3548 07 04 03 05 02 05 01 01 ff 01 1001 "
           + "381008 100000 8100" + AdditionWord(aVersion) + "03 3e000000 41000000 46010000 00000000";
}

QByteArray StreamForm(tExerciseID aExercise, tLessonVersion aVersion)
{
    const auto lBodyOf = aExercise == excChordId ? ChordBody : aExercise == excRhythmImit ? RhythmBody : MelodyBody;
    tStreamWriter lStream;
    lStream.WriteSized([&] { lStream.WriteBytes(QByteArray::fromHex(lBodyOf(aVersion))); });
    return lStream.Data();
}

void Load(tExSetupBase& aSetup, const QByteArray& aBytes, tLessonVersion aVersion)
{
    tStreamReader lStream(aBytes);
    aSetup.LoadFromStream(lStream, aVersion);
    EXPECT_TRUE(lStream.AtEnd());
}

QByteArray Saved(tExSetupBase& aSetup, tLessonVersion aVersion)
{
    tStreamWriter lStream;
    aSetup.SaveToStream(lStream, aVersion);
    return lStream.Data();
}

/// Also checks the permissions, and that the setup is written back as it came.
template <class tSetup>
std::shared_ptr<tSetup> LoadFixture(tExerciseID aExercise, tLessonVersion aVersion)
{
    const auto lSetup = tSetup::Create(aExercise);
    Load(*lSetup, StreamForm(aExercise, aVersion), aVersion);
    const tExPermissions& lAids = lSetup->Permissions();
    EXPECT_TRUE(lAids.Enabled(lsTempo) && lAids.ForcedOn(lsAutoNewQuestion) && lAids.ForcedOff(lsGuitar));
    EXPECT_EQ(lAids.AutoNewQuestionType(),
              aVersion == lv71 ? tAutoNewQuestionType::anqIfAboveThreshold : tAutoNewQuestionType::anqAlways);
    EXPECT_EQ((std::array{lAids.AutoNewQuestionThreshold(), lAids.MaxPlayQuestion(), lAids.AutoNewQuestionDelay(),
                          lAids.AutoReplayQuestionDelay(), lAids.AnswerTimeLimit()}),
              (std::array{aVersion == lv71 ? 75 : 80, 3, 5, 8, 30}));
    EXPECT_EQ(lAids.ToneNaming(), tToneNamingFileV6::tnFixedDo);
    EXPECT_EQ(lAids.NoteArticulation(), tNoteArticulationFileV6::naLegato);
    EXPECT_EQ(lAids.MetronomeClickType(), tMetronomeClickTypeFileV6::mcAll);
    EXPECT_EQ(Saved(*lSetup, aVersion).toHex(' '), StreamForm(aExercise, aVersion).toHex(' '));
    return lSetup;
}

constexpr std::uint16_t cRootsGbCB = 1 << 6 | 1 << 0 | 1 << 11;

}  // namespace

TEST(SetupStorage, ReadsAndRewritesChordRecords)
{
    for (const tLessonVersion lVersion : cVersions) {
        SCOPED_TRACE(Ord(lVersion));
        const auto lSetup = LoadFixture<tChordExSetup>(excChordId, lVersion);
        EXPECT_EQ(lSetup->CheckedIDlist(), (tUniqueIntegerList{2, 7, 256}));
        EXPECT_EQ(lSetup->PlayMethodSet(), (tPlayStyleSet{tPlayMethodFileV6::pcHarmonic, tPlayMethodFileV6::pcRandom}));
        EXPECT_EQ(lSetup->AscendingMode(), tPlayCombinationFileV6::poForwBackw);
        EXPECT_EQ(lSetup->RootNKey(), tRootNKeyFileV7::rnkSpecificRoot);
        EXPECT_EQ(lSetup->KeySignaturesAsRootToneSet(), cRootsGbCB);
        EXPECT_EQ(lSetup->KeySignatureCycle(), tKeySignCycleFileV6::ksCyclicCCW);
        EXPECT_EQ(lSetup->StoredChordRootSelection(), tChordRootOptions::crStep145);
        EXPECT_EQ(lSetup->PlayTonicTypeResolved(), tTonicType::tncChord);
        EXPECT_EQ(lSetup->ChordVoicing(), tChordVoicingFileV6::cvOpen);
        EXPECT_EQ(lSetup->ToneRangeOption(), tToneRangeOption::trInstGuitar);
        EXPECT_EQ(lSetup->CommonToneSemitones(), 3);
        EXPECT_TRUE(lSetup->Option(tChordExSetupOption::olChordProg_Remove5th));
        EXPECT_FALSE(lSetup->Option(tChordExSetupOption::olChordProg_AddDeepRoot));
        EXPECT_TRUE(lSetup->Permissions().ForcedOn(lsPiano));
    }
}

TEST(SetupStorage, ReadsAndRewritesRhythmRecords)
{
    for (const tLessonVersion lVersion : cVersions) {
        SCOPED_TRACE(Ord(lVersion));
        const auto lSetup = LoadFixture<tRhythmExSetup>(excRhythmImit, lVersion);
        EXPECT_EQ(lSetup->TimeSignatures(),
                  (tTimeSignatureIndexSet{tTimeSignatureIndex::ts4_4, tTimeSignatureIndex::ts6_8}));
        EXPECT_EQ(lSetup->SelectedNoteValues(tNoteType::ntNormal), (tNoteValueSet{nvEighth, nvQuarter}));
        EXPECT_EQ(lSetup->SelectedNoteValues(tNoteType::ntSeptuplet), tNoteValueSet{nv16th});
        EXPECT_EQ(lSetup->SelectedRestValues(tNoteType::ntNormal), tNoteValueSet{nvQuarter});
        EXPECT_EQ(lSetup->SpecialPatterns(), tSpecialPatterns(0x81));
        EXPECT_EQ(
            (std::array{lSetup->BarCount(), lSetup->MaxChanges(), lSetup->EvaluationLevel(), lSetup->TempoFixed()}),
            (std::array{3, 4, 2, 120}));
        EXPECT_TRUE(lSetup->Ties() && lSetup->Swing8th() && !lSetup->Swing16th() && !lSetup->ForcePercussive());
        EXPECT_EQ(lSetup->UsesScoreLibrary(), lVersion != lv60);
        EXPECT_EQ(lSetup->GetTempo().has_value(), lVersion == lv60);
        EXPECT_EQ(lSetup->ImitShowStaffBefore(), lVersion >= lv70);
        EXPECT_EQ(lSetup->Permissions().CountInBars(), lVersion == lv71 ? 2 : 1);
    }
}

TEST(SetupStorage, ReadsAndRewritesMelodyRecords)
{
    for (const tLessonVersion lVersion : cVersions) {
        SCOPED_TRACE(Ord(lVersion));
        const auto lSetup = LoadFixture<tMelodyExSetup>(excMelodyDict, lVersion);
        EXPECT_EQ((std::array{lSetup->TonesCount(), lSetup->BarCount(), lSetup->MaxInterval(), lSetup->MaxAmbitus(),
                              lSetup->PredefinedScaleID(), lSetup->PredefinedProgressionID(), lSetup->TempoFixed()}),
                  (std::array{7, 4, 3, 5, 5, 1, 80}));
        EXPECT_EQ(lSetup->MelodySource(), tMelodySource::msGeneratedPitchRhythm);
        EXPECT_EQ(lSetup->CustomScale().GetAsArrayOfMidiTones(), (std::vector{62, 65, 70}));
        EXPECT_EQ(lSetup->PlayTonicScaleMode(), tScaleMode::roDorian);
        EXPECT_EQ(lSetup->FirstLastToneLimits(), tFirstLastToneLimits::fltLastToneRoot);
        EXPECT_EQ(lSetup->KeySignaturesAsRootToneSet(), cRootsGbCB);
        EXPECT_EQ(lSetup->GetToneRange(), tToneRange(60, 79));
        EXPECT_EQ(lSetup->PlayTonicTypeResolved(), tTonicType::tncCadence);
        EXPECT_EQ(lSetup->TimeSignature(), tTimeSignatureIndex::ts3_4);
        EXPECT_TRUE(lSetup->ExpandScale() && lSetup->Swing8th() && lSetup->IncEvalVoiceVolume()
                    && lSetup->GetSettingChecked(tExSetupSettingID::ecsEmphasizeEvaluated));
        EXPECT_TRUE(lSetup->Permissions().Available(lsMetronome) && !lSetup->Permissions().Available(lsAutoAnswer));
    }
}

TEST(SetupStorage, RefusesWhatALaterVersionStored)
{
    const struct {
        tExerciseID Exercise;
        int Offset;  ///< in the record
        int Value;
        const char* Text;
        bool ChangesNothing = true;
    } cCases[] = {{excChordId, 20, 4, "Chord: Unsupported value of AscendingMode"},
                  {excChordId, 25, 5, "Chord: Unsupported value of ChordRootSelection"},
                  {excChordId, 36, 0x70, "Chord: Unsupported Option"},
                  {excChordId, 38, 1, "Chord: Unsupported setting"},
                  {excChordId, 29, 17, "Pitch: unsupported aToneRangeV7:17", false},
                  {excChordId, 2, 0x40, "Permissions: Unsupported Forced setting", false},
                  {excChordId, 15, 3, "Permissions: Unsupported value of AutoEvaluateType = 3", false},
                  {excChordId, 37, 2, "PermissionsV71Chord: Unsupported setting", false},
                  {excRhythmImit, 31, 2, "Rhythm: Unsupported setting in Patterns"},
                  {excRhythmImit, 35, 3, "Rhythm: Unsupported Evaluation setting"},
                  {excRhythmImit, 41, 0x10, "PermissionsV71: Unsupported setting", false},
                  {excMelodyDict, 49, 0x04, "Melody: Unsupported Note value"},
                  {excMelodyDict, 54, 0x20, "Melody: Unsupported setting in Patterns"},
                  {excMelodyDict, 46, 0x08, "Melody: Unsupported Time Signature"},
                  {excMelodyDict, 58, 14, "Melody: Unsupported number of tones in the custom scale"},
                  {excMelodyDict, 45, 255, "Melody: Unsupported setting of end tone", false},
                  {excMelodyDict, 44, 21, "Melody: Unsupported combination of start/end tone", false}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Text);
        QByteArray lBytes = StreamForm(lCase.Exercise, lv71);
        lBytes[(lCase.Exercise == excChordId ? 12 : 4) + lCase.Offset] = static_cast<char>(lCase.Value);
        const auto lSetup = tExSetupBase::CreateType(lCase.Exercise);
        try {
            Load(*lSetup, lBytes, lv71);
            ADD_FAILURE();
        } catch (const eUnsupportedFeature& lError) {
            EXPECT_EQ(lError.Message(), lCase.Text);
        }
        EXPECT_EQ(lSetup->IsEqual(*tExSetupBase::CreateType(lCase.Exercise)), lCase.ChangesNothing);
    }
}

TEST(SetupStorage, RefusesDamagedFormsAsDamagedAndChecksTheVersion)
{
    const auto Grown = [](tExerciseID aExercise, tLessonVersion aVersion) {
        QByteArray lBytes = StreamForm(aExercise, aVersion) + '\0';
        ++lBytes[0];
        return lBytes;
    };
    const auto WithTimeLimit = [](int aSeconds) {
        QByteArray lBytes = StreamForm(excRhythmImit, lv60);
        lBytes[4 + 36 + 13] = static_cast<char>(aSeconds);
        return lBytes;
    };
    const struct {
        tExerciseID Exercise;
        tLessonVersion Version;
        QByteArray Bytes;
        const char* Text;
    } cCases[] = {
        {excChordId, lv71, Grown(excChordId, lv71), "Exercise setup format has changed: read:47 size:48"},
        {excRhythmImit, lv60, Grown(excRhythmImit, lv60), "the size of tRhythmExSetupV6file does not match"},
        {excRhythmImit, lv60, WithTimeLimit(181), "Unsupported value of Answer Time Limit"},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Text);
        try {
            Load(*tExSetupBase::CreateType(lCase.Exercise), lCase.Bytes, lCase.Version);
            ADD_FAILURE();
        } catch (const eStreamError& lError) {
            EXPECT_THAT(lError.Message().toStdString(), testing::HasSubstr(lCase.Text));
        }
    }
    EXPECT_NO_THROW(Load(*tExSetupBase::CreateType(excRhythmImit), WithTimeLimit(180), lv60));
    EXPECT_TRUE(Reports().empty());

    ExpectReport("tMelodyExSetup.SaveToStream: unsupported aLessonVersion:lvFuture");
    EXPECT_THROW(Saved(*tExSetupBase::CreateType(excMelodyRead), lvFuture), eAssertionFailed);
}

TEST(SetupStorage, RefusesCutFormsAndSurvivesDamagedOnes)
{
    AllowReport();
    for (const tExerciseID lExercise : {excChordId, excRhythmImit, excMelodyDict}) {
        for (const tLessonVersion lVersion : cVersions) {
            const QByteArray lWhole = StreamForm(lExercise, lVersion);
            const auto lSetup = tExSetupBase::CreateType(lExercise);
            for (int lSize = 1; lSize < lWhole.size(); ++lSize)
                EXPECT_FALSE(lSetup->SetAsBase64(lVersion, StreamToBase64(lWhole.first(lSize))));

            for (int lIndex = 0; lIndex < 3 * lWhole.size(); ++lIndex) {
                QByteArray lDamaged = lWhole;
                lDamaged[lIndex / 3] = static_cast<char>(Random(256));
                if (lSetup->SetAsBase64(lVersion, StreamToBase64(lDamaged)))
                    GuardedInternal("Use", [&] { lSetup->Clone()->GetAutoTitle(), lSetup->GetAsBase64(lVersion); });
            }
        }
    }
}

TEST(SetupStorage, Base64CarriesTheQuestionCountAndFallsBackOnDefaults)
{
    for (const tExerciseID lExercise : cAllExercises) {
        SCOPED_TRACE(Ord(lExercise));
        const auto lSource = tExSetupBase::CreateType(lExercise);
        const auto lTarget = tExSetupBase::CreateType(lExercise);
        lSource->SetQuestionCount(33);
        EXPECT_TRUE(lTarget->SetAsBase64(lv71, lSource->GetAsBase64(lv71)));
        EXPECT_TRUE(lTarget->IsEqual(*lSource));
        EXPECT_TRUE(lSource->Clone()->IsEqual(*lSource));

        EXPECT_FALSE(lTarget->SetAsBase64(lv71, ""));
        EXPECT_EQ(lTarget->QuestionCount(), 33);
        EXPECT_TRUE(lTarget->SetAsBase64(lv71, StreamToBase64(Saved(*lSource, lv71))));
        EXPECT_EQ(lTarget->QuestionCount(), 15);
        EXPECT_FALSE(lSource->SetAsBase64(lv71, "not Base64!"));
        EXPECT_TRUE(lSource->IsEqual(*tExSetupBase::CreateType(lExercise)));
    }
}

TEST(SetupStorage, ASenselessSpellingInTheCustomScaleIsNoRefusal)
{
    QByteArray lBytes = StreamForm(excMelodyDict, lv63);
    lBytes[4 + 78] = 99;
    lBytes[4 + 79] = 0;  // no mode either, so that the first tone tells it
    lBytes[4 + 77] = 68;
    const auto lSetup = tMelodyExSetup::Create(excMelodyDict);
    Load(*lSetup, lBytes, lv63);
    EXPECT_EQ(lSetup->CustomScaleMode(), tScaleMode::roMinor);
}
