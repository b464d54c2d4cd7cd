#pragma once

#include "controls/icons/vector_symbol_id.h"
#include "foundation/events.h"
#include "screens/cloud_login/vm_cloud_login.h"
#include "screens/main/main_window.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class tCtrlSkinBtnIcon;
class tRectangle;

/// The cloud sign-in in the home screen's callout: the account, name and password while nobody is signed in; else
/// who is, how many results wait for upload, and the ways to go online, refresh or sign off.
class tLoginFrame final : public QWidget {
public:
    tLoginFrame(tKelKernel& aKernel, tNotifyEvent aStatusChangeEvent);
    ~tLoginFrame() override;

    tVMCloudLogin& VMCloudLogin() { return fVMCloudLogin; }
    /// Holds the one layout that shows.
    QWidget* Panel() const;
    /// Fills the panel for this showing; aOnHide closes the callout.
    void ShowIt(std::function<void()> aOnHide);
    /// The callout closes.
    void HidePanel();
    bool IsLoginLayoutShown() const;

    // Handlers, also for tests
    void Button_LoginClick();
    void Button_GoOnlineClick();
    void Button_RefreshUserClick();
    void Button_LogoffClick();

    // Controls, for tests
    QLineEdit* AccountEdit() const { return fEditCloudAccount; }
    QLineEdit* UsernameEdit() const { return fEditCloudUsername; }
    QLineEdit* PasswordEdit() const { return fEditCloudPassword; }
    QPushButton* GoOnlineButton() const { return fButtonGoOnline; }
    QPushButton* RefreshUserButton() const { return fButtonRefreshUser; }
    QPushButton* LogoffButton() const { return fButtonLogoff; }
    QLabel* SyncStatusLabel() const { return fLabelSyncStatus; }
    QLabel* LoggedInAsLabel() const { return fLabelLoggedInAs; }

private:
    QWidget* CreateLoginLayout();
    QWidget* CreateLogoffLayout();
    QWidget* CreateTitle(QWidget* aParent, const char* aName, QLabel*& aLabel);
    tCtrlSkinBtnIcon* CreateFooterButton(QWidget* aParent, const char* aName, tVectorSymbolID aSymbol,
                                         const std::function<void()>& aOnClick);
    void DoLanguageLoaded();
    void UpdateSyncStatus();
    void DoLoginDone(bool aResult);

    tVMCloudLogin fVMCloudLogin;
    std::function<void()> fOnHide;
    QPointer<tRectangle> fRectangle;
    QStackedLayout* fLayouts = nullptr;
    QWidget* fLayoutLogin = nullptr;
    QWidget* fLayoutLogoff = nullptr;
    QLabel* fLabelTitleLogin = nullptr;
    QLabel* fLabelTitleLogoff = nullptr;
    QLabel* fLabelCloudAccount = nullptr;
    QLabel* fLabelCloudUser = nullptr;
    QLineEdit* fEditCloudAccount = nullptr;
    QLineEdit* fEditCloudUsername = nullptr;
    QLineEdit* fEditCloudPassword = nullptr;
    QPushButton* fButtonLogin = nullptr;
    QPushButton* fButtonForgotPsw = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonMoreInfo = nullptr;
    QLabel* fLabelSyncStatus = nullptr;
    QLabel* fLabelLoggedInAs = nullptr;
    QPushButton* fButtonGoOnline = nullptr;
    QPushButton* fButtonLogoff = nullptr;
    QPushButton* fButtonRefreshUser = nullptr;
    tCtrlSkinBtnIcon* fSkinButtonCloudDashboard = nullptr;
    tSubscription fLanguage;
    tDeferredCalls fAlive;  ///< a sign-in may end after this has gone
};

/// The sign-in as the home screen holds it, in its callout.
class tCloudLoginScreen final : public iHostedScreen {
public:
    explicit tCloudLoginScreen(tKelKernel& aKernel);
    ~tCloudLoginScreen() override;

    QWidget* Panel() override;
    void Show(const tScreenShowArgs& aArgs) override;

    tLoginFrame& Frame() { return *fFrame; }

private:
    std::function<void()> fOnStatusChanged;
    std::unique_ptr<tLoginFrame> fFrame;
};

/// Offers the sign-in to the home screen, on `gKelKernel`.
void RegisterCloudLoginScreen();
