#include "instruments/text/inst_text_base.h"

#include "controls/base/canvas.h"
#include "foundation/diagnostics.h"
#include "music/lists/voice_list_real_time.h"
#include "music/theory/tones_naming.h"

#include <QPainterPath>

#include <cmath>

namespace {

using enum tInstEvent;

tAlphaColor EvaluationColor(tNoteEvaluation aEvaluation)
{
    using enum tNoteEvaluation;
    switch (aEvaluation) {
    case neLate:
    case neEarly:
    case neHigh:
    case neLow: return 0xFFE4BA6E;
    case neTooHigh:
    case neTooLow:
    case neWrong: return 0xFFEE0000;
    case neCorrect: return 0xFF7CD37C;
    default: return 0xFFFFFFFF;
    }
}

constexpr tAlphaColor cHighlighted = 0xFF87B3DF;
/// Where the instruments have no background of their own.
constexpr tAlphaColor cGround = 0xFF2B2F36;

}  // namespace

tInstTextBase::tInstTextBase(tInstrumentType aType, QWidget* aParent, double aScreenScale)
    : tInstOffscreenBase(aType, aParent, aScreenScale)
{
}

void tInstTextBase::ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstOffscreenBase::ProcessManagerEvent(aSender, aEvent, aData);
    Guarded("tInstTextBase.ProcessManagerEvent", [&] {
        switch (aEvent) {
        case ieStaffCursorUpdate:
        case ieCompleteRefresh: Refresh(); break;
        case iePitchData: {
            if (!isVisible() || !fShowPitchCurve)
                break;
            const auto* lItems = aData.As<tListOfPitch>();
            if (!lItems) {
                WarnInternal("tInstTextBase.ProcessManagerEvent: aData not tListOfPitch");
                break;
            }
            DrawOffscreen([&](tCanvas& aCanvas) { DrawPitchCurve(aCanvas, lItems); });
            update();
            break;
        }
        case ieBarPlayingUpdated:
            if (const tVoiceListStaff* lVoices = GetVoiceList())
                HighlightBar(lVoices->BarPlaying());
            break;
        default: break;
        }
    });
}

void tInstTextBase::Refresh()
{
    fDoRecalculate = true;
    InvalidateAll();
    update();
}

void tInstTextBase::Clear()
{
    fNoteInfoList.clear();
    ClearHighlighted();
}

bool tInstTextBase::IsHighlighted(int aNoteIndex) const
{
    return aNoteIndex >= 0 && aNoteIndex < cMaxHighlighted && (fHighlightedElements >> aNoteIndex & 1) != 0;
}

void tInstTextBase::SetShowPitchCurve(bool aValue)
{
    if (std::exchange(fShowPitchCurve, aValue) != aValue)
        Refresh();
}

void tInstTextBase::HighlightBar(int aBar)
{
    ClearHighlighted();
    const tVoicePtr lVoice = QuestionVoice();
    if (aBar >= 0 && lVoice) {
        for (int lIndex = 0; lIndex < std::min(lVoice->Count(), cMaxHighlighted); ++lIndex) {
            if (lVoice->GetNoteBarNum(lIndex) == aBar)
                fHighlightedElements |= std::uint64_t{1} << lIndex;
        }
    }
    Refresh();
}

tVoicePtr tInstTextBase::QuestionVoice() const
{
    const tVoiceListQuestion* lVoices = GetQuestionVoiceList();
    const tVoicePtr lVoice = lVoices ? lVoices->QuestionVoiceSelected() : nullptr;
    return lVoice && lVoice->Visible() ? lVoice : nullptr;
}

void tInstTextBase::PaintOffscreen(const tRect& /*aClientRect*/)
{
    if (!std::exchange(fDoRecalculate, false))
        return;
    DrawOffscreen([this](tCanvas& aCanvas) { PaintToCanvas(aCanvas); });
}

void tInstTextBase::Resized()
{
    tInstOffscreenBase::Resized();
    Refresh();
}

bool tInstTextBase::PrepareCanvas(tCanvas& aCanvas)
{
    const tRect lAll = tRect::FromSize(0, 0, BitmapWidth(), BitmapHeight());
    if (const tImagesBackground* lBackground = BackgroundInterior())
        lBackground->Draw(aCanvas, lAll, lAll);
    else
        aCanvas.Painter().fillRect(lAll.ToQRect(), ToQColor(cGround));
    DrawCaption(aCanvas, 5, 1);
    return QuestionVoice() != nullptr;
}

void tInstTextBase::PaintToCanvas(tCanvas& aCanvas)
{
    const tVoicePtr lVoice = QuestionVoice();
    if (!PrepareCanvas(aCanvas)) {
        fNoteInfoList.clear();
        return;
    }
    const double lSide = Scale() * (IsSmallSize() ? 40 : 70);
    fMargins = QMarginsF(lSide, Scale() * 32, lSide, Scale() * (IsSmallSize() ? 12 : 20));
    fClientWidth = BitmapWidth() - fMargins.left() - fMargins.right();
    fClientHeight = BitmapHeight() - fMargins.top() - fMargins.bottom();

    CalculateToneRange(*lVoice);
    CalculateFontSizes(*lVoice);
    MakeNoteInfos(*lVoice, fNoteInfoList);
    MeasureTexts(fNoteInfoList);
    LayoutNoteInfos(*lVoice, fNoteInfoList);
    CalculatePitchCurveThickness();
}

