#include "instruments/toolbar/note_toolbar.h"

#include "controls/base/canvas.h"
#include "controls/glyphs/staff_truetype.h"
#include "controls/help/help_topics.h"
#include "controls/icons/vector_symbols.h"
#include "foundation/diagnostics.h"

#include <QKeyEvent>

namespace {

using enum tNoteToolElement;
using enum tNoteToolGroup;

constexpr tAlphaColor cSymbolChecked = 0xFFFBFBFB;
constexpr tAlphaColor cSymbolDisabled = 0xFFBFBFBF;
constexpr tAlphaColor cSymbolNormal = 0xFF4D4D4D;
constexpr int cMinButtonWidth = 40;
constexpr int cMinSmallButtonWidth = 30;
constexpr int cFitWidthPerTool = 40;
constexpr int cGroupGap = 2;

void DrawQuarter(int aX, int aY, tTTFStemStyle aStem)
{
    const tPoint lOffset = gStaffTrueType.GetStemStartpointOffsetScaled(tNoteheadStyle::nsNormal, aStem);
    gStaffTrueType.DrawNoteWStem(aX, aY, tNoteValue::nvQuarter, tNoteheadStyle::nsNormal, aStem,
                                 {aX + lOffset.X, aY + lOffset.Y});
}

}  // namespace

tCtrlSkinBtnNoteTool::tCtrlSkinBtnNoteTool(QWidget* aParent, tNoteToolElement aTool)
    : tCtrlSkinBtnNoteBase(aParent, 1, 9), fNoteToolElement(aTool)
{
}

void tCtrlSkinBtnNoteTool::PaintMusic(tCanvas& aCanvas) const
{
    Guarded("tCtrlSkinBtnNoteTool.InternalPaint", [&] {
        QPainter& lPainter = aCanvas.Painter();
        lPainter.save();
        const tAlphaColor lColor = Checked() || CurrentState() == tSkinState::bsDown ? cSymbolChecked
                                   : !isEnabled()                                    ? cSymbolDisabled
                                                                                     : cSymbolNormal;
        aCanvas.SetFill(lColor);
        aCanvas.SetStroke(lColor, 1);
        const bool lSmall = height() < 44;
        const int lS = lSmall ? 1 : 0;
        const int lCx = width() / 2;
        int lCy = height() / 2;
        const tNoteToolElement lTool = fNoteToolElement;
        switch (tNoteToolElementHelper::GetGroup(lTool)) {
        case ntgNoteValue: {
            gStaffTrueType.SetLineheight(9 - 2 * lS);
            if (fShowsArrow && lTool == nteWhole) {
                tVectorSymbols::DrawColor(aCanvas, lCx, lCy, 1.5, tVectorSymbolID::vsArrowUp, lColor);
                break;
            }
            const int lY = lCy + 12 - 2 * lS;
            const tNoteValue lValue = tNoteToolElementHelper::AsNoteValue(lTool);
            const tPoint lOffset =
                gStaffTrueType.GetStemStartpointOffsetScaled(tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp);
            gStaffTrueType.DrawNoteWStem(lCx, lY, lValue, tNoteheadStyle::nsNormal, tTTFStemStyle::ssStemUp,
                                         {lCx + lOffset.X, lY + lOffset.Y});
            break;
        }
        case ntgRestValue:
            gStaffTrueType.SetLineheight(9 - lS);
            gStaffTrueType.DrawRest(lCx, lCy, tNoteToolElementHelper::AsNoteValue(lTool));
            break;
        case ntgNoteType: {
            gStaffTrueType.SetLineheight(10 - lS);
            if (lSmall)
                lCy += 4;
            const tNoteType lType = tNoteToolElementHelper::AsNoteType(lTool);
            if (lType == tNoteType::ntDotted) {
                gStaffTrueType.DrawDot(lCx, lCy);
                break;
            }
            gStaffTrueType.DrawTupletNumber(lCx, lCy - 5, NotesInTuplet(lType));
            const double lLeft = 5;
            const double lRight = width() - 5;
            aCanvas.DrawLine({lLeft, lCy + 5.0}, {lLeft, static_cast<double>(lCy)});
            aCanvas.DrawLine({lLeft, static_cast<double>(lCy)}, {lCx - 8.0, static_cast<double>(lCy)});
            aCanvas.DrawLine({lCx + 8.0, static_cast<double>(lCy)}, {lRight, static_cast<double>(lCy)});
            aCanvas.DrawLine({lRight, static_cast<double>(lCy)}, {lRight, lCy + 5.0});
            break;
        }
        case ntgAccidental: {
            gStaffTrueType.SetLineheight(10 - lS);
            const tAccidentalCode lCode = tNoteToolElementHelper::AsAccidental(lTool);
            const bool lFlat = lCode == tAccidentalCode::acFlat || lCode == tAccidentalCode::acDoubleFlat;
            gStaffTrueType.DrawAccidental(lCx, lCy + (lFlat ? 3 : 0), lCode);
            break;
        }
        case ntgRestToggle: {
            gStaffTrueType.SetLineheight(lSmall ? 5 : 7);
            if (lSmall)
                aCanvas.DrawLine(QPointF(lCx - 10, lCy + 14), QPointF(lCx + 13, lCy - 11));
            else
                aCanvas.DrawLine(QPointF(lCx - 15, lCy + 23), QPointF(lCx + 15, lCy - 13));
            gStaffTrueType.DrawRest(lCx + (lSmall ? 8 : 10), lCy + (lSmall ? 8 : 11), tNoteValue::nvQuarter);
            DrawQuarter(lCx - (lSmall ? 8 : 10), lCy + 4, tTTFStemStyle::ssStemDown);
            break;
        }
        case ntgTie:
            gStaffTrueType.SetLineheight(10);
            DrawQuarter(13, lCy, tTTFStemStyle::ssStemUp);
            gStaffTrueType.DrawTieCurve(10, width() - 5, lCy, tTTFStemStyle::ssStemUp);
            break;
        case ntgTool:
        case ntgPlayCursor: {
            struct tIcon {
                tVectorSymbolID Symbol;
                int Dy;
                double Scale;
                double SmallScale;
            };
            const tIcon lIcon = lTool == nteUndo         ? tIcon{tVectorSymbolID::vsUndo, 8, 2.5, 2.1}
                                : lTool == nteEraser     ? tIcon{tVectorSymbolID::vsNoteEraser, 15 - 2 * lS, 3.5, 3.0}
                                : lTool == nteClearStaff ? tIcon{tVectorSymbolID::vsClear, 10, 2, 1.6}
                                : lTool == ntePlayCursorSet ? tIcon{tVectorSymbolID::vsPlayCursor, 0, 1, 0.7}
                                                            : tIcon{tVectorSymbolID::vsRewind, 0, 3, 2.5};
            tVectorSymbols::DrawColor(aCanvas, lCx, lCy + lIcon.Dy, lSmall ? lIcon.SmallScale : lIcon.Scale,
                                      lIcon.Symbol, lColor);
            break;
        }
        }
        lPainter.restore();
    });
}

