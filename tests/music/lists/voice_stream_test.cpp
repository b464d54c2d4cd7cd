#include "music/lists/voice_stream.h"

#include "foundation/random.h"
#include "foundation/storage/hashes.h"
#include "foundation/streams.h"
#include "music/chords/voice_chords.h"
#include "music/lists/voice_list.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

constexpr int cVersionOffset = 4;
constexpr int cChecksumOffset = 6;
constexpr int cBodyOffset = 10;

class VoiceStream : public testing::Test {
protected:
    VoiceStream()
    {
        fScore.Key().SetSignature(-7);
        fScore.Key().SetScale(tScaleMode::roDorian);
        fScore.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::ts3_4);
        fScore.SetSwingOptions(false, true);
        fScore.Staves().AddGrandStaff();
        fScore.Staves().AddStave(tClefType::ctPercussionLine);

        Add(tVoiceKind::vkLeadSheet, 0, "r/2 Gb4:cqMi7/4 Cb4:cq7b9/2.")[1]->SetChordRoot(63, tAccidentalCode::acFlat);
        tVoiceStaff& lMelody = Add(tVoiceKind::vkStaff, 0, "r/2 Bbb4/8t F##4 C5~ C5/4. Db5/8 r/4");
        lMelody[0]->SetOption(tNoteOption::opPickupRest, true);
        lMelody[1]->SetAccentuation(-12);
        lMelody.Last()->SetLastIn(tLastIn::liDoubleLineBar);
        lMelody.SetStemDirection(tStemDirectionSetting::sdAlwaysDown);
        tVoiceStaff& lChords = Add(tVoiceKind::vkEdit, 1, "[C3 G3]/2. [C3 A3]");
        lChords[2]->SetTiedNotePrev(lChords[0]);
        Add(tVoiceKind::vkStaff, 2, "x/16q x x x x r/2").SetMidiProfile(tVoiceMidiProfile::vmpClap);
    }

    tVoiceStaff& Add(tVoiceKind aKind, int aStave, const QString& aText)
    {
        const tVoicePtr lVoice = CreateVoice(aKind, tVoiceRole::vrNone, "Stimme ä");
        fScore.Add(lVoice);
        lVoice->SetStaffDestStave(aStave);
        WriteNotes(*lVoice, aText);
        return *lVoice;
    }

    void ExpectSameMusic(const tVoiceListStaff& aCopy) const
    {
        EXPECT_EQ(SaveVoiceList(aCopy), SaveVoiceList(fScore));
        EXPECT_EQ(aCopy.Key().Signature(), -7);
        EXPECT_EQ(aCopy.Key().Scale(), tScaleMode::roDorian);
        EXPECT_TRUE(aCopy[2]->Swing16th());
        EXPECT_TRUE(aCopy.Staves()[1].IsPartOfGrandStaff());
        ASSERT_EQ(aCopy.Count(), fScore.Count());
        for (const int lVoice : {0, 2, 3, 4}) {
            EXPECT_EQ(VoiceText(*aCopy[lVoice]), VoiceText(*fScore[lVoice]));
            EXPECT_EQ(VoiceKindOf(*aCopy[lVoice]), VoiceKindOf(*fScore[lVoice]));
            EXPECT_EQ(aCopy[lVoice]->StaffDestStave(), fScore[lVoice]->StaffDestStave());
        }
        EXPECT_EQ(aCopy[0]->GetToneNameList(), "? - Ebm7/Gb - Cb7b9");
        EXPECT_TRUE(aCopy[1]->ContainsNotes()) << "the harmony is made anew";
        EXPECT_TRUE(aCopy[2]->First()->Option(tNoteOption::opPickupRest));
        EXPECT_EQ(aCopy[2]->NoteAt(1)->Accentuation(), -12);
        EXPECT_EQ(aCopy[2]->Last()->LastIn(), tLastIn::liDoubleLineBar);
        EXPECT_EQ(aCopy[3]->NoteAt(2)->TiedNotePrev(), aCopy[3]->First());
    }

    tVoiceListStaff fScore;
};

}  // namespace

TEST_F(VoiceStream, ScoreSurvivesBeingStoredAndBeingCopied)
{
    tVoiceListStaff lCopy;
    LoadVoiceList(SaveVoiceList(fScore), lCopy);
    ExpectSameMusic(lCopy);
    EXPECT_EQ(lCopy.SheetParams().ShortestNoteValue(), tNoteValue::nv16th);

    lCopy.AssignVoicelist(fScore);
    ExpectSameMusic(lCopy);
    EXPECT_NE(lCopy[2]->First(), fScore[2]->First());
}

TEST_F(VoiceStream, DamagedBytesAreRefusedAndLeaveTheListAlone)
{
    const QByteArray lBytes = SaveVoiceList(fScore);
    for (qsizetype lIndex = 0; lIndex < lBytes.size(); ++lIndex) {
        QByteArray lMutated = lBytes;
        lMutated[lIndex] = static_cast<char>(lMutated[lIndex] ^ (1 << Random(8)));
        EXPECT_THROW(LoadVoiceList(lMutated, fScore), eError) << lIndex;
        EXPECT_THROW(LoadVoiceList(lBytes.left(lIndex), fScore), eStreamError) << lIndex;
    }
    QByteArray lLater = lBytes;
    ++lLater[cVersionOffset];
    EXPECT_THROW(LoadVoiceList(lLater, fScore), eUnsupportedFeature);
    EXPECT_EQ(SaveVoiceList(fScore), lBytes);
}

TEST_F(VoiceStream, ForgedBytesWithAValidChecksumAreRefusedOrGiveAUsableList)
{
    const QByteArray lBytes = SaveVoiceList(fScore);
    int lRefused = 0;
    for (qsizetype lIndex = cBodyOffset; lIndex < lBytes.size(); ++lIndex) {
        for (const int lValue : {0, 1, 2, 3, 0x7F, 0xFF}) {
            QByteArray lBody = lBytes.mid(cBodyOffset);
            lBody[lIndex - cBodyOffset] = static_cast<char>(lValue);
            tStreamWriter lForged;
            lForged.WriteBytes(lBytes.left(cChecksumOffset));
            lForged.WriteCardinal(Crc32(lBody));
            lForged.WriteBytes(lBody);

            tVoiceListStaff lList;
            try {
                LoadVoiceList(lForged.Data(), lList);
            } catch (const eStreamError&) {
                ++lRefused;
                continue;
            }
            lList.UpdateStavesContentsInfo(true);
            lList.SyncVoiceLengths();
            EXPECT_NO_THROW(LoadVoiceList(SaveVoiceList(lList), lList)) << lIndex << " " << lValue;
        }
    }
    EXPECT_GT(lRefused, lBytes.size());
}
