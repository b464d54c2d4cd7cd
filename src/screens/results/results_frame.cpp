#include "screens/results/results_frame.h"

#include "controls/base/colors.h"
#include "controls/buttons/skin_button.h"
#include "controls/inputs/combo_box.h"
#include "controls/lists/list_box.h"
#include "controls/skins/styling.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/settings/vm_results.h"
#include "foundation/assets/assets.h"
#include "foundation/datetime.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/results/report_generator.h"
#include "screens/strings.h"
#include "users/accounts/cloud_cache_users.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/tree/organized_results.h"
#include "users/results/tree/result_texts.h"
#include "users/strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace result_rows;

namespace {

using enum tResultGroupIDtype;
using enum tResultColumnID;

constexpr int cRowClickDelayMs = 10;
/// Rows of results are made this many at a time: more than the tallest screen shows.
constexpr int cResultRowBatch = 60;
constexpr tAlphaColor cScreenBackground = 0xFF2B2B2B;
constexpr tAlphaColor cTopBarBackground = 0xFF1E1E1E;

const std::vector<int> cModuleColumnWidths{24, 500, 180, 100, 180};
/// The module row's title column gives way when the list is narrower than the module columns, down to this.
constexpr int cModuleTitleColumn = 1;
constexpr int cMinimumModuleColumnWidth = 40;
const std::vector<int> cResultColumnWidths{40, 300, 70, 160, 90, 50, 180, 180, 70, 70, 100};

/// The date ranges, by the days back that the filter takes; the last is no range but a look ahead.
const std::pair<int, int> cDateRanges[] = {{str::AllTime, tFilterSettings::cAllTimeDaysBack},
                                           {str::LastYear, -365},
                                           {str::LastMonth, -30},
                                           {str::LastWeek, -7},
                                           {str::Today, 0},
                                           {str::Tomorrow, tResultsFrame::cTomorrowID}};

QString Css(tAlphaColor aColor)
{
    return QColor::fromRgba(aColor).name(QColor::HexArgb);
}

QLabel* PlainLabel(QWidget* aParent, double aFontSize, tAlphaColor aColor, bool aBold = false)
{
    auto* lLabel = new QLabel(aParent);
    lLabel->setTextFormat(Qt::PlainText);
    QFont lFont = lLabel->font();
    lFont.setPixelSize(static_cast<int>(aFontSize * 4 / 3));
    lFont.setBold(aBold);
    lLabel->setFont(lFont);
    lLabel->setStyleSheet("color: " + Css(aColor) + "; background: transparent;");
    return lLabel;
}

QWidget* Filled(QWidget* aWidget, tAlphaColor aColor)
{
    aWidget->setAutoFillBackground(true);
    QPalette lPalette = aWidget->palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(aColor));
    aWidget->setPalette(lPalette);
    return aWidget;
}

bool OpensAsStep(tResultGroupIDtype aType)
{
    return aType == rgiMaster || aType == rgiCourseID || aType == rgiActivity || aType == rgiToneDefinitionType
           || aType == rgiToneDefinition;
}

bool HasFilters(tResultContentType aType)
{
    return aType == tResultContentType::rctAllResults || aType == tResultContentType::rctCustomized
           || aType == tResultContentType::rctStatistics;
}

std::shared_ptr<tLoginUser> LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
}

/// The rows of a list of results start with their titles.
tColumnHeaderListBoxItem* AddColumnHeader(tListBox* aList, tListBoxColumns& aColumns, const tDetailedResultIDs& aIDs)
{
    QStringList lNames;
    for (const tDetailedResultID& lID : aIDs)
        lNames << lID.Name;
    auto* lHeader = new tColumnHeaderListBoxItem(aList, aColumns, lNames, -8);
    lHeader->SetSelectable(false);
    return lHeader;
}

}  // namespace

// Title results

tTitleResults::tTitleResults(QWidget* aParent)
    : QWidget(aParent), fLabelProgress(PlainLabel(this, 12, colors::cWhite)),
      fLabelScore(PlainLabel(this, 12, colors::cWhite)), fLabelTitleExerciseTime(PlainLabel(this, 12, 0xFFA9A9A9)),
      fLabelExerciseTime(PlainLabel(this, 12, colors::cWhite))
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 2, 0, 14);
    lLayout->setSpacing(24);
    for (QLabel* lLabel : {fLabelProgress, fLabelScore}) {
        lLabel->setMinimumWidth(170);
        lLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    lLayout->addWidget(fLabelProgress);
    lLayout->addWidget(fLabelScore);
    lLayout->addWidget(fLabelTitleExerciseTime);
    lLayout->addWidget(fLabelExerciseTime);
}

