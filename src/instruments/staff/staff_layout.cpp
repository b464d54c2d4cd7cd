// Horizontal spacing, the elements before the first bar, click rectangles, claps and the tone at a height.

#include "foundation/diagnostics.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list_real_time.h"
#include "music/sheet/sheet_defs.h"
#include "music/theory/current_accidentals.h"
#include "music/theory/diatonic.h"

#include <QScrollBar>

#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace {

using enum tStaffTimeNotationMode;

/// The diatonic steps of one octave, from C.
constexpr int cMajorSteps[] = {0, 2, 4, 5, 7, 9, 11};

/// The offset that maps a clef's top line to its tone in `ToneAtStaveY`.
int ClefOffset(tClefType aClef, int aLineHeight)
{
    switch (aClef) {
    case tClefType::ctF: return -aLineHeight;
    case tClefType::ctC: return 2 * aLineHeight;
    default: return 5 * aLineHeight;
    }
}

/// The bar line that the last notes placed in the bar ask for; aConsumed counts the notes of each voice placed so far.
void SetBarLineType(tStaffBar& aBar, const tVoices& aVoices, const std::vector<int>& aConsumed, bool aMoreTones)
{
    for (size_t lV = 0; lV < aVoices.size(); ++lV) {
        const tVoiceStaff& lVoice = *aVoices[lV];
        const int lLast = aConsumed[lV] - 1;
        if (lLast < 0 || (lLast == lVoice.Count() - 1 && aMoreTones))
            continue;
        switch (lVoice[lLast]->LastIn()) {
        case tLastIn::liBar: aBar.LineType = tBarLineType::blStandard; break;
        case tLastIn::liDoubleLineBar:
        case tLastIn::liDoubleLineBarForced: aBar.LineType = tBarLineType::blDouble; break;
        case tLastIn::liNone: break;
        }
    }
}

}  // namespace

int tInstStaff::CalcNoteWidth(int aLength, bool aIgnoreNotationMode) const
{
    if (fShortestNoteLengthInv <= 0)
        WarnInternal("tInstStaff.CalcNoteWidth: fShortestNoteLengthInv <= 0");
    if (aLength <= 0)
        WarnInternal("tInstStaff.CalcNoteWidth: aLength <= 0");
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || fShortestNoteLengthInv <= 0 || aLength <= 0)
        return 0;

    double lFactor = 4.2;
    if (lSheet->ShortestNoteValue() < tNoteValue::nvEighth) {
        if (!lSheet->ContainsAccidentals())
            lFactor = 2.1;
        else if (fTimeNotationMode == tnTimeProportional)
            lFactor = 3.15;
    }
    double lWidth = lFactor * fShortestNoteLengthInv * aLength;
    if (!aIgnoreNotationMode) {
        switch (fTimeNotationMode) {
        case tnTimeProportional: break;
        case tnPropFixed1: lWidth = 0.6 * lFactor + 0.4 * lWidth; break;
        case tnPropFixed2: lWidth = 0.8 * lFactor + 0.2 * lWidth; break;
        case tnFixedSpace: lWidth = lFactor; break;
        }
    }
    return Round(lWidth * fLineHeight);
}

