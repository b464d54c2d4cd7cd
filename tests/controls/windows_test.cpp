#include "controls/windows/actions.h"
#include "controls/windows/html_panel.h"
#include "controls/windows/standard_dialogs.h"
#include "controls/windows/widget_utils.h"
#include "foundation/html/html_text.h"
#include "support/controls/widget_test.h"
#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Acts on the dialog that the next call waits for.
template <class T>
void WhenOpen(const std::function<void(T&)>& aAct)
{
    QTimer::singleShot(0, [aAct] { aAct(dynamic_cast<T&>(*QApplication::activeModalWidget())); });
}

}  // namespace

TEST(Actions, ShortCutsMatchExactly)
{
    QAction lAction;
    AddShortCuts(&lAction, {MakeShortCut('z', cShortCutCtrl | cShortCutShift), MakeShortCut('4', cShortCutAlt)});
    EXPECT_EQ(lAction.shortcut(), QKeySequence("Ctrl+Shift+Z"));
    EXPECT_TRUE(ActionShortCutMatches(&lAction, Qt::ALT | Qt::Key_4));
    EXPECT_FALSE(ActionShortCutMatches(&lAction, Qt::CTRL | Qt::Key_Z));
    ClearShortCuts(&lAction);
    EXPECT_FALSE(ActionShortCutMatches(&lAction, Qt::ALT | Qt::Key_4));
}

TEST(Actions, SeparatorsStandOnlyBetweenVisibleItems)
{
    QMenu lMenu;
    for (const char lItem : std::string("-a-b-c-"))
        lItem == '-' ? lMenu.addSeparator() : lMenu.addAction(QString(lItem));
    const auto lShown = [&] {
        HideMenuSeparators(&lMenu);
        QString lText;
        for (const QAction* lAction : lMenu.actions())
            lText += !lAction->isVisible() ? "" : lAction->isSeparator() ? "-" : lAction->text();
        return lText;
    };
    lMenu.actions()[3]->setVisible(false);
    EXPECT_EQ(lShown(), "a-c");
    lMenu.actions()[3]->setVisible(true);
    EXPECT_EQ(lShown(), "a-b-c");
}

TEST(WidgetUtils, OkCancelPanelMakesRoomAnswersOnceAndGoes)
{
    tTestWindow lFrame;
    auto* lContents = new QLabel;
    (new QVBoxLayout(&lFrame))->addWidget(lContents);
    std::vector<bool> lResults;
    tPostModalStack lStack;
    lStack.Add([&](bool& aResult) { lResults.push_back(aResult); });

    const QPointer<QPushButton> lCancel = AddOkCancelPanel(&lFrame, lStack, "OK", "Cancel");
    lFrame.resize(500, 300);
    SettleWidgets();
    const QRect lPanel = lCancel->parentWidget()->geometry();
    EXPECT_EQ(lPanel.bottomRight(), QPoint(499, 299));
    EXPECT_FALSE(lPanel.intersects(lContents->geometry()));
    MouseClick(lCancel->parentWidget()->findChildren<QPushButton*>().last());
    lCancel->click();
    TestClock().Advance(10);
    EXPECT_TRUE(lCancel.isNull());

    AddOkCancelPanel(&lFrame, lStack, "OK", "Cancel")->click();
    EXPECT_THAT(lResults, ElementsAre(true, false));
    EXPECT_EQ(lFrame.contentsMargins(), QMargins());
}

TEST(WidgetUtils, ClearingTheStyleLeavesFamilyAndSize)
{
    QFont lFont("Carlito", 13);
    lFont.setWeight(QFont::Bold);
    lFont.setItalic(true);
    lFont.setStretch(QFont::Condensed);
    QFont lWeightOnly = lFont;
    SkFontClearWeight(lWeightOnly);
    EXPECT_EQ(lWeightOnly.weight(), QFont::Normal);
    EXPECT_TRUE(lWeightOnly.italic());

    FontClearStyleExt(lFont);
    EXPECT_EQ(lFont.weight(), QFont::Normal);
    EXPECT_EQ(lFont.style(), QFont::StyleNormal);
    EXPECT_EQ(lFont.stretch(), QFont::AnyStretch);
    EXPECT_EQ(lFont.family(), "Carlito");
    EXPECT_EQ(lFont.pointSize(), 13);
}

TEST(WidgetUtils, LabelTextWrapsAtTheLabelsWidth)
{
    QLabel lLabel("Sing the upper tone of the interval");
    lLabel.resize(90, 10);
    const int lLine = tLabelUtils::GetLabelTextHeight(&lLabel);
    EXPECT_GT(tLabelUtils::GetLabelTextWidth(&lLabel), 150);
    lLabel.setWordWrap(true);
    EXPECT_GE(tLabelUtils::GetLabelTextHeight(&lLabel), 3 * lLine);
}

