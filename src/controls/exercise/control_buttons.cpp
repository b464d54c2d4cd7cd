#include "controls/exercise/control_buttons.h"

#include "controls/strings.h"
#include "controls/windows/actions.h"
#include "foundation/assets/assets.h"
#include "foundation/events.h"
#include "foundation/guarded_connect.h"
#include "foundation/numeric.h"

#include <algorithm>
#include <utility>

using enum tCtrlBtnImageKind;
using enum tScreenSizeAdaption;

namespace {

constexpr int cRepeatButton = 1;
constexpr int cLastButton = cCtrlBtnCount - 1;

constexpr std::array cShortCuts{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
constexpr std::array cFirstCaptions{"xNew Question", "xRepeat Question", "xButton3", "xButton4"};

/// In the order of tCtrlBtnImageKind.
constexpr std::array cImageAssets{"AID_CtrlBtn_NewQuestion",
                                  "AID_CtrlBtn_Stop",
                                  "AID_CtrlBtn_Evaluate",
                                  "AID_CtrlBtn_PlayQuestion",
                                  "AID_CtrlBtn_PlayAnswer",
                                  "AID_CtrlBtn_PlayA",
                                  "AID_CtrlBtn_PlayB",
                                  "AID_CtrlBtn_BeginRecord",
                                  "AID_CtrlBtn_PlayOriginal",
                                  "AID_CtrlBtn_PlayChanged",
                                  "AID_CtrlBtn_TryAgain",
                                  "AID_StarOn",
                                  "AID_StarOff",
                                  "AID_StarPerfect",
                                  "AID_CtrlBtn_ThumbsUp",
                                  "AID_CtrlBtn_ThumbsDown"};

constexpr int cDefaultWidth = 713;
constexpr tSBTextSettings cCaptionStyle{.StateColors = {0xFFD7D7D7, 0xFF87CEFA, 0xFF646464, colors::cWhite},
                                        .TextRectIndent = {-5, 2, -5, 2},
                                        .VertAlign = Qt::AlignBottom};

}  // namespace

/// The dimensions of the bar and its buttons.
struct tCtrlBtnHost::tBarSize {
    int Height;
    QMargins Margins;
    QSize Button;
    double ImageScaling;
    double FontSize;
    QMarginsF FocusRectIndent;
    int AdditionalTextY;
};

tCtrlBtnHost::tCtrlBtnHost(QWidget* aParent) : tCtrlDoubleBuffer(aParent), fButtonTextSettings(cCaptionStyle)
{
    for (int i = 0; i < cCtrlBtnCount; ++i)
        CreateButton(i);
    resize(cDefaultWidth, height());
    ApplySize({112, {20, 16, 20, 0}, {95, 89}, 1, 10, {8, 8, 8, 24}, 52});
}

void tCtrlBtnHost::CreateButton(int aIndex)
{
    auto* lAction = fActionList[aIndex] = new QAction(cFirstCaptions[aIndex], this);
    lAction->setData(aIndex);
    lAction->setShortcut(cShortCuts[aIndex]);
    lAction->setAutoRepeat(false);
    addAction(lAction);
    ConnectGuarded(lAction, &QAction::triggered, this, "tCtrlBtnHost.Execute",
                   [this, lAction] { CallIfSet(fOnButtonExecute, lAction->data().toInt()); });

    auto* lButton = fButtonList[aIndex] = new tCtrlSkinBtnInternal(this, &fButtonTextSettings);
    lButton->SetDoubleBufferEnabled(true);
    lButton->SetTag(aIndex);
    lButton->SetAction(lAction);
    connect(lButton, &tCtrlSkinBtnBase::OnButtonNavigation, this, &tCtrlBtnHost::DoButtonNavigation);
}

void tCtrlBtnHost::ApplySize(const tBarSize& aSize)
{
    fButtonTextSettings.FontSize = aSize.FontSize;
    for (tCtrlSkinBtnBase* lButton : fButtonList) {
        lButton->SetPreferredSize(aSize.Button);
        lButton->SetImageScaling(aSize.ImageScaling);
        lButton->SetFocusRectIndent(aSize.FocusRectIndent);
        lButton->SetTextAdditionalYpos(aSize.AdditionalTextY);
    }
    setContentsMargins(aSize.Margins);
    SetPreferredSize({width(), aSize.Height});
    UpdateLayout();
}

void tCtrlBtnHost::SetScreenSizeAdaption(tScreenSizeAdaption aAdaption)
{
    if (std::exchange(fScreenSizeAdaption, aAdaption) == aAdaption)
        return;
    ApplySize(aAdaption == ssaVerySmall ? tBarSize{40, {2, 2, 2, 0}, {47, 35}, 0.5, 7, {4, 4, 4, 4}, 4}
                                        : tBarSize{56, {4, 4, 4, 0}, {63, 47}, 0.67, 7, {4, 4, 4, 4}, 4});
}

void tCtrlBtnHost::resizeEvent(QResizeEvent* aEvent)
{
    UpdateLayout();
    tCtrlDoubleBuffer::resizeEvent(aEvent);
}

void tCtrlBtnHost::UpdateLayout()
{
    const QMargins lMargins = contentsMargins();
    const int lButtonWidth = fButtonList[0]->width();
    const int lPitch = lButtonWidth + (IsCompact() ? 2 : 8);
    const int lLastX = width() - lMargins.right() - lButtonWidth;
    const std::array lX{lMargins.left(), lMargins.left() + lPitch, lLastX - lPitch, lLastX};
    for (int i = 0; i < cCtrlBtnCount; ++i) {
        fButtonList[i]->move(lX[i], lMargins.top());
        // A caption keeps a pixel off its button's edges, so that neighbours never run into each other: in the
        // small bars a long one is cut short, with the whole of it as the button's hint.
        fButtonList[i]->SetTextElideWidth(lButtonWidth - 2);
    }
    FullRepaint();
}

void tCtrlBtnHost::LoadImages()
{
    static_assert(cImageAssets.size() == cImageCount);
    std::ranges::transform(cImageAssets, fImageList.begin(), [](const char* aID) { return tAssetPicture(aID); });
    SetImageBackGround(BitmapLoadFromResource("AID_CtrlBtn_BackGround"));
    SetImageSilentMode(BitmapLoadFromResource("AID_CtrlBtn_SilentMode"));
}

void tCtrlBtnHost::SetImage(tCtrlBtnImageKind aKind, const QImage& aImage)
{
    fImageList.at(static_cast<int>(aKind)).Set(aImage);
}

void tCtrlBtnHost::SetButtonSettings(tCtrlBtnSettings* aSettings)
{
    fButtonSettings = aSettings;
    for (int i = 0; i < cCtrlBtnCount; ++i)
        UpdateButton(i);
}

void tCtrlBtnHost::UpdateButton(int aIndex)
{
    if (!fButtonSettings)
        return;
    const tCtrlBtnSetting& lSetting = fButtonSettings->ButtonSettings.at(aIndex);
    fActionList[aIndex]->setEnabled(lSetting.Enabled);
    if (fScreenSizeAdaption != ssaVerySmall)
        fActionList[aIndex]->setText(lSetting.Caption);
    ShowSettingImage(aIndex);
}

void tCtrlBtnHost::ShowSettingImage(int aIndex)
{
    if (fButtonSettings)
        fButtonList[aIndex]->SetImage(Image(fButtonSettings->ButtonSettings[aIndex].ImageIndex));
}

void tCtrlBtnHost::SetButtonText(int aButtonIndex, const QString& aText)
{
    if (!fButtonSettings)
        return;
    fButtonSettings->ButtonSettings.at(aButtonIndex).Caption = aText;
    UpdateButton(aButtonIndex);
}

void tCtrlBtnHost::SetPlayQuestionLimitText(const QString& aText)
{
    fButtonList[cRepeatButton]->SetTextAdditional(aText);
}

void tCtrlBtnHost::SetTimeLimitText(const QString& aText)
{
    fButtonList[cLastButton]->SetTextAdditional(aText);
}

bool tCtrlBtnHost::ProcessShortCut(QKeyCombination aKey)
{
    const auto lAction =
        std::ranges::find_if(fActionList, [&](QAction* aAction) { return ActionShortCutMatches(aAction, aKey); });
    if (lAction == fActionList.end() || !(*lAction)->isEnabled())
        return false;
    (*lAction)->trigger();
    return true;
}

bool tCtrlBtnHost::SetFocusedButton(int aButtonIndex, bool aShowFocusEffect)
{
    if (!InRange(aButtonIndex, 0, cLastButton) || !fActionList[aButtonIndex]->isEnabled())
        return false;
    fButtonList[aButtonIndex]->SetDisableFocusEffect(!aShowFocusEffect);
    fButtonList[aButtonIndex]->setFocus();
    return true;
}

void tCtrlBtnHost::DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent)
{
    using enum tButtonNavigation;
    if (aNavigation == bnReceiveFocus)
        SetFocusedButton(aButtonID, false);
    if (!aIsKeyDownEvent)
        return;
    if (aNavigation == bnLeftArrow || aNavigation == bnUpArrow)
        FocusNeighbour(aButtonID, -1);
    else if (aNavigation == bnRightArrow)
        FocusNeighbour(aButtonID, +1);
    else if (aNavigation == bnTabFwd || aNavigation == bnTabBwd)
        CallIfSet(fTabAction, tVisibleElement::ewControlButtons, aNavigation == bnTabFwd, aButtonID);
}