tNoteToolbar::tNoteToolbar(QWidget* aButtonParent, const tSkinBtnHost* aSkinBtnHost, tVMNoteToolbar& aVMNoteToolbar)
    : QObject(aButtonParent), fVMNoteToolbar(aVMNoteToolbar), fParent(aButtonParent)
{
    for (const tNoteToolElement lTool : cEnumMembers<tNoteToolElement>) {
        auto* lButton = new tCtrlSkinBtnNoteTool(aButtonParent, lTool);
        lButton->setFocusPolicy(Qt::NoFocus);
        lButton->resize(cButtonSize, fIsSmallSize ? cSmallButtonHeight : cButtonSize);
        lButton->SetSkinBtnHost(aSkinBtnHost);
        // The view model reads the checked state before it changes it: the button never toggles itself.
        connect(lButton, &tCtrlBase::OnClick, this, [this, lTool] { fVMNoteToolbar.Execute(lTool); });
        fToolButtons[lTool] = lButton;
        MirrorAction(lTool);
    }
    fSubscriptions.push_back(fVMNoteToolbar.OnActionChanged.Subscribe(
        [this](tNoteToolElement aTool) { MirrorAction(aTool); }, "tNoteToolbar.MirrorAction"));
    fSubscriptions.push_back(
        fVMNoteToolbar.OnButtonsChanged.Subscribe([this] { ArrangeButtons(); }, "tNoteToolbar.ArrangeButtons"));
    fSubscriptions.push_back(fVMNoteToolbar.OnSetHelpHint.Subscribe(
        [this](tNoteToolElement aTool, int aProgStrID) {
            tHelpTopicData lTopic;
            lTopic.SetData(aProgStrID, QPoint(0, 0), tReferencePoint::rpsCenter);
            if (fToolButtons[aTool])
                tHelpTopics::Add(fToolButtons[aTool], lTopic);
        },
        "tNoteToolbar.SetHelpHint"));
    fVMNoteToolbar.SetOnCanFitToolCount(
        [this](int aCount) { return fParent && fParent->width() - 2 * SideMargin() >= aCount * cFitWidthPerTool; });
    aButtonParent->installEventFilter(this);
    ArrangeButtons();
}

