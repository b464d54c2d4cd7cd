#include "foundation/enums.h"
#include "foundation/random.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "library/scores/lib_score.h"
#include "music/lists/voice_list_question.h"
#include "music/voices/voice_text.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/pitch_ex_setup.h"
#include "questions/setups/rhythm_generate_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "support/answers/recorders.h"
#include "support/controls/widget_test.h"
#include "support/foundation/simulated_clock.h"
#include "support/foundation/test_environment.h"
#include "support/questions/question_bench.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <vector>

using enum tExerciseID;
using enum tTimeSignatureIndex;
using enum tSheetParamsOption;

namespace {

// Ten questions of every exercise that writes notes, each drawn as its exercise shows it, in both looks. The keys
// reach the farthest that questions are generated in, and the meters group their beats in different ways.
constexpr int cQuestions = 10;
constexpr std::array cKeys{0, cLastGeneratedKey, cFirstGeneratedKey, 4, -5, 3, -2, 2, -4, 1};
constexpr std::array cMeters{ts2_4, ts3_4, ts4_4, ts5_8, ts6_8, ts7_8, ts9_8};

/// How an exercise lays out the staff on which it shows its questions.
enum class tShownAs : std::uint8_t {
    saChords,       ///< tones struck together, spaced as half notes, without a meter
    saScale,        ///< tones side by side with their steps, spaced as whole notes
    saProgression,  ///< chords on a grand staff, spaced as whole notes
    saMelody,       ///< a melody in the key, spaced by its shortest note
    saRhythm,       ///< a clapped rhythm on a percussion line, with its meter and bar lines
    saCorrection,   ///< after the answer: the rhythm as written, and below it as played
};

struct tSweepCase {
    tExerciseID Exercise;
    tShownAs ShownAs;
    bool Keys;               ///< its questions stand in a key
    bool Meters;             ///< some of its questions have a meter
    bool FromScore = false;  ///< a melody from a score of several voices, all of them shown
};

// What no generated question has, but a score with all its voices shown may: chords of eighths and sixteenths under
// beams and alone, seconds and clusters with stems both ways. It is written in C major.
constexpr std::array cChordScore{"E4/8 F4 G4 A4 B4/4 G4 | C5/8 r/8 D5/16 E5 F5 G5 A5/2 | D5/4 C5 B4/8 A4 G4/4 | C5/1",
                                 "[C3 E3]/8 [D3 F3] [E3 G3] [F3 A3] [G3 A3]/4 [E3 F3 G3]/4 | "
                                 "[A3 C4]/8 r/8 [B3 D4]/16 [C4 E4] [D4 F4] [E4 G4] [F4 A4]/2 | "
                                 "[C4 D4]/4 [B3 C4 D4]/4 [A3 B3]/8 [G3 A3] [F3 G3 A3]/4 | [C3 E3 G3 C4]/1"};

constexpr std::array cCases{
    tSweepCase{excIntvalId, tShownAs::saChords, true, false},
    tSweepCase{excChordId, tShownAs::saChords, true, false},
    tSweepCase{excChordInv, tShownAs::saChords, true, false},
    tSweepCase{excIntvalSing, tShownAs::saChords, true, false},
    tSweepCase{excIntvalComp, tShownAs::saChords, false, false},
    tSweepCase{excScaleId, tShownAs::saScale, true, false},
    tSweepCase{excChordProg, tShownAs::saProgression, true, false},
    tSweepCase{excMelodyDict, tShownAs::saMelody, true, true},
    tSweepCase{excMelodyRead, tShownAs::saMelody, true, true},
    tSweepCase{excMelodyImit, tShownAs::saMelody, true, true},
    tSweepCase{excMelodyDict, tShownAs::saMelody, true, false, true},
    tSweepCase{excMelodyRead, tShownAs::saMelody, true, false, true},
    tSweepCase{excRhythmDict, tShownAs::saRhythm, false, true},
    tSweepCase{excRhythmRead, tShownAs::saRhythm, false, true},
    tSweepCase{excRhythmImit, tShownAs::saRhythm, false, true},
    tSweepCase{excRhythmCorr, tShownAs::saCorrection, false, true},
};

/// The score of chords on a treble and a bass stave, in C major, or with every note sharpened or flattened into seven
/// sharps or flats.
std::shared_ptr<tLibScore> MakeChordScore(int aKey)
{
    tVoiceListStaff lList;
    lList.TimeSignature().SetTimeSignatureIndex(ts4_4);
    lList.Key().SetSignature(aKey);
    lList.Staves().Clear();
    lList.Staves().AddGrandStaff();
    for (int lStave = 0; lStave < 2; ++lStave) {
        const auto lVoice = std::make_shared<tVoiceStaff>();
        lVoice->SetStaffDestStave(lStave);
        lList.Add(lVoice);
        const QString lSign = aKey > 0 ? QStringLiteral("#") : aKey < 0 ? QStringLiteral("b") : QString();
        WriteNotes(*lVoice,
                   QString(cChordScore[lStave]).replace(QRegularExpression("([A-G])(\\d)"), "\\1" + lSign + "\\2"));
    }
    auto lScore = std::make_shared<tLibScore>(tScoreRecord{.UniqueId = 1, .Title = "Chords"});
    lScore->AssignVoiceList(lList);
    return lScore;
}

/// The program's own paper.
class tSweepStaffImages : public tImagesStaff {
public:
    tSweepStaffImages() { LoadProgramImages(); }
};

/// Question aIndex of the setup: the default with its key and its meter. A generated melody has a rhythm, and so a
/// meter, from the fourth question on. The score is moved into the key, but for its second and third question is
/// written in seven sharps or flats, which no question is moved into, and shown as written.
void VaryTheSetup(tQuestionBench& aBench, const tSweepCase& aCase, int aIndex)
{
    tExSetupBase& lSetup = *aBench.Setup;
    const bool lMelody = aCase.ShownAs == tShownAs::saMelody;
    if (aCase.FromScore) {
        tScoreLibExSetup& lScores = *lSetup.AsScoreLib();
        lScores.SetMelodySource(tMelodySource::msScoreLibrary);
        lScores.SetShowAllVoices(true);
        const int lWritten = aIndex == 1 ? cMaxKeySignature : aIndex == 2 ? -cMaxKeySignature : 0;
        tLessonScoreRefList& lList = lScores.ScoreReferenceList();
        lList.Add(tLessonScoreReference::CreateFromScore(MakeChordScore(lWritten), lList.Capabilities()));
        if (lWritten != 0) {
            aBench.Apply();
            return;
        }
    } else if (lMelody) {
        lSetup.AsMelody()->SetMelodySource(aIndex < 3 ? tMelodySource::msGeneratedPitch
                                                      : tMelodySource::msGeneratedPitchRhythm);
    }
    if (aCase.Keys) {
        tPitchExSetup& lPitch = *lSetup.AsPitch();
        lPitch.SetRootNKey(tRootNKeyFileV7::rnkSpecificKey);
        for (int lKey = -cMaxKeySignature; lKey <= cMaxKeySignature; ++lKey)
            lPitch.SetKeySignatureSetting(lKey, lKey == cKeys[aIndex]);
    }
    if (aCase.Meters && (!lMelody || aIndex >= 3))
        lSetup.AsRhythmGenerate()->SetTimeSignature(cMeters[aIndex % cMeters.size()]);
    aBench.Apply();
}

/// What the exercise sets on its list and voices before it shows a question.
void ShowAsTheExercise(tQuestionBench& aBench, tShownAs aShownAs)
{
    tVoiceListQuestion& lList = *aBench.List;
    tSheetParams& lSheet = lList.SheetParams();
    const auto SetMargins = [&](int aLeft, int aRight) {
        lSheet.SetBarMarginLeftScaled(aLeft);
        lSheet.SetBarMarginRightScaled(aRight);
    };
    switch (aShownAs) {
    case tShownAs::saChords:
        lSheet.SetOption(soShowKeySignatures, true);
        lSheet.SetOption(soShowTimeSignatures, false);
        lSheet.SetShortestNoteValue(tNoteValue::nvHalf);
        SetMargins(800, 50);
        aBench.Voice->SetStaffBlockChords(true);
        break;
    case tShownAs::saScale:
        lSheet.SetOption(soShowKeySignatures, true);
        lSheet.SetOption(soShowTimeSignatures, false);
        lSheet.SetOption(soHorizontalNotation, true);
        lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
        SetMargins(5, 0);
        lList.Key().SetTwoOctaveNumbering(true);
        aBench.Voice->SetStaffBlockChords(false);
        aBench.Voice->SetStaffToneSteps(true);
        break;
    case tShownAs::saProgression:
        lList.Staves().ResetToClef(tCleffSettingV6::csGrandStaff);
        lSheet.SetOption(soShowTimeSignatures, false);
        lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
        SetMargins(500, 200);
        break;
    case tShownAs::saMelody:
        lSheet.SetOption(soShowKeySignatures, true);
        lSheet.SetShortestNoteValue(lList.TimeSignature().Index() == tsNoTime ? tNoteValue::nvWhole
                                                                              : lList.GetShortestNoteValue(true));
        break;
    case tShownAs::saRhythm:
        lSheet.SetOptions({soShowTimeSignatures, soShowBarlines});
        lSheet.SetShortestNoteValue(lList.GetShortestNoteValue(true));
        break;
    case tShownAs::saCorrection:
        lSheet.SetOptions({soShowTimeSignatures, soShowBarlines});
        lSheet.SetShortestNoteValue(lList.GetShortestNoteValue(true));
        if (lList.Staves().Count() < 2)
            lList.Staves().AddStave(tClefType::ctPercussionLine);
        lSheet.SetStaveLabel(0, QStringLiteral("As written"));
        lSheet.SetStaveLabel(1, QStringLiteral("As played"));
        if (const tVoicePtr lPlayed = lList.QuestionVoiceFirst()) {
            lPlayed->SetStaffDestStave(1);
            lPlayed->SetHideNotes(false);
        }
        break;
    }
    // As after the answer, when every question's notes are shown.
    for (const tVoicePtr& lVoice : lList.Voices())
        lVoice->SetVisible(true);
}

/// The strokes that run straight down between two y, each of adjacent dark columns between two x.
int StraightStrokes(const QImage& aImage, int aLeft, int aRight, int aTop, int aBottom)
{
    int lStrokes = 0;
    bool lInStroke = false;
    for (int lX = aLeft; lX <= aRight; ++lX) {
        bool lStraight = true;
        for (int lY = aTop; lY <= aBottom && lStraight; ++lY)
            lStraight = aImage.valid(lX, lY) && aImage.pixelColor(lX, lY).lightness() < 128;
        lStrokes += lStraight && !lInStroke ? 1 : 0;
        lInStroke = lStraight;
    }
    return lStrokes;
}

/// The drawn notes with a head: of the visible voices, not rests.
std::vector<const tNote*> DrawnHeads(const tVoiceListQuestion& aList)
{
    std::vector<const tNote*> lHeads;
    for (const tVoicePtr& lVoice : aList.Voices()) {
        if (!lVoice->Visible() || lVoice->HideNotes())
            continue;
        for (const tNotePtr& lNote : *lVoice) {
            if (!lNote->IsARest() && lNote->Option(tNoteOption::opVisible))
                lHeads.push_back(lNote.get());
        }
    }
    return lHeads;
}

/// The chords of a voice with a stem: its notes that start together, two or more.
std::vector<std::vector<const tNote*>> StemmedChords(const tVoiceStaff& aVoice)
{
    std::vector<std::vector<const tNote*>> lChords;
    for (int lIndex = 0; lIndex < aVoice.Count();) {
        std::vector<const tNote*> lChord;
        const auto lStart = aVoice.GetNoteAbsolutePosition(lIndex);
        for (; lIndex < aVoice.Count() && aVoice.GetNoteAbsolutePosition(lIndex) == lStart; ++lIndex) {
            if (!aVoice[lIndex]->IsARest())
                lChord.push_back(aVoice[lIndex].get());
        }
        if (lChord.size() > 1 && lChord.front()->NoteValue() < tNoteValue::nvWhole)
            lChords.push_back(std::move(lChord));
    }
    return lChords;
}

/// What the drawing of a question must hold whatever the music: nothing cut off at the staff's edges, no head
/// over another, and one stem for each chord.
void ExpectSoundDrawing(const QImage& aImage, const tVoiceListQuestion& aList, int aLineHeight)
{
    const int lW = aImage.width();
    const int lH = aImage.height();
    const int lL = aLineHeight;
    EXPECT_EQ(InkIn(aImage, QRect(0, 0, lW, 2)), 0) << "at the top edge";
    EXPECT_EQ(InkIn(aImage, QRect(0, lH - 2, lW, 2)), 0) << "at the bottom edge";
    EXPECT_EQ(InkIn(aImage, QRect(0, 0, 2, lH)), 0) << "at the left edge";
    EXPECT_EQ(InkIn(aImage, QRect(lW - 2, 0, 2, lH)), 0) << "at the right edge";
    for (const tStaffBar& lBar : aList.SheetParams().Bars())
        EXPECT_LT(lBar.BarRect.Right, lW) << "a bar ends past the right edge";

    const std::vector<const tNote*> lHeads = DrawnHeads(aList);
    for (auto lA = lHeads.begin(); lA != lHeads.end(); ++lA) {
        for (auto lB = std::next(lA); lB != lHeads.end(); ++lB) {
            const tNoteLayout& lAt = (*lA)->Layout();
            const tNoteLayout& lOther = (*lB)->Layout();
            if (std::abs(lAt.YPos - lOther.YPos) >= lL)
                continue;
            EXPECT_GE(std::abs(lAt.XPos - lOther.XPos), std::min(lAt.NoteRect.Width(), lOther.NoteRect.Width()) - 2)
                << ToneText(**lA).toStdString() << " and " << ToneText(**lB).toStdString() << " overlap at x "
                << lAt.XPos;
        }
    }

    // Beyond the chord's far head, along the first two spaces of its stem's length, one stroke runs straight: its
    // stem. Flags curve, and beams and lines lie across.
    for (const tVoicePtr& lVoice : aList.Voices()) {
        if (!lVoice->Visible() || lVoice->HideNotes())
            continue;
        for (const std::vector<const tNote*>& lChord : StemmedChords(*lVoice)) {
            const auto [lLow, lHigh] =
                std::ranges::minmax(lChord, {}, [](const tNote* aNote) { return -aNote->Layout().YPos; });
            int lLeft = lLow->Layout().NoteRect.Left;
            int lRight = lLow->Layout().NoteRect.Right;
            for (const tNote* lNote : lChord) {
                lLeft = std::min(lLeft, lNote->Layout().NoteRect.Left);
                lRight = std::max(lRight, lNote->Layout().NoteRect.Right);
            }
            const bool lUp = lLow->StemDirection() == tTTFStemStyle::ssStemUp;
            const int lFrom = lUp ? lHigh->Layout().YPos - 3 * lL / 4 : lLow->Layout().YPos + 3 * lL / 4;
            const int lTo = lUp ? lFrom - 2 * lL : lFrom + 2 * lL;
            EXPECT_EQ(StraightStrokes(aImage, lLeft, lRight, std::min(lFrom, lTo), std::max(lFrom, lTo)), 1)
                << "the chord at " << ToneText(*lLow).toStdString() << " has other than one stem";
        }
    }
}

QString SnapshotName(const tSweepCase& aCase, int aIndex, const tVoiceListQuestion& aList, tTTFStyle aStyle)
{
    const tTimeSignatureIndex lMeter = aList.TimeSignature().Index();
    return QStringLiteral("sweep_%1%2_q%3_key%4_%5_%6")
        .arg(EnumName(aCase.Exercise).mid(3), aCase.FromScore ? QStringLiteral("Score") : QString())
        .arg(aIndex)
        .arg(aList.Key().Signature())
        .arg(lMeter == tsNoTime || lMeter == tsNotSet ? QStringLiteral("free") : EnumName(lMeter).mid(2))
        .arg(aStyle == tTTFStyle::ttJazz ? QStringLiteral("jazz") : QStringLiteral("classic"));
}

}  // namespace

