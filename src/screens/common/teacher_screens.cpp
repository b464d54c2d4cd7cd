#include "screens/common/teacher_screens.h"

#include "controls/buttons/icon_button.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "foundation/prog_str.h"
#include "screens/common/labels.h"
#include "screens/common/rectangle.h"
#include "screens/strings.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

/// Resizes its widget with the parent that it watches.
class tParentFiller final : public QObject {
public:
    explicit tParentFiller(QWidget* aWidget) : QObject(aWidget), fWidget(aWidget) {}

    void Watch(QWidget* aParent)
    {
        if (fParent)
            fParent->removeEventFilter(this);
        fParent = aParent;
        if (fParent)
            fParent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (fWidget && aWatched == fParent && aEvent->type() == QEvent::Resize && fWidget->parentWidget() == fParent)
            fWidget->setGeometry(fParent->rect());
        return false;
    }

private:
    QPointer<QWidget> fWidget;
    QPointer<QWidget> fParent;
};

}  // namespace

void FillParent(QWidget* aWidget)
{
    tParentFiller* lFiller = nullptr;
    for (QObject* const lChild : aWidget->children())
        if (auto* const lFound = dynamic_cast<tParentFiller*>(lChild))
            lFiller = lFound;
    if (!lFiller)
        lFiller = new tParentFiller(aWidget);
    lFiller->Watch(aWidget->parentWidget());
    if (aWidget->parentWidget())
        aWidget->setGeometry(aWidget->parentWidget()->rect());
}

std::shared_ptr<tLoginUser> TeacherLoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
}

bool TeacherIsOnline()
{
    const std::shared_ptr<tLoginUser> lUser = TeacherLoginUser();
    return lUser && lUser->UserAuthentication() == tUserAuthentication::uaCloudOnline;
}

QString TitleWithOfflineMark(int aLine)
{
    const QString lTitle = tProgStr::LineNoAccel(aLine);
    return TeacherIsOnline() ? lTitle : lTitle + QString(" - [%1]").arg(ProgStr(str::CloudOffline).toUpper());
}

tTeacherTopNavigation::tTeacherTopNavigation(QWidget* aParent)
    : QWidget(aParent), fLabelTitle(PlainTextLabel(this, "Label_Title", 18, colors::cWhite)),
      fButtonHome(
          new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent, tVectorSymbolID::vsCircleArrowBack)),
      fButtonHelp(new tCtrlSkinBtnIcon(this, DataModule_Styling().SkinBtnHost_Transparent,
                                       tVectorSymbolID::vsCircleQuestionMark))
{
    setObjectName("Rectangle_TopNavigation");
    setFixedHeight(cHeight);
    setAutoFillBackground(true);
    QPalette lPalette = palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(0xFF1E1E1E));
    setPalette(lPalette);
    fLabelTitle->setWordWrap(false);
    fLabelTitle->setAlignment(Qt::AlignCenter);
    fButtonHome->setObjectName("SkinButton_Home");
    // The arrow stands before the word, clear of it
    fButtonHome->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    fButtonHome->SetVectorSymbolOffset({-20, 0});
    fButtonHelp->setObjectName("SkinButton_Help");
    fButtonHelp->setToolTip(tProgStr::LineNoAccel(str::HelpOverlay));
}

void tTeacherTopNavigation::resizeEvent(QResizeEvent* /*aEvent*/)
{
    fButtonHome->setGeometry(4, 0, 140, cHeight);
    fButtonHelp->setGeometry(width() - cHeight - 4, 0, cHeight, cHeight);
    const int lSide = fButtonHome->geometry().right() + 10;
    fLabelTitle->setGeometry(lSide, 0, std::max(0, width() - 2 * lSide), cHeight);
}

tTeacherScreenParts CreateTeacherScreen(QWidget* aFrame, std::uint32_t aFill, std::function<void()> aOnHome,
                                        std::function<void()> aOnHelp)
{
    auto* lOuter = new QVBoxLayout(aFrame);
    lOuter->setContentsMargins(0, 0, 0, 0);
    tTeacherScreenParts lParts;
    lParts.Main = new tRectangle(aFrame, aFill);
    lParts.Main->setObjectName("Rectangle_Main");
    lOuter->addWidget(lParts.Main);
    lParts.Layout = new QVBoxLayout(lParts.Main);
    lParts.Layout->setContentsMargins(0, 0, 0, 0);
    lParts.Layout->setSpacing(0);
    lParts.TopNavigation = new tTeacherTopNavigation(lParts.Main);
    QObject::connect(lParts.TopNavigation->HomeButton(), &tCtrlSkinBtn::OnClick, aFrame, std::move(aOnHome));
    QObject::connect(lParts.TopNavigation->HelpButton(), &tCtrlSkinBtn::OnClick, aFrame, std::move(aOnHelp));
    lParts.Layout->addWidget(lParts.TopNavigation);
    return lParts;
}
