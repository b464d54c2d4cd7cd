#include "foundation/prog_str.h"
#include "music/theory/time_signature.h"
#include "music/voices/voice_text.h"
#include "questions/generators/rhythm_correction.h"
#include "questions/generators/rhythm_questions.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gmock/gmock.h>

#include <set>

using enum tExerciseID;
using enum tNoteType;
using enum tNoteValue;
using enum tTimeSignatureIndex;

namespace {

struct tRhythmBench : tQuestionBench {
    tRhythmBench(tExerciseID aExercise, tTimeSignatureIndex aMeter, tNoteValueSet aNotes, tNoteValueSet aRests = {})
        : tQuestionBench(aExercise)
    {
        Rhythm.SetTimeSignature(aMeter);
        Rhythm.SetSelectedNoteValues(ntNormal, aNotes);
        Rhythm.SetSelectedRestValues(ntNormal, aRests);
        Apply();
    }

    void ApplyEverything(int aBars)
    {
        for (const tNoteType lType : cEnumMembers<tNoteType>) {
            Rhythm.SetSelectedNoteValues(lType, tNoteValueSet::Range(lType == ntNormal ? nv32nd : nv16th, nvWhole));
            Rhythm.SetSelectedRestValues(lType, {nv16th, nvEighth, nvQuarter});
        }
        Rhythm.SetSpecialPatterns(0xFF);
        Rhythm.SetTies(true);
        Rhythm.SetBarCount(aBars);
        Apply();
    }

    /// All rhythms that come up.
    std::set<QString> Repertoire()
    {
        std::set<QString> lTexts;
        for (int lQuestion = 0; lQuestion < 400; ++lQuestion)
            lTexts.insert(VoiceText(Next()));
        return lTexts;
    }

    tRhythmExSetup& Rhythm = *Setup->AsRhythm();
};

/// When the notes are struck, in ticks.
std::set<int> Onsets(const tVoiceStaff& aVoice)
{
    std::set<int> lOnsets;
    for (const tNotePtr& lNote : aVoice) {
        if (!lNote->IsARest() && !lNote->IsTied())
            lOnsets.insert(aVoice.GetNoteAbsolutePosition(*lNote));
    }
    return lOnsets;
}

/// The meters whose groups of three eighths leave no room for five or seven notes in the time of four.
constexpr tTimeSignatureIndexSet cThreeEighthMeters{ts3_8, ts5_8, ts6_8, ts9_8, ts12_8};

/// A note that notation would split at a group of eighths, or a tuplet that does not share out its group evenly
/// ("x/8t" in 6/8). Empty when there is none.
QString NoteAcrossGroups(const tVoiceStaff& aVoice)
{
    const tTimeSignature& lMeter = aVoice.TimeSignature();
    for (int lIndex = 0, lStart = 0; lIndex < aVoice.Count();) {
        const tNote& lNote = *aVoice[lIndex];
        const int lNotes = lNote.IsTuplet() ? lNote.TupletLength() : 1;
        const int lLength = lNotes * lNote.Length();
        const bool lEven = !lNote.IsTuplet() || lMeter.GetCurrentGroupLength(lStart) % lLength == 0;
        const bool lFillsGroups = lMeter.IsBeginningOfGroup(lStart) && lMeter.IsBeginningOfGroup(lStart + lLength);
        if (lLength <= lMeter.GetEmptySpaceInGroup(lStart) ? !lEven : !lFillsGroups)
            return QString("note %1 of ").arg(lIndex) + VoiceText(aVoice);
        lIndex += lNotes;
        lStart += lLength;
    }
    return {};
}

}  // namespace

TEST(RandomRhythm, KeepsTheGroupsOfEighthMeters)
{
    for (const tTimeSignatureIndex lMeter : {ts5_8, ts6_8, ts7_8, ts9_8}) {
        tRhythmBench lRhythm(excRhythmDict, lMeter, {nvEighth, nvQuarter, nvHalf}, {nvEighth, nvQuarter, nvHalf});
        lRhythm.Rhythm.SetSelectedNoteValues(ntTriplet, {nv16th, nvEighth, nvQuarter});
        lRhythm.Rhythm.SetBarCount(2);
        lRhythm.Apply();

        // A melody comes to rest on its longest value where that fits.
        tQuestionBench lMelody(excMelodyDict);
        tMelodyExSetup& lMelodySetup = *lMelody.Setup->AsMelody();
        lMelodySetup.SetMelodySource(tMelodySource::msGeneratedPitchRhythm);
        lMelodySetup.SetTimeSignature(lMeter);
        lMelodySetup.SetBarCount(2);
        lMelody.Apply();

        for (tQuestionBench* lBench : {static_cast<tQuestionBench*>(&lRhythm), &lMelody}) {
            for (int lQuestion = 0; lQuestion < 100; ++lQuestion)
                ASSERT_EQ(NoteAcrossGroups(lBench->Next()), QString()) << qPrintable(EnumName(lMeter));
        }
    }
}