TEST(HtmlPanel, MeasuresItsTextAndReportsItsFontSize)
{
    const QString lHtml =
        tHtml::GetWrapped("<h1>Title</h1><p>" + QString("word ").repeated(60) + "</p>", 17, "#FFFFFF");
    tHtmlPanel lPanel;
    lPanel.resize(200, 50);
    int lFontSize = 0;
    lPanel.SetHtPanelText(lHtml, [&](int aSize) { lFontSize = aSize; });
    EXPECT_EQ(lFontSize, 17);
    EXPECT_EQ(lPanel.GetRenderTextHeight(), tHtmlPanel::GetRenderTextHeight(lHtml, 200));
    EXPECT_GT(lPanel.GetRenderTextHeight(), 2 * tHtmlPanel::GetRenderTextHeight(lHtml, 800));
}

TEST(HtmlPanel, LoadsNoFilesAndPassesOnOnlyWebLinks)
{
    QImage lSecret(40, 40, QImage::Format_RGB32);
    lSecret.fill(Qt::magenta);
    ASSERT_TRUE(lSecret.save(TestPath("secret.png")));
    tTestWindow lWindow;
    auto* lPanel = lWindow.Add<tHtmlPanel>({});
    lPanel->SetHtPanelText(QString("<img src='%1'><img src='file://%1'><table background='%1'><td>text</td></table>")
                               .arg(TestPath("secret.png")));
    EXPECT_EQ(CountPixels(RenderWidget(lPanel), 0xFFFF00FF), 0);

    QStringList lOpened;
    QObject::connect(lPanel, &tHtmlPanel::OnUrlClick, [&](const QString& aAddress) { lOpened << aAddress; });
    for (const QString lAddress : {"file:///bin/sh", "/bin/sh", "https://example.org/a?b=1"}) {
        lPanel->SetHtPanelText("<a href='" + lAddress + "'>Read more</a>");
        MouseClick(lPanel, QPoint(10, 8));
    }
    EXPECT_THAT(lOpened, ElementsAre("https://example.org/a?b=1"));
}

TEST(StandardDialogs, AnswerWithWhatTheUserChose)
{
    using enum tModalResult;
    tTestWindow lWindow;
    InstallStandardDialogs();
    tModalResult lResult = mrNone;
    OSMessageDialog(tOSMessageType::omtGeneral, "Delete <b>it</b>?", "It cannot be undone.", cButtonsYesNo,
                    tDialogType::mtConfirmation, [&](tModalResult aResult) { lResult = aResult; });
    auto* lBox = lWindow.findChild<QMessageBox*>();
    ASSERT_TRUE(lBox);
    EXPECT_EQ(lBox->textFormat(), Qt::PlainText);
    EXPECT_EQ(lBox->windowTitle(), "Kelvorane");
    SaveSnapshot(RenderWidget(lBox), "message");
    MouseClick(lBox->button(QMessageBox::Yes));
    EXPECT_EQ(lResult, mrYes);

    WhenOpen<QMessageBox>([](QMessageBox& aBox) { aBox.close(); });
    EXPECT_EQ(OSMessageDlg(tOSMessageType::omtGeneral, "Save?", {}, cButtonsYesNoCancel, tDialogType::mtWarning),
              mrCancel);

    // A teacher's boxes bear the teacher's title; the windows' own titles get no name appended
    SetApplicationTitle("Kelvorane Teacher");
    WhenOpen<QMessageBox>([](QMessageBox& aBox) {
        EXPECT_EQ(aBox.windowTitle(), "Kelvorane Teacher");
        aBox.close();
    });
    (void)OSMessageDlg(tOSMessageType::omtGeneral, "Saved.", {}, cButtonsOk, tDialogType::mtInformation);
    EXPECT_NE(QApplication::applicationDisplayName(), "Kelvorane Teacher");
    SetApplicationTitle("Kelvorane");

    ShowAndActivate(&lWindow);
    QString lName;
    OSInputQuery("Preset", "Name:", "Old",
                 [&](bool aConfirmed, const QString& aText) { lName = aConfirmed ? aText : ""; });
    ShowAndActivate(lWindow.findChild<QInputDialog*>());
    TypeText("New one");
    KeyClick(Qt::Key_Return);
    EXPECT_EQ(lName, "New one");

    // An empty field shows what it stands for
    SettleWidgets();
    ShowAndActivate(&lWindow);
    OSInputQuery("Rename module", {}, {}, "Module 2", [](bool, const QString&) {});
    auto* lDialog = lWindow.findChild<QInputDialog*>();
    ASSERT_NE(lDialog, nullptr);
    ShowAndActivate(lDialog);
    auto* lField = lDialog->findChild<QLineEdit*>();
    ASSERT_NE(lField, nullptr);
    EXPECT_EQ(lField->text(), "");
    EXPECT_EQ(lField->placeholderText(), "Module 2");
    KeyClick(Qt::Key_Escape);
}