void tInstStaff::CalculateNotePositions(int& aFirstChangedBar)
{
    aFirstChangedBar = -1;
    Guarded("tInstStaff.CalculateNotePositions", [&] {
        tVoiceListStaff* lVoices = GetVoiceList();
        if (!lVoices)
            return;
        tSheetParams& lSheet = lVoices->SheetParams();
        tStaffBars& lBars = lSheet.Bars();
        const tVoices lVisible = lVoices->VisibleItems();
        const int lMargins = lSheet.BarMarginLeftPixel() + lSheet.BarMarginRightPixel();
        if (!lVisible.empty() || lVoices->IsEmpty())
            lBars.SetBarCount(tVoiceListBase::GetBarCount(lVisible), lMargins + 10 * fLineHeight);
        fBarColumns.assign(static_cast<size_t>(lBars.Count()), {});
        if (lSheet.Staves().IsEmpty() || lVisible.empty())
            return;

        const bool lNoRhythm = !lVoices->TimeSignature().HasRhythm();
        const bool lPickupRestsTakeRoom = lVoices->ShowPickupRests();
        std::vector<int> lIndexes(lVisible.size(), 0);
        const auto StillTones = [&] {
            for (size_t lV = 0; lV < lVisible.size(); ++lV) {
                if (lIndexes[lV] < lVisible[lV]->Count())
                    return true;
            }
            return false;
        };

        // Each column keeps room before its heads for its signs, past the heads of the column before it or the
        // bar line. The first bar's first notes have room of their own before the bar.
        std::vector<std::vector<int>> lSignRoom;
        for (const tVoicePtr& lVoice : lVisible)
            lSignRoom.push_back(SignRoom(*lVoice));
        const int lHead =
            fTTF ? Round(fTTF->GetNoteHeadWidth(tNoteValue::nvQuarter, tNoteheadStyle::nsNormal, false)) : 0;
        const int lSignGap = LineHeightPercent(40);
        int lPrevColumnX = -1;
        // How far the column before reaches right of its x: half a head, or the flag of a note without a beam,
        // which the next head would otherwise meet where the notes stand closest.
        int lPrevReach = lHead / 2;
        // Labels of notes stand side by side as well: below or above the notes of a stave, each column keeps room
        // for its labels past those of the last column that had some. The bar margins count, the row breaks not.
        const std::vector<tLabelExtents> lLabelRoom = LabelRoom(lVisible);
        std::map<std::pair<int, bool>, int> lLabelsEnd;
        int lBarsClosed = 0;

        int lPos = 0;
        int lX = 0;
        int lBarStart = 0;
        int lCurrentBar = 0;
        int lNextBar = 1;
        int lLastVoice = -1;
        while (StillTones()) {
            int lNextPos = -1;
            bool lAllPickup = true;
            int lRoom = 0;
            // A rest keeps clear of the heads and stems before it as a sign does: against a stem it reads as a flag.
            std::optional<int> lRestRoom;
            for (size_t lV = 0; lV < lVisible.size(); ++lV) {
                const tVoiceStaff& lVoice = *lVisible[lV];
                for (int lIndex = lIndexes[lV];
                     lIndex < lVoice.Count() && lVoice.GetNoteAbsolutePosition(lIndex) == lPos; ++lIndex) {
                    lRoom = std::max(lRoom, lSignRoom[lV][static_cast<size_t>(lIndex)]);
                    const tNote& lNote = *lVoice[lIndex];
                    if (fTTF && !lVoice.HideNotes() && lNote.IsARest() && !lNote.Option(tNoteOption::opSkipRest)) {
                        const int lRest =
                            Round(fTTF->GetNoteHeadWidth(lNote.NoteValue(), tNoteheadStyle::nsNormal, true)) / 2
                            - lHead / 2;
                        lRestRoom = std::max(lRestRoom.value_or(lRest), lRest);
                    }
                }
            }
            const int lNeed = lRestRoom ? std::max(lRoom, *lRestRoom) : lRoom;
            const bool lBarStarts = lX == lBarStart;
            const bool lAfterFlag = !lBarStarts && lPrevReach > lHead / 2;
            if ((lRoom > 0 || lRestRoom || lAfterFlag) && (!lBarStarts || lCurrentBar > 0 || lPrevColumnX >= 0)) {
                // What the signs may take: the bar line's margin, or the room past the heads of the column before.
                const int lFree = lBarStarts ? lSheet.BarMarginLeftPixel() - lHead / 2 - lSignGap
                                             : lX - lPrevColumnX - lPrevReach - lHead / 2 - lSignGap;
                lX += std::max(0, lNeed - lFree);
            }
            for (const tLabelExtents& lLabel : lLabelRoom) {
                if (lLabel.Position != lPos)
                    continue;
                const auto lEnd = lLabelsEnd.find({lLabel.Stave, lLabel.Below});
                const int lAt = lX + lBarsClosed * lMargins;
                if (lEnd != lLabelsEnd.end())
                    lX += std::max(0, lEnd->second + 2 * lSignGap - (lAt + lLabel.Left));
            }
            for (const tLabelExtents& lLabel : lLabelRoom) {
                if (lLabel.Position == lPos) {
                    int& lEnd = lLabelsEnd.try_emplace({lLabel.Stave, lLabel.Below}, INT_MIN).first->second;
                    lEnd = std::max(lEnd, lX + lBarsClosed * lMargins + lLabel.Right);
                }
            }
            // What a squeeze of the bar leaves: the room before the bar's first heads, and between two columns
            // their heads and this one's signs.
            const int lRigid =
                lBarStarts ? lX - lBarStart
                           : std::min(lX - lPrevColumnX, lPrevReach + lHead / 2 + lSignGap + std::max(0, lNeed));
            const int lColumnX = lX;
            lPrevColumnX = lX;
            lPrevReach = lHead / 2;
            for (size_t lV = 0; lV < lVisible.size(); ++lV) {
                tVoiceStaff& lVoice = *lVisible[lV];
                if (!lVoice.AutoCalculateEnabled()) {
                    WarnInternal("tInstStaff.CalculateNotePositions: (%s).AutoCalculateEnabled=false - Staff "
                                 "invalidates while voice is being updated. See comments in code.",
                                 lVoice.VoiceName());
                    return;
                }
                int& lIndex = lIndexes[lV];
                while (lIndex < lVoice.Count() && lVoice.GetNoteAbsolutePosition(lIndex) == lPos) {
                    tNote& lNote = *lVoice[lIndex];
                    lNote.Layout().XPos = lX;
                    if (fTTF && !lVoice.HideNotes() && !lNote.IsARest() && lNote.BeamGroup() == 0
                        && lNote.NoteValue() <= tNoteValue::nvEighth
                        && lNote.StemDirection() == tTTFStemStyle::ssStemUp)
                        lPrevReach = std::max(lPrevReach, lHead / 2 + fTTF->GetFlagWidth(true));
                    lCurrentBar = lVoice.GetNoteBarNum(lIndex);
                    if (!lNote.Option(tNoteOption::opPickupRest))
                        lAllPickup = false;
                    ++lIndex;
                    lLastVoice = static_cast<int>(lV);
                }
                if (lIndex < lVoice.Count()) {
                    const int lStart = lVoice.GetNoteAbsolutePosition(lIndex);
                    if (lNextPos == -1 || lStart < lNextPos) {
                        lNextPos = lStart;
                        lNextBar = lVoice.GetNoteBarNum(lIndex);
                    }
                }
            }

            if (lBars.HasIndex(lCurrentBar))
                fBarColumns[static_cast<size_t>(lCurrentBar)].Columns.emplace_back(lColumnX - lBarStart, lRigid);
            const bool lMoreTones = StillTones();
            if (lNextPos < 1) {
                lNextBar = lCurrentBar + 1;
                if (lLastVoice >= 0) {
                    const tVoiceStaff& lVoice = *lVisible[static_cast<size_t>(lLastVoice)];
                    lX += CalcNoteWidth(lVoice.Last()->Length(), lNoRhythm);
                }
                if (lMoreTones) {
                    // Notes that start nowhere would hold this loop for ever.
                    WarnInternal("tInstStaff.CalculateNotePositions: lNextPos = cUndefined (means no more tones), "
                                 "but StillTones is true");
                    lNextPos = -1;
                }
            } else {
                if (lPickupRestsTakeRoom || !lAllPickup)
                    lX += CalcNoteWidth(lNextPos - lPos, lNoRhythm);
                lPos = lNextPos;
            }

            if (lNextBar != lCurrentBar) {
                if (lCurrentBar >= lBars.Count()) {
                    WarnInternal("tInstStaff.CalculateNotePositions: lCurrentBar:%d Bars.Count:%d", lCurrentBar,
                                 lBars.Count());
                    break;
                }
                tStaffBar& lBar = lBars[lCurrentBar];
                SetBarLineType(lBar, lVisible, lIndexes, lMoreTones);
                if (lBar.SetBarWidth(lX + lMargins - lBarStart))
                    aFirstChangedBar = aFirstChangedBar == -1 ? lCurrentBar : std::min(aFirstChangedBar, lCurrentBar);
                fBarColumns[static_cast<size_t>(lCurrentBar)].Start = lBarStart;
                fBarColumns[static_cast<size_t>(lCurrentBar)].End = lX - lBarStart;
                lBarStart = lX;
                ++lBarsClosed;
            }
            if (lNextPos == -1 && lMoreTones)
                break;
        }

        for (const tVoicePtr& lVoice : lVisible) {
            if (!lVoice->IsEmpty())
                PlaceNotesInBars(*lVoice, lNoRhythm);
        }
    });
}