void tTitleResults::SetValues(const QString& aProgress, int aProgressPercent, const QString& aScore, int aScorePercent,
                              const QString& aTime, bool aShowTime)
{
    fLabelProgress->setText(aProgress);
    fLabelScore->setText(aScore);
    fLabelExerciseTime->setText(aTime);
    fLabelTitleExerciseTime->setVisible(aShowTime);
    fLabelExerciseTime->setVisible(aShowTime);
    fProgressPercent = aProgressPercent;
    fScorePercent = aScorePercent;
    update();
}

void tTitleResults::paintEvent(QPaintEvent* /*aEvent*/)
{
    QPainter lPainter(this);
    tCanvas lCanvas(lPainter);
    const auto lBar = [&](const QLabel* aLabel, int aPercent, tAlphaColor aColor) {
        if (aPercent < 0 || !aLabel->isVisible())
            return;
        const QRectF lTrack(aLabel->x(), height() / 2.0 + 5, aLabel->width(), 5);
        lCanvas.SetFill(0xFF555555);
        lCanvas.FillRoundRect(lTrack, 2.5);
        lCanvas.SetFill(aColor);
        lCanvas.FillRoundRect(QRectF(lTrack.topLeft(), QSizeF(lTrack.width() * std::min(aPercent, 100) / 100.0, 5)),
                              2.5);
    };
    lBar(fLabelProgress, fProgressPercent, colors::cProgress);
    lBar(fLabelScore, fScorePercent, tItemProcentBar{.Value = fScorePercent}.ShownColor());
}

// Frame

tResultsFrame::tResultsFrame(QWidget* aParent)
    : QWidget(aParent), fModuleColumns(cModuleColumnWidths, cModuleRowHeight, 1, false),
      fResultColumns(cResultColumnWidths, cResultRowHeight, 1, false)
{
    setObjectName("ResultsFrame");
    Filled(this, cScreenBackground);
    CreateControls();
    fLanguageSubscription = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tResultsFrame.Create");
    LanguageLoaded();
    hide();
}

tResultsFrame::~tResultsFrame()
{
    // The rows paint by the column sets, which go before the frame's children would.
    delete fListBox.data();
}

