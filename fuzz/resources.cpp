#include "fuzz_support.h"

#include "foundation/assets/asset_data.h"
#include "foundation/assets/assets.h"
#include "foundation/system/paths.h"

#include <QFileInfo>

namespace {

constexpr int cSmallPicture = 24;

}  // namespace

// The program's asset file as its start loads it, and each picture as a screen first measures and draws it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const QString lFile = FuzzFile("Resources.dat", FuzzBytes(aData, aSize));
    // Once: the program folder is the one that holds the input.
    [[maybe_unused]] static const bool gMoved = [&] {
        gPath.Initialize(QFileInfo(lFile).path(), gPath.GetDefaultDataPath());
        return true;
    }();
    tAssetContainer lAssets;
    if (!lAssets.LoadFromProgramBundle())
        return 0;
    for (const tAssetData& lAsset : lAssets.Assets()) {
        switch (lAsset.DataType) {
        case tAssetDataType::atText:
        case tAssetDataType::atXML: (void)lAssets.GetString(lAsset.Name); break;
        default:
            (void)lAssets.BitmapSize(lAsset.Name);
            (void)lAssets.GetBitmap(lAsset.Name, QSize(cSmallPicture, cSmallPicture));
        }
    }
    return 0;
}
