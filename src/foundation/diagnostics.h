#pragma once

#include "foundation/format.h"

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>

// Messages, internal checks and `Guarded`. All of it may be called from any thread, also while a lock is held:
// nothing here waits for the main thread or for the user.

/// The base of the program's own exceptions.
class eError : public std::runtime_error {
public:
    explicit eError(const QString& aMessage) : std::runtime_error(aMessage.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

class eAssertionFailed : public eError {
public:
    using eError::eError;
};

/// Stored data asks for something that this version cannot do.
class eUnsupportedFeature : public eError {
public:
    using eError::eError;
};

/// Every kind is logged. All but the Debug and Internal kinds are also shown to the user.
enum class tOSMessageType : std::uint8_t {
    omtGeneral,
    omtAlert,
    _omtAlertDebug,
    omtAlertInternal,
    omtException,
    _omtExceptionDebug,
    omtExceptionInternal,
    omtAssert,
    omtPending
};

/// When a message appears.
enum class tMessageDisplay : std::uint8_t {
    mdAtOnce,  ///< on the main thread at once; from another thread as soon as the main thread is free
    mdQueued,  ///< when the main thread is back in its event loop
    mdDelayed  ///< after 100 ms
};

/// Logs a message and tells analytics, but never shows it.
void LogMessage(tOSMessageType aType, const QString& aText, const QString& aHint = {});
/// Logs a message and shows it according to its kind, without blocking.
void OSShowMessage(tOSMessageType aType, tMessageDisplay aDisplay, const QString& aText, const QString& aHint = {});
/// `OSShowMessage` at once.
void OSShowMessageStr(tOSMessageType aType, const QString& aText, const QString& aHint = {});
/// `OSShowMessage` queued.
void OSShowMessageAsync(tOSMessageType aType, const QString& aText, const QString& aHint = {});
/// Reports an exception with its message as hint. It is shown queued, so this is safe while painting.
void OSShowMessageExc(tOSMessageType aType, const QString& aContext, const std::exception& aException) noexcept;
/// The same for whatever the enclosing `catch (...)` has caught.
void ReportCaughtException(tOSMessageType aType, QAnyStringView aContext) noexcept;

/// Runs the body, and reports an exception under the context ("tClass.Method") instead of letting it out.
/// Answers whether the body finished or, when the body returns a value, that value as an optional.
template <class F>
auto Guarded(tOSMessageType aType, QAnyStringView aContext, F&& aBody) noexcept
{
    using tValue = std::remove_cvref_t<std::invoke_result_t<F>>;
    using tResult = std::conditional_t<std::is_void_v<tValue>, bool, std::optional<tValue>>;
    try {
        if constexpr (std::is_void_v<tValue>) {
            aBody();
            return true;
        } else {
            return tResult(aBody());
        }
    } catch (...) {
        ReportCaughtException(aType, aContext);
        return tResult();
    }
}

/// `Guarded` for failures that the user is told of.
template <class F>
auto Guarded(QAnyStringView aContext, F&& aBody) noexcept
{
    return Guarded(tOSMessageType::omtException, aContext, std::forward<F>(aBody));
}

/// `Guarded` for failures that are only logged.
template <class F>
auto GuardedInternal(QAnyStringView aContext, F&& aBody) noexcept
{
    return Guarded(tOSMessageType::omtExceptionInternal, aContext, std::forward<F>(aBody));
}

/// The assertion handler. The text's prefix decides what follows the report:
///   none, "_ERR_"      throws `eAssertionFailed`
///   "_WARN_"           the user is shown the text
///   "_WARNINTERNAL_", "_WARNDEBUG_", "_ERRINTERNAL_", "_ERRDEBUG_", "_DEBUG_"   nothing
///   "_WARNHTTP_"       nothing, and analytics is not told: its own requests would fail again
void HandleAssertion(const QString& aText, std::source_location aPlace = std::source_location::current());
/// Reports the text and throws `eAssertionFailed`, whatever its prefix.
[[noreturn]] void ThrowAssertion(const QString& aText, std::source_location aPlace);

/// The text of a check, or its pattern, and the place where it is written. The text is built only on failure.
class tCheckText {
public:
    template <std::convertible_to<QAnyStringView> T>
    tCheckText(const T& aText, std::source_location aPlace = std::source_location::current())
        : fText(aText), fPlace(aPlace)
    {
    }

    /// Without arguments the text is no pattern, so it may hold "%".
    template <class... A>
    QString Text(const A&... aArguments) const
    {
        return sizeof...(A) == 0 ? fText.toString() : OSFormat(fText.toString(), aArguments...);
    }
    std::source_location Place() const { return fPlace; }

private:
    QAnyStringView fText;
    std::source_location fPlace;
};

/// Reports an inconsistency and goes on: `WarnInternal("tVoice.Add: aIndex:%d", aIndex)`.
template <class... A>
void WarnInternal(tCheckText aText, const A&... aArguments)
{
    HandleAssertion("_WARNINTERNAL_" + aText.Text(aArguments...), aText.Place());
}

/// Reports a programming error and throws `eAssertionFailed`.
template <class... A>
[[noreturn]] void FailAssertion(tCheckText aText, const A&... aArguments)
{
    ThrowAssertion(aText.Text(aArguments...), aText.Place());
}

/// `HandleAssertion` unless the condition holds; so without a prefix it throws. Active in every build.
template <class... A>
void Assert(bool aCondition, tCheckText aText, const A&... aArguments)
{
    if (!aCondition) [[unlikely]]
        HandleAssertion(aText.Text(aArguments...), aText.Place());
}

/// One entry of the log.
struct tReport {
    QString Kind;  ///< the name of the message type, or the class of an assertion ("WARNINTERNAL")
    QString Text;
    QString Hint;            ///< for an assertion, its place as "file(line)"
    bool IsProblem = false;  ///< false for plain information

    QString ToString() const;
};

/// Replaces the log, which is stderr by default and again after an empty sink. It is called on the reporting thread.
void SetLogSink(std::function<void(const tReport&)> aSink);
/// Writes plain information to the log, and nowhere else.
void LogInfo(const QString& aText);