void tCtrlBtnHost::FocusNeighbour(int aButtonID, int aDirection)
{
    for (int i = aButtonID + aDirection; InRange(i, 0, cLastButton); i += aDirection) {
        if (SetFocusedButton(i, true))
            return;
    }
}

bool tCtrlBtnHost::SetPlayingButton(int aButtonIndex)
{
    if (aButtonIndex > cLastButton) {
        WarnInternal("tCtrlBtnHost.SetPlayingButton: aButtonIndex out of range:%d", aButtonIndex);
        return false;
    }
    if (std::max(aButtonIndex, -1) == fPlayingButtonIndex)
        return false;

    if (const int lOld = std::exchange(fPlayingButtonIndex, -1); lOld >= 0) {
        ShowSettingImage(lOld);
        fActionList[lOld]->setData(lOld);
    }
    ResetActionTags();
    if (aButtonIndex < 0)
        return true;

    if (fActionList[aButtonIndex]->isEnabled()) {
        fPlayingButtonIndex = aButtonIndex;
        fButtonList[aButtonIndex]->SetImage(Image(cbiStop));
        fActionList[aButtonIndex]->setData(cCtrlBtnStopTag);
    } else {
        WarnInternal("tCtrlBtnHost.SetPlayingButton: aButtonIndex is not enabled = %d", aButtonIndex);
    }
    return true;
}