void tResultsFrame::CreateControls()
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(16, 10, 16, 10);
    lLayout->setSpacing(8);

    fRectangleNavigation = new QWidget(this);
    auto* lNavigation = new QHBoxLayout(fRectangleNavigation);
    lNavigation->setContentsMargins(0, 0, 0, 0);
    lNavigation->setSpacing(0);
    for (int lLevel = 0; lLevel <= cMaxNavigationLevel; ++lLevel) {
        if (lLevel > 0) {
            auto* lConnector = PlainLabel(fRectangleNavigation, 14, 0xFFA9A9A9);
            lConnector->setText(QStringLiteral(" \u203A "));
            fConnectors[lLevel - 1] = lConnector;
            lNavigation->addWidget(lConnector);
        }
        auto* lButton = new tCtrlSkinBtn(fRectangleNavigation);
        lButton->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
        lButton->setObjectName(lLevel == 0 ? "Button_Overview" : QString("Button_SubStep%1").arg(lLevel));
        lButton->SetPreferredSize({100, 30});
        connect(lButton, &tCtrlSkinBtn::OnClick, this, [this, lLevel] { NavigationClicked(lLevel); });
        fNavigationButtons[lLevel] = lButton;
        lNavigation->addWidget(lButton);
    }
    lNavigation->addStretch(1);

    fLayoutFilters = new QWidget(fRectangleNavigation);
    auto* lFilters = new QHBoxLayout(fLayoutFilters);
    lFilters->setContentsMargins(0, 0, 0, 0);
    lFilters->setSpacing(10);
    fComboBoxDateRange = new tCtrlComboBox(fLayoutFilters);
    fComboBoxDateRange->setObjectName("ComboBox_DateRange");
    fComboBoxDateRange->SetPreferredSize({170, 30});
    fComboBoxActivity = new tCtrlComboBox(fLayoutFilters);
    fComboBoxActivity->setObjectName("ComboBox_Activity");
    fComboBoxActivity->SetPreferredSize({220, 30});
    fButtonReport = new tCtrlSkinBtn(fLayoutFilters);
    fButtonReport->setObjectName("Button_Report");
    fButtonReport->SetSkinBtnHost(&DataModule_Styling().SkinBtnHost_Results_Navigation);
    fButtonReport->SetIconImage(BitmapLoadFromResource("AID_Print"));
    fButtonReport->SetPreferredSize({44, 30});
    lFilters->addWidget(fComboBoxDateRange);
    lFilters->addWidget(fComboBoxActivity);
    lFilters->addWidget(fButtonReport);
    lNavigation->addWidget(fLayoutFilters);
    connect(fComboBoxDateRange, &tCtrlComboBox::OnSelectionChanged, this, [this] { DateRangeChanged(); });
    connect(fComboBoxActivity, &tCtrlComboBox::OnSelectionChanged, this, [this] { ActivityChanged(); });
    connect(fButtonReport, &tCtrlSkinBtn::OnClick, this, [this] { ReportClicked(); });
    lLayout->addWidget(fRectangleNavigation);

    fRectangleTopBar = Filled(new QWidget(this), cTopBarBackground);
    auto* lTopBar = new QHBoxLayout(fRectangleTopBar);
    lTopBar->setContentsMargins(14, 8, 14, 4);
    fLabelTitle = PlainLabel(fRectangleTopBar, 18, colors::cWhite, true);
    fLabelTitle->setObjectName("Label_Title");
    fTitleResults = new tTitleResults(fRectangleTopBar);
    lTopBar->addWidget(fLabelTitle, 1);
    lTopBar->addWidget(fTitleResults);
    lLayout->addWidget(fRectangleTopBar);

    fListBox = new tListBox(this);
    fListBox->setObjectName("ListBox_Results");
    fListBox->SetSelectOnHover(true);
    connect(fListBox, &tListBox::OnItemClick, this, [this](tListBoxItem* aRow) { ClickRow(aRow); });
    connect(fListBox, &tListBox::OnResize, this, [this] {
        UpdateMaxWidth();
        BuildResultRows();
    });
    connect(fListBox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { BuildResultRows(); });
    lLayout->addWidget(fListBox, 1);

    fImageTomorrow = new QWidget(this);
    fImageTomorrow->setObjectName("Image_Tomorrow");
    auto* lTomorrow = new QVBoxLayout(fImageTomorrow);
    lTomorrow->addStretch(1);
    fTomorrowPicture = new QLabel(fImageTomorrow);
    fTomorrowPicture->setAlignment(Qt::AlignCenter);
    lTomorrow->addWidget(fTomorrowPicture);
    auto* lSkyLabel = PlainLabel(fImageTomorrow, 20, colors::cWhite, true);
    lSkyLabel->setObjectName("Label_SkyIsLimit");
    lSkyLabel->setAlignment(Qt::AlignCenter);
    lSkyLabel->setText(ProgStr(str::SkyIsTheLimit));
    lTomorrow->addWidget(lSkyLabel);
    lTomorrow->addStretch(2);
    lLayout->addWidget(fImageTomorrow, 1);
    fImageTomorrow->hide();
    fTitleResults->hide();
}

tCtrlSkinBtnBase* tResultsFrame::ReportButton() const
{
    return fButtonReport;
}

tCtrlSkinBtnBase* tResultsFrame::NavigationButton(int aLevel) const
{
    return fNavigationButtons.at(aLevel);
}

void tResultsFrame::LanguageLoaded()
{
    fNavigationButtons[0]->SetText(ProgStr(str::ResultsOverview));
    fTitleResults->TimeCaptionLabel()->setText(ProgStr(str::TrainingTimeLabel));
    fButtonReport->setToolTip(ProgStr(str::ResultsReport));
    for (const tResultColumnID lColumn : cEnumMembers<tResultColumnID>) {
        if (lColumn != cidExpand && lColumn != cidDetailed)
            fResultColumns.SetColumnTitle(static_cast<int>(lColumn), ResultColumnCaption(lColumn));
    }
    FillChoiceBoxes();
}

