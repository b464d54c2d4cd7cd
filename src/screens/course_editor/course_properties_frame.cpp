#include "screens/course_editor/course_properties_frame.h"

#include "controls/look/program_look.h"
#include "foundation/guarded_connect.h"
#include "foundation/prog_str.h"
#include "screens/strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

tCoursePropertiesFrame::tCoursePropertiesFrame(QWidget* aParent) : QWidget(aParent)
{
    setObjectName("Rectangle_Main");
    setFixedSize(cDesignSize);
    setAutoFillBackground(true);
    setPalette(LightPalette());
    SetBackgroundColor(this, 0xFFF4F4F4);
    auto* lColumn = new QVBoxLayout(this);
    lColumn->setContentsMargins(0, 0, 0, 12);
    auto* lHeader = new QWidget(this);
    lHeader->setObjectName("Rectangle_Header");
    lHeader->setFixedHeight(42);
    SetBackgroundColor(lHeader, 0xFF9D9D9D);
    auto* lHeaderRow = new QHBoxLayout(lHeader);
    fHeaderLabel = new QLabel(lHeader);
    fHeaderLabel->setObjectName("Label_Header");
    fHeaderLabel->setAlignment(Qt::AlignCenter);
    SetFontSize(fHeaderLabel, 18);
    SetTextColor(fHeaderLabel, 0xFFFFFFFF);
    lHeaderRow->addWidget(fHeaderLabel);
    lColumn->addWidget(lHeader);

    auto* lFields = new QVBoxLayout;
    lFields->setContentsMargins(14, 6, 14, 0);
    const auto lCaption = [&](const QString& aName) {
        auto* lLabel = new QLabel(this);
        lLabel->setObjectName(aName);
        lFields->addWidget(lLabel);
        return lLabel;
    };
    fTitleLabel = lCaption("Label_Title");
    fTitleEdit = new QLineEdit(this);
    fTitleEdit->setObjectName("Edit_Title");
    lFields->addWidget(fTitleEdit);
    fDescriptionLabel = lCaption("Label_Description");
    fDescriptionMemo = new QPlainTextEdit(this);
    fDescriptionMemo->setObjectName("Memo_Description");
    fDescriptionMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lFields->addWidget(fDescriptionMemo, 1);
    fAuthorLabel = lCaption("Label_Author");
    fAuthorEdit = new QLineEdit(this);
    fAuthorEdit->setObjectName("Edit_Author");
    lFields->addWidget(fAuthorEdit);
    fCloseButton = new QPushButton(this);
    fCloseButton->setObjectName("Button_Close");
    fCloseButton->setAutoDefault(false);
    SetButtonLook(fCloseButton, tButtonLook::Blue);
    fCloseButton->setMinimumWidth(120);
    lFields->addSpacing(8);
    lFields->addWidget(fCloseButton, 0, Qt::AlignRight);
    lColumn->addLayout(lFields, 1);
    ConnectGuarded(fCloseButton, &QPushButton::clicked, this, "tCoursePropertiesFrame.Button_CloseClick",
                   [this] { Button_CloseClick(); });
    fLanguageNotify = tProgStr::AddNotifyMeOnLoad([this] { LoadTexts(); }, "tCoursePropertiesFrame.Create");
    hide();
}

void tCoursePropertiesFrame::LoadTexts()
{
    fHeaderLabel->setText(ProgStr(str::CourseProperties));
    fTitleLabel->setText(ProgStr(str::CourseTitleLabel));
    fDescriptionLabel->setText(ProgStr(str::CourseDescriptionLabel));
    fAuthorLabel->setText(ProgStr(str::CourseAuthorLabel));
    fCloseButton->setText(ProgStr(str::Close));
}

void tCoursePropertiesFrame::PrepareToShow(QWidget* aParent, std::shared_ptr<tCourseHeader> aHeader,
                                           tShowHidePanelProc aShowHideAction)
{
    fHeader = std::move(aHeader);
    fShowHideAction = std::move(aShowHideAction);
    setParent(aParent);
    fTitleEdit->setText(fHeader->Title);
    fAuthorEdit->setText(fHeader->Author);
    fDescriptionMemo->setPlainText(fHeader->Description);
    fDescriptionShown = fDescriptionMemo->toPlainText();
    fShowHideAction(true, true);
    fTitleEdit->setFocus();
}

bool tCoursePropertiesFrame::IsDataChanged() const
{
    return fHeader
           && (fTitleEdit->text() != fHeader->Title || fAuthorEdit->text() != fHeader->Author
               || fDescriptionMemo->toPlainText() != fDescriptionShown);
}

void tCoursePropertiesFrame::SaveDataToHeader()
{
    fHeader->Title = fTitleEdit->text();
    fHeader->Author = fAuthorEdit->text();
    // The memo turns CR LF into LF: an untouched description stays as it was
    if (fDescriptionMemo->toPlainText() != fDescriptionShown)
        fHeader->Description = fDescriptionMemo->toPlainText();
}

void tCoursePropertiesFrame::Button_CloseClick()
{
    if (fShowHideAction)
        fShowHideAction(false, true);
}