std::vector<tInstStaff::tLabelExtents> tInstStaff::LabelRoom(const tVoices& aVisible) const
{
    std::vector<tLabelExtents> lRoom;
    if (!fTTF)
        return lRoom;
    for (const tVoicePtr& lVoice : aVisible) {
        for (int lIndex = 0; lIndex < lVoice->Count(); ++lIndex) {
            const tNote& lNote = *(*lVoice)[lIndex];
            const tLabelNote* lLabel = lNote.NoteLabel();
            if (!lLabel || !lLabel->Visible || lLabel->Caption.isEmpty())
                continue;
            const int lWidth = Round(fTTF->TextExtent(lLabel->Caption, cNoteLabelTextSize, NoteLabelsBold()).width());
            const int lLeft = lLabel->Alignment == tLabelAlignment::taLeftJustify ? 0 : -(lWidth / 2);
            lRoom.push_back({lVoice->GetNoteAbsolutePosition(lIndex), lVoice->StaffDestStave(), lLabel->BelowNote,
                             lLeft, lLeft + lWidth});
        }
    }
    return lRoom;
}

std::vector<int> tInstStaff::SignRoom(const tVoiceStaff& aVoice) const
{
    std::vector<int> lRoom(static_cast<size_t>(aVoice.Count()), 0);
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tSheetParams& lSheet = lVoices->SheetParams();
    if (!fTTF || aVoice.HideNotes() || !lSheet.Staves().HasIndex(aVoice.StaffDestStave())
        || lSheet.Staves()[aVoice.StaffDestStave()].IsPercussive())
        return lRoom;
    // The signs are those that the notes will draw: the key's, those of the bar so far, and none after a tie.
    tCurrentAccidentals lInForce(lVoices->Key());
    const bool lBarLines = lSheet.Option(tSheetParamsOption::soShowBarlines);
    int lBlockStart = 0;
    int lSigns = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        if (lIndex > 0 && aVoice.GetNoteAbsolutePosition(lIndex) != aVoice.GetNoteAbsolutePosition(lIndex - 1)) {
            lBlockStart = lIndex;
            lSigns = 0;
        }
        if (lNote.Tone() > 0 && !lNote.IsPercussive()) {
            tNote lCopy = lNote;
            const int lNotation = lNote.NotationMidiTone();
            const bool lSame = lIndex > lBlockStart && aVoice[lIndex - 1]->NotationMidiTone() == lNotation;
            lCopy.CalculateDrawnAccidental(lInForce.GetCurrent(lNotation), lSame);
            const tAccidental lSign = lCopy.DrawnAccidental();
            if (lSign.Code() != tAccidentalCode::acNone || lSign.DrawExtraNatural()) {
                // The signs of a chord stand in up to three columns a line height apart.
                const int lColumn = std::min(lSigns++, 2);
                const int lReach =
                    Round(fTTF->AccidentalReach(lSign) + HeadSignGap(lNote) * fLineHeight) + lColumn * fLineHeight;
                for (int lChord = lBlockStart; lChord <= lIndex; ++lChord)
                    lRoom[static_cast<size_t>(lChord)] = std::max(lRoom[static_cast<size_t>(lChord)], lReach);
            }
            if (!(lNote.IsTied() && lSign.Code() == tAccidentalCode::acNone && !lSign.DrawExtraNatural()))
                lInForce.SetCurrent(lNotation, lNote.AbsoluteAccidental());
        }
        if (lNote.LastIn() != tLastIn::liNone && lBarLines)
            lInForce.ResetToKeySignature(lVoices->Key());
    }
    return lRoom;
}

void tInstStaff::PlaceNotesInBars(tVoiceStaff& aVoice, bool aNoRhythm)
{
    // A bar's first notes keep the room that the spacing gave their signs after the bar line.
    int lBarLeft = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNoteLayout& lLayout = aVoice[lIndex]->Layout();
        const int lBar = aVoice.GetNoteBarNum(lIndex);
        if (lIndex == 0 || lBar != aVoice.GetNoteBarNum(lIndex - 1)) {
            const bool lKnown =
                lBar >= 0 && lBar < std::ssize(fBarColumns) && !fBarColumns[static_cast<size_t>(lBar)].Columns.empty();
            lBarLeft = lKnown ? fBarColumns[static_cast<size_t>(lBar)].Start : lLayout.XPos;
        }
        lLayout.Width = lIndex + 1 < aVoice.Count() ? aVoice[lIndex + 1]->Layout().XPos - lLayout.XPos
                                                    : CalcNoteWidth(aVoice[lIndex]->Length(), aNoRhythm);
        lLayout.XPos -= lBarLeft;
    }
    aVoice.CalculateNotesStave(GetVoiceList()->SheetParams().Staves());
}

