#include "screens/main/main_window.h"

#include <map>

namespace {

std::map<tHostedScreen, tHostedScreenFactory>& Factories()
{
    static std::map<tHostedScreen, tHostedScreenFactory> sFactories;
    return sFactories;
}

}  // namespace

void RegisterHostedScreen(tHostedScreen aScreen, tHostedScreenFactory aFactory)
{
    Factories()[aScreen] = std::move(aFactory);
}

bool HasHostedScreen(tHostedScreen aScreen)
{
    return Factories().contains(aScreen);
}

void ClearHostedScreens()
{
    Factories().clear();
}

std::unique_ptr<iHostedScreen> CreateHostedScreen(tHostedScreen aScreen, iMainWindow& aMainWindow)
{
    const auto lFactory = Factories().find(aScreen);
    return lFactory == Factories().end() ? nullptr : lFactory->second(aMainWindow);
}