void tResultsFrame::FillChoiceBoxes()
{
    // Refilling must not look like the user's choice.
    const QSignalBlocker lDateBlocker(fComboBoxDateRange);
    const QSignalBlocker lActivityBlocker(fComboBoxActivity);
    const int lDaysBack = Filter().DaysBack();
    fComboBoxDateRange->Clear();
    for (const auto& [lLine, lID] : cDateRanges)
        fComboBoxDateRange->AddItem(ProgStr(lLine), lID);
    fComboBoxDateRange->SelectItemByID(lDaysBack);
    const int lActivity = fComboBoxActivity->ItemCount() > 0 ? fComboBoxActivity->GetSelectedID() : 0;
    fComboBoxActivity->Clear();
    for (int lExercise = 0; lExercise <= cExerciseCount; ++lExercise)
        fComboBoxActivity->AddItem(tProgStr::SectionLine(static_cast<tExerciseID>(lExercise)), lExercise);
    fComboBoxActivity->SelectItemByID(lActivity);
}

void tResultsFrame::ShowResults(const tShowSpecificUserResults* aSpecificUserData)
{
    fNavigationButtons[0]->SetButtonWidthFromText(100);
    const std::shared_ptr<tLoginUser> lLoginUser = LoginUser();
    if (lLoginUser && lLoginUser->Preferences().ResultColumnWidths().size() == cResultColumnWidths.size())
        fResultColumns.SetColumnWidthArray(lLoginUser->Preferences().ResultColumnWidths());
    {
        const QSignalBlocker lDateBlocker(fComboBoxDateRange);
        const QSignalBlocker lActivityBlocker(fComboBoxActivity);
        fComboBoxDateRange->SelectItemByID(Filter().DaysBack());
        fComboBoxActivity->SelectItemByID(0);
    }
    if (aSpecificUserData && aSpecificUserData->User) {
        fUserShown = aSpecificUserData->User;
        fTitle = tProgStr::LineNoAccel(str::ResultsButton) + " - " + fUserShown->FirstLastName();
        fOrganizedResults = &fUserShown->GetOrganizedResults();
    } else {
        fTitle = tProgStr::LineNoAccel(str::ResultsButton);
        fUserShown = lLoginUser;
        if (gKelKernel && gKelKernel->Exercises().SelectedState() == tExerciseState::esSelectedActive)
            gKelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
        if (gVMResults) {
            gVMResults->PrepareResults(true);
            fOrganizedResults = gVMResults->OrganizedResults();
        }
    }
    fImageTomorrow->hide();
    fRectangleTopBar->show();
    fListBox->show();
    ShowOverview();
    if (aSpecificUserData && aSpecificUserData->User)
        OpenSpecificSelection(*aSpecificUserData);
}

void tResultsFrame::OpenSpecificSelection(const tShowSpecificUserResults& aSpecific)
{
    const auto lFindModuleRow = [this](auto aMatches) -> tListBoxItemModule* {
        for (tListBoxItemModule* lRow : fListBox->ItemsOfType<tListBoxItemModule>())
            if (aMatches(*lRow->ResultSumList()))
                return lRow;
        return nullptr;
    };
    const tSelectedResultItem& lItem = aSpecific.SelectedItem;
    tListBoxItemModule* lRoot = lFindModuleRow([&](const tResultSumBase& aNode) {
        return IsCourseTree(lItem.ContentType) ? IsCourseTree(aNode.ContentType()) && aNode.IDvalue() == lItem.CourseID
                                               : aNode.ContentType() == lItem.ContentType;
    });
    if (!lRoot)
        return;
    RowClicked(lRoot);
    if (const int lActivity = aSpecific.SelectedSubItem.ActivityCode(); lActivity != 0) {
        if (tListBoxItemModule* lRow = lFindModuleRow([&](const tResultSumBase& aNode) {
                return aNode.IDtype() == rgiActivity && aNode.IDvalue() == lActivity;
            }))
            RowClicked(lRow);
    }
    if (const int lModule = aSpecific.SelectedSubItem.Module(); lModule != tEncodedIDsHelper::cNone) {
        if (tListBoxItemModule* lRow = lFindModuleRow(
                [&](const tResultSumBase& aNode) { return aNode.IDtype() == rgiModule && aNode.IDvalue() == lModule; }))
            if (!lRow->IsExpanded())
                ToggleModule(*lRow);
    }
}

void tResultsFrame::AfterShow()
{
    fDeferred.CancelAll();
    if (const std::shared_ptr<tLoginUser> lLoginUser = LoginUser())
        lLoginUser->Preferences().SetResultColumnWidths(fResultColumns.GetColumnWidthArray());
    ClearList();
    // The screen still shows while it slides away: its filters have no results left to change.
    fLayoutFilters->hide();
    fShownNode.reset();
    fNavigationNodes = {};
    fUserShown.reset();
    fOrganizedResults = nullptr;
}

