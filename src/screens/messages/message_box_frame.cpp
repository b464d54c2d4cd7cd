#include "screens/messages/message_box_frame.h"

#include "controls/buttons/skin_button.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/html_panel.h"
#include "foundation/clock.h"
#include "foundation/diagnostics.h"
#include "foundation/html/html_text.h"
#include "foundation/numeric.h"
#include "foundation/system/shell.h"
#include "screens/common/rectangle.h"
#include "screens/messages/progress_frame.h"

#include <QMenuBar>

namespace {

constexpr int cMarginSide = 24;
constexpr int cMarginBottom = 48;
/// Of the room that the box has beyond its text, this much lies above the text, so that it does not touch the edge.
constexpr int cSpaceAbove = 12;
constexpr int cMinMessageHeight = 100;
constexpr int cButtonHeight = 30;
constexpr tAlphaColor cDimming = 0xE7202020;
constexpr tAlphaColor cBoxColor = 0xFF696969;

QMenuBar* MenuBarOf(QWidget* aForm)
{
    return aForm ? aForm->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

tCustomMessageBoxFrame::tCustomMessageBoxFrame(QWidget* aParent) : QWidget(aParent), fMessage(new tHtmlPanel(this))
{
    setAttribute(Qt::WA_StyledBackground);
    SetBackgroundColor(this, cBoxColor);
    resize(cDesignWidth, 193);
    for (int lIndex = 0; lIndex < cButtonCount; ++lIndex) {
        auto* const lButton = new tCtrlSkinBtn(this);
        lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_ToolButton);
        lButton->SetTag(lIndex);
        fButtons[lIndex] = lButton;
        lButton->setEnabled(false);  // until it has a title
        connect(lButton, &tCtrlBase::OnClick, this, [this, lIndex] { ButtonClick(lIndex); });
    }
    connect(fMessage, &tHtmlPanel::OnUrlClick, this, [](const QString& aAddress) { OSOpenWebLink(aAddress); });
}

std::vector<int> tCustomMessageBoxFrame::CalcButtonWidths(int aPanelWidth, const QStringList& aTitles)
{
    const auto lCount = static_cast<int>(aTitles.size());
    std::vector<int> lWidths;
    if (lCount == 0)
        return lWidths;
    const double lAvailable = aPanelWidth - 2.0 * (lCount - 1);
    qsizetype lTotalLength = 0;
    for (const QString& lTitle : aTitles)
        lTotalLength += lTitle.size();
    for (const QString& lTitle : aTitles) {
        const double lShare = lTotalLength > 0 ? double(lTitle.size()) / double(lTotalLength) : 1.0 / lCount;
        lWidths.push_back(Round<int>(lAvailable * 0.6 / lCount + lShare * lAvailable * 0.4));
    }
    return lWidths;
}

void tCustomMessageBoxFrame::ConfigureDialog(const QString& aHtml, const QStringList& aButtonTitles,
                                             std::function<void(int aButton)> aOnClick)
{
    const int lPanelWidth = width() - 2 * cMarginSide;
    const QString lWrapped = tHtml::GetWrapped(aHtml, 12, "#FFFFFF");
    const int lTextHeight = std::max(tHtmlPanel::GetRenderTextHeight(lWrapped, lPanelWidth), cMinMessageHeight);
    resize(width(), lTextHeight + cMarginBottom + 20);
    fMessage->setGeometry(cMarginSide, cSpaceAbove, lPanelWidth, height() - cMarginBottom - cSpaceAbove);
    fMessage->SetHtPanelText(lWrapped);
    const int lButtonTop = height() - cMarginBottom + (cMarginBottom - cButtonHeight) / 2;
    if (aButtonTitles.size() == cButtonCount) {
        const std::vector<int> lWidths = CalcButtonWidths(lPanelWidth, aButtonTitles);
        int lX = cMarginSide;
        for (int lIndex = 0; lIndex < cButtonCount; ++lIndex) {
            tCtrlSkinBtn* const lButton = fButtons[lIndex];
            lButton->SetText(aButtonTitles[lIndex]);
            lButton->setEnabled(true);
            lButton->setGeometry(lX, lButtonTop, lWidths[lIndex], cButtonHeight);
            lX += lWidths[lIndex] + 2;
        }
    } else {
        WarnInternal("tCustomMessageBoxFrame.ConfigureDialog: %d button titles", int(aButtonTitles.size()));
        for (tCtrlSkinBtn* const lButton : fButtons)
            lButton->hide();
    }
    fOnClick = std::move(aOnClick);
}

void tCustomMessageBoxFrame::ShowOnForm(QWidget* aForm)
{
    if (QMenuBar* const lMenuBar = MenuBarOf(aForm))
        for (QAction* const lMenu : lMenuBar->actions())
            if (lMenu->isEnabled()) {
                fDisabledMenus.emplace_back(lMenu);
                lMenu->setEnabled(false);
            }
    auto* const lDimming = new tRectangle(aForm, cDimming);
    lDimming->SetClientAligned(true);
    fDimming = lDimming;
    setParent(lDimming);
    const auto lCentre = [this, lDimming] {
        move((lDimming->width() - width()) / 2, (lDimming->height() - height()) / 2);
    };
    connect(lDimming, &tRectangle::OnResize, this, lCentre);
    lCentre();
    lDimming->show();
    lDimming->raise();
    show();
}

void tCustomMessageBoxFrame::ButtonClick(int aIndex)
{
    if (fAnswered)
        return;  // a second click before the box has gone
    fAnswered = true;
    if (fOnClick)
        Guarded("tCustomMessageBoxFrame.ButtonClick", [&] { fOnClick(aIndex); });
    if (fDimming)
        fDimming->hide();
    RestoreHiddenMenuItems();
    // The click that is being handled still needs the button
    Clock().Schedule(100, [lDimming = fDimming] {
        if (lDimming)
            lDimming->deleteLater();
    });
}

void tCustomMessageBoxFrame::RestoreHiddenMenuItems()
{
    for (const QPointer<QAction>& lMenu : fDisabledMenus)
        if (lMenu)
            lMenu->setEnabled(true);
    fDisabledMenus.clear();
}

tCustomMessageBoxFrame* tCustomMessageBoxFrame::ShowCustomMessageBoxHtml(const QString& aHtml,
                                                                         const QStringList& aButtonTitles,
                                                                         std::function<void(int aButton)> aOnClick)
{
    QWidget* const lForm = MessageHostWindow();
    if (!lForm) {
        WarnInternal("tCustomMessageBoxFrame.ShowCustomMessageBoxHtml: no main window");
        return nullptr;
    }
    auto* const lFrame = new tCustomMessageBoxFrame(lForm);
    lFrame->ConfigureDialog(aHtml, aButtonTitles, std::move(aOnClick));
    lFrame->ShowOnForm(lForm);
    return lFrame;
}

tCustomMessageBoxFrame* tCustomMessageBoxFrame::ShowCustomMessageBox(const QString& aTitle, const QString& aText,
                                                                     const QStringList& aButtonTitles,
                                                                     std::function<void(int aButton)> aOnClick)
{
    return ShowCustomMessageBoxHtml(tHtml::FormatMessage(aTitle, aText), aButtonTitles, std::move(aOnClick));
}
