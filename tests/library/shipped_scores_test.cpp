#include "library/scores/lib_score.h"
#include "library/scores/sqlite_score_lib.h"
#include "music/lists/voice_list_edit.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

TEST(ShippedScores, ThirtyPiecesOfEveryKindWithWholeBarsInEachVoice)
{
    tSQLiteScoreLib lLibrary;
    lLibrary.SetPath(KELVORANE_PROGRAM_DIR "/SongDatabase/songdatabase.db");
    ASSERT_TRUE(lLibrary.Open(false));
    const tScoreList& lScores = lLibrary.Scores();
    EXPECT_GE(lScores.Count(), 30);

    std::set<int> lKeys;
    std::set<tScaleMode> lModes;
    std::set<tTimeSignatureIndex> lMeters;
    int lTwoVoices = 0;
    int lWithChords = 0;
    int lRhythmOnly = 0;
    std::set<QString> lUpbeats;
    std::set<QString> lChordUpbeats;
    for (const auto& lScore : lScores) {
        SCOPED_TRACE(qPrintable(lScore->Title()));
        EXPECT_FALSE(lScore->Composer().isEmpty() || lScore->Category().isEmpty());
        EXPECT_GE(lScore->BarCount(), 4);
        lKeys.insert(lScore->Key());
        lModes.insert(lScore->ScaleMode());
        lMeters.insert(lScore->TimeSignature());
        lTwoVoices += lScore->VoiceCount() >= 2;
        lWithChords += lScore->Chords();
        lRhythmOnly += !lScore->VoiceIndexHasPitch(lScore->Chords() ? 1 : 0);
        const int lChordVoice = lScore->Chords() ? 0 : -1;
        int lChordsBegin = 0;
        int lMelodyBegins = std::numeric_limits<int>::max();
        for (int lVoice = 0; lVoice < lScore->TotalVoiceCount(); ++lVoice) {
            int lLength = 0;
            bool lLeading = true;
            for (const tNotePtr& lNote : lScore->FindVoice(lVoice)->Notes()) {
                if (lLeading && !lNote->IsARest()) {
                    if (lVoice == lChordVoice)
                        lChordsBegin = lLength;
                    else
                        lMelodyBegins = std::min(lMelodyBegins, lLength);
                }
                lLength += lNote->Length();
                // Only a voice that begins after the first beat of a bar, before its first tone, has them
                lLeading = lLeading && lNote->IsARest();
                if (lNote->Option(tNoteOption::opPickupRest)) {
                    EXPECT_TRUE(lLeading && lLength < lScore->GetBarLength()) << "voice " << lVoice;
                    (lVoice == lChordVoice ? lChordUpbeats : lUpbeats).insert(lScore->Title());
                }
            }
            EXPECT_EQ(lLength, lScore->BarCount() * lScore->GetBarLength()) << "voice " << lVoice;
        }
        // The chord symbols begin with the melody, at its upbeat, and not over the rests before it
        if (lChordVoice >= 0) {
            EXPECT_EQ(lChordsBegin, lMelodyBegins);
        }
    }
    EXPECT_GE(lKeys.size(), 5U);
    EXPECT_GE(lModes.size(), 4U);
    EXPECT_GE(lMeters.size(), 5U);
    EXPECT_GE(lTwoVoices, 3);
    EXPECT_GE(lWithChords, 5);
    EXPECT_GE(lRhythmOnly, 4);
    // The rests before an upbeat are pickup rests, as an imported upbeat has them; a voice that enters later keeps
    // its rests (the bass of "Little Canon")
    EXPECT_EQ(lUpbeats, (std::set<QString>{"Amazing Grace", "Greensleeves"}));
    EXPECT_EQ(lChordUpbeats, lUpbeats);
    lLibrary.Close(false);
}