void tResultsFrame::ShowOverview()
{
    fLayoutFilters->hide();
    SetNavigationLevel(0);
    fTitleResults->hide();
    fShownNode.reset();
    fListBox->setUpdatesEnabled(false);
    ClearList();
    fListBox->SetItemWidth(0);
    if (fOrganizedResults) {
        int lLastSection = cTopSection;
        for (const tResultNodePtr& lRoot : *fOrganizedResults) {
            if (lRoot->GUIsection() > lLastSection) {
                lLastSection = lRoot->GUIsection();
                tListBoxItem* lHeader = fListBox->AddItem(ProgStr(
                    lLastSection == cActiveCoursesSection ? str::ActiveCoursesSection : str::OtherCoursesSection));
                lHeader->SetStyle(tListItemStyle::Transparent);
                lHeader->SetHeight(35);
                lHeader->SetTextFont(15, true);
                lHeader->SetTextColor(colors::cWhite);
                lHeader->SetSelectable(false);
            }
            new tListBoxItemModule(fListBox, fModuleColumns, lRoot,
                                   lRoot->ContentType() == tResultContentType::rctStatistics);
        }
    }
    fListBox->setUpdatesEnabled(true);
}

void tResultsFrame::UpdateTitleResults(const tResultSumBase* aNode)
{
    if (!aNode || (aNode->ContentType() == tResultContentType::rctStatistics && aNode->IDtype() == rgiMaster)) {
        fTitleResults->hide();
        return;
    }
    const bool lShowTime = aNode->ContentType() != tResultContentType::rctStatistics;
    const int lProgress = aNode->HasCourseProgress() ? aNode->LessonsCompletedPercent() : -1;
    if (aNode->SumQuestionsAnswered() == 0) {
        fTitleResults->SetValues(aNode->LessonsCompletedPercentStr(false, true), lProgress, ProgStr(str::NoResults), -1,
                                 {}, lShowTime);
    } else {
        const tScoreValues lScore = aNode->GetScoreValues();
        fTitleResults->SetValues(aNode->LessonsCompletedPercentStr(false, true), lProgress, lScore.Text, lScore.Percent,
                                 DurationToStrHMS(aNode->SumDuration()), lShowTime);
    }
    fTitleResults->show();
}

void tResultsFrame::ShowNode(const tResultNodePtr& aNode)
{
    UpdateTitleResults(aNode.get());
    fImageTomorrow->hide();
    fShownNode = aNode;
    fListBox->setUpdatesEnabled(false);
    ClearList();
    fListBox->SetItemWidth(0);
    if (const auto* lSumList = dynamic_cast<const tResultSumList*>(aNode.get()))
        ShowSumList(*lSumList);
    else if (auto* lResults = dynamic_cast<tResultList*>(aNode.get()))
        ShowResultList(*lResults);
    fListBox->setUpdatesEnabled(true);
}

void tResultsFrame::ShowSumList(const tResultSumList& aNode)
{
    fResultColumns.SetColumnVisible(static_cast<int>(cidAttempts), true);
    fResultColumns.SetColumnVisible(static_cast<int>(cidCourse), false);
    fResultColumns.SetColumnVisible(static_cast<int>(cidActivity), aNode.IDtype() != rgiActivity);
    for (const tResultNodePtr& lChild : aNode.SumList())
        new tListBoxItemModule(fListBox, fModuleColumns, lChild);
    UpdateMaxWidth();
}

void tResultsFrame::ShowResultList(tResultList& aNode)
{
    const tResultContentType lContent = aNode.ContentType();
    fResultColumns.SetColumnVisible(static_cast<int>(cidAttempts), false);
    fResultColumns.SetColumnVisible(static_cast<int>(cidActivity), aNode.IDtype() != rgiActivity);
    fResultColumns.SetColumnVisible(static_cast<int>(cidCourse), lContent == tResultContentType::rctAllResults);
    if (lContent == tResultContentType::rctCustomized || lContent == tResultContentType::rctStatistics) {
        aNode.DetailedResultIDs().Clear();
        aNode.CreateAndCalcDetailedResultIDs();
    } else if (lContent == tResultContentType::rctAllResults) {
        aNode.DetailedResultIDs().Clear();
        if (Filter().ExerciseID() != tExerciseID::excNone)
            aNode.CreateAndCalcDetailedResultIDs(&Filter());
    }
    fFilteredResultList.FilterResults(aNode.ResultList(), true);
    fResultsHeader = AddColumnHeader(fListBox, fResultColumns, aNode.DetailedResultIDs());
    fBuiltResultRows = 0;
    BuildResultRows();
    UpdateMaxWidth();
}

