// pack_assets OUTPUT FILE...
//
// Packs the files into the program's asset file. A file's base name becomes its asset id.

#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/xml_doc.h"

#include <iostream>
#include <span>

namespace {

void AddFile(tAssetContainer& aAssets, const QString& aFileName)
{
    const QString lId = OSRemoveExtension(ExtractFileName(aFileName));
    if (aAssets.GetAsset(lId))
        throw eError("Another file already has the asset id " + lId);

    QString lError;
    const auto lContent = OSReadFile(aFileName, &lError);
    if (!lContent)
        throw eError(lError);

    // A slip in hand-written artwork should stop the build, not show up as a placeholder.
    const tAssetDataType lType = tAssetContainer::DataTypeFromFileName(aFileName);
    if (lType == tAssetDataType::atSVG || lType == tAssetDataType::atXML)
        tXmlDoc::Parse(*lContent);
    aAssets.Add({lId, lType, *lContent});
}

}  // namespace

int main(int aCount, char** aArguments)
{
    if (aCount < 2) {
        std::cerr << "usage: pack_assets OUTPUT FILE...\n";
        return 2;
    }

    tAssetContainer lAssets;
    for (const char* lFileName : std::span(aArguments, aCount).subspan(2)) {
        try {
            AddFile(lAssets, QString::fromLocal8Bit(lFileName));
        } catch (const eError& lError) {
            std::cerr << lFileName << ": error: " << lError.what() << '\n';
            return 1;
        }
    }

    if (QString lError; !SafeReplaceFile(QString::fromLocal8Bit(aArguments[1]), lAssets.ToFileBytes(), &lError)) {
        std::cerr << aArguments[1] << ": error: " << lError.toStdString() << '\n';
        return 1;
    }
}
