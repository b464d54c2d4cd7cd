#include "music/sheet/system.h"
#include "music/theory/current_accidentals.h"
#include "music/theory/key.h"
#include "music/theory/time_signature.h"
#include "music/voices/bar_splitting.h"
#include "music/voices/voice_text.h"
#include "support/foundation/test_environment.h"

#include <gtest/gtest.h>

namespace {

using enum tTimeSignatureIndex;
using enum tNoteOption;

/// One character for each note.
template <class F>
QString Marks(const tVoiceStaff& aVoice, F aMark)
{
    QString lMarks;
    for (const tNotePtr& lNote : aVoice)
        lMarks += QChar(static_cast<char>(aMark(*lNote)));
    return lMarks;
}

QString Beams(const tVoiceStaff& aVoice)
{
    return Marks(aVoice, [](const tNote& aNote) { return aNote.BeamGroup() == 0 ? '-' : 'a' + aNote.BeamGroup() - 1; });
}

QString Stems(const tVoiceStaff& aVoice)
{
    return Marks(aVoice,
                 [](const tNote& aNote) { return aNote.StemDirection() == tTTFStemStyle::ssStemUp ? 'u' : 'd'; });
}

QString BarLines(const tVoiceStaff& aVoice)
{
    return Marks(aVoice, [](const tNote& aNote) { return "-|DF"[Ord(aNote.LastIn())]; });
}

QString Options(const tVoiceStaff& aVoice, tNoteOption aOption)
{
    return Marks(aVoice, [=](const tNote& aNote) { return aNote.Option(aOption) ? '*' : '-'; });
}

TEST(Engraving, EighthsAreBeamedByTheBeatGroupsOfEveryMeter)
{
    const std::pair<tTimeSignatureIndex, QString> cBars[] = {
        {ts2_2, "aaaabbbb"},  {ts3_2, "aaaabbbbcccc"}, {ts4_2, "aaaabbbbccccdddd"}, {ts2_4, "aabb"},
        {ts3_4, "aabbcc"},    {ts4_4, "aabbccdd"},     {ts5_4, "aabbccddee"},       {ts3_8, "aaa"},
        {ts4_8, "aabb"},      {ts5_8, "aaabb"},        {ts6_8, "aaabbb"},           {ts7_8, "aabbccc"},
        {ts9_8, "aaabbbccc"}, {ts12_8, "aaabbbcccddd"}};
    for (const auto& [lMeter, lBeams] : cBars) {
        SCOPED_TRACE(tTimeSignature::ToStr(lMeter).toStdString());
        const auto lVoice = MakeVoice(QString("x/8 ").repeated(lBeams.size() + 1), lMeter);
        EXPECT_EQ(Beams(*lVoice), lBeams + "-");
        EXPECT_EQ(BarLines(*lVoice), QString(lBeams.size() - 1, '-') + "|-");
        EXPECT_EQ(lVoice->BarCount(), 2);
        EXPECT_EQ(lVoice->Last()->Position(), tNotePosition(1, 0));
    }
}

TEST(Engraving, BeamsSpanInnerRestsAndWholeTuplets)
{
    const std::pair<QString, QString> cCases[] = {{"x/16 r x x r/8 x r/16 x x r", "aaaa---bb-"},
                                                  {"x/8 x/4 x/8 x x", "---aa"},
                                                  {"x/8q x x x x x/8 x", "aaaaabb"},
                                                  {"x/8 x/8t x x x/8", "-aaa-"},
                                                  {"x/16t x x x/8 x/4t x x", "aaaa---"},
                                                  {"[C4 E4]/8 [D4 F4] [C4 E4] r", "aaaa---"}};
    for (const auto& [lText, lBeams] : cCases)
        EXPECT_EQ(Beams(*MakeVoice(lText)), lBeams) << lText.toStdString();
}

TEST(Engraving, SecondBeamsBreakAtSubGroupsAndStubsPointInwards)
{
    EXPECT_EQ(Options(*MakeVoice("x/16 x x x x x", ts6_8), opLastInSubGroup), "-*-*-*");
    EXPECT_EQ(Options(*MakeVoice("x/16 x x/16t x x"), opLastInSubGroup), "-*--*");
    EXPECT_EQ(Options(*MakeVoice("x/16 x x x/8 x/16", ts6_8), opLastInSubGroup), "----*");
    EXPECT_EQ(Options(*MakeVoice("x/16 x/8 x/16 x/8. x/16 x/16 x/8."), opRSnip), "*----*-");
    EXPECT_EQ(Options(*MakeVoice("x/8. x/16 x/8 x/8 x/16 x/8.", ts6_8), opRSnip), "----*-");
}

TEST(Engraving, TupletsAreCountedByColumnAndStartAgainWhenFull)
{
    const auto lVoice = MakeVoice("[C4 E4]/8t r x x x x x/16s x x x x x x x/4");
    EXPECT_EQ(Marks(*lVoice, [](const tNote& aNote) { return '0' + aNote.PosInTuplet(); }), "112312312345670");
    EXPECT_EQ(BarLines(*lVoice).right(2), "-|");

    const auto lSlots = MakeVoice("_/8t _ _ _ x _");
    EXPECT_TRUE(lSlots->IsTupletGrayed(0));
    EXPECT_FALSE(lSlots->IsTupletGrayed(3));
}

TEST(Engraving, StemsPointAwayFromTheNoteFurthestFromTheMiddleLine)
{
    EXPECT_EQ(Stems(*MakeVoice("A4/4 B4 Cb5 A#4 x")), "udduu");
    EXPECT_EQ(Stems(*MakeVoice("C5/8 E4 A4 G5 G4/16 A4 A4 D5")), "uudduuuu");
    EXPECT_EQ(Stems(*MakeVoice("[C4 C5 E5]/2 [G4 F5]")), "uuudd");
    EXPECT_EQ(Stems(*MakeVoice("r/8t E5 F5")), "ddd");

    const auto lVoice = MakeVoice("C3/4 D3 C5");
    tSystem lSystem;
    lSystem.AddStave(tClefType::ctF);
    lVoice->CalculateNotesStave(lSystem);
    EXPECT_EQ(Stems(*lVoice), "udd");
    lVoice->SetStemDirection(tStemDirectionSetting::sdAlwaysUp);
    EXPECT_EQ(Stems(*lVoice), "uuu");
}

TEST(Engraving, AGrandStaffSplitsAtWrittenMiddleC)
{
    const auto lSystem = std::make_shared<tSystem>();
    lSystem->AddGrandStaff();
    const auto lVoice = MakeVoice("[G3 E4]/4 B#3 r Cb4");
    lVoice->SetSystem(lSystem);
    lVoice->CalculateStaffProperties();
    const auto lStaves = [&] {
        return Marks(*lVoice, [](const tNote& aNote) { return '0' + aNote.Layout().DestStave; });
    };
    EXPECT_EQ(lStaves(), "10110");
    EXPECT_EQ(Stems(*lVoice).left(2), "du");
    lVoice->SetAllowStaveShifting(false);
    EXPECT_EQ(lStaves(), "00000");
}

TEST(Engraving, AccidentalsLastToTheEndOfTheirBarInTheirOctave)
{
    // A double sharp that falls back to a sharp is cancelled first; one followed by a flat is not.
    const auto lVoice = MakeVoice("F#4/8 F4 F4 F#5 F#4 G##4 G#4 Bb4~ | Bb4/4 Bb4 G4 F#4 | A##4/4 Ab4 A4 A4");
    lVoice->Key().SetSignature(1);
    tCurrentAccidentals lInForce(lVoice->Key());
    QStringList lDrawn;
    for (const tNotePtr& lNote : *lVoice) {
        lNote->CalculateDrawnAccidental(lInForce.GetCurrent(lNote->NotationMidiTone()), false);
        const tAccidental lSign = lNote->DrawnAccidental();
        lDrawn.append((lSign.DrawExtraNatural() ? "n" : "") + QString::number(lSign.Value()));
        if (!lNote->IsTied())
            lInForce.SetCurrent(lNote->NotationMidiTone(), lNote->AbsoluteAccidental());
        if (lNote->LastIn() != tLastIn::liNone)
            lInForce.ResetToKeySignature(lVoice->Key());
    }
    EXPECT_EQ(lDrawn.join(' '), "0 10 0 0 -1 -2 n-1 1 0 1 0 0 -2 1 10 0");
}

TEST(Engraving, SwingDelaysOnlyPlainOffBeats)
{
    const auto lPlayed = [](const QString& aText, tTimeSignatureIndex aMeter, bool aSixteenths) {
        const auto lVoice = MakeVoice(aText, aMeter);
        lVoice->SetSwingOptions(!aSixteenths, aSixteenths);
        std::vector<int> lLengths;
        for (int lTime = 0; const tNotePtr& lNote : *lVoice) {
            EXPECT_EQ(lVoice->GetNoteAbsolutePlayedPosition(*lNote), lTime);
            lTime += lLengths.emplace_back(lNote->PlayedLength());
        }
        return lLengths;
    };
    EXPECT_EQ(lPlayed("x/8 x/4 x/8", ts4_4, false), (std::vector{1120, 1680, 560}));
    EXPECT_EQ(lPlayed("x/8 x/16 x x/8 x/16t x x", ts4_4, false), (std::vector{840, 420, 420, 840, 280, 280, 280}));
    EXPECT_EQ(lPlayed("x/8 x x", ts6_8, false), (std::vector{840, 840, 840}));
    EXPECT_EQ(lPlayed("x/8 x/16 x", ts4_4, true), (std::vector{840, 560, 280}));

    const auto lVoice = MakeVoice("x/8 x");
    EXPECT_LT(lVoice->Last()->PlayedPositionTime(), 0);
    lVoice->SetSwingOptions(true, false);
    lVoice->SetPlayedTempo(60);
    EXPECT_EQ(lVoice->Last()->PlayedPositionTime(), 667);
    EXPECT_EQ(lVoice->GetNoteAbsolutePosition(1), 840);
}

TEST(Engraving, BarLinesFollowEditsButWithoutAMeterStayAsGiven)
{
    const auto lVoice = MakeVoice("C4/2 D4 E4/1");
    EXPECT_EQ(Options(*lVoice, opFillsBar), "--*");
    lVoice->Last()->SetLastIn(tLastIn::liDoubleLineBar);
    lVoice->InsertNote(0, ParseNote("G4/2"));
    EXPECT_EQ(BarLines(*lVoice), "-|-D");

    const auto lFree = MakeVoice("C4 D4 E4", tsNoTime);
    EXPECT_EQ(BarLines(*lFree), "---");
    EXPECT_EQ(lFree->BarCount(), 3);
}

TEST(Engraving, HiddenRestsAreSkipped)
{
    const auto lVoice = MakeVoice("r/4 r _ x");
    lVoice->First()->SetOption(opPickupRest, true);
    lVoice->SetShowGrayedRests(false);
    EXPECT_EQ(Options(*lVoice, opSkipRest), "*-*-");
    lVoice->SetShowPickupRests(true);
    EXPECT_EQ(Options(*lVoice, opSkipRest), "--*-");
}

TEST(BarSplitting, ShowsTheBeat)
{
    struct tCase {
        tTimeSignatureIndex Meter;
        int StartEighths;
        int LengthEighths;
        QString Model;
        QString Expected;
    };
    const tCase cCases[] = {
        {ts4_4, 1, 7, "r", "r/8 r/4 r/2"}, {ts4_4, 2, 4, "r", "r/4 r"},      {ts4_4, 2, 4, "x", "x/2"},
        {ts4_4, 3, 2, "x", "x/8~ x"},      {ts4_4, 4, 7, "x", "x/2~ x/4."},  {ts4_4, 2, 3, "x", "x/4~ x/8"},
        {ts3_4, 2, 10, "r", "r/4 r r/2."}, {ts6_8, 1, 5, "r", "r/8 r r/4."}, {ts6_8, 0, 4, "x", "x/4.~ x/8"},
        {ts6_8, 1, 2, "x", "x/4"},         {ts7_8, 0, 7, "_", "_/4 _ _/4."}, {ts2_2, 2, 6, "_", "_/4 _/2"}};
    constexpr int cEighth = NoteTicks(tNoteValue::nvEighth);
    for (const tCase& lCase : cCases) {
        const auto lShown = MakeVoice("", tsNoTime);
        for (const tNotePtr& lNote : MakeSpanNotes(tTimeSignature(lCase.Meter), lCase.StartEighths * cEighth,
                                                   lCase.LengthEighths * cEighth, *ParseNote(lCase.Model)))
            lShown->AddNote(lNote);
        EXPECT_EQ(VoiceText(*lShown), lCase.Expected);
    }
}

TEST(BarSplitting, EveryWritableSpanOfABarAddsUp)
{
    constexpr int cStep = NoteTicks(tNoteValue::nv32nd) / 2;
    for (const tTimeSignatureIndex lIndex : {ts3_4, ts5_8, ts7_8, ts2_2}) {
        const tTimeSignature lMeter(lIndex);
        for (int lStart = 0; lStart < lMeter.BarLength(); lStart += cStep) {
            for (int lLength = cStep; lStart + lLength <= lMeter.BarLength(); lLength += cStep) {
                for (const tSplitStyle lStyle : cEnumMembers<tSplitStyle>) {
                    int lSum = 0;
                    for (const auto [lValue, lType] : SplitSpan(lMeter, lStart, lLength, lStyle))
                        lSum += NoteTicks(lValue, lType);
                    ASSERT_EQ(lSum, lLength == cStep ? 0 : lLength) << lStart;
                }
            }
        }
    }
}

}  // namespace