void tResultsFrame::BuildResultRows()
{
    auto* lNode = dynamic_cast<tResultList*>(fShownNode.get());
    if (!fResultsHeader || !lNode)
        return;
    // A list that is taller than a batch, or grows, cannot be scrolled to its end: it is filled until it can.
    while (fBuiltResultRows < fFilteredResultList.Count()
           && (fBuiltResultRows == 0 || (fListBox->isVisible() && fListBox->NearsEnd()))) {
        const int lEnd = std::min(fFilteredResultList.Count(), fBuiltResultRows + cResultRowBatch);
        for (; fBuiltResultRows < lEnd; ++fBuiltResultRows)
            fResultsHeader->SubItems.emplace_back(
                new tListBoxItemLesson(fListBox, fResultColumns, nullptr, fFilteredResultList[fBuiltResultRows],
                                       tResultType::retResult, lNode->DetailedResultIDs()));
    }
}

void tResultsFrame::ClearList()
{
    // The removed rows are deleted later: no further row may join them meanwhile.
    fResultsHeader = nullptr;
    fListBox->Clear();
}

void tResultsFrame::FitModuleColumns()
{
    int lOthers = 0;
    for (std::size_t lID = 0; lID < cModuleColumnWidths.size(); ++lID)
        lOthers += static_cast<int>(lID) == cModuleTitleColumn ? 0 : cModuleColumnWidths[lID];
    const int lTitleWidth = std::clamp(fListBox->viewport()->width() - lOthers, cMinimumModuleColumnWidth,
                                       cModuleColumnWidths[cModuleTitleColumn]);
    if (fModuleColumns.GetItem(cModuleTitleColumn).Width != lTitleWidth)
        fModuleColumns.SetColumnWidth(cModuleTitleColumn, lTitleWidth);
}

void tResultsFrame::UpdateMaxWidth()
{
    // The module rows fit the list, so that their score bars are never cut off behind a sideways scroll.
    FitModuleColumns();
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(fListBox, {&fModuleColumns});
    ListResized();
}

void tResultsFrame::ListResized()
{
    fListBox->SetItemWidth(fListBox->Tag() > fListBox->viewport()->width() ? fListBox->Tag() : 0);
}

void tResultsFrame::SetNavigationLevel(int aLevel)
{
    fNavigationSubLevel = aLevel;
    fLabelTitle->setText(fNavigationButtons[aLevel]->Text());
    fNavigationButtons[0]->setVisible(true);
    fNavigationButtons[0]->setEnabled(aLevel > 0);
    for (int lLevel = 1; lLevel <= cMaxNavigationLevel; ++lLevel) {
        fConnectors[lLevel - 1]->setVisible(aLevel >= lLevel);
        fNavigationButtons[lLevel]->setVisible(aLevel >= lLevel);
        fNavigationButtons[lLevel]->setEnabled(aLevel > lLevel);
    }
}

void tResultsFrame::PushNavigationStep(const tResultNodePtr& aNode)
{
    const int lLevel = std::min(fNavigationSubLevel + 1, cMaxNavigationLevel);
    tCtrlSkinBtn* lButton = fNavigationButtons[lLevel];
    lButton->SetText(aNode->Title());
    lButton->SetButtonWidthFromText(100);
    fNavigationNodes[lLevel] = aNode;
    SetNavigationLevel(lLevel);
}

void tResultsFrame::NavigationClicked(int aLevel)
{
    if (aLevel == 0) {
        if (fOrganizedResults)
            fOrganizedResults->ApplyFilter(nullptr);
        fImageTomorrow->hide();
        fRectangleTopBar->show();
        fListBox->show();
        ShowOverview();
        return;
    }
    if (const tResultNodePtr lNode = fNavigationNodes[aLevel]) {
        SetNavigationLevel(aLevel);
        ShowNode(lNode);
    }
}

void tResultsFrame::ClickRow(tListBoxItem* aRow)
{
    fDeferred.After(cRowClickDelayMs, [this, lRow = QPointer<tListBoxItem>(aRow)] {
        // A click before it that rebuilt the list took this row away: it is gone from the screen, if not yet freed.
        if (lRow && fListBox->IndexOf(lRow) >= 0)
            Guarded("tResultsFrame.ListBoxItemClick", [&] { RowClicked(lRow); });
    });
}

