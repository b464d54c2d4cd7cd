#pragma once

#include "courses/model/course_header.h"
#include "foundation/events.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// The pop-up panels of the course editor tell it when they are to be shown or hidden.
using tShowHidePanelProc = std::function<void(bool aShow, bool aAnimate)>;

/// Title, description and author of the edited course. It has no Cancel: the window takes the texts over when the
/// panel is hidden.
class tCoursePropertiesFrame final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize cDesignSize{385, 401};

    explicit tCoursePropertiesFrame(QWidget* aParent = nullptr);

    void PrepareToShow(QWidget* aParent, std::shared_ptr<tCourseHeader> aHeader, tShowHidePanelProc aShowHideAction);
    bool IsDataChanged() const;
    void SaveDataToHeader();
    void Button_CloseClick();

    QLineEdit* TitleEdit() const { return fTitleEdit; }
    QPlainTextEdit* DescriptionMemo() const { return fDescriptionMemo; }
    QPushButton* CloseButton() const { return fCloseButton; }

private:
    void LoadTexts();

    std::shared_ptr<tCourseHeader> fHeader;
    tShowHidePanelProc fShowHideAction;
    QLabel* fHeaderLabel = nullptr;
    QLabel* fTitleLabel = nullptr;
    QLabel* fDescriptionLabel = nullptr;
    QLabel* fAuthorLabel = nullptr;
    QLineEdit* fTitleEdit = nullptr;
    QPlainTextEdit* fDescriptionMemo = nullptr;
    QLineEdit* fAuthorEdit = nullptr;
    QPushButton* fCloseButton = nullptr;
    QString fDescriptionShown;
    tSubscription fLanguageNotify;
};