int tInstStaff::SqueezedX(int aBar, int aX) const
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet || !lSheet->Bars().HasIndex(aBar))
        return aX;
    const double lSqueeze = lSheet->Bars()[aBar].Squeeze;
    if (lSqueeze == 1 || aBar >= std::ssize(fBarColumns) || fBarColumns[static_cast<size_t>(aBar)].End <= 0)
        return Round(aX * lSqueeze);
    const tBarColumns& lBar = fBarColumns[static_cast<size_t>(aBar)];
    // The points from the bar's start to the end of its notes' room, with the room that each needs before it.
    std::vector<std::pair<int, int>> lPoints{{0, 0}};
    lPoints.insert(lPoints.end(), lBar.Columns.begin(), lBar.Columns.end());
    const int lLastX = lPoints.back().first;
    lPoints.emplace_back(
        lBar.End, std::min(lBar.End - lLastX,
                           Round(fTTF ? fTTF->GetNoteHeadWidth(tNoteValue::nvQuarter, tNoteheadStyle::nsNormal, false)
                                      : fLineHeight)));
    int lRigid = 0;
    for (size_t lIndex = 1; lIndex < lPoints.size(); ++lIndex)
        lRigid += std::max(0, std::min(lPoints[lIndex].second, lPoints[lIndex].first - lPoints[lIndex - 1].first));
    const double lRoom = lSqueeze * lBar.End;
    // Only what lies beyond the rigid room shrinks; where even that does not fit, everything does.
    const bool lRigidFits = lRigid < lBar.End && lRoom >= lRigid;
    const double lFlexible = lRigidFits ? (lRoom - lRigid) / (lBar.End - lRigid) : 0;
    double lSqueezedStart = 0;
    for (size_t lIndex = 1; lIndex < lPoints.size(); ++lIndex) {
        const int lFrom = lPoints[lIndex - 1].first;
        const int lTo = lPoints[lIndex].first;
        const int lDistance = lTo - lFrom;
        const int lNeed = std::max(0, std::min(lPoints[lIndex].second, lDistance));
        const double lSqueezed = lRigidFits ? lNeed + (lDistance - lNeed) * lFlexible : lDistance * lSqueeze;
        if (aX <= lTo || lIndex + 1 == lPoints.size()) {
            if (aX > lTo)  // past the bar's notes, as into the next bar's room before its first notes
                return Round(lSqueezedStart + lSqueezed + (aX - lTo));
            const double lShare = lDistance > 0 ? static_cast<double>(aX - lFrom) / lDistance : 0;
            return Round(lSqueezedStart + std::max(0.0, lShare) * lSqueezed);
        }
        lSqueezedStart += lSqueezed;
    }
    return Round(aX * lSqueeze);
}

void tInstStaff::CalculateFirstBarElements(int aLeft)
{
    Guarded("tInstStaff.CalculateFirstBarElements", [&] {
        const tVoiceListStaff* lVoices = GetVoiceList();
        if (!lVoices)
            FailAssertion("_ERR_tInstStaff.CalculateFirstBarElements: Voices not assigned");
        tSheetParams& lSheet = lVoices->SheetParams();
        tFirstBarElements& lElements = lSheet.FirstBarElements();
        const tKey& lKey = lVoices->Key();
        const tTimeSignature& lMeter = lVoices->TimeSignature();

        lElements.ClefLeft = aLeft + LineHeightPercent(20);
        int lClefWidth = 0;
        if (fTTF) {
            for (const tStave& lStave : lSheet.Staves()) {
                if (lStave.ClefType() != tClefType::ctNoClef)
                    lClefWidth = std::max(lClefWidth, fTTF->ClefWidth(lStave.ClefType()));
            }
        }
        lElements.KeySignatureLeft = lElements.ClefLeft + lClefWidth;
        int lKeyWidth = 0;
        if (lSheet.Option(tSheetParamsOption::soShowKeySignatures) && lKey.Signature() != 0) {
            lElements.KeySignatureLeft += LineHeightPercent(110);
            switch (fTTStyle) {
            case tTTFStyle::ttClassical: lElements.KeySignWidth = LineHeightPercent(100); break;
            case tTTFStyle::ttJazz:
                lElements.KeySignWidth = LineHeightPercent(113);
                lElements.KeySignatureLeft += LineHeightPercent(100);
                break;
            case tTTFStyle::ttNone: lElements.KeySignWidth = 0; break;
            }
            lKeyWidth = std::abs(lKey.Signature()) * lElements.KeySignWidth;
        }

        lElements.TonicTonesLeft = lElements.KeySignatureLeft + lKeyWidth;
        int lTonicWidth = 0;
        if (lSheet.Option(tSheetParamsOption::soShowTonicOrFirstTone)) {
            // The opening parenthesis bows out left of where it stands, by nearly half a line height: without
            // room for that it reached into the clef, or into the key signature's last sign.
            lElements.TonicTonesLeft += LineHeightPercent(80) + LineHeightPercent(50);
            if (fTTF) {
                lTonicWidth = fTTF->TonicTonesWidth(lSheet.Option(tSheetParamsOption::soTonicDoubleAccidentals));
                // The first tone's accidental stands inside the parentheses: without room for it the closing one
                // reached into the first bar, under the accidental of the note that begins it.
                if (const tNotePtr lFirst = ShownFirstTone())
                    lTonicWidth = std::max(lTonicWidth, TonicTonesBracketWidth(lFirst->DrawnAccidental()));
            }
        }

        int lTimeLeft = lElements.TonicTonesLeft + lTonicWidth;
        int lTimeWidth = 0;
        if (lSheet.Option(tSheetParamsOption::soShowTimeSignatures) && lMeter.HasRhythm()) {
            lTimeLeft += LineHeightPercent(80);
            if (fTTF)
                lTimeWidth = fTTF->TimeSignatureWidth(lMeter.BeatsInBar(), lMeter.BeatNoteNumber());
        }
        lElements.TimeSignatureLeft = lTimeLeft;
        lElements.TimeSignatureWidth = lTimeWidth;
        lElements.FirstBarLeft = lTimeLeft + lTimeWidth + LineHeightPercent(100) + FirstNotesRoom();
    });
}