void tResultsFrame::RowClicked(tListBoxItem* aRow)
{
    if (auto* lModule = dynamic_cast<tListBoxItemModule*>(aRow))
        ModuleRowClicked(*lModule);
    else if (auto* lLesson = dynamic_cast<tListBoxItemLesson*>(aRow); lLesson && lLesson->CanExpand())
        ToggleLesson(*lLesson);
}

void tResultsFrame::ModuleRowClicked(tListBoxItemModule& aRow)
{
    const tResultNodePtr lNode = aRow.ResultSumList();
    const tResultGroupIDtype lType = lNode->IDtype();
    if (lType == rgiModule) {
        if (aRow.CanExpand())
            ToggleModule(aRow);
        return;
    }
    if (!OpensAsStep(lType))
        return;
    const tResultContentType lContent = lNode->ContentType();
    const bool lAllResults = lContent == tResultContentType::rctAllResults;
    fLayoutFilters->setVisible(HasFilters(lContent));
    fComboBoxActivity->setVisible(lAllResults);
    fButtonReport->setVisible(lAllResults);
    fFilteredResultList.Filter().SafeSetExerciseID(lAllResults ? fComboBoxActivity->GetSelectedID() : 0);
    if (fOrganizedResults)
        fOrganizedResults->ApplyFilter(&Filter());
    PushNavigationStep(lNode);
    ShowNode(lNode);
}

void tResultsFrame::InsertAfter(tCustomListBoxItem& aAfter, const std::vector<tCustomListBoxItem*>& aRows)
{
    int lIndex = aAfter.Index() + 1;
    for (tCustomListBoxItem* lRow : aRows) {
        fListBox->MoveItem(lRow, lIndex++);
        aAfter.SubItems.emplace_back(lRow);
    }
}

void tResultsFrame::Collapse(tCustomListBoxItem& aRow)
{
    for (const QPointer<tCustomListBoxItem>& lRow : std::exchange(aRow.SubItems, {})) {
        if (lRow)
            Collapse(*lRow);
        if (lRow)
            fListBox->DeleteItem(lRow);
    }
}

void tResultsFrame::ToggleModule(tListBoxItemModule& aRow)
{
    if (aRow.IsExpanded()) {
        Collapse(aRow);
        aRow.SetIsExpanded(false);
        return;
    }
    auto* lModule = dynamic_cast<tResultSumList*>(aRow.ResultSumList().get());
    if (!lModule)
        return;
    lModule->DetailedResultIDs().Clear();
    lModule->CreateAndCalcDetailedResultIDs();
    std::vector<tCustomListBoxItem*> lRows{AddColumnHeader(fListBox, fResultColumns, lModule->DetailedResultIDs())};
    for (const tResultNodePtr& lChild : lModule->SumList()) {
        if (auto lLesson = std::dynamic_pointer_cast<tResultList>(lChild))
            lRows.push_back(new tListBoxItemLesson(fListBox, fResultColumns, lLesson, nullptr, tResultType::retLesson,
                                                   lModule->DetailedResultIDs()));
    }
    InsertAfter(aRow, lRows);
    aRow.SetIsExpanded(true);
    UpdateMaxWidth();
}

void tResultsFrame::ToggleLesson(tListBoxItemLesson& aRow)
{
    if (aRow.IsExpanded()) {
        Collapse(aRow);
        aRow.SetIsExpanded(false);
        return;
    }
    const std::shared_ptr<tResultList>& lLesson = aRow.ResultList();
    if (!lLesson)
        return;
    std::vector<tCustomListBoxItem*> lRows;
    for (const tResultPtr& lResult : lLesson->ResultList()) {
        const tResultType lType =
            lResult == lLesson->BestResult() ? tResultType::retBestAttempt : tResultType::retAttempt;
        lRows.push_back(
            new tListBoxItemLesson(fListBox, fResultColumns, lLesson, lResult, lType, aRow.DetailedResultIDs()));
    }
    InsertAfter(aRow, lRows);
    aRow.SetIsExpanded(true);
}

