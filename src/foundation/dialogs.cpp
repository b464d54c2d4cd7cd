#include "foundation/dialogs.h"

#include "foundation/events.h"
#include "foundation/headless_progress.h"

#include <ranges>

namespace {

/// The form in which a hook gets a procedure: never empty, and never throwing into the event loop.
template <class... A>
std::function<void(A...)> Protected(const char* aContext, std::function<void(A...)> aProc)
{
    return [aContext, lProc = std::move(aProc)](A... aArguments) {
        Guarded(aContext, [&] { CallIfSet(lProc, aArguments...); });
    };
}

}  // namespace

QString tDialogRequest::FullText() const
{
    return Hint.isEmpty() || Text.isEmpty() ? Text + Hint : Text.trimmed() + "\n\n" + Hint;
}

tModalResult tDialogRequest::DismissResult() const
{
    if (Buttons.Contains(tDialogButton::mbCancel))
        return tModalResult::mrCancel;
    return Buttons.Contains(tDialogButton::mbNo) ? tModalResult::mrNo : tModalResult::mrOk;
}

tDialogHooks& DialogHooks()
{
    // Never destroyed: destructors may show messages until the process is gone.
    static tDialogHooks& gHooks = *new tDialogHooks;
    return gHooks;
}

void OSMessageDialog(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                     tDialogType aDialogType, tDialogCloseProc aOnClose)
{
    LogMessage(aType, aText, aHint);
    const tDialogRequest lRequest{aText, aHint, aButtons, aDialogType};
    const auto lOnClose = Protected("OSMessageDialog", std::move(aOnClose));
    if (const auto lHook = DialogHooks().ShowDialog)
        lHook(lRequest, lOnClose);
    else
        lOnClose(lRequest.DismissResult());
}

tModalResult OSMessageDlg(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                          tDialogType aDialogType)
{
    LogMessage(aType, aText, aHint);
    const tDialogRequest lRequest{aText, aHint, aButtons, aDialogType};
    const auto lHook = DialogHooks().ShowModalDialog;
    return lHook ? lHook(lRequest) : lRequest.DismissResult();
}

void OSMessageDialogModal(tOSMessageType aType, const QString& aText, const QString& aHint, tDialogButtons aButtons,
                          tDialogType aDialogType, const tDialogCloseProc& aOnClose)
{
    CallIfSet(aOnClose, OSMessageDlg(aType, aText, aHint, aButtons, aDialogType));
}

void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault, tInputCloseProc aOnClose)
{
    OSInputQuery(aCaption, aPrompt, aDefault, QString(), std::move(aOnClose));
}

void OSInputQuery(const QString& aCaption, const QString& aPrompt, const QString& aDefault, const QString& aHint,
                  tInputCloseProc aOnClose)
{
    const auto lOnClose = Protected("OSInputQuery", std::move(aOnClose));
    if (const auto lHook = DialogHooks().InputQuery)
        lHook(aCaption, aPrompt, aDefault, aHint, lOnClose);
    else
        lOnClose(false, aDefault);
}

void OSCustomMessageBoxHtml(const QString& aHtml, const QStringList& aButtons, tButtonChoiceProc aOnChoice)
{
    if (const auto lHook = DialogHooks().ShowCustomMessageBoxHtml)
        lHook(aHtml, aButtons, Protected("OSCustomMessageBoxHtml", std::move(aOnChoice)));
    else
        WarnInternal("OSCustomMessageBoxHtml: gShowCustomMessageBoxHtml=nil");
}

void OSCustomMessageBox(const QString& aTitle, const QString& aText, const QStringList& aButtons,
                        tButtonChoiceProc aOnChoice)
{
    if (const auto lHook = DialogHooks().ShowCustomMessageBox)
        lHook(aTitle, aText, aButtons, Protected("OSCustomMessageBox", std::move(aOnChoice)));
    else
        WarnInternal("OSCustomMessageBox: gShowCustomMessageBox=nil");
}

iProgressGUI& ProgressGUI()
{
    static tHeadlessProgress gHeadless;
    return DialogHooks().Progress ? DialogHooks().Progress() : gHeadless;
}

bool tPostModalStack::ExecuteAll(bool aResult)
{
    // A step may destroy the view that holds this stack.
    const auto lSteps = std::exchange(fSteps, {});
    for (const tStep& lStep : lSteps | std::views::reverse)
        lStep(aResult);
    return aResult;
}