int tInstStaff::FirstNotesRoom() const
{
    if (!fTTF)
        return 0;
    // Only the key signature is in force for the first notes, so their signs are known before the notes are
    // prepared. The gap before the first bar holds a head; the signs before it, and a ledger line, which reaches a
    // line height to the left of its note, need room of their own. A head keeps clear of the clef or the key
    // signature by more than their signs stand apart, else it reads as part of them: a whole note's head is wide,
    // and some exercises start their bars without a margin.
    const tVoiceListStaff& lVoices = *GetVoiceList();
    const tSheetParams& lSheet = lVoices.SheetParams();
    const int lHalfHead = Round(fTTF->GetNoteHeadWidth(tNoteValue::nvQuarter, tNoteheadStyle::nsNormal, false)) / 2;
    int lReach = 0;
    int lHeadRoom = 0;
    for (const tVoicePtr& lVoice : lVoices.VisibleItems()) {
        if (lVoice->HideNotes() || lVoice->Count() == 0 || !lSheet.Staves().HasIndex(lVoice->StaffDestStave()))
            continue;
        const tStave& lStave = lSheet.Staves()[lVoice->StaffDestStave()];
        if (lStave.IsPercussive())
            continue;
        const std::vector<int> lSigns = SignRoom(*lVoice);
        const int lFirstPosition = lVoice->GetNoteAbsolutePosition(0);
        for (int lIndex = 0; lIndex < lVoice->Count() && lVoice->GetNoteAbsolutePosition(lIndex) == lFirstPosition;
             ++lIndex) {
            const tNote& lNote = *(*lVoice)[lIndex];
            if (!lNote.HasPitch() || lNote.IsPercussive())
                continue;
            const int lOwnHalf = Round(fTTF->GetNoteHeadWidth(lNote.NoteValue(), tNoteheadStyle::nsNormal, false)) / 2;
            lHeadRoom = std::max(lHeadRoom, lOwnHalf + LineHeightPercent(70));
            if (lSigns[static_cast<size_t>(lIndex)] > 0)
                lReach = std::max(lReach, lOwnHalf + lSigns[static_cast<size_t>(lIndex)]);
            const int lY = lStave.CalculateNoteY(lNote.NotationMidiTone());
            if (lY <= -fLineHeight || lY >= lStave.StaveHeight() + fLineHeight - 1)
                lReach = std::max(lReach, fLineHeight + LineHeightPercent(10));
        }
    }
    return std::max({0, lReach - lHalfHead - lSheet.BarMarginLeftPixel(),
                     lHeadRoom - LineHeightPercent(100) - lSheet.BarMarginLeftPixel()});
}

float tInstStaff::HeadSignGap(const tNote& aNote) const
{
    // A whole head is wide and its flank runs nearly as steeply as a sign's stem: at a black head's distance the two
    // seem to touch.
    return aNote.NoteValue() == tNoteValue::nvWhole ? 0.2F : 0;
}

bool tInstStaff::CalculateClickRects(const tVoiceStaff& aVoice, const std::vector<int>& aBars, int aMode)
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return false;
    const bool lNoRhythm = !aVoice.TimeSignature().HasRhythm();
    const bool lNoTime = aVoice.TimeSignature().Index() == tTimeSignatureIndex::tsNoTime;
    const tStaffBars& lBars = lSheet->Bars();
    bool lChanged = false;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = *aVoice[lIndex];
        if (!aBars.empty() && !lNote.WithinBars(aBars))
            continue;
        tNoteLayout& lLayout = lNote.Layout();
        if (aMode == 2) {
            if (!lLayout.ClickRect.IsEmpty()) {
                lLayout.ClickRect = {};
                lChanged = true;
            }
            continue;
        }
        if (aMode == 1 && !lLayout.ClickRect.IsEmpty())
            continue;
        const int lBarNum = lNote.Position().BarNum;
        if (!lBars.HasIndex(lBarNum))
            continue;
        const tStaffBar& lBar = lBars[lBarNum];
        const tRect lGrand = lSheet->Staves().GetGrandRowRect(lLayout.DestStave, lBar.RowIndex);
        const int lX = lLayout.XPos;
        if (aVoice.IsLeadSheetChordVoice()) {
            lLayout.ClickRect = {lX, lGrand.Top, lX + 5 * fLineHeight, lGrand.Top + 3 * fLineHeight};
        } else {
            int lRight = 0;
            if (lNoTime)
                lRight = lBar.BarRect.Width();
            else if (lNote.LastIn() != tLastIn::liNone)
                lRight = lBar.BarRect.Right - lX;
            else
                lRight = CalcNoteWidth(lNote.Length(), lNoRhythm);
            int lLeft = 0;
            if (lIndex == 0)
                lLeft = lX - lSheet->FirstBarElements().FirstBarLeft;
            else if (lNoRhythm)
                lLeft = lRight;
            else if (aVoice[lIndex - 1]->Position().BarNum == lBarNum)
                lLeft = CalcNoteWidth(aVoice[lIndex - 1]->Length(), lNoRhythm);
            else
                lLeft = lX - lBar.BarRect.Left;
            lLayout.ClickRect = {lX - (lNoRhythm ? lLeft / 5 : lLeft / 4) - 1, lGrand.Top,
                                 lX + (lNoRhythm ? lRight / 3 : lRight / 4) + 1, lGrand.Bottom};
        }
        lChanged = true;
    }
    return lChanged;
}

