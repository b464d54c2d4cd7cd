#pragma once

#include "foundation/diagnostics.h"
#include "foundation/enums.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Questions to the user, for code that knows no widgets. Main thread only.

enum class tModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum class tDialogButton { mbYes, mbNo, mbOK, mbCancel };
using tDialogButtons = tEnumSet<tDialogButton>;
inline constexpr tDialogButtons cButtonsOk{tDialogButton::mbOK};
inline constexpr tDialogButtons cButtonsOkCancel{tDialogButton::mbOK, tDialogButton::mbCancel};
inline constexpr tDialogButtons cButtonsYesNo{tDialogButton::mbYes, tDialogButton::mbNo};
inline constexpr tDialogButtons cButtonsYesNoCancel = cButtonsYesNo | tDialogButtons{tDialogButton::mbCancel};

enum class tDialogType { mtWarning, mtError, mtInformation, mtConfirmation };

using tDialogCloseProc = std::function<void(tModalResult aResult)>;
using tInputCloseProc = std::function<void(bool aConfirmed, const QString& aText)>;
/// Gets the index of the chosen button, from 0.
using tButtonChoiceProc = std::function<void(int aButton)>;

struct tDialogRequest {
    QString Text;
    QString Hint;
    tDialogButtons Buttons = cButtonsOk;
    tDialogType Type = tDialogType::mtInformation;

    /// Plain text: the text, an empty line and the hint.
    QString FullText() const;
    /// What closing the dialog without a choice means: Cancel, else No, else OK.
    tModalResult DismissResult() const;
};

/// The progress display over the main window.
class iProgressGUI {
public:
    virtual ~iProgressGUI() = default;

    virtual bool IsVisible() const = 0;
    virtual void SetProgressText(const QString& aText) = 0;
    /// A spinner in place of the bar.
    virtual bool IsIndeterminate() const = 0;
    virtual void SetIsIndeterminate(bool aIndeterminate) = 0;
    virtual int MaxValue() const = 0;
    virtual void SetMaxValue(int aValue) = 0;
    virtual int Value() const = 0;
    virtual void SetValue(int aValue) = 0;
    virtual tModalResult ModalResult() const = 0;
    virtual void SetModalResult(tModalResult aResult) = 0;
    /// Shows the display, handles events until a modal result is set, closes it and answers that result.
    virtual tModalResult ShowModal() = 0;
    /// Whether showing covers the main window.
    virtual void SetShowModalEnabled(bool aEnabled) = 0;
    virtual void ShowProgress() = 0;
    virtual void CloseProgress() = 0;
    virtual void SetCancelClickEvent(std::function<void()> aOnCancel) = 0;
};

/// What the widgets install at start-up. Where a hook is empty, questions are dismissed at once.
/// The procedures that a hook is given are never empty and never throw.
struct tDialogHooks {
    /// Must not block.
    std::function<void(const tDialogRequest& aRequest, tDialogCloseProc aOnClose)> ShowDialog;
    std::function<tModalResult(const tDialogRequest& aRequest)> ShowModalDialog;
    /// aHint is the grey text of the empty field.
    std::function<void(const QString& aCaption, const QString& aPrompt, const QString& aDefault, const QString& aHint,
                       tInputCloseProc aOnClose)>
        InputQuery;
    std::function<void(const QString& aHtml, const QStringList& aButtons, tButtonChoiceProc aOnChoice)>
        ShowCustomMessageBoxHtml;
    /// The same box for a title and a text.
    std::function<void(const QString& aTitle, const QString& aText, const QStringList& aButtons,
                       tButtonChoiceProc aOnChoice)>
        ShowCustomMessageBox;
    std::function<iProgressGUI&()> Progress;
};
tDialogHooks& DialogHooks();

// A close procedure can run after its caller is gone: wrap it with `tDeferredCalls::Bind` when it captures `this`.

/// Logs the message and asks without blocking.
void OSMessageDialog(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                     tDialogType aDialogType, tDialogCloseProc aOnClose = {});
/// Logs the message, asks and waits for the answer.
tModalResult OSMessageDlg(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                          tDialogType aDialogType);
/// `OSMessageDlg` that hands the answer to a close procedure before it returns.
void OSMessageDialogModal(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                          tDialogType aDialogType, const tDialogCloseProc& aOnClose = {});

/// Asks for one line of text without blocking.
void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault, tInputCloseProc aOnClose);
/// The same, with a grey hint in the field while it is empty, such as what an empty text stands for.
void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault, const QString& aHint,
                  tInputCloseProc aOnClose);

/// A rich-text box with buttons of the caller's own. Warns, and never answers, when no hook is installed.
void OSCustomMessageBoxHtml(const QString& aHtml, const QStringList& aButtons, tButtonChoiceProc aOnChoice);
/// The same for a title and a text, which the box sets as a heading above the text.
void OSCustomMessageBox(const QString& aTitle, const QString& aText, const QStringList& aButtons,
                        tButtonChoiceProc aOnChoice);

/// The installed progress display, or else a `tHeadlessProgress`.
iProgressGUI& ProgressGUI();

/// What is to be done when a view closes.
class tPostModalStack {
public:
    using tStep = std::function<void(bool& aResult)>;

    void Add(tStep aStep) { fSteps.push_back(std::move(aStep)); }
    bool IsEmpty() const { return fSteps.empty(); }
    /// Empties the stack and runs its steps, the last added first. Each may change the result that the next one sees.
    bool ExecuteAll(bool aResult);

private:
    std::vector<tStep> fSteps;
};
