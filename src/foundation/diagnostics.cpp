#include "foundation/diagnostics.h"

#include "foundation/app_state.h"
#include "foundation/clock.h"
#include "foundation/dialogs.h"

#include <QScopedValueRollback>

#include <cstdio>
#include <mutex>

namespace {

using enum tAppStateChanged;
using enum tDialogType;

constexpr int cDisplayDelayMs = 100;

struct tMessageKind {
    bool IsProblem;
    tAppStateChanged State;
    std::optional<tDialogType> ShownAs;
};

constexpr tEnumArray<tOSMessageType, tMessageKind> cMessageKinds{{{
    {false, ascMessageGeneral, mtInformation},
    {true, ascMessageAlert, mtWarning},
    {true, ascMessageAlertDebug, std::nullopt},
    {true, ascMessageAlertInternal, std::nullopt},
    {true, ascMessageException, mtError},
    {true, ascMessageExceptionDebug, std::nullopt},
    {true, ascMessageExceptionInternal, std::nullopt},
    {true, ascMessageAssert, mtWarning},
    {false, ascMessageGeneral, mtInformation},
}}};

enum class tAssertionEffect { aeGoOn, aeShow, aeThrow };

struct tAssertionClass {
    const char* Name;
    tAppStateChanged State;  ///< `ascNotSet` keeps it from analytics
    tAssertionEffect Effect = tAssertionEffect::aeGoOn;
};

constexpr tAssertionClass cPlainAssertion{"ASSERT", ascMessageAssert, tAssertionEffect::aeThrow};
constexpr tAssertionClass cPrefixedAssertions[] = {
    {"ERR", ascMessageAssertError, tAssertionEffect::aeThrow},
    {"ERRDEBUG", ascMessageAssertErrorDebug},
    {"ERRINTERNAL", ascMessageAssertErrorInternal},
    {"WARN", ascMessageAssertWarning, tAssertionEffect::aeShow},
    {"WARNDEBUG", ascMessageAssertWarningDebug},
    {"WARNINTERNAL", ascMessageAssertWarningInternal},
    {"WARNHTTP", ascNotSet},
    {"DEBUG", ascMessageAssertDebug},
};

class tLog {
public:
    /// Never destroyed: threads and destructors may report until the process is gone.
    static tLog& Instance()
    {
        static tLog& gLog = *new tLog;
        return gLog;
    }

    void SetSink(std::function<void(const tReport&)> aSink)
    {
        const std::scoped_lock lLock(fMutex);
        fSink = std::move(aSink);
    }

    void Write(const tReport& aReport)
    {
        thread_local bool gInsideSink = false;
        if (const auto lSink = Sink(); lSink && !gInsideSink) {
            const QScopedValueRollback lInside(gInsideSink, true);
            GuardedInternal("tLog.Write", [&] { lSink(aReport); });
        } else {
            std::fprintf(stderr, "%s\n", qUtf8Printable(aReport.ToString()));
        }
    }

private:
    std::function<void(const tReport&)> Sink()
    {
        const std::scoped_lock lLock(fMutex);
        return fSink;
    }

    std::mutex fMutex;
    std::function<void(const tReport&)> fSink;
};

void Display(const tDialogRequest& aRequest, tMessageDisplay aDisplay)
{
    // Only logged: a display that fails cannot show its own failure.
    const auto lShow = [aRequest] {
        if (const auto lHook = DialogHooks().ShowDialog)
            GuardedInternal("OSShowMessage", [&] { lHook(aRequest, [](tModalResult) {}); });
    };
    if (aDisplay == tMessageDisplay::mdAtOnce && IsMainThread())
        lShow();
    else
        Clock().Schedule(aDisplay == tMessageDisplay::mdDelayed ? cDisplayDelayMs : 0, lShow);
}

QString PlaceText(std::source_location aPlace)
{
    return OSFormat("%s(%d)", QString::fromUtf8(aPlace.file_name()).section('/', -1), aPlace.line());
}

void ReportAssertion(const tAssertionClass& aClass, const QString& aText, std::source_location aPlace)
{
    const QString lPlace = PlaceText(aPlace);
    tLog::Instance().Write({aClass.Name, aText, lPlace, aClass.State != ascMessageAssertDebug});
    if (aClass.State != ascNotSet)
        ReportAppStateMessage(aClass.State, {.Text = aText, .Func = lPlace});
    if (aClass.Effect == tAssertionEffect::aeShow)
        Display({aText, lPlace, cButtonsOk, mtWarning}, tMessageDisplay::mdQueued);
}

/// Splits a text into its class and the rest.
std::pair<tAssertionClass, QString> Classify(const QString& aText)
{
    for (const tAssertionClass& lClass : cPrefixedAssertions) {
        if (const QString lPrefix = '_' + QString(lClass.Name) + '_'; aText.startsWith(lPrefix))
            return {lClass, aText.sliced(lPrefix.size())};
    }
    return {cPlainAssertion, aText};
}

}  // namespace

void LogMessage(tOSMessageType aType, const QString& aText, const QString& aHint)
{
    const tMessageKind& lKind = cMessageKinds[aType];
    tLog::Instance().Write({EnumName(aType), aText, aHint, lKind.IsProblem});
    ReportAppStateMessage(lKind.State, {.Text = aText, .Hint = aHint});
}

void OSShowMessage(tOSMessageType aType, tMessageDisplay aDisplay, const QString& aText, const QString& aHint)
{
    LogMessage(aType, aText, aHint);
    if (const auto lShownAs = cMessageKinds[aType].ShownAs)
        Display({aText, aHint, cButtonsOk, *lShownAs}, aDisplay);
}

void OSShowMessageStr(tOSMessageType aType, const QString& aText, const QString& aHint)
{
    OSShowMessage(aType, tMessageDisplay::mdAtOnce, aText, aHint);
}

void OSShowMessageAsync(tOSMessageType aType, const QString& aText, const QString& aHint)
{
    OSShowMessage(aType, tMessageDisplay::mdQueued, aText, aHint);
}

void OSShowMessageExc(tOSMessageType aType, const QString& aContext, const std::exception& aException) noexcept
{
    try {
        OSShowMessageAsync(aType, aContext, QString::fromUtf8(aException.what()));
    } catch (...) {
        std::fprintf(stderr, "Could not report: %s\n", aException.what());
    }
}

void ReportCaughtException(tOSMessageType aType, QAnyStringView aContext) noexcept
{
    try {
        throw;
    } catch (const std::exception& aException) {
        OSShowMessageExc(aType, aContext.toString(), aException);
    } catch (...) {
        OSShowMessageExc(aType, aContext.toString(), eError("Unknown exception"));
    }
}

void HandleAssertion(const QString& aText, std::source_location aPlace)
{
    const auto [lClass, lText] = Classify(aText);
    if (lClass.Effect == tAssertionEffect::aeThrow)
        ThrowAssertion(aText, aPlace);
    ReportAssertion(lClass, lText, aPlace);
}

void ThrowAssertion(const QString& aText, std::source_location aPlace)
{
    const auto [lClass, lText] = Classify(aText);
    ReportAssertion(lClass, lText, aPlace);
    throw eAssertionFailed(lText + ' ' + PlaceText(aPlace));
}

QString tReport::ToString() const
{
    return '[' + Kind + "] " + Text + (Hint.isEmpty() ? QString() : " | " + Hint);
}

void SetLogSink(std::function<void(const tReport&)> aSink)
{
    tLog::Instance().SetSink(std::move(aSink));
}

void LogInfo(const QString& aText)
{
    tLog::Instance().Write({"INFO", aText});
}
