#pragma once

#include "foundation/clock.h"
#include "foundation/dialogs.h"

/// A progress display that keeps its state and shows nothing.
class tHeadlessProgress : public iProgressGUI {
public:
    bool IsVisible() const override { return fVisible; }
    const QString& ProgressText() const { return fText; }
    void SetProgressText(const QString& aText) override { fText = aText; }
    bool IsIndeterminate() const override { return fIndeterminate; }
    void SetIsIndeterminate(bool aIndeterminate) override { fIndeterminate = aIndeterminate; }
    int MaxValue() const override { return fMaxValue; }
    void SetMaxValue(int aValue) override { fMaxValue = aValue; }
    int Value() const override { return fValue; }
    void SetValue(int aValue) override { fValue = aValue; }
    tModalResult ModalResult() const override { return fModalResult; }
    void SetModalResult(tModalResult aResult) override { fModalResult = aResult; }
    void SetShowModalEnabled(bool) override {}
    void ShowProgress() override { fVisible = true; }
    void CloseProgress() override { fVisible = false; }
    void SetCancelClickEvent(std::function<void()> aOnCancel) override { fOnCancel = std::move(aOnCancel); }

    tModalResult ShowModal() override
    {
        ShowProgress();
        Clock().WaitUntil([this] { return fModalResult != tModalResult::mrNone; }, iClock::cNoTimeout);
        CloseProgress();
        return fModalResult;
    }

    /// Does what the Cancel button would.
    void Cancel() const
    {
        if (const auto lOnCancel = fOnCancel)
            lOnCancel();
    }

private:
    QString fText;
    bool fVisible = false;
    bool fIndeterminate = false;
    int fMaxValue = 0;
    int fValue = 0;
    tModalResult fModalResult = tModalResult::mrNone;
    std::function<void()> fOnCancel;
};
