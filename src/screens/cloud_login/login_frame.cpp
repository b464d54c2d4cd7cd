#include "screens/cloud_login/login_frame.h"

#include "controls/base/colors.h"
#include "controls/buttons/icon_button.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "engine/kernel/kernel_startup.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/client_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr tAlphaColor cTitleColor = 0xFF1A2433;
constexpr tAlphaColor cLime = 0xFF00FF00;
constexpr tAlphaColor cRed = 0xFFFF0000;

QLineEdit* MakeEdit(QWidget* aParent, const char* aName)
{
    auto* const lEdit = new QLineEdit(aParent);
    lEdit->setObjectName(aName);
    SetFontSize(lEdit, 15);
    lEdit->setMinimumHeight(34);
    return lEdit;
}

QPushButton* MakeCloudButton(QWidget* aParent, const char* aName)
{
    auto* const lButton = LookButton(aParent, aName, tButtonLook::Cloud);
    SetFontSize(lButton, 16);
    lButton->setMinimumHeight(40);
    return lButton;
}

}  // namespace

tLoginFrame::tLoginFrame(tKelKernel& aKernel, tNotifyEvent aStatusChangeEvent)
    : fVMCloudLogin(aKernel, std::move(aStatusChangeEvent))
{
    setObjectName("LoginFrame");
    hide();
    fRectangle = new tRectangle(this, colors::cPanel);
    fRectangle->setObjectName("Rectangle");
    fRectangle->setProperty("LoginFrame", QVariant::fromValue<QObject*>(this));
    fRectangle->hide();
    fLayouts = new QStackedLayout(fRectangle);
    fLayoutLogin = CreateLoginLayout();
    fLayoutLogoff = CreateLogoffLayout();
    fLayouts->addWidget(fLayoutLogin);
    fLayouts->addWidget(fLayoutLogoff);
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { DoLanguageLoaded(); }, "tLoginFrame.Create");
}

tLoginFrame::~tLoginFrame()
{
    fAlive.CancelAll();
    if (fRectangle && fRectangle->parentWidget() != this)
        delete fRectangle;
}

QWidget* tLoginFrame::Panel() const
{
    return fRectangle;
}

QWidget* tLoginFrame::CreateTitle(QWidget* aParent, const char* aName, QLabel*& aLabel)
{
    auto* const lTitle = new tRectangle(aParent, cTitleColor);
    lTitle->setObjectName(aName);
    lTitle->setFixedHeight(48);
    auto* const lRow = new QHBoxLayout(lTitle);
    lRow->setContentsMargins(12, 0, 12, 0);
    aLabel = PlainTextLabel(lTitle, "Label_Title", 18, colors::cWhite, Qt::AlignCenter);
    lRow->addWidget(aLabel);
    return lTitle;
}

tCtrlSkinBtnIcon* tLoginFrame::CreateFooterButton(QWidget* aParent, const char* aName, tVectorSymbolID aSymbol,
                                                  const std::function<void()>& aOnClick)
{
    auto* const lFooter = new tRectangle(aParent, cTitleColor);
    lFooter->setObjectName(aName == std::string_view("SkinButton_MoreInfo") ? "Rectangle_Footer_Login"
                                                                            : "Rectangle_Footer_Logoff");
    lFooter->setFixedHeight(44);
    auto* const lRow = new QHBoxLayout(lFooter);
    lRow->setContentsMargins(8, 0, 8, 0);
    auto* const lButton =
        new tCtrlSkinBtnIcon(lFooter, DataModule_Styling().SkinBtnHost_Transparent_FS14, aSymbol, 0.8);
    lButton->setObjectName(aName);
    lButton->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaLeading);
    lButton->SetVectorSymbolOffset(QPointF(16, 0));
    lButton->setFixedHeight(36);
    lButton->setMinimumWidth(200);
    connect(lButton, &tCtrlBase::OnClick, this, aOnClick);
    lRow->addWidget(lButton);
    lRow->addStretch();
    aParent->layout()->addWidget(lFooter);
    return lButton;
}