void tInstTextBase::CalculateToneRange(const tVoiceStaff& aVoice)
{
    fOneToneMode = aVoice.Count() < 2;
}

QString tInstTextBase::GetToneText(int aMidiTone, tAccidentalCode aAccidental, const tKey& aKey) const
{
    return gTonesNaming.GetToneNameWoctaveMarkings(aMidiTone, aAccidental, aKey, false);
}

void tInstTextBase::MakeNoteInfos(const tVoiceStaff& aVoice, tInstTextNoteInfoList& aList)
{
    aList.clear();
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = *aVoice[lIndex];
        tInstTextNoteInfo lInfo;
        if (lNote.IsARest())
            lInfo.Text = QStringLiteral("//");
        else if (!lNote.IsTied())
            lInfo.Text = GetToneText(lNote.Tone(), lNote.AbsoluteAccidental(), aVoice.Key());
        lInfo.Color = IsHighlighted(lIndex) ? cHighlighted : EvaluationColor(lNote.Evaluation());
        aList.push_back(lInfo);
    }
}

void tInstTextBase::MeasureTexts(tInstTextNoteInfoList& aList)
{
    const tCanvasFont lFont{.Size = fToneFontSize, .Bold = true};
    fMaxTextWidth = 0;
    fMaxTextHeight = 0;
    for (tInstTextNoteInfo& lInfo : aList) {
        lInfo.TextWidth = lInfo.Text.isEmpty() ? 0 : lFont.TextWidth(lInfo.Text);
        lInfo.TextHeight = lInfo.Text.isEmpty() ? 0 : lFont.TextHeight(lInfo.Text);
        fMaxTextWidth = std::max(fMaxTextWidth, lInfo.TextWidth);
        fMaxTextHeight = std::max(fMaxTextHeight, lInfo.TextHeight);
    }
    fTextDeltaX = fMaxTextWidth + lFont.TextWidth(QStringLiteral("x"));
}

double tInstTextBase::CalculatePitchItemX(int aRelativeTime, int aNoteIndex) const
{
    const tVoicePtr lVoice = QuestionVoice();
    if (!lVoice || !lVoice->HasIndex(aNoteIndex) || aNoteIndex >= std::ssize(fNoteInfoList))
        return 0;
    const QRectF& lBox = fNoteInfoList[static_cast<size_t>(aNoteIndex)].Rect;
    const int lStart = (*lVoice)[aNoteIndex]->PlayedPositionTime();
    if (lStart < 0)
        WarnInternal("tInstTextBase.CalculatePitchItemX: PlayedPositions of QuestionVoice are not calculated");
    double lDuration = 0;
    if (lVoice->HasIndex(aNoteIndex + 1)) {
        lDuration = (*lVoice)[aNoteIndex + 1]->PlayedPositionTime() - lStart;
    } else if (const auto* lRealTime = dynamic_cast<const tVoiceListRealTime*>(GetVoiceList())) {
        lDuration = (*lVoice)[aNoteIndex]->GetDurationAtTempo(lRealTime->RecordedTempo());
    }
    // A note without duration has no room for a curve: it all starts at the box's left edge.
    if (lDuration <= 0)
        return lBox.left();
    return lBox.left() + Round(lBox.width() * (aRelativeTime - lStart) / lDuration);
}

double tInstTextBase::CalculatePitchItemY(const tPitchItem& aItem, int aNoteIndex) const
{
    const tVoicePtr lVoice = QuestionVoice();
    if (!lVoice || !lVoice->HasIndex(aNoteIndex) || aNoteIndex >= std::ssize(fNoteInfoList))
        return 0;
    const tInstTextNoteInfo& lInfo = fNoteInfoList[static_cast<size_t>(aNoteIndex)];
    const double lCentre = lInfo.Rect.center().y();
    if (aItem.MidiTone <= 0)
        return lCentre;
    const auto SameRowNote = [&](int aIndex) -> const tNote* {
        if (!lVoice->HasIndex(aIndex) || aIndex >= std::ssize(fNoteInfoList) || (*lVoice)[aIndex]->IsARest()
            || fNoteInfoList[static_cast<size_t>(aIndex)].Row != lInfo.Row)
            return nullptr;
        return (*lVoice)[aIndex].get();
    };
    const tNote* lReference = (*lVoice)[aNoteIndex].get();
    if (lReference->IsARest()) {
        lReference = SameRowNote(aNoteIndex + 1);
        if (!lReference)
            lReference = SameRowNote(aNoteIndex - 1);
    }
    if (!lReference || !lReference->HasPitch())
        return lCentre;
    // Within half an octave of the note, whatever octave is sung.
    const double lSteps = FloorMod(aItem.MidiTone - lReference->Tone() + 66, 12) - 6 + aItem.Intonation * 0.01;
    double lY = lCentre - lSteps * fSemiToneDeltaY;
    if (lInfo.Row >= 0 && lInfo.Row < std::ssize(fRowRects)) {
        const QRectF& lRow = fRowRects[static_cast<size_t>(lInfo.Row)];
        lY = std::clamp(lY, lRow.top(), lRow.bottom());
    }
    return lY;
}