TEST(RandomRhythm, FillsEveryBarOfEveryMeter)
{
    for (const tTimeSignatureIndex lMeter : cAllMeters) {
        tRhythmBench lBench(excRhythmRead, lMeter, {});
        lBench.ApplyEverything(4);
        tNoteTypeSet lTypes;
        bool lHadTie = false;
        bool lHadRest = false;
        for (int lQuestion = 0; lQuestion < 60; ++lQuestion) {
            const tVoiceStaff& lVoice = lBench.Next();
            SCOPED_TRACE(qPrintable(EnumName(lMeter) + ": " + VoiceText(lVoice)));
            const int lBarLength = lVoice.TimeSignature().BarLength();
            ASSERT_EQ(lVoice.Length(), 4 * lBarLength);
            ASSERT_EQ(lBench.Generator<tVGRhythm>().BarCount(), 4);
            for (const tNotePtr& lNote : lVoice) {
                ASSERT_LE(lNote->Position().PositionInBar + lNote->Length(), lBarLength);
                ASSERT_FALSE(lNote->IsTied() && (lNote->IsARest() || lNote->TiedNotePrev()->IsARest()));
                lTypes.Include(lNote->NoteType());
                lHadTie |= lNote->IsTied();
                lHadRest |= lNote->IsARest();
            }
        }
        const tNoteTypeSet lExpected = cThreeEighthMeters.Contains(lMeter)
                                           ? tNoteTypeSet::All() - tNoteTypeSet{ntQuintuplet, ntSeptuplet}
                                           : tNoteTypeSet::All();
        EXPECT_TRUE(lTypes == lExpected && lHadTie && lHadRest) << Ord(lMeter);
    }
}

TEST(RandomRhythm, ShowsTheBeat)
{
    using tTexts = std::set<QString>;
    EXPECT_EQ(tRhythmBench(excRhythmRead, ts4_4, {nvQuarter, nvHalf}).Repertoire(),
              (tTexts{"x/2 x", "x/2 x/4 x", "x/4 x x/2", "x/4 x x x", "x/4 x/2 x/4"}));
    EXPECT_EQ(tRhythmBench(excRhythmDict, ts3_8, {nvEighth, nvQuarter}).Repertoire(),
              (tTexts{"x/8 x x", "x/4 x/8", "x/8 x/4"}));
    EXPECT_EQ(tRhythmBench(excRhythmRead, ts2_4, {nvHalf}, {nvHalf}).Repertoire(), tTexts{"x/2"}) << "never silent";

    tRhythmBench lPairs(excRhythmRead, ts2_4, {}, {nvEighth, nvQuarter});
    lPairs.Rhythm.SetSelectedPattern(0, true);
    lPairs.Apply();
    for (const QString& lText : lPairs.Repertoire())
        EXPECT_FALSE(lText.startsWith("r/8 r ")) << qPrintable(lText);
}

TEST(RandomRhythm, EndsEarlyWithAnAlertWhenNoPatternFits)
{
    ExpectReport(ProgStr(str::NoRhythmPatternFits));
    EXPECT_TRUE(tRhythmBench(excRhythmRead, ts3_4, {nvWhole}).Next().IsEmpty());
}

TEST(RandomRhythm, RarelyComesTwiceInARow)
{
    for (const tExerciseID lExercise : {excRhythmRead, excRhythmDict}) {
        tRhythmBench lBench(lExercise, ts3_8, {nvEighth, nvQuarter});
        int lRepeats = 0;
        std::uint32_t lLast = 0;
        for (int lQuestion = 0; lQuestion < 400; ++lQuestion)
            lRepeats += std::exchange(lLast, lBench.Next().GetHash()) == lBench.Voice->GetHash();
        EXPECT_LT(lRepeats, 100) << "without a second try, about 150 would";
    }
}

TEST(RhythmCorrection, ChangesNotesThatAreApartAndKeepsTheTime)
{
    for (const tTimeSignatureIndex lMeter : cAllMeters) {
        tRhythmBench lBench(excRhythmCorr, lMeter, {});
        lBench.Rhythm.SetMaxChanges(3);
        lBench.ApplyEverything(6);
        for (int lQuestion = 0; lQuestion < 20; ++lQuestion) {
            const tVoiceStaff& lOriginal = lBench.Next();
            const tVoiceStaff& lChanged = *lBench.List->QuestionVoiceFirst();
            SCOPED_TRACE(qPrintable(VoiceText(lOriginal) + "\n" + VoiceText(lChanged)));
            ASSERT_EQ(lChanged.Length(), lOriginal.Length());

            std::vector<int> lAudible;
            std::ranges::set_symmetric_difference(Onsets(lOriginal), Onsets(lChanged), std::back_inserter(lAudible));
            for (int& lPlace : lAudible)
                lPlace = lOriginal.GetNoteIndexAtAbsolutePosition(lPlace, false);
            ASSERT_THAT(lBench.Generator<tVGRhythmCorrection>().GetChangeIndexSet(),
                        testing::ElementsAreArray(lAudible));
            ASSERT_EQ(lAudible.size(), 3u);
            ASSERT_TRUE(lAudible[1] - lAudible[0] > 1 && lAudible[2] - lAudible[1] > 1);
        }
    }
}

TEST(RhythmCorrection, ReachesEveryNoteOfALongRhythm)
{
    tRhythmBench lBench(excRhythmCorr, ts4_4, {nv32nd});
    lBench.Rhythm.SetBarCount(12);
    lBench.Rhythm.SetMaxChanges(0);
    lBench.Apply();
    lBench.Next();
    auto& lGenerator = lBench.Generator<tVGRhythmCorrection>();
    EXPECT_GE(*lGenerator.GetChangeIndexSet().rbegin(), 382);

    const std::set<int> lOfQuestion = lGenerator.GetChangeIndexSet();
    lGenerator.SetExampleMode(true);
    lBench.Next();
    EXPECT_EQ(lBench.List->QuestionVoiceFirst()->StaffDestStave(), 1);
    lGenerator.SetExampleMode(false);
    EXPECT_EQ(lGenerator.GetChangeIndexSet(), lOfQuestion);
}
