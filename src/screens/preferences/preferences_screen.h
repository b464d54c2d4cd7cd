#pragma once

#include "screens/main/main_window.h"
#include "screens/preferences/preferences_frame.h"

#include <QPointer>

/// The preferences in the main window's full-window slide-in.
class tPreferencesScreen final : public iHostedScreen {
public:
    tPreferencesScreen();
    ~tPreferencesScreen() override;

    QWidget* Panel() override { return fPanel; }
    void Show(const tScreenShowArgs& aArgs) override;
    void AfterShow() override { fFrame->Aftershow(); }
    void ApplyChangesOnExit() override { fFrame->ApplyChangesOnExit(); }
    QString Title() const override;

    tPreferencesFrame& Frame() const { return *fFrame; }

private:
    QPointer<QWidget> fPanel;
    std::unique_ptr<tPreferencesFrame> fFrame;
};

/// Offers the preferences to the main window.
void RegisterPreferencesScreen();