tNoteToolbar::~tNoteToolbar()
{
    fVMNoteToolbar.SetOnCanFitToolCount({});
    if (fParent)
        fParent->removeEventFilter(this);
    for (const QPointer<tCtrlSkinBtnNoteTool>& lButton : fToolButtons)
        delete lButton.data();
}

void tNoteToolbar::MirrorAction(tNoteToolElement aTool)
{
    tCtrlSkinBtnNoteTool* lButton = fToolButtons[aTool];
    if (!lButton)
        return;
    const tNoteToolAction& lAction = fVMNoteToolbar[aTool];
    lButton->SetChecked(lAction.Checked);
    lButton->setEnabled(lAction.Enabled);
    lButton->setVisible(lAction.Visible);
    lButton->setToolTip(lAction.Hint);
    lButton->SetShowsArrow(fVMNoteToolbar.UseArrowOnWholeNote());
    lButton->FullRepaint();
}

void tNoteToolbar::SetFloating(bool aValue)
{
    fFloatingToolbar = aValue;
    ArrangeButtons();
}

void tNoteToolbar::DoFitFloatingBar(int aPosition, int aRightMargin)
{
    fFloatingToolbarPosition = aPosition;
    fFloatingToolbarRightMargin = aRightMargin;
    if (fFloatingToolbar)
        ArrangeButtons();
}

int tNoteToolbar::SideMargin() const
{
    return VerticalMargin();
}

void tNoteToolbar::ArrangeButtons()
{
    Guarded("tNoteToolbar.ArrangeButtons", [&] {
        if (!fParent)
            return;
        std::vector<tCtrlSkinBtnNoteTool*> lVisible;
        for (const tNoteToolElement lTool : cEnumMembers<tNoteToolElement>) {
            if (fVMNoteToolbar[lTool].Visible && fToolButtons[lTool])
                lVisible.push_back(fToolButtons[lTool]);
        }
        if (lVisible.empty())
            return;
        const auto GroupOf = [](const tCtrlSkinBtnNoteTool* aButton) {
            return tNoteToolElementHelper::GetGroup(aButton->NoteToolElement());
        };
        int lGaps = 0;
        for (size_t lIndex = 1; lIndex < lVisible.size(); ++lIndex)
            lGaps += GroupOf(lVisible[lIndex]) != GroupOf(lVisible[lIndex - 1]) ? 1 : 0;

        int lWidth = fParent->width();
        if (fFloatingToolbar && fFloatingToolbarRightMargin > 0)
            lWidth -= fFloatingToolbarRightMargin;
        const int lSide = SideMargin();
        const int lCount = static_cast<int>(lVisible.size());
        const int lRoom = lWidth - 2 * lSide - cGroupGap * lGaps;
        int lButtonWidth = cButtonSize;
        // A row that does not fit narrows all its buttons alike, but never below a size that can still be hit.
        if (lCount * cButtonSize >= lRoom)
            lButtonWidth = std::max(lRoom / lCount, fIsSmallSize ? cMinSmallButtonWidth : cMinButtonWidth);
        fLastButtonWidth = lButtonWidth;

        const int lHeight = fIsSmallSize ? cSmallButtonHeight : cButtonSize;
        int lTop = fParent->height() - lHeight - VerticalMargin();
        if (fFloatingToolbar && fFloatingToolbarPosition > 0)
            lTop = fFloatingToolbarPosition;
        int lX = lSide;
        for (int lIndex = 0; lIndex < lCount; ++lIndex) {
            tCtrlSkinBtnNoteTool* lButton = lVisible[static_cast<size_t>(lIndex)];
            if (lIndex > 0 && GroupOf(lButton) != GroupOf(lVisible[static_cast<size_t>(lIndex - 1)]))
                lX += cGroupGap;
            lButton->setGeometry(lX, lTop, lButtonWidth, lHeight);
            lButton->raise();
            lX += lButtonWidth;
            lButton->SetButtonPosInGroup(lCount == 1            ? tButtonPosInGroup::pigAlone
                                         : lIndex == 0          ? tButtonPosInGroup::pigLeft
                                         : lIndex == lCount - 1 ? tButtonPosInGroup::pigRight
                                                                : tButtonPosInGroup::pigMiddleHoriz);
        }
    });
}

bool tNoteToolbar::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fParent) {
        if (aEvent->type() == QEvent::Resize) {
            ArrangeButtons();
        } else if (aEvent->type() == QEvent::KeyPress) {
            const auto* lKey = static_cast<QKeyEvent*>(aEvent);
            if (fVMNoteToolbar.ProcessShortCut(lKey->key(), lKey->modifiers())) {
                aEvent->accept();
                return true;
            }
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
