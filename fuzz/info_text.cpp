#include "fuzz_support.h"

#include "cloud/web_site/check_for_info.h"
#include "foundation/system/contact.h"
#include "foundation/system/paths.h"
#include "foundation/system/registry.h"

// The day's copy of the web site's info file, as the home screen reads it for its notice. The fuzz world has no pool
// for downloads: a copy of another day starts none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    PrepareFuzzWorld();
    [[maybe_unused]] static const bool gWebSiteSet = [] {
        tOSregAccess(cAddressesKey).WriteString("WebSite", "https://www.example.com");
        return true;
    }();
    PutFuzzFile(gPath.LiveInfoFile(), FuzzBytes(aData, aSize));
    QString lShown;
    tCheckForInfo lCheck;
    lCheck.GetInfoText([&](const QString& aHtml) { lShown = aHtml; }, "DE");
    return 0;
}
