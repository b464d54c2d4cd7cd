#include "foundation/prog_str.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/setup_texts.h"
#include "questions/strings.h"

using enum tToneDefinitionType;

namespace {

constexpr int cLongestInversionsTitle = 45;
constexpr int cBuiltInTriadCount = 7;
constexpr int cDiminishedFifth = 6;
constexpr int cAugmentedFifth = 8;
constexpr int cDiminishedSeventh = 9;
constexpr char cParagraph[] = "<br><br>";

QStringList NamesOf(const tUniqueIntegerList& aIDs, const tToneDefinitionList& aList)
{
    QStringList lNames;
    for (const int lID : aIDs)
        lNames << aList.GetDefinedByIDStatic(lID).NamePlainText();
    return lNames;
}

/// Empty unless the intervals follow each other without a gap.
QString IntervalRunTitle(const tUniqueIntegerList& aIDs, const QStringList& aNames)
{
    const bool lIsRun = aIDs.Items().back() - aIDs.Items().front() + 1 == aIDs.Count();
    return lIsRun ? ProgStr(str::TitleIntervalRun, aNames.front(), aNames.back()) : QString();
}

QString InvertedChordsTitle(const tUniqueIntegerList& aIDs, const tChordInvDefinitionList& aInversions)
{
    tUniqueIntegerList lChordIDs;
    for (const int lID : aIDs) {
        if (const int lChordID = aInversions.GetDefinedByIDStatic(lID).GetPackedAlterations(); lChordID >= 0)
            lChordIDs.Add(lChordID);
    }
    if (lChordIDs.IsEmpty())
        return {};
    const QString lNames = JoinWithAmpersand(NamesOf(lChordIDs, aInversions.ChordDefinitionList()));
    const QString lTitle =
        ProgStr(lChordIDs.Count() == 1 ? str::TitleInversionsOfOne : str::TitleInversionsOfMany, lNames);
    return lTitle.size() > cLongestInversionsTitle ? lNames : lTitle;
}

QString HtmlName(const tChordDefinitionStatic& aDefinition)
{
    return aDefinition.NamePlainText().toHtmlEscaped();
}

int SemitonesUpTo(const tChordDefinitionStatic& aChord, int aToneIndex)
{
    return aChord.Tones[aToneIndex].Tone - aChord.Tones[0].Tone;
}

QString IntervalName(int aSemitones)
{
    return HtmlName(tPredefinedTones::Interval(aSemitones));
}

QString TriadDescription(const tChordDefinitionStatic& aChord)
{
    const int lFifth = SemitonesUpTo(aChord, 2);
    const QString lFifthName = lFifth == cDiminishedFifth  ? ProgStr(str::DescribeDiminishedFifth)
                               : lFifth == cAugmentedFifth ? ProgStr(str::DescribeAugmentedFifth)
                                                           : IntervalName(lFifth);
    return ProgStr(str::DescribeTriad, HtmlName(aChord), IntervalName(SemitonesUpTo(aChord, 1)), lFifthName)
           + cParagraph;
}

/// Empty for a chord that is not built on a common triad.
QString FourNoteDescription(const tChordDefinitionStatic& aChord)
{
    const int lTop = SemitonesUpTo(aChord, 3);
    const bool lIsDiminished =
        lTop == cDiminishedSeventh && aChord.Tones[3].Accidental == tAccidentalCode::acDoubleFlat;
    for (int lID = 0; lID < cBuiltInTriadCount; ++lID) {
        const tChordDefinitionStatic lTriad = tPredefinedTones::Chord(lID);
        if (SemitonesUpTo(lTriad, 1) == SemitonesUpTo(aChord, 1)
            && SemitonesUpTo(lTriad, 2) == SemitonesUpTo(aChord, 2))
            return ProgStr(str::DescribeFourNoteChord, HtmlName(aChord), HtmlName(lTriad),
                           lIsDiminished ? ProgStr(str::DescribeDiminishedSeventh) : IntervalName(lTop))
                   + cParagraph;
    }
    return {};
}

QString ChordsDescription(const tUniqueIntegerList& aIDs, const tToneDefinitionList& aChords)
{
    QString lHtml;
    for (const int lID : aIDs) {
        const tChordDefinitionStatic lChord = aChords.GetDefinedByIDStatic(lID);
        if (lChord.TonesCount == 3)
            lHtml += TriadDescription(lChord);
        else if (lChord.TonesCount == 4)
            lHtml += FourNoteDescription(lChord);
    }
    return lHtml;
}

QString IntervalsDescription(const tUniqueIntegerList& aIDs, tPlayStyleSet aPlayMethods)
{
    QString lHtml = ProgStr(str::DescribeIntervalsIntro) + cParagraph;
    for (const int lSemitones : aIDs) {
        if (lSemitones <= cSemitonesPerOctave)
            lHtml += OSFormat("<b>%s:</b> \"<i>%s</i>\"<br>", IntervalName(lSemitones),
                              tProgStr::TemplateMelodies(lSemitones));
    }
    lHtml += "<br>" + ProgStr(str::DescribeIntervalsAdvice);
    if (aPlayMethods.Contains(tPlayMethodFileV6::pcDescending))
        lHtml += cParagraph + ProgStr(str::DescribeDescendingIntervals);
    if (aPlayMethods.Contains(tPlayMethodFileV6::pcHarmonic))
        lHtml += cParagraph + ProgStr(str::DescribeHarmonicIntervals);
    return lHtml;
}

}  // namespace

QString tChordExSetup::GetAutoTitleMain() const
{
    const auto lList = ToneDefinitionList();
    if (!lList)
        return {};
    const QStringList lNames = NamesOf(fCheckedIDlist, *lList);
    QString lFull = JoinWithAmpersand(lNames);
    if (lNames.size() <= 2)
        return lFull;

    QString lShort;
    if (ToneDefinitionType() == tdtInterval)
        lShort = IntervalRunTitle(fCheckedIDlist, lNames);
    else if (const auto* const lInversions = dynamic_cast<const tChordInvDefinitionList*>(lList.get()))
        lShort = InvertedChordsTitle(fCheckedIDlist, *lInversions);
    return !lShort.isEmpty() && lShort.size() < lFull.size() ? lShort : lFull;
}

QString tChordExSetup::GetAutoTitle() const
{
    QStringList lMethods;
    for (const tPlayMethodFileV6 lMethod : fPlayMethodSet& tPlayStyleSet::All())
        lMethods << PlayChoiceStr(lMethod);
    QString lTitle = GetAutoTitleMain() + " - " + JoinWithAmpersand(lMethods);
    if (ExerciseID() != tExerciseID::excIntvalComp)
        return lTitle;

    int lRelation = str::TitleNoCommonTone;
    if (Option(tChordExSetupOption::olCommonTone))
        lRelation =
            fCommonToneType == tCommonToneOptionsFileV6::ctolNearbyTones ? str::TitleNearbyTones : str::TitleCommonTone;
    return OSFormat("%s (%s)", lTitle, ProgStr(lRelation));
}

bool tChordExSetup::SupportsAutoDescription() const
{
    return ToneDefinitionType() == tdtInterval || ToneDefinitionType() == tdtChord;
}

QString tChordExSetup::GetAutoDescription() const
{
    if (ToneDefinitionType() == tdtInterval)
        return IntervalsDescription(fCheckedIDlist, fPlayMethodSet);
    const auto lList = ToneDefinitionList();
    return ToneDefinitionType() == tdtChord && lList ? ChordsDescription(fCheckedIDlist, *lList) : QString();
}
