#include "screens/preferences/preferences_screen.h"

#include "foundation/prog_str.h"
#include "screens/strings.h"

tPreferencesScreen::tPreferencesScreen() : fPanel(new QWidget), fFrame(std::make_unique<tPreferencesFrame>())
{
    fPanel->setObjectName("PreferencesArea");
}

tPreferencesScreen::~tPreferencesScreen()
{
    if (fPanel) {
        fFrame->TakeBack();
        delete fPanel;
    }
}

void tPreferencesScreen::Show(const tScreenShowArgs& aArgs)
{
    fFrame->CreateShow(fPanel, aArgs.Category);
}

QString tPreferencesScreen::Title() const
{
    return tProgStr::LineNoAccel(str::Preferences);
}

void RegisterPreferencesScreen()
{
    RegisterHostedScreen(tHostedScreen::hsPreferences, [](iMainWindow&) -> std::unique_ptr<iHostedScreen> {
        return std::make_unique<tPreferencesScreen>();
    });
}