void tResultsFrame::DateRangeChanged()
{
    const int lID = fComboBoxDateRange->GetSelectedID();
    if (lID == cTomorrowID) {
        if (fTomorrowPicture->pixmap().isNull())
            fTomorrowPicture->setPixmap(QPixmap::fromImage(BitmapLoadFromResource("ResultsTomorrow")));
        fImageTomorrow->show();
        fRectangleTopBar->hide();
        fListBox->SetItemWidth(0);
        ClearList();
        fListBox->hide();
        return;
    }
    fImageTomorrow->hide();
    fRectangleTopBar->show();
    fListBox->show();
    fFilteredResultList.Filter().SetDaysBack(lID);
    if (fOrganizedResults)
        fOrganizedResults->ApplyFilter(&Filter());
    if (fShownNode)
        ShowNode(fShownNode);
}

void tResultsFrame::ActivityChanged()
{
    fFilteredResultList.Filter().SafeSetExerciseID(fComboBoxActivity->GetSelectedID());
    if (!fShownNode || fShownNode->ContentType() != tResultContentType::rctAllResults)
        FailAssertion("tResultsFrame.ComboBox_ActivityChanged");
    fShownNode->CalculateSums(&Filter());
    ShowNode(fShownNode);
}

void tResultsFrame::ReportClicked()
{
    Guarded("tResultsFrame.Button_ReportClick", [&] {
        tResultReportData lData{.SingleUser = fUserShown, .ResultFilter = Filter(), .IncludeAllResults = true};
        const tReportGenerator lGenerator;
        lGenerator.GenerateShowHTMLReport(lData);
    });
}

// Screen

tResultsScreen::tResultsScreen() : fFrame(new tResultsFrame) {}

tResultsScreen::~tResultsScreen()
{
    delete fFrame;
}

namespace {

/// Where below its root a node lies, as the encoded ids name it; none when the root does not hold it.
std::optional<tEncodedIDsHelper> PathTo(const tResultSumBase& aFrom, const tResultSumBase* aNode,
                                        tEncodedIDsHelper aPath = {})
{
    if (&aFrom == aNode)
        return aPath;
    const auto* lList = dynamic_cast<const tResultSumList*>(&aFrom);
    if (!lList)
        return std::nullopt;
    for (const tResultNodePtr& lChild : lList->SumList()) {
        tEncodedIDsHelper lPath = aPath;
        const int lID = static_cast<int>(lChild->IDvalue());
        switch (lChild->IDtype()) {
        case rgiActivity:
            if (const std::optional<tExerciseID> lExercise = EnumFromInt<tExerciseID>(lID))
                lPath.SetActivity(*lExercise);
            break;
        case rgiModule: lPath.SetModule(lID); break;
        case rgiLesson: lPath.SetLesson(lID); break;
        default: break;
        }
        if (const std::optional<tEncodedIDsHelper> lFound = PathTo(*lChild, aNode, lPath))
            return lFound;
    }
    return std::nullopt;
}

/// The student's results where the teacher's screen has them: the root that it selected, and the place below it.
tShowSpecificUserResults StudentSelection(const tCloudCacheUserPtr& aStudent)
{
    tShowSpecificUserResults lSpecific{.User = aStudent};
    if (const tResultNodePtr& lRoot = aStudent->SelectedResultRoot()) {
        lSpecific.SelectedItem = {lRoot->ContentType(), lRoot->IDvalue()};
        if (const tResultNodePtr& lSub = aStudent->SelectedResultSub())
            lSpecific.SelectedSubItem = PathTo(*lRoot, lSub.get()).value_or(tEncodedIDsHelper());
    }
    return lSpecific;
}

}  // namespace

void tResultsScreen::Show(const tScreenShowArgs& aArgs)
{
    fFrame->show();
    if (aArgs.SpecificResults && aArgs.SpecificResults->User) {
        fFrame->ShowResults(aArgs.SpecificResults.get());
        return;
    }
    const tCloudCacheUserPtr lStudent =
        aArgs.UserName.isEmpty() || !gCloudCacheUsers ? nullptr : gCloudCacheUsers->FindUsername(aArgs.UserName);
    if (!lStudent) {
        fFrame->ShowResults();
        return;
    }
    const tShowSpecificUserResults lSpecific = StudentSelection(lStudent);
    fFrame->ShowResults(&lSpecific);
}

void RegisterResultsScreen()
{
    RegisterHostedScreen(tHostedScreen::hsResults, [](iMainWindow& /*aMainWindow*/) -> std::unique_ptr<iHostedScreen> {
        return std::make_unique<tResultsScreen>();
    });
}