bool tInstStaff::CalculateClickRectsAtPoint(int aX, int aY, const std::vector<int>& aVoiceIndexes, int aMode)
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return false;
    const int lBar = lVoices->SheetParams().Bars().GetBarAtPoint(aX, aY);
    bool lResult = false;
    for (const int lVoiceIndex : aVoiceIndexes) {
        const tVoicePtr lVoice = lVoices->GetVoiceIndexVoice(lVoiceIndex);
        if (lVoice && lBar >= 0 && lBar < lVoice->BarCount())
            lResult = CalculateClickRects(*lVoice, {lBar}, aMode);
    }
    return lResult;
}

// Claps of a rhythm answer.

int tInstStaff::CalculateClapXPos(int aTime, int& aNoteIndex) const
{
    const auto* lVoices = dynamic_cast<const tVoiceListRhythm*>(GetVoiceList());
    if (!lVoices)
        FailAssertion("_ERR_tInstStaff.CalculateClapXPos: Voices not tVoiceListRhythm");
    const tVoicePtr lQuestion = lVoices->QuestionVoiceSelected();
    if (!lQuestion)
        FailAssertion("_ERR_tInstStaff.CalculateClapXPos: lRVoices.QuestionVoiceSelected not assigned");
    if (!lQuestion->HasIndex(aNoteIndex))
        FailAssertion("_ERR_tInstStaff.CalculateClapXPos: aNoteIndex:%d Count:%d", aNoteIndex, lQuestion->Count());

    const tNote& lNote = *(*lQuestion)[aNoteIndex];
    const int lDelta = aTime - lNote.PlayedPositionTime();
    const bool lEndsBar = lNote.LastIn() == tLastIn::liBar;
    const int lBarMargin = Sheet()->BarMarginRightPixel();
    const int lSpan = lNote.Layout().Width + (lEndsBar && lDelta >= 0 ? lBarMargin : 0);
    const double lDuration = lNote.GetDurationAtTempo(lVoices->RecordedTempo());
    int lX = lDuration > 0 ? Round(lDelta * lSpan / lDuration) : 0;
    if (lEndsBar && lX > lNote.Layout().Width + lBarMargin && aNoteIndex < lQuestion->Count() - 1) {
        ++aNoteIndex;
        lX -= lSpan;
    }
    return lX + (*lQuestion)[aNoteIndex]->Layout().XPos;
}

void tInstStaff::CalculateClapRect(tClap& aClap) const
{
    const auto* lVoices = dynamic_cast<const tVoiceListRhythm*>(GetVoiceList());
    if (!lVoices)
        FailAssertion("_ERR_tInstStaff.CalculateClapRect: Voices not tVoiceListRhythm");
    const tVoicePtr lQuestion = lVoices->QuestionVoiceSelected();
    if (!lQuestion || !lQuestion->HasIndex(aClap.NotationNoteIndex))
        return;
    const tNote& lNote = *(*lQuestion)[aClap.NotationNoteIndex];
    const tRect lStave = Sheet()->GetStaveRectOfNote(lNote, "tInstStaff.CalculateClapRect");
    const int lTop = std::max(lStave.Bottom, lNote.Layout().NoteRect.Bottom);
    const int lHalf = LineHeightPercent(30);
    aClap.ClapRect = {aClap.Xpos - lHalf - 1, lTop, aClap.Xpos + lHalf + 1, lTop + fLineHeight};
}

void tInstStaff::CalculateClapEndRect(tClap& aClap) const
{
    const auto* lVoices = dynamic_cast<const tVoiceListRhythm*>(GetVoiceList());
    if (!lVoices)
        FailAssertion("_ERR_tInstStaff.CalculateClapEndRect: Voices not tVoiceListRhythm");
    const tVoicePtr lQuestion = lVoices->QuestionVoiceSelected();
    if (!lQuestion || !lQuestion->HasIndex(aClap.NotationNoteIndex) || !lQuestion->HasIndex(aClap.NotationEndNoteIndex))
        return;
    const tSheetParams& lSheet = *Sheet();
    const tNote& lStart = *(*lQuestion)[aClap.NotationNoteIndex];
    const tNote& lEnd = *(*lQuestion)[aClap.NotationEndNoteIndex];
    const auto RowOf = [&](const tNote& aNote) {
        const int lBar = aNote.Position().BarNum;
        return lSheet.Bars().HasIndex(lBar) ? lSheet.Bars()[lBar].RowIndex : 0;
    };
    if (RowOf(lStart) == RowOf(lEnd)) {
        aClap.ClapRect.Right = aClap.XendPos + 1;
        aClap.ClapEndRect = {};
        return;
    }
    aClap.ClapRect.Right = lSheet.GetStaveRectOfNote(lStart, "tInstStaff.CalculateClapEndRect").Right;
    const tRect lEndStave = lSheet.GetStaveRectOfNote(lEnd, "tInstStaff.CalculateClapEndRect");
    const int lTop = std::max(lEndStave.Bottom, lEnd.Layout().NoteRect.Bottom);
    aClap.ClapEndRect = {lEndStave.Left + lSheet.FirstBarElements().FirstBarLeft, lTop, aClap.XendPos + 1,
                         lTop + fLineHeight};
}

