#include "foundation/assets/assets.h"
#include "foundation/assets/picture.h"
#include "foundation/streams.h"
#include "foundation/system/paths.h"

#include "support/foundation/test_environment.h"
#include "support/foundation/test_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

using enum tAssetDataType;

namespace {

/// 4 x 2 points, of which the left half is red.
constexpr char cHalfRed[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" viewBox="0 0 4 2">)"
                            R"(<rect width="2" height="2" fill="#f00"/></svg>)";

void ExpectSharpEdgeInTheMiddle(const QImage& aImage)
{
    EXPECT_EQ(aImage.pixel(aImage.width() / 2 - 1, aImage.height() - 1), 0xFFFF0000u);
    EXPECT_EQ(aImage.pixel(aImage.width() / 2, aImage.height() - 1), 0u);
}

int PackAssets(const QStringList& aFiles)
{
    QProcess lPacker;
    lPacker.start(QCoreApplication::applicationDirPath() + "/pack_assets",
                  QStringList{TestPath("Resources.dat")} + aFiles);
    return lPacker.waitForFinished() ? lPacker.exitCode() : -1;
}

}  // namespace

TEST(Assets, ARecordDelimitsItselfAndIsRefusedWhenCut)
{
    for (const tAssetData& lAsset : {tAssetData::FromText("Short", QString(500, u'é'), {tAssetFlag::afMac}),
                                     tAssetData{"Icon", atPNG, "raw"}, tAssetData{}}) {
        tStreamWriter lWriter;
        lAsset.SaveToStream(lWriter);
        EXPECT_LT(lWriter.Size(), 100);
        tStreamReader lWhole(lWriter.Data() + "next");
        EXPECT_EQ(tAssetData::ReadFromStream(lWhole), lAsset);
        EXPECT_EQ(lWhole.ReadRest(), "next");
        for (qsizetype lSize = 0; lSize < lWriter.Size(); ++lSize) {
            tStreamReader lCut(lWriter.Data().left(lSize));
            EXPECT_FALSE(tAssetContainer().ReadAssetFromStream(lCut)) << lSize;
        }
    }
}

TEST(Assets, ArtworkIsSharpAtAnyScale)
{
    tAssetContainer lAssets;
    lAssets.Add({"AID_Flag", atSVG, cHalfRed});
    EXPECT_EQ(lAssets.GetBitmap("AID_Flag").size(), QSize(4, 2));
    const QImage lScaled = lAssets.GetBitmap("AID_Flag", 10);
    EXPECT_EQ(lScaled.size(), QSize(40, 20));
    EXPECT_EQ(lScaled.devicePixelRatio(), 10);
    ExpectSharpEdgeInTheMiddle(lScaled);

    QImage lScreen(120, 60, QImage::Format_ARGB32_Premultiplied);
    lScreen.setDevicePixelRatio(2);
    lScreen.fill(Qt::transparent);
    QPainter lPainter(&lScreen);
    lPainter.scale(3, 3);
    lAssets.Draw(lPainter, "AID_Flag", {0, 0, 20, 10});
    ExpectSharpEdgeInTheMiddle(lScreen);
}

TEST(Assets, AReplacedPictureIsNotServedFromTheCache)
{
    tAssetContainer lAssets;
    lAssets.Add({"Icon", atSVG, cHalfRed});
    QBuffer lPng;
    lAssets.GetBitmap("Icon").mirrored(true, false).save(&lPng, "PNG");
    lAssets.RemoveAsset("Icon");
    lAssets.Add({"Icon", atPNG, lPng.data()});
    EXPECT_EQ(lAssets.GetBitmap("Icon").pixel(3, 0), 0xFFFF0000u);
}

TEST(Assets, APictureDrawnOnDemandKnowsItsSizeBeforeAndIsThePicture)
{
    std::unique_ptr<tAssetContainer> lFormer = std::exchange(gAssetContainer, std::make_unique<tAssetContainer>());
    const QScopeGuard lRestore([&] { gAssetContainer = std::move(lFormer); });
    gAssetContainer->Add({"Icon", atSVG, cHalfRed});
    EXPECT_TRUE(tAssetPicture().Image().isNull());

    tAssetPicture lPicture("Icon");
    EXPECT_EQ(lPicture.Size(), QSize(4, 2));
    ExpectSharpEdgeInTheMiddle(lPicture.Image());
    EXPECT_EQ(lPicture.Image().size(), lPicture.Size());

    // Another picture, or none, takes the asset's place for good.
    lPicture.Set({});
    EXPECT_TRUE(lPicture.Image().isNull());
    EXPECT_TRUE(lPicture.Size().isEmpty());
}

TEST(Assets, AMissingPictureGivesAPlaceholder)
{
    tAssetContainer lAssets;
    lAssets.Add({"Damaged", atPNG, "junk"});
    EXPECT_TRUE(lAssets.GetBitmap("").isNull());
    for (const QString lId : {"AID_Unknown", "Damaged"}) {
        ExpectReport("Did not find " + lId);
        EXPECT_EQ(lAssets.GetBitmap(lId).size(), QSize(20, 20));
    }

    gPath.Initialize(TestPath(), {});
    ExpectReport("LoadFromProgramBundle");
    EXPECT_FALSE(lAssets.LoadFromProgramBundle());
    EXPECT_EQ(lAssets.GetBitmap("AID_NoFurtherWarning").size(), QSize(20, 20));
}

TEST(Assets, ThePackerNamesAssetsAfterTheirFiles)
{
    const QString lFlag = WriteTestFile(TestPath("art/AID_Flag.svg"), cHalfRed);
    ASSERT_EQ(PackAssets({lFlag, WriteTestFile(TestPath("Tpl_Page.html"), "<p>")}), 0);
    gPath.Initialize(TestPath(), {});
    tAssetContainer lAssets;
    ASSERT_TRUE(lAssets.LoadFromProgramBundle());
    EXPECT_EQ(lAssets.BitmapSize("AID_Flag"), QSizeF(4, 2));
    EXPECT_EQ(lAssets.GetString("Tpl_Page"), "<p>");

    EXPECT_EQ(PackAssets({lFlag, WriteTestFile(TestPath("AID_Flag.png"))}), 1);
    EXPECT_EQ(PackAssets({WriteTestFile(TestPath("Broken.svg"), "<svg>")}), 1);
}

TEST(Pictures, AnSvgMayNotNameAFile)
{
    const QString lPrivate = TestPath("private.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(lPrivate));
    const auto lRendered = [](const QString& aElement) {
        const QString lSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                             R"(width="4" height="4"><rect id="a" width="4" height="4"/>%1</svg>)";
        return RenderPicture({"Icon", tAssetDataType::atSVG, lSvg.arg(aElement).toUtf8()}, {4, 4});
    };

    EXPECT_FALSE(lRendered(R"(<use xlink:href="#a"/>)").isNull());
    EXPECT_TRUE(lRendered(R"(<image width="4" height="4" xlink:href=")" + lPrivate + R"("/>)").isNull());
}