QWidget* tLoginFrame::CreateLoginLayout()
{
    auto* const lLayout = new QWidget(fRectangle);
    lLayout->setObjectName("Layout_Login");
    auto* const lColumn = new QVBoxLayout(lLayout);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    lColumn->addWidget(CreateTitle(lLayout, "Rectangle_Title_Login", fLabelTitleLogin));

    auto* const lForm = new QVBoxLayout;
    lForm->setContentsMargins(24, 14, 24, 10);
    lForm->setSpacing(6);
    fLabelCloudAccount = PlainTextLabel(lLayout, "Label_CloudAccount", 14, colors::cWhite);
    fEditCloudAccount = MakeEdit(lLayout, "Edit_CloudAccount");
    fLabelCloudUser = PlainTextLabel(lLayout, "Label_CloudUser", 14, colors::cWhite);
    fEditCloudUsername = MakeEdit(lLayout, "Edit_CloudUsername");
    fEditCloudUsername->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    fEditCloudPassword = MakeEdit(lLayout, "Edit_CloudPassword");
    fEditCloudPassword->setEchoMode(QLineEdit::Password);
    fEditCloudPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Enter walks through the fields, and signs in from the last
    connect(fEditCloudAccount, &QLineEdit::returnPressed, fEditCloudUsername,
            [this] { fEditCloudUsername->setFocus(Qt::TabFocusReason); });
    connect(fEditCloudUsername, &QLineEdit::returnPressed, fEditCloudPassword,
            [this] { fEditCloudPassword->setFocus(Qt::TabFocusReason); });
    connect(fEditCloudPassword, &QLineEdit::returnPressed, this, [this] { Button_LoginClick(); });
    lForm->addWidget(fLabelCloudAccount);
    lForm->addWidget(fEditCloudAccount);
    lForm->addSpacing(6);
    lForm->addWidget(fLabelCloudUser);
    lForm->addWidget(fEditCloudUsername);
    lForm->addSpacing(8);
    lForm->addWidget(fEditCloudPassword);
    lForm->addSpacing(12);
    fButtonLogin = MakeCloudButton(lLayout, "Button_Login");
    connect(fButtonLogin, &QPushButton::clicked, this, [this] { Button_LoginClick(); });
    lForm->addWidget(fButtonLogin);
    fButtonForgotPsw = LookButton(lLayout, "Button_ForgotPsw", tButtonLook::Transparent);
    SetFontSize(fButtonForgotPsw, 10);
    SetTextColor(fButtonForgotPsw, colors::cSilver);
    fButtonForgotPsw->setCursor(Qt::PointingHandCursor);
    connect(fButtonForgotPsw, &QPushButton::clicked, this, [] { tVMCloudLogin::DoForgotPassword(); });
    lForm->addWidget(fButtonForgotPsw, 0, Qt::AlignRight);
    lForm->addStretch();
    lColumn->addLayout(lForm, 1);
    fSkinButtonMoreInfo = CreateFooterButton(lLayout, "SkinButton_MoreInfo", tVectorSymbolID::vsCircleInfo,
                                             [] { tVMCloudLogin::DoMoreInfo(); });
    return lLayout;
}

QWidget* tLoginFrame::CreateLogoffLayout()
{
    auto* const lLayout = new QWidget(fRectangle);
    lLayout->setObjectName("Layout_Logoff");
    auto* const lColumn = new QVBoxLayout(lLayout);
    lColumn->setContentsMargins(0, 0, 0, 0);
    lColumn->setSpacing(0);
    lColumn->addWidget(CreateTitle(lLayout, "Rectangle_Title_Logoff", fLabelTitleLogoff));

    auto* const lBody = new QVBoxLayout;
    lBody->setContentsMargins(24, 16, 24, 12);
    lBody->setSpacing(10);
    fLabelSyncStatus = PlainTextLabel(lLayout, "Label_SyncStatus", 14, cLime, Qt::AlignCenter);
    fLabelSyncStatus->setWordWrap(true);
    fLabelLoggedInAs = PlainTextLabel(lLayout, "Label_LoggedInAs", 14, colors::cWhite, Qt::AlignCenter);
    fLabelLoggedInAs->setWordWrap(true);
    lBody->addWidget(fLabelSyncStatus);
    lBody->addWidget(fLabelLoggedInAs);
    lBody->addStretch();
    fButtonGoOnline = MakeCloudButton(lLayout, "Button_GoOnline");
    fButtonRefreshUser = MakeCloudButton(lLayout, "Button_RefreshUser");
    fButtonLogoff = MakeCloudButton(lLayout, "Button_Logoff");
    connect(fButtonGoOnline, &QPushButton::clicked, this, [this] { Button_GoOnlineClick(); });
    connect(fButtonRefreshUser, &QPushButton::clicked, this, [this] { Button_RefreshUserClick(); });
    connect(fButtonLogoff, &QPushButton::clicked, this, [this] { Button_LogoffClick(); });
    lBody->addWidget(fButtonGoOnline);
    lBody->addWidget(fButtonRefreshUser);
    lBody->addWidget(fButtonLogoff);
    lColumn->addLayout(lBody, 1);
    fSkinButtonCloudDashboard = CreateFooterButton(lLayout, "SkinButton_CloudDashboard", tVectorSymbolID::vsUser,
                                                   [] { tVMCloudLogin::DoCloudDashboard(); });
    return lLayout;
}

void tLoginFrame::DoLanguageLoaded()
{
    fLabelTitleLogin->setText(ProgStr(str::CloudLoginTitle));
    fLabelTitleLogoff->setText(ProgStr(str::CloudLoginTitle));
    fLabelCloudAccount->setText(tProgStr::LineNoColon(str::CloudAccountCaption));
    fLabelCloudUser->setText(ProgStr(str::CloudUserCaption));
    fEditCloudAccount->setPlaceholderText(ProgStr(str::CloudAccountPrompt));
    fEditCloudUsername->setPlaceholderText(ProgStr(str::CloudUserNameLabel));
    fEditCloudPassword->setPlaceholderText(tProgStr::LineNoColon(str::CloudPasswordCaption));
    fButtonForgotPsw->setText(ProgStr(str::CloudForgotPassword));
    fButtonLogin->setText(ProgStr(str::CloudSignIn));
    fSkinButtonMoreInfo->SetText(" " + tProgStr::LineNoColon(str::ImportHelp));
    fSkinButtonMoreInfo->setToolTip(tVMCloudLogin::GetMoreInfoText());
    fButtonGoOnline->setText(ProgStr(str::CloudGoOnline));
    fButtonRefreshUser->setText(ProgStr(str::RefreshButton));
    fButtonLogoff->setText(ProgStr(str::CloudSignOff));
    fSkinButtonCloudDashboard->SetText(" " + ProgStr(str::CloudDashboard));
}