void tInstStaff::UpdateClapDown(tClap& aClap)
{
    aClap.Xpos = CalculateClapXPos(aClap.TimeOffset, aClap.NotationNoteIndex);
    CalculateClapRect(aClap);
    DrawOffscreen([&](tCanvas& aCanvas) {
        fTargetCanvas = &aCanvas;
        DrawClap(aClap);
        fTargetCanvas = nullptr;
    });
    InvalidateBitmapRect(aClap.ClapRect);
}

void tInstStaff::UpdateClapUp(tClap& aClap)
{
    if (aClap.NotationEndNoteIndex < 0)
        return;
    aClap.XendPos = CalculateClapXPos(aClap.EndTimeOffset, aClap.NotationEndNoteIndex);
    CalculateClapEndRect(aClap);
    DrawOffscreen([&](tCanvas& aCanvas) {
        fTargetCanvas = &aCanvas;
        DrawClap(aClap);
        fTargetCanvas = nullptr;
    });
    InvalidateBitmapRect(aClap.ClapRect);
    InvalidateBitmapRect(aClap.ClapEndRect);
}

// The tone at a height.

int tInstStaff::ToneAtStaveY(int aStaveIndex, int aRow, int aY, bool aGrandStaffRules) const
{
    const tSystem& lStaves = Sheet()->Staves();
    if (!lStaves.HasIndex(aStaveIndex))
        FailAssertion("_ERR_tInstStaff.YToNote: lStaveIndex out of range: %d", aStaveIndex);
    const tStave& lStave = lStaves[aStaveIndex];
    if (aRow < 0 || aRow >= std::ssize(lStave.RowRects()))
        FailAssertion("_ERR_tInstStaff.YToNote: fRow out of range: %d", aRow);
    const tClefType lClef = lStave.ClefType();
    if (IsPercussionClef(lClef))
        return cPercussiveTone;
    if (lClef == tClefType::ctNoClef)
        return cNoTone;

    const int lH = fLineHeight;
    const int lTop = lStave.GetRowRect(aRow).Top;
    const int lA = (lTop + ClefOffset(lClef, lH)) - aY + 21 * lH + lH / 4;
    const int lSteps = (2 * lA) / lH;
    int lTone = cMajorSteps[FloorMod(lSteps, 7)] + 12 * FloorDiv(lSteps, 7) - 12;
    if (lClef == tClefType::ctG_8vb)
        lTone -= 12;

    const bool lGrand = aGrandStaffRules && lStave.IsPartOfGrandStaff();
    const int lLowest = GetLowestTone();
    const int lHighest = GetHighestTone();
    switch (lClef) {
    case tClefType::ctG:
    case tClefType::ctG_8vb: {
        if (lGrand) {
            if (lTone < cGrandStaffSplitTone - 1)
                return cNoTone;
            if (lTone == cGrandStaffSplitTone - 1)
                lTone = cGrandStaffSplitTone;
        }
        const int lTrebleFloor = lClef == tClefType::ctG ? cTrebleStaveLowestTone : cTrebleStaveLowestTone - 12;
        const int lFloor = std::max(lGrand ? cGrandStaffSplitTone : lTrebleFloor, lLowest);
        return std::min(std::max(lTone, lFloor), std::max(lHighest, lFloor));
    }
    case tClefType::ctF: {
        if (lGrand) {
            if (lTone > cGrandStaffSplitTone)
                return cNoTone;
            if (lTone == cGrandStaffSplitTone)
                lTone = cGrandStaffSplitTone - 1;
        }
        int lCeiling = lGrand ? cGrandStaffSplitTone - 1 : 72;
        lCeiling = std::min(lCeiling, lHighest);
        return std::max(std::min(lTone, lCeiling), std::min(lLowest, lCeiling));
    }
    default: return Clamp(lTone, lLowest, std::max(lLowest, lHighest));
    }
}

int tInstStaff::YToNote(int aY)
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices || lVoices->IsEmpty())
        return cNoTone;
    const tSheetParams& lSheet = lVoices->SheetParams();
    if (lSheet.RowCount() == 0)
        return cNoTone;
    const int lY = std::max(aY, 0);
    const tStaveAndRow lAt = lSheet.GetStaveAndRow(-1, lY);
    fRow = lAt.Row;

    int lStave = lAt.Stave;
    bool lShifting = (*lVoices)[0]->AllowStaveShifting();
    if (const tVoicePtr lSelected = lVoices->SelectedVoice()) {
        lStave = lSelected->StaffDestStave();
        lShifting = lSelected->AllowStaveShifting();
    }
    if (lStave < 0 || fRow < 0)
        return cNoTone;

    const tSystem& lStaves = lSheet.Staves();
    int lTone = ToneAtStaveY(lStave, fRow, lY, lShifting);
    if (lTone == cNoTone && lShifting && lStaves.HasIndex(lStave) && lStaves[lStave].IsPartOfGrandStaff()) {
        const bool lDown = lStaves[lStave].ClefType() == tClefType::ctG;
        const int lOther = lDown ? lStave + 1 : lStave - 1;
        if (lDown && !lStaves.HasIndex(lOther))
            FailAssertion("_ERR_tInstStaff.YToNote: lStaveIndex + 1 does note exist in Staves");
        if (!lDown && lOther < 0)
            FailAssertion("_ERR_tInstStaff.YToNote: lStaveIndex - 1 is smaller than 0");
        lTone = ToneAtStaveY(lOther, fRow, lY, true);
        if (lTone == cNoTone)
            lTone = lDown ? cGrandStaffSplitTone - 1 : cGrandStaffSplitTone;
    }
    return lTone;
}

// The range of tones that the pointer can reach.