TEST(GeneratedStaves, TenQuestionsOfEveryExerciseThatWritesNotesAreDrawnSoundlyInBothLooks)
{
    tSweepStaffImages lImages;
    tRecordingManager lManager;
    tTestWindow lWindow;
    lWindow.resize(1020, 340);
    ShowAndActivate(&lWindow);
    auto* lStaff = new tInstStaff(&lWindow, 1);
    lStaff->setGeometry(10, 10, 1000, 320);
    lStaff->SetFrames(&lImages);
    lStaff->SetZoom(100);
    lStaff->SetInstrumentManager(&lManager);
    lStaff->show();

    for (const tSweepCase& lCase : cCases) {
        for (int lIndex = 0; lIndex < cQuestions; ++lIndex) {
            // A setup of its own for each question: only a setup's first question takes the key that it gives.
            tQuestionBench lBench(lCase.Exercise);
            // The bench keeps the list; the staff only looks at it.
            lManager.State.Voices = std::shared_ptr<tVoiceListStaff>(std::shared_ptr<void>(), lBench.List.get());
            // Exercises that share a generator get questions of their own.
            SeedRandom(4000 + 100 * static_cast<int>(&lCase - cCases.data()) + lIndex);
            VaryTheSetup(lBench, lCase, lIndex);
            lBench.Next();
            ShowAsTheExercise(lBench, lCase.ShownAs);
            for (const tTTFStyle lStyle : {tTTFStyle::ttClassical, tTTFStyle::ttJazz}) {
                lStaff->SetTTFStyle(lStyle);
                lStaff->SetRecalculate(tCalcNeeded::cnAll, true, "GeneratedStaves");
                lStaff->repaint();
                TestClock().RunPending();
                SettleWidgets();
                const QString lName = SnapshotName(lCase, lIndex, *lBench.List, lStyle);
                SCOPED_TRACE(qPrintable(lName + ": " + VoiceText(*lBench.Voice)));
                const QImage lImage = lStaff->OffscreenBitmap();
                SaveSnapshot(lImage, lName);
                ExpectSoundDrawing(lImage, *lBench.List, lStaff->LineHeight());
            }
            lManager.State.Voices.reset();
            lStaff->SetRecalculate(tCalcNeeded::cnAll, true, "GeneratedStaves");
        }
    }
}