bool tLoginFrame::IsLoginLayoutShown() const
{
    return fLayouts->currentWidget() == fLayoutLogin;
}

void tLoginFrame::ShowIt(std::function<void()> aOnHide)
{
    fOnHide = std::move(aOnHide);
    if (tVMCloudLogin::IsLoggedIn()) {
        fLabelLoggedInAs->setText(tVMCloudLogin::GetLoginStatusStr());
        UpdateSyncStatus();
        fLayouts->setCurrentWidget(fLayoutLogoff);
    } else {
        if (gClientSettings) {
            fEditCloudAccount->setText(gClientSettings->CloudDefaultAccountGUI());
            fEditCloudUsername->setText(gClientSettings->CloudDefaultUsernameGUI());
            fEditCloudPassword->setText(gClientSettings->CloudDefaultPassword());
        }
        fLayouts->setCurrentWidget(fLayoutLogin);
    }
    const tLoginUser* const lUser = gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
    const tUserAuthentication lAuthentication = lUser ? lUser->UserAuthentication() : tUserAuthentication::uaNone;
    fButtonGoOnline->setVisible(lAuthentication == tUserAuthentication::uaCloudOffline);
    fButtonRefreshUser->setVisible(lAuthentication == tUserAuthentication::uaCloudOnline);
    fRectangle->show();
    if (IsLoginLayoutShown()) {
        QLineEdit* const lFirstEmpty = fEditCloudAccount->text().isEmpty() && fEditCloudUsername->text().isEmpty()
                                           ? fEditCloudAccount
                                       : fEditCloudPassword->text().isEmpty() ? fEditCloudPassword
                                                                              : fEditCloudUsername;
        lFirstEmpty->setFocus(Qt::OtherFocusReason);
    }
}

void tLoginFrame::UpdateSyncStatus()
{
    QString lText;
    const bool lPending = tVMCloudLogin::GetResultsPending(lText);
    fLabelSyncStatus->setText(lText);
    SetTextColor(fLabelSyncStatus, lPending ? cRed : cLime);
}

void tLoginFrame::HidePanel()
{
    if (!fOnHide) {
        WarnInternal("tLoginFrame.ShowWindowAction: ShowWindowAction not assigned");
        return;
    }
    fOnHide();
}

void tLoginFrame::DoLoginDone(bool aResult)
{
    if (aResult)
        HidePanel();
}

void tLoginFrame::Button_LoginClick()
{
    fVMCloudLogin.DoLogin(fEditCloudAccount->text(), fEditCloudUsername->text(), fEditCloudPassword->text(),
                          fAlive.Bind([this](const tLoginUserSyncData&, bool aResult) { DoLoginDone(aResult); }));
}

void tLoginFrame::Button_GoOnlineClick()
{
    fVMCloudLogin.DoGoOnline(fAlive.Bind([this](const tLoginUserSyncData&, bool aResult) { DoLoginDone(aResult); }));
}

void tLoginFrame::Button_RefreshUserClick()
{
    fVMCloudLogin.DoRefreshUser(fAlive.Bind([this](const tLoginUserSyncData&, bool aResult) {
        if (aResult)
            UpdateSyncStatus();
    }));
}

void tLoginFrame::Button_LogoffClick()
{
    if (fVMCloudLogin.DoLogoff())
        HidePanel();
}

// Screen

tCloudLoginScreen::tCloudLoginScreen(tKelKernel& aKernel)
    : fFrame(std::make_unique<tLoginFrame>(aKernel, [this] { CallIfSet(fOnStatusChanged); }))
{
}

tCloudLoginScreen::~tCloudLoginScreen() = default;

QWidget* tCloudLoginScreen::Panel()
{
    return fFrame->Panel();
}

void tCloudLoginScreen::Show(const tScreenShowArgs& aArgs)
{
    // The first caller's notice of a changed sign-in stays
    if (!fOnStatusChanged)
        fOnStatusChanged = aArgs.OnStatusChanged;
    fFrame->ShowIt(aArgs.OnClose);
}

void RegisterCloudLoginScreen()
{
    RegisterHostedScreen(tHostedScreen::hsCloudLogin,
                         [](iMainWindow& /*aMainWindow*/) -> std::unique_ptr<iHostedScreen> {
                             if (gKelKernel == nullptr)
                                 return nullptr;
                             return std::make_unique<tCloudLoginScreen>(*gKelKernel);
                         });
}