void tInstTextBase::DrawPitchCurve(tCanvas& aCanvas, const tListOfPitch* aItems)
{
    Guarded("tInstTextBase.DrawPitchCurve", [&] {
        const tVoiceListStaff* lList = GetVoiceList();
        if (!lList)
            return WarnInternal("tInstTextBase.DrawPitchCurve: lVoices not assigned");
        const auto* lVoices = dynamic_cast<const tVoiceListPitch*>(lList);
        if (!lVoices)
            return WarnInternal("tInstTextBase.DrawPitchCurve: lVoices not tVoiceListPitch");
        const tVoicePtr lVoice = QuestionVoice();
        if (!lVoice || lVoice->IsEmpty() || lVoice->HideNotes() || lVoices->ReferenceTimeStamp() < 1)
            return;
        lVoices->CalculatePitchList(aItems);
        const tListOfPitch& lItems = aItems ? *aItems : lVoices->ListOfPitch();
        const auto HasBox = [&](int aIndex) {
            return aIndex >= 0 && aIndex < std::ssize(fNoteInfoList)
                   && !fNoteInfoList[static_cast<size_t>(aIndex)].Rect.isEmpty();
        };
        const auto RowOf = [&](int aIndex) { return fNoteInfoList[static_cast<size_t>(aIndex)].Row; };
        QPainterPath lPath;
        int lPreviousNote = -1;
        for (const tPitchItemPtr& lItemPtr : lItems) {
            const tPitchItem& lItem = *lItemPtr;
            // Data that came before the boxes were rebuilt, or of a note that is not shown, has nowhere to go.
            if (!HasBox(lItem.BeginNoteVoiceIndex))
                continue;
            const int lNote = lItem.BeginNoteVoiceIndex;
            if (!lItem.Audio.empty()) {
                const QPointF lPoint(CalculatePitchItemX(lItem.TimeBeginRelative, lNote),
                                     CalculatePitchItemY(lItem, lNote));
                const bool lNewRow = lPreviousNote >= 0 && RowOf(lPreviousNote) != RowOf(lNote);
                const bool lNewNote = fUsesNoteSpacing && lPreviousNote >= 0 && lPreviousNote != lNote;
                if (lPath.elementCount() == 0 || lNewRow || lItem.GetOption(tPitchItemOption::pioAudioCurveStart)
                    || lNewNote)
                    lPath.moveTo(lPoint);
                else if (lItem.GetOption(tPitchItemOption::pioAudioTriggerOpen))
                    lPath.lineTo(lPoint);
                lPreviousNote = lNote;
                continue;
            }
            const int lEnd = HasBox(lItem.EndNoteVoiceIndex) ? lItem.EndNoteVoiceIndex : lNote;
            const double lY = CalculatePitchItemY(lItem, lNote);
            const double lBeginX = CalculatePitchItemX(lItem.TimeBeginRelative, lNote);
            const double lEndX = CalculatePitchItemX(lItem.TimeEndRelative, lEnd);
            if (!fUsesNoteSpacing || lEnd == lNote) {
                lPath.moveTo(lBeginX, lY);
                lPath.lineTo(lEndX, lY);
            } else {
                const auto Box = [&](int aIndex) { return fNoteInfoList[static_cast<size_t>(aIndex)].Rect; };
                lPath.moveTo(lBeginX, lY);
                lPath.lineTo(Box(lNote).right(), lY);
                for (int lBetween = lNote + 1; lBetween < lEnd; ++lBetween) {
                    if (!HasBox(lBetween))
                        continue;
                    const double lYBetween = CalculatePitchItemY(lItem, lBetween);
                    lPath.moveTo(Box(lBetween).left(), lYBetween);
                    lPath.lineTo(Box(lBetween).right(), lYBetween);
                }
                const double lYEnd = CalculatePitchItemY(lItem, lEnd);
                lPath.moveTo(Box(lEnd).left(), lYEnd);
                lPath.lineTo(lEndX, lYEnd);
            }
            lPreviousNote = lEnd;
        }
        for (const auto& [lColor, lThickness] :
             {std::pair{tAlphaColor{0xFF000000}, fPitchCurveThickness}, {0xFFFFFFFF, fPitchCurveThickness / 2}}) {
            aCanvas.SetStroke(QPen(ToQColor(lColor), lThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            aCanvas.DrawPath(lPath);
        }
    });
}
