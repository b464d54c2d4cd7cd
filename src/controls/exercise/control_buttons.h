#pragma once

#include "controls/base/canvas.h"
#include "controls/base/control_base.h"
#include "controls/buttons/skin_button.h"
#include "controls/help/help_topics.h"
#include "foundation/assets/assets.h"
#include "foundation/basic_defs.h"
#include "foundation/control_button_settings.h"

#include <array>

/// The button bar of the exercise screen: two large buttons at either end, pressed also by F5 to F8, and between them
/// a text or a star rating. It is created with the size, margins and caption style that the screen uses.
class tCtrlBtnHost : public tCtrlDoubleBuffer, public iMultiHelpTopic {
    Q_OBJECT

public:
    static constexpr int cNoStars = -1;
    static constexpr int cPerfectStar = 6;

    explicit tCtrlBtnHost(QWidget* aParent = nullptr);

    /// Takes every picture from the program's assets; those of the buttons are drawn when first shown.
    void LoadImages();
    /// A button shows a new picture after its next UpdateButton. A picture that is not set is not drawn.
    void SetImage(tCtrlBtnImageKind aKind, const QImage& aImage);
    void SetImageBackGround(const QImage& aImage) { fImageBackground = aImage; }
    void SetImageSilentMode(const QImage& aImage) { fImageSilentMode = aImage; }
    tSBTextSettings& ButtonTextSettings() { return fButtonTextSettings; }

    tCtrlBtnSettings* ButtonSettings() const { return fButtonSettings; }
    /// The settings belong to the exercise: replace them, with null if need be, before they are destroyed.
    void SetButtonSettings(tCtrlBtnSettings* aSettings);
    /// Brings a button in line with its setting. That also takes the stop picture off a playing button.
    void UpdateButton(int aIndex);
    void SetButtonText(int aButtonIndex, const QString& aText);
    void SetPlayQuestionLimitText(const QString& aText);
    void SetTimeLimitText(const QString& aText);

    tCtrlSkinBtnBase* GetButton(int aIndex) const { return fButtonList.at(aIndex); }
    QAction* GetButtonAction(int aIndex) const { return fActionList.at(aIndex); }
    /// The handler gets the index of the pressed button, or cCtrlBtnStopTag.
    void SetButtonActionExecuteEvent(tIntegerNotifyEvent aEvent) { fOnButtonExecute = std::move(aEvent); }
    /// Executes the enabled action that has this shortcut, if any. Keys in the bar's own window need no such call.
    bool ProcessShortCut(QKeyCombination aKey);

    /// False, and no change, unless that button exists and is enabled.
    bool SetFocusedButton(int aButtonIndex, bool aShowFocusEffect);
    void SetOnTabAction(tTabAction aAction) { fTabAction = std::move(aAction); }

    int PlayingButtonIndex() const { return fPlayingButtonIndex; }
    /// Turns that button into the stop button, or none for a negative index. False when there was nothing to do.
    bool SetPlayingButton(int aButtonIndex);
    /// Presses the stop button, if there is one. It stays one until SetPlayingButton.
    void StopPlaying();

    /// A text and stars exclude each other: setting one removes the other.
    const QString& InfoText() const { return fInfoText; }
    void SetInfoText(const QString& aText);
    /// 0 to 5 stars lit, cPerfectStar or cNoStars.
    int StarRating() const { return fStarRating; }
    void SetStarRating(int aRating);
    void SetInfoTextSub(const QString& aText);
    /// Stands in for the sub-text until that changes.
    void SetInfoTextSubTmp(const QString& aText);
    const QString& GetShownInfoTextSub() const { return fInfoTextSubTmp.isEmpty() ? fInfoTextSub : fInfoTextSubTmp; }
    /// Positive is a thumb up, negative a thumb down.
    int ThumbsUpDown() const { return fThumbsUpDown; }
    void SetThumbsUpDown(int aThumbs);
    bool ShowSilentModeSymbol() const { return fShowSilentModeSymbol; }
    void SetShowSilentModeSymbol(bool aShow);

    /// Any change makes the bar smaller than it was created, also one back to ssaNormal.
    void SetScreenSizeAdaption(tScreenSizeAdaption aAdaption);

    tHelpTopicDataArray GetHelpTopics() const override;

protected:
    void InternalPaint(tCanvas& aCanvas) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    static constexpr int cImageCount = static_cast<int>(tCtrlBtnImageKind::cbiThumbsDown) + 1;
    struct tBarSize;

    void CreateButton(int aIndex);
    void ApplySize(const tBarSize& aSize);
    void UpdateLayout();
    void ShowSettingImage(int aIndex);
    void ResetActionTags();
    void DoButtonNavigation(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDownEvent);
    void FocusNeighbour(int aButtonID, int aDirection);
    const QImage& Image(tCtrlBtnImageKind aKind) const { return fImageList.at(static_cast<int>(aKind)).Image(); }
    bool IsCompact() const { return fScreenSizeAdaption != tScreenSizeAdaption::ssaNormal; }

    QRectF InfoArea() const;
    QRectF InfoTextRect() const;
    /// Where the second text is centred, and in what type.
    QRectF SubTextArea() const;
    tCanvasFont SubTextFont() const;
    /// The scale of a star, lowered where it would reach down into the second text.
    double StarScale(const QImage& aStar, double aScale, double aTop) const;
    QRectF GetSilentModeSymbolRect() const;
    void PaintStars(tCanvas& aCanvas) const;
    void PaintTexts(tCanvas& aCanvas) const;
    void PaintThumb(tCanvas& aCanvas) const;

    tSBTextSettings fButtonTextSettings;
    tCtrlBtnSettings* fButtonSettings = nullptr;
    std::array<tAssetPicture, cImageCount> fImageList;
    QImage fImageBackground;
    QImage fImageSilentMode;
    std::array<tCtrlSkinBtnBase*, cCtrlBtnCount> fButtonList{};
    std::array<QAction*, cCtrlBtnCount> fActionList{};
    tIntegerNotifyEvent fOnButtonExecute;
    tTabAction fTabAction;
    QString fInfoText;
    QString fInfoTextSub;
    QString fInfoTextSubTmp;
    int fStarRating = 0;
    int fThumbsUpDown = 0;
    int fPlayingButtonIndex = -1;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    bool fShowSilentModeSymbol = true;
};