int tInstStaff::GetLowestTone() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tVoicePtr lSelected = lVoices ? lVoices->SelectedVoice() : nullptr;
    if (!lSelected)
        return 48;
    const tSystem& lStaves = lVoices->Staves();
    int lStaveIndex = lSelected->StaffDestStave();
    if (!lStaves.HasIndex(lStaveIndex))
        return 48;
    if (lStaves.LowerStaveIndex(lStaveIndex) != lStaveIndex)
        lStaveIndex = lStaves.LowerStaveIndex(lStaveIndex);
    const tStave& lStave = lStaves[lStaveIndex];
    const int lMargin = IsManagerDragging() ? 14 * fLineHeight : lStave.BottomMarginPixel();
    const int lSemitones = PixelsToSemitones(lMargin);
    int lTone = 0;
    switch (lStave.ClefType()) {
    case tClefType::ctG: lTone = 65 - lSemitones; break;
    case tClefType::ctF: lTone = 45 - lSemitones; break;
    case tClefType::ctC: lTone = 55 - lSemitones; break;
    case tClefType::ctG_8vb: lTone = 53 - lSemitones; break;
    default: return 48;
    }
    if (lTone <= 20)
        lTone = 21;
    if (!tDiatonic::IsDiatonicMidiTone(lTone))
        ++lTone;
    return lTone;
}

int tInstStaff::GetHighestTone() const
{
    const tVoiceListStaff* lVoices = GetVoiceList();
    const tVoicePtr lSelected = lVoices ? lVoices->SelectedVoice() : nullptr;
    if (!lSelected || !lVoices->Staves().HasIndex(lSelected->StaffDestStave()))
        return 72;
    const tStave& lStave = lVoices->Staves()[lSelected->StaffDestStave()];
    const int lMargin = IsManagerDragging() ? 14 * fLineHeight : lStave.TopMarginPixel();
    const int lSemitones = PixelsToSemitones(lMargin);
    int lTone = 0;
    switch (lStave.ClefType()) {
    case tClefType::ctG: lTone = 76 + lSemitones; break;
    case tClefType::ctF: lTone = 55 + lSemitones; break;
    case tClefType::ctC: lTone = 65 + lSemitones; break;
    case tClefType::ctG_8vb: lTone = 64 + lSemitones; break;
    default: return 72;
    }
    if (lTone > 108)
        lTone = 108;
    if (!tDiatonic::IsDiatonicMidiTone(lTone))
        --lTone;
    return lTone;
}

int tInstStaff::GetHoverMidiTone() const
{
    const tNotePtr& lHover = InstrumentsHoverTone();
    if (!lHover)
        return cNoTone;
    if (lHover->IsPercussive())
        return cPercussiveTone;
    return lHover->HasPitch() ? lHover->NotationMidiTone() : cNoTone;
}

void tInstStaff::AutoAssignStaffDestinations()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    const tSystem& lStaves = lVoices->Staves();
    for (const tVoicePtr& lVoice : *lVoices) {
        const int lStave = lVoice->StaffDestStave();
        if (!lVoice->ContainsNotes() || lStaves.LowerStaveIndex(lStave) == lStave)
            continue;
        const tPitchRangeFileV6 lRange = lVoice->GetHighestAndLowestTone();
        if (lRange.IsSet() && (lRange.Hi + lRange.Lo) / 2 < cGrandStaffSplitTone)
            lVoice->SetStaffDestStave(lStave + 1);
    }
}

void tInstStaff::AutoAssignStemDirections()
{
    tVoiceListStaff* lVoices = GetVoiceList();
    if (!lVoices)
        return;
    const tSystem& lStaves = lVoices->Staves();
    bool lTrebleSeen = false;
    bool lOtherSeen = false;
    for (const tVoicePtr& lVoice : lVoices->VisibleItems()) {
        const int lStave = lVoice->StaffDestStave();
        if (lVoice->HideNotes() || !lStaves.HasIndex(lStave) || !lStaves[lStave].IsPartOfGrandStaff())
            continue;
        bool& lSeen = lStaves[lStave].ClefType() == tClefType::ctG ? lTrebleSeen : lOtherSeen;
        lVoice->SetStemDirection(lSeen ? tStemDirectionSetting::sdAlwaysDown : tStemDirectionSetting::sdAlwaysUp);
        lSeen = true;
    }
}

double tInstStaff::GetMinimumHeight() const
{
    switch (ScreenSizeAdaption()) {
    case tScreenSizeAdaption::ssaSmall: return 120;
    case tScreenSizeAdaption::ssaVerySmall: return 100;
    default: return 150;
    }
}

double tInstStaff::GetMinimumStaffWidth(int aBarsPerRow)
{
    const tSheetParams* lSheet = Sheet();
    if (!lSheet)
        return 0;
    CalculateFirstBarElements(lSheet->SystemMarginsPixels().Left);
    DoRecalculateBasicValues();
    const int lScrollBar = fScrollBar ? fScrollBar->sizeHint().width() : 0;
    const tImagesFrame* lFrames = Frames();
    const int lFrameWidth = lFrames ? lFrames->LeftWidth() + lFrames->RightWidth() : 0;
    const double lBefore = lSheet->FirstBarElements().FirstBarLeft + ScreenScale() * (lScrollBar + 2 + lFrameWidth);
    const int lBarMargins = lSheet->BarMarginLeftPixel() + lSheet->BarMarginRightPixel();
    const tTimeSignature& lMeter = GetVoiceList()->TimeSignature();
    const int lBarWidth = CalcNoteWidth(lMeter.HasRhythm() ? lMeter.BarLength() : cTicksPerWhole, !lMeter.HasRhythm());
    return (lBefore + aBarsPerRow * (lBarWidth + lBarMargins)) / ScreenScale();
}
