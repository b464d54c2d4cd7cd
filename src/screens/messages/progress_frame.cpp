#include "screens/messages/progress_frame.h"

#include "cloud/strings.h"
#include "controls/look/program_look.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "screens/common/rectangle.h"
#include "screens/messages/message_box_frame.h"
#include "screens/strings.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr tAlphaColor cDimming = 0x7F000000;
constexpr QSize cBoxSize{433, 149};

/// The window that it covers may free it while it shows.
QPointer<tProgressFrame> gProgressFrame;

}  // namespace

QWidget* MessageHostWindow()
{
    if (QWidget* const lActive = QApplication::activeWindow(); lActive && !lActive->parentWidget())
        return lActive;
    for (QWidget* const lWidget : QApplication::topLevelWidgets())
        if (lWidget->isVisible() && lWidget->isWindow() && !lWidget->inherits("QMenu"))
            return lWidget;
    return nullptr;
}

tProgressFrame::tProgressFrame(QWidget* aParent)
    : QWidget(aParent), fBox(new tRectangle(this, 0xFFFFFFFF)), fTitle(new QLabel(fBox)),
      fProgressText(new QLabel(fBox)), fBar(new QProgressBar(fBox)), fIndicator(new QProgressBar(fBox)),
      fInfProgressText(new QLabel(fBox)), fCancel(new QPushButton(fBox))
{
    fBox->setFixedSize(cBoxSize);
    auto* const lDimming = new tRectangle(this, cDimming);
    lDimming->SetClientAligned(true);
    lDimming->lower();
    const auto lCentre = [this] { fBox->move((width() - fBox->width()) / 2, (height() - fBox->height()) / 2); };
    connect(lDimming, &tRectangle::OnResize, this, lCentre);

    for (QLabel* const lLabel : {fTitle, fProgressText, fInfProgressText})
        SetTextColor(lLabel, 0xFF202020);
    SetFontSize(fTitle, 16, true);
    SetFontSize(fInfProgressText, 16);
    static_cast<QProgressBar*>(fIndicator)->setRange(0, 0);  // runs without an end
    static_cast<QProgressBar*>(fIndicator)->setTextVisible(false);
    fIndicator->setFixedWidth(50);
    fBar->setTextVisible(false);

    auto* const lLayout = new QVBoxLayout(fBox);
    lLayout->setContentsMargins(20, 14, 20, 14);
    lLayout->addWidget(fTitle);
    lLayout->addWidget(fProgressText);
    lLayout->addWidget(fBar);
    auto* const lIndicatorRow = new QHBoxLayout;
    lIndicatorRow->addWidget(fIndicator);
    lIndicatorRow->addWidget(fInfProgressText, 1);
    lLayout->addLayout(lIndicatorRow);
    lLayout->addStretch();
    lLayout->addWidget(fCancel, 0, Qt::AlignRight);
    connect(fCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    SetIsIndeterminate(false);
    fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LanguageLoaded(); }, "tProgressFrame.Create");
    QWidget::hide();
}

void tProgressFrame::LanguageLoaded()
{
    fTitle->setText(ProgStr(str::ProgressTitle));
    fCancel->setText(ProgStr(str::ProgressCancel));
    if (!fVisible)
        SetProgressText(ProgStr(str::CloudSyncing));  // while it shows, the text is the caller's
}

tProgressFrame::~tProgressFrame()
{
    if (fEndWait)
        fEndWait();
}

void tProgressFrame::SetProgressText(const QString& aText)
{
    fProgressText->setText(aText);
    fInfProgressText->setText(aText);
}

bool tProgressFrame::IsIndeterminate() const
{
    return fIndeterminate;
}

void tProgressFrame::SetIsIndeterminate(bool aIndeterminate)
{
    fIndeterminate = aIndeterminate;
    fIndicator->setVisible(aIndeterminate);
    fInfProgressText->setVisible(aIndeterminate);
    fBar->setVisible(!aIndeterminate);
    fProgressText->setVisible(!aIndeterminate);
}

int tProgressFrame::MaxValue() const
{
    return fBar->maximum();
}

void tProgressFrame::SetMaxValue(int aValue)
{
    fBar->setMaximum(aValue);
}

int tProgressFrame::Value() const
{
    return fBar->value();
}

void tProgressFrame::SetValue(int aValue)
{
    fBar->setValue(aValue);
}

void tProgressFrame::SetModalResult(tModalResult aResult)
{
    fModalResult = aResult;
    if (aResult != tModalResult::mrNone && fEndWait)
        fEndWait();
}

void tProgressFrame::SetCancelClickEvent(std::function<void()> aOnCancel)
{
    fOnCancel = std::move(aOnCancel);
}

void tProgressFrame::Cancel()
{
    if (const auto lOnCancel = fOnCancel)
        Guarded("tProgressFrame.Cancel", lOnCancel);
    else
        SetModalResult(tModalResult::mrCancel);
}

void tProgressFrame::ShowProgress()
{
    if (!fOnCancel)
        WarnInternal("tProgressFrame.ShowProgress: OnCancel not assigned");
    if (!fVisible) {
        fModalResult = tModalResult::mrNone;
        fVisible = true;
        if (OnShowingChanged)
            OnShowingChanged(true);
    }
    if (fShowModalEnabled && !QWidget::isVisible())
        if (QWidget* const lForm = MessageHostWindow(); lForm && lForm != this) {
            setParent(lForm);
            setGeometry(lForm->rect());
            lForm->installEventFilter(this);
            show();
            raise();
        }
}

void tProgressFrame::CloseProgress()
{
    const bool lWasVisible = fVisible;
    fVisible = false;
    if (QWidget::isVisible() || parentWidget()) {
        hide();
        if (parentWidget()) {
            parentWidget()->removeEventFilter(this);
            setParent(nullptr);
        }
    }
    if (lWasVisible && OnShowingChanged)
        OnShowingChanged(false);
}

tModalResult tProgressFrame::ShowModal()
{
    ShowProgress();
    if (fModalResult == tModalResult::mrNone) {
        QEventLoop lLoop;
        fEndWait = [&lLoop] { lLoop.quit(); };
        lLoop.exec();
        fEndWait = nullptr;
    }
    CloseProgress();
    return fModalResult;
}

bool tProgressFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == parentWidget() && aEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(aWatched, aEvent);
}

tProgressFrame& ProgressFrame()
{
    if (!gProgressFrame)
        gProgressFrame = new tProgressFrame();
    return *gProgressFrame;
}

void InstallMessageBoxes()
{
    tDialogHooks& lHooks = DialogHooks();
    lHooks.ShowCustomMessageBoxHtml = [](const QString& aHtml, const QStringList& aButtons,
                                         tButtonChoiceProc aOnChoice) {
        tCustomMessageBoxFrame::ShowCustomMessageBoxHtml(aHtml, aButtons, std::move(aOnChoice));
    };
    lHooks.ShowCustomMessageBox = [](const QString& aTitle, const QString& aText, const QStringList& aButtons,
                                     tButtonChoiceProc aOnChoice) {
        tCustomMessageBoxFrame::ShowCustomMessageBox(aTitle, aText, aButtons, std::move(aOnChoice));
    };
    lHooks.Progress = []() -> iProgressGUI& { return ProgressFrame(); };
}

void UninstallMessageBoxes()
{
    tDialogHooks& lHooks = DialogHooks();
    lHooks.ShowCustomMessageBoxHtml = nullptr;
    lHooks.ShowCustomMessageBox = nullptr;
    lHooks.Progress = nullptr;
    delete gProgressFrame.data();
}