void tCtrlBtnHost::ResetActionTags()
{
    for (int i = 0; i < cCtrlBtnCount; ++i) {
        if (fActionList[i]->data().toInt() != i) {
            fActionList[i]->setData(i);
            WarnInternal("tCtrlBtnHost.SetPlayingButton: Button still set to be playing index:%d", i);
        }
    }
}

void tCtrlBtnHost::StopPlaying()
{
    if (fPlayingButtonIndex >= 0)
        fActionList[fPlayingButtonIndex]->trigger();
}

void tCtrlBtnHost::SetInfoText(const QString& aText)
{
    SetAndRepaint(fInfoText, aText);
    if (!aText.isEmpty())
        SetStarRating(cNoStars);
}

void tCtrlBtnHost::SetStarRating(int aRating)
{
    SetAndRepaint(fStarRating, aRating);
    if (aRating >= 0)
        SetInfoText({});
}

void tCtrlBtnHost::SetInfoTextSub(const QString& aText)
{
    if (aText != fInfoTextSub)
        SetInfoTextSubTmp({});
    SetAndRepaint(fInfoTextSub, aText);
}

void tCtrlBtnHost::SetInfoTextSubTmp(const QString& aText)
{
    SetAndRepaint(fInfoTextSubTmp, aText);
}

void tCtrlBtnHost::SetThumbsUpDown(int aThumbs)
{
    SetAndRepaint(fThumbsUpDown, aThumbs);
}

void tCtrlBtnHost::SetShowSilentModeSymbol(bool aShow)
{
    SetAndRepaint(fShowSilentModeSymbol, aShow);
}

tHelpTopicDataArray tCtrlBtnHost::GetHelpTopics() const
{
    tHelpTopicDataArray lTopics(1);
    lTopics.back().SetData(str::HelpExerciseInfo, {0, -10}, tReferencePoint::rpsCenter);
    const auto lAddOver = [&](int aLine, const QRectF& aRect) {
        const QPoint lOffset(Round(aRect.center().x() - width()), Round(aRect.center().y()));
        lTopics.emplace_back().SetData(aLine, lOffset, tReferencePoint::rpsTopRight);
    };
    if (fShowSilentModeSymbol)
        lAddOver(str::HelpSilentMode, GetSilentModeSymbolRect());
    if (fButtonSettings && fButtonSettings->ButtonSettings[cLastButton].ImageIndex == cbiEvaluate)
        lAddOver(str::HelpEvaluateButton, fButtonList[cLastButton]->geometry());
    return lTopics;
}