TEST(StandardDialogs, ANoticeBlocksAndStaysOverTheModalWindowItIsAbout)
{
    InstallStandardDialogs();
    AllowReport("could be imported");
    tTestWindow lMain;
    auto* lLibrary = new QDialog(&lMain);  // a modal window over another, as the music library over the course editor
    lLibrary->setModal(true);
    lLibrary->resize(400, 300);
    auto* lAccept = new QPushButton("Accept", lLibrary);
    int lAccepted = 0;
    QObject::connect(lAccept, &QPushButton::clicked, [&] { ++lAccepted; });
    ShowAndActivate(lLibrary);

    // The file chooser of an import has just gone, or the other window was activated meanwhile: the notice belongs to
    // the modal window either way, not to none or to a window that this one blocks
    for (const bool lChooserGone : {true, false}) {
        if (lChooserGone) {
            auto* lChooser = new QWidget(nullptr, Qt::Dialog);
            ShowAndActivate(lChooser);
            delete lChooser;
        } else
            QApplication::setActiveWindow(&lMain);
        OSShowMessageStr(tOSMessageType::omtAlert, "Not everything of tune.xml could be imported.");
        auto* lBox = lLibrary->findChild<QMessageBox*>();
        ASSERT_TRUE(lBox) << lChooserGone;
        EXPECT_TRUE(lBox->isModal());
        EXPECT_EQ(lBox->windowHandle()->transientParent(), lLibrary->windowHandle());
        MouseClick(lAccept);
        EXPECT_EQ(lAccepted, 0) << "the window behind the notice took a click";
        MouseClick(lBox->button(QMessageBox::Ok));
        SettleWidgets();
        EXPECT_FALSE(lLibrary->findChild<QMessageBox*>());
        ShowAndActivate(lLibrary);
    }
    MouseClick(lAccept);
    EXPECT_EQ(lAccepted, 1);
}

TEST(StandardDialogs, SaveDialogUsesTheFilterAndCancellingKeepsTheName)
{
    const QString lFilter = "MusicXML|*.xml; *.mxl|All files|*.*";
    QString lFile = "Song";
    WhenOpen<QFileDialog>([](QFileDialog& aDialog) { aDialog.reject(); });
    EXPECT_FALSE(OSFileDialog(nullptr, false, lFile, "Open", lFilter));
    EXPECT_EQ(lFile, "Song");

    WhenOpen<QFileDialog>([](QFileDialog& aDialog) {
        EXPECT_THAT(aDialog.nameFilters(), ElementsAre("MusicXML (*.xml *.mxl)", "All files (*.*)"));
        EXPECT_EQ(aDialog.windowTitle(), "Save");
        static_cast<QDialog&>(aDialog).accept();
    });
    EXPECT_TRUE(OSFileDialog(nullptr, true, lFile, "&Save", lFilter, TestPath()));
    EXPECT_EQ(lFile, TestPath("Song.xml"));
}

TEST(StandardDialogs, ADialogWithoutAFolderOpensWhereTheUserLastChoseAFileNeverWhereTheProgramRuns)
{
    // The program is often started from its own folder, which holds none of the user's files.
    const QString lRunningIn = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(TestPath("program")));
    ASSERT_TRUE(QDir::setCurrent(TestPath("program")));
    const auto lRestore = qScopeGuard([&] { QDir::setCurrent(lRunningIn); });
    const auto lStartFolder = [] {
        QString lFolder;
        WhenOpen<QFileDialog>([&](QFileDialog& aDialog) {
            lFolder = aDialog.directory().absolutePath();
            aDialog.reject();
        });
        QStringList lFiles;
        EXPECT_FALSE(OSOpenFileDialogMulti(nullptr, lFiles, "Import", "MusicXML|*.xml"));
        return lFolder;
    };
    const QString lFirst = lStartFolder();
    EXPECT_NE(lFirst, QDir::currentPath());
    const QString lDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(lFirst == QDir(lDocuments).absolutePath() || lFirst == QDir::homePath()) << lFirst.toStdString();

    const QString lSong = WriteTestFile(TestPath("scores/Song.xml"), "<score-partwise/>");
    WhenOpen<QFileDialog>([&](QFileDialog& aDialog) {
        aDialog.selectFile(lSong);
        static_cast<QDialog&>(aDialog).accept();
    });
    QStringList lFiles;
    ASSERT_TRUE(OSOpenFileDialogMulti(nullptr, lFiles, "Import", "MusicXML|*.xml"));
    EXPECT_THAT(lFiles, ElementsAre(lSong));
    EXPECT_EQ(lStartFolder(), QDir(TestPath("scores")).absolutePath());
}
