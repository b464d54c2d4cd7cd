// Sheets of everything that the controls draw. Set KELVORANE_SNAPSHOTS to a folder to look at them.

#include "controls/base/canvas.h"
#include "controls/buttons/segmented_list.h"
#include "controls/buttons/skin_button.h"
#include "controls/icons/vector_symbols.h"
#include "controls/inputs/combo_box.h"
#include "controls/inputs/stepper.h"
#include "controls/inputs/switch.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "foundation/assets/assets.h"
#include "support/controls/widget_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

using enum tSkinState;

namespace {

void ExpectAllDiffer(const QList<QImage>& aImages, const QString& aWhat)
{
    for (int i = 0; i < aImages.size(); ++i) {
        EXPECT_FALSE(InkBounds(aImages[i]).isEmpty()) << aWhat.toStdString() << ' ' << i << " is blank";
        EXPECT_EQ(aImages.indexOf(aImages[i]), i) << aWhat.toStdString() << ' ' << i << " is repeated";
    }
}

void SaveSheet(const QList<QImage>& aImages, int aWidth, const QString& aName, tAlphaColor aGround = colors::cWindow)
{
    constexpr int cGap = 8;
    QList<QRect> lPlaces;
    QRect lAll;
    for (const QImage& lImage : aImages) {
        const QRect lNext(lPlaces.isEmpty() ? QPoint() : lPlaces.last().topRight() + QPoint(cGap, 0), lImage.size());
        lPlaces << (lNext.right() < aWidth ? lNext : QRect(QPoint(0, lAll.bottom() + cGap), lImage.size()));
        lAll |= lPlaces.last();
    }
    const auto lPaint = [&](tCanvas& aCanvas) {
        aCanvas.SetFill(aGround);
        aCanvas.FillRect(lAll);
        for (int i = 0; i < aImages.size(); ++i)
            aCanvas.DrawBitmap(aImages[i], lPlaces[i]);
    };
    SaveSnapshot(RenderCanvas(lAll.size(), lPaint), aName);
}

std::vector<const tSkinBtnHost*> AllSkins()
{
    const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u] = DataModule_Styling();
    return {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l, &m, &n, &o, &p, &q, &r, &s, &t, &u};
}

QWidget* StandardWidgets(QWidget* aParent, const QPalette& aPalette)
{
    auto* lPanel = new QWidget(aParent);
    lPanel->setPalette(aPalette);
    lPanel->setAutoFillBackground(true);
    auto* lGrid = new QGridLayout(lPanel);
    int lCell = 0;
    const auto lAdd = [&]<class T>(T* aWidget) {
        lGrid->addWidget(aWidget, lCell / 4, lCell % 4);
        ++lCell;
        return aWidget;
    };
    using enum tButtonLook;
    for (const tButtonLook lLook : {Blue, Orange, Cloud, Transparent})
        SetButtonLook(lAdd(new QPushButton("Begin")), lLook);
    lAdd(new QPushButton("Plain"));
    lAdd(new QPushButton("Disabled"))->setEnabled(false);
    lAdd(new QLineEdit("Major seventh"));
    lAdd(new QComboBox)->addItem("Piano");
    lAdd(new QCheckBox("Off"));
    lAdd(new QCheckBox("On"))->setChecked(true);
    lAdd(new QRadioButton("Off"));
    lAdd(new QRadioButton("On"))->setChecked(true);
    lAdd(new QSlider(Qt::Horizontal))->setValue(30);
    lAdd(new QProgressBar)->setValue(60);
    QComboBox* lEditable = lAdd(new QComboBox);
    lEditable->setEditable(true);
    lEditable->addItem("Folk songs");
    QListWidget* lList = lAdd(new QListWidget);
    lList->addItems(QString("Ionian Dorian Phrygian Lydian Mixolydian Aeolian Locrian").split(' '));
    lList->setCurrentRow(1);
    lPanel->resize(aParent->width(), 200);
    lPanel->show();
    return lPanel;
}

}  // namespace

TEST(Gallery, EveryIconIsDrawnAndDiffers)
{
    QList<QImage> lIcons;
    for (int i = 1; i < cVectorSymbolCount; ++i) {
        const auto lSymbol = static_cast<tVectorSymbolID>(i);
        lIcons << tVectorSymbols::GetRenderedBitmap(100, 100, 0, 12, lSymbol == tVectorSymbolID::vsLock ? 1.4 : 2.4,
                                                    lSymbol);
    }
    ExpectAllDiffer(lIcons, "icon");
    SaveSheet(lIcons, 1100, "icons", 0xFF6F7F96);
}

TEST(Gallery, EverySkinShowsItsStates)
{
    tTestWindow lWindow;
    QList<QImage> lSheet;
    for (const tSkinBtnHost* lSkin : AllSkins()) {
        tSBTextSettings lText = lSkin->TextSettings;
        lText.TextRectIndent = {};
        auto* lButton = lWindow.Add<tCtrlSkinBtn>({}, &lText);
        lButton->SetSkinBtnHost(lSkin);
        lButton->SetText("Play");
        for (const int lScale : {1, 2}) {
            QList<QImage> lStates;
            for (const tSkinState lState : {bsNormal, bsDown, bsDisabled, bsHover}) {
                lButton->SetCurrentState(lState);
                lStates << RenderWidget(lButton, lScale);
            }
            ExpectAllDiffer(lStates, QString("skin %1 at scale %2, state").arg(lSheet.size() / 4).arg(lScale));
            if (lScale == 2)
                lSheet << lStates;
        }
        delete lButton;
    }
    SaveSheet(lSheet, 1400, "skins");
}

