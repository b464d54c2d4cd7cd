#pragma once

#include "foundation/dialogs.h"
#include "foundation/events.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

/// The progress display over the main window, which the cloud synchronisation shows while it waits for the service.
/// One lives from its first use until the program ends.
class tProgressFrame : public QWidget, public iProgressGUI {
    Q_OBJECT

public:
    explicit tProgressFrame(QWidget* aParent = nullptr);
    ~tProgressFrame() override;

    bool IsVisible() const override { return fVisible; }
    void SetProgressText(const QString& aText) override;
    bool IsIndeterminate() const override;
    void SetIsIndeterminate(bool aIndeterminate) override;
    int MaxValue() const override;
    void SetMaxValue(int aValue) override;
    int Value() const override;
    void SetValue(int aValue) override;
    tModalResult ModalResult() const override { return fModalResult; }
    void SetModalResult(tModalResult aResult) override;
    tModalResult ShowModal() override;
    void SetShowModalEnabled(bool aEnabled) override { fShowModalEnabled = aEnabled; }
    void ShowProgress() override;
    void CloseProgress() override;
    void SetCancelClickEvent(std::function<void()> aOnCancel) override;
    /// As a click on Cancel: the caller's cancel handler, or without one the end of a modal wait.
    void Cancel();

    /// Told when the display shows and when it closes, so that the main window can lock its menu meanwhile.
    std::function<void(bool aShowing)> OnShowingChanged;

    QPushButton* CancelButton() const { return fCancel; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void LanguageLoaded();

    QWidget* fBox;
    QLabel* fTitle;
    QLabel* fProgressText;
    QProgressBar* fBar;
    QWidget* fIndicator;
    QLabel* fInfProgressText;
    QPushButton* fCancel;
    std::function<void()> fOnCancel;
    tModalResult fModalResult = tModalResult::mrNone;
    bool fShowModalEnabled = true;
    bool fVisible = false;
    bool fIndeterminate = false;
    /// Set while ShowModal waits, so that the result ends the wait at once.
    std::function<void()> fEndWait;
    tSubscription fLanguage;
};

/// The main window that the messages and the progress cover: the first visible top-level window.
QWidget* MessageHostWindow();
/// Installs the message box and the progress display into the foundation's hooks.
void InstallMessageBoxes();
/// Takes them out again, and frees the progress display.
void UninstallMessageBoxes();
/// The progress display; created on first use.
tProgressFrame& ProgressFrame();