TEST(Gallery, EveryPictureExistsAndDiffers)
{
    QList<QImage> lPictures;
    const auto lLoad = [&](const QString& aPrefix, const QString& aNames, int aFrames = 1) {
        for (const QString& lName : aNames.split(' ')) {
            const QImage lPicture = lPictures.emplace_back(BitmapLoadFromResource(aPrefix + lName));
            QList<QImage> lFrames;
            for (int i = 0, lWidth = lPicture.width() / aFrames; i < aFrames; ++i)
                lFrames << lPicture.copy(i * lWidth, 0, lWidth, lPicture.height());
            ExpectAllDiffer(lFrames, lName + ", frame");
        }
    };
    lLoad("AID_CtrlBtn_", "NewQuestion Stop Evaluate PlayQuestion PlayAnswer PlayA PlayB BeginRecord", 4);
    lLoad("AID_CtrlBtn_", "PlayOriginal PlayChanged TryAgain", 4);
    lLoad("AID_CtrlBtn_", "ThumbsUp ThumbsDown SilentMode BackGround");
    lLoad("AID_Star", "On Off Perfect");
    lLoad("AID_CtrlClap_", "ClapIsAudible", 5);
    lLoad("AID_ImitBars_Icon", "Tonality CountIn Question Answer");
    lLoad("AID_CtrlClap_", "ClapUp ClapDown");
    lLoad("AID_Mic_", "Active Passive ActiveSmall PassiveSmall Background");
    lLoad("AID_LargeEx_", "1 2 3 4 5 6 7 8 9 10 11 12 13 14");
    ExpectAllDiffer(lPictures, "picture");
    SaveSheet(lPictures, 1680, "pictures");
}

TEST(Gallery, StandardWidgetsFollowTheirPalette)
{
    tTestWindow lWindow({620, 480});
    QWidget* lDark = StandardWidgets(&lWindow, DarkPalette());
    QWidget* lLight = StandardWidgets(&lWindow, LightPalette());
    lLight->move(0, 200);

    const tStyling& lSkins = DataModule_Styling();
    lWindow.Add<tCtrlStepper>({10, 410});
    lWindow.Add<tCtrlStepperCustom>({120, 410})->SetSkinBtnHost(&lSkins.SkinBtnHost_ExerciseSettings_Stepper);
    auto* lTrim = lWindow.Add<tCtrlStepperCustom>({230, 410});
    lTrim->SetSkinBtnHost(&lSkins.SkinBtnHost_ScoreRefEditor_TrimStepper);
    lTrim->SetButtonStyle(tStepperButtonStyle::sbsPosInGroup);
    lTrim->SetBackgroundColor(colors::cOrange);
    lWindow.Add<tCtrlSwitch>({340, 410});
    lWindow.Add<tCtrlSwitch>({400, 410})->SetIsChecked(true);
    for (const bool lFramed : {false, true}) {
        auto* lCombo = lWindow.Add<tCtrlComboBox>({lFramed ? 120 : 10, 450});
        lCombo->SetIsFramed(lFramed);
        lCombo->AddItem("Harmonic minor scale", 1);
        lCombo->SetItemIndex(0);
    }
    auto* lSegments = lWindow.Add<tCtrlSkinBtnSegmentedList>({230, 444}, 3);
    lSegments->SetSkinBtnHost(&lSkins.SkinBtnHost_CourseEditLesson_Stepper);
    lSegments->SetItemIndex(1);
    for (int i = 0; i < 3; ++i)
        lSegments->GetButton(i)->SetText(QString::number(i + 1));

    QMenu lMenu;
    lMenu.addAction("&Open course...", QKeySequence::Open);
    lMenu.addSeparator();
    lMenu.addAction("Import")->setEnabled(false);
    lMenu.addAction("Show tones")->setCheckable(true);
    lMenu.actions().last()->setChecked(true);
    lMenu.adjustSize();
    SaveSheet({RenderWidget(&lWindow, 2), RenderWidget(&lMenu, 2)}, 1800, "widgets", 0xFF808080);

    for (QWidget* lPanel : {lDark, lLight}) {
        EXPECT_EQ(PixelAt(lPanel->findChild<QPushButton*>(), {4, 12}), colors::cBlue);
        EXPECT_EQ(PixelAt(lPanel->findChild<QLineEdit*>(), {120, 12}), lPanel->palette().color(QPalette::Base).rgba());
    }
}

TEST(Gallery, TheFacesOfTheDesignAreDrawnWithTheirFreeTwins)
{
    for (const auto& [lDesigned, lDrawn] : {std::pair{"Calibri", "Carlito"}, {"Segoe UI", "Liberation Sans"}})
        EXPECT_EQ(QFontInfo(QFont(lDesigned)).family(), lDrawn) << lDesigned;
}
