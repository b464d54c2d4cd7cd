#include "cloud/analytics/analytics_query.h"

#include "foundation/enums.h"
#include "foundation/languages.h"
#include "foundation/system/os_info.h"
#include "foundation/system/version.h"

#include <QSysInfo>
#include <QUrl>

namespace {

constexpr int cLongestText = 100;

struct tArchitecture {
    QString Long;
    QString Short;
    QString Bitness;
};

tArchitecture Architecture()
{
    const QString lCpu = QSysInfo::currentCpuArchitecture();
    if (lCpu == "x86_64")
        return {"x64", "x86", "64"};
    if (lCpu == "i386")
        return {"x86", "x86", "32"};
    if (lCpu == "arm64")
        return {"arm64", "arm", "64"};
    if (lCpu.startsWith("arm"))
        return {"arm32", "arm", "32"};
    return {"unknown", "", ""};
}

struct tPlatform {
    QString Long;
    QString Short;
};

tPlatform Platform()
{
#if defined(Q_OS_WIN)
    return {"Windows", "Windows"};
#elif defined(Q_OS_MACOS)
    return {"Mac", "macOS"};
#elif defined(Q_OS_IOS)
    return {"iOS", "iOS"};
#elif defined(Q_OS_ANDROID)
    return {"Android", "Android"};
#else
    return {"Unknown", ""};
#endif
}

QString PlatformVersion()
{
    const tVersionInfo lSystem = OSGetSystemVersion();
#if defined(Q_OS_WIN)
    // How a browser on that Windows would tell its version.
    QString lVersion = "1.0";
    if (lSystem.Major > 10)
        lVersion = "13.0";
    else if (lSystem.Major == 10)
        lVersion = "10.0";
    else if (lSystem.Major == 8)
        lVersion = lSystem.Minor == 1 ? "6.3" : "6.2";
    else if (lSystem.Major == 7)
        lVersion = "6.1";
    return lVersion + ".0";
#else
    return QStringLiteral("%1.%2.%3").arg(lSystem.Major).arg(lSystem.Minor).arg(lSystem.Release);
#endif
}

QString Cut(const QString& aText)
{
    return aText.left(cLongestText);
}

/// Line breaks would make the text useless in a report.
QString CutMessage(QString aText)
{
    return Cut(aText.replace("\r\n", ";"));
}

QString Number(int aValue)
{
    return QString::number(aValue);
}

// The names of the states from ascNotSet on.
constexpr const char* cStateNames[] = {"NotSet",
                                       "Startup",
                                       "FirstOpen",
                                       "Login",
                                       "Logoff",
                                       "BecameActive",
                                       "EnteredBackground",
                                       "WillTerminate",
                                       "FormClose",
                                       "ExerciseSetup",
                                       "ExerciseBegin",
                                       "ExerciseFinish",
                                       "ExerciseEnd",
                                       "MessageAssertError",
                                       "MessageAssertErrorDebug",
                                       "MessageAssertErrorInternal",
                                       "MessageAssertWarning",
                                       "MessageAssertWarningDebug",
                                       "MessageAssertWarningInternal",
                                       "MessageAssert",
                                       "MessageAssertDebug",
                                       "MessageException",
                                       "MessageExceptionDebug",
                                       "MessageExceptionInternal",
                                       "MessageAlert",
                                       "MessageAlertDebug",
                                       "MessageAlertInternal",
                                       "MessageGeneral",
                                       "Screen",
                                       "Settings"};
static_assert(std::size(cStateNames) == static_cast<std::size_t>(tAppStateChanged::ascSettings) + 1);

constexpr const char* cScreenNames[] = {"None",
                                        "Background",
                                        "Home",
                                        "Results",
                                        "Preferences",
                                        "Exercise",
                                        "LessonIntro",
                                        "LessonFinish",
                                        "ExerciseSetup",
                                        "ExerciseOptions",
                                        "MicWizard",
                                        "StudentResults",
                                        "AssignmentMngr",
                                        "RateApp",
                                        "CloudLogin",
                                        "CloudLoginInfo",
                                        "CourseInfo",
                                        "WorkbookEditor",
                                        "WorkbookImport",
                                        "MusicLibrary",
                                        "MusicLibChord",
                                        "MusicLibChordInv",
                                        "MusicLibChordProg",
                                        "MusicLibScale",
                                        "MusicXmlImport",
                                        "ScoreViewer",
                                        "ScoreEditor",
                                        "CloudfileMngr",
                                        "ExportBackup",
                                        "ImportBackup",
                                        "TeacherView",
                                        "NormalView",
                                        "ChooseLesson",
                                        "ChooseActivity",
                                        "Help"};
static_assert(std::size(cScreenNames) == static_cast<std::size_t>(tWindowShowing::wsHelpOverlay) + 1);

bool IsBetween(tAppStateChanged aState, tAppStateChanged aFirst, tAppStateChanged aLast)
{
    return aState >= aFirst && aState <= aLast;
}

}  // namespace

QString AnalyticsQuery(const tAnalyticsPairs& aPairs)
{
    // Everything but the unreserved characters is encoded: a "#" or "+" in a course title must reach the collector
    // as it is, and must not end or change the query.
    QStringList lParts;
    for (const tAnalyticsPair& lPair : aPairs) {
        if (!lPair.Value.isEmpty())
            lParts << QString::fromLatin1(lPair.Name) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(lPair.Value));
    }
    return lParts.join('&');
}

tAnalyticsPairs tAnalyticsSession::Pairs() const
{
    const tArchitecture lArchitecture = Architecture();
    const tPlatform lPlatform = Platform();
    const QString lPlatformVersion = PlatformVersion();
    return {
        {"v", "2"},
        {"tid", MeasurementId},
        {"sr", ScreenResolution},
        {"ul", Language},
        {"cid", ClientId},
        {"_s", "1"},
        {"uaa", lArchitecture.Short},
        {"uab", lArchitecture.Bitness},
        {"uafvl", {}},
        {"uamb", "0"},
        {"uam", {}},
        {"uap", lPlatform.Short},
        {"uapv", lPlatformVersion},
        {"uaw", "0"},
        {"_dbg", IsDebug ? "1" : ""},
        {"uid", UserId},
        {"sid", SessionId},

        {"ep.app_name", "Kelvorane"},
        {"ep.app_version", OSGetProgramVersion().ToString()},
        {"ep.device_model", "WinPC"},
        {"ep.device_type", lPlatform.Long},
        {"ep.device_class", {}},
        {"ep.device_mobile", "0"},
        {"ep.device_sr", ScreenResolution},
        {"ep.device_bitness", lArchitecture.Bitness},
        {"ep.build_target", "RELEASE"},
        {"ep.architecture", lArchitecture.Long},
        {"ep.cpu_mode", "CPUX64"},
        {"ep.app_sound", Sound},
        {"ep.app_build", {}},
        {"ep.os_language", tLanguages::GetOSLanguageCode()},
        {"ep.os_country", OSGetCountryCode2()},
        {"ep.os_system", lPlatform.Short},
        {"ep.os_version", lPlatformVersion},
        {"ep.client_id", ClientId},
    };
}

QString AnalyticsEventName(tAppStateChanged aState)
{
    using enum tAppStateChanged;
    switch (aState) {
    case ascStartup: return "startup";
    case ascFirstOpen: return "first_open";
    case ascLogin: return "login";
    case ascLogoff: return "logoff";
    case ascBecameActive: return "active";
    case ascEnteredBackground: return "inactive";
    case ascExerciseSetup: return "exercise_setup";
    case ascExerciseBegin: return "exercise_begin";
    case ascExerciseFinish: return "exercise_finish";
    case ascExerciseEnd: return "exercise_end";
    case ascScreen: return "page_view";
    case ascSettings: return "settings";
    default: break;
    }
    if (IsBetween(aState, ascMessageAssertError, ascMessageAssertDebug))
        return "message_assert";
    if (IsBetween(aState, ascMessageException, ascMessageExceptionInternal))
        return "message_exception";
    if (IsBetween(aState, ascMessageAlert, ascMessageAlertInternal))
        return "message_alert";
    if (aState == ascMessageGeneral)
        return "message_general";
    return {};
}

QString AnalyticsScreenName(tWindowShowing aView)
{
    const auto lIndex = static_cast<std::size_t>(aView);
    return lIndex < std::size(cScreenNames) ? cScreenNames[lIndex] : QString();
}

bool IsMessageState(tAppStateChanged aState)
{
    return IsBetween(aState, tAppStateChanged::ascMessageAssertError, tAppStateChanged::ascMessageGeneral);
}

tAnalyticsPairs MessagePairs(tAppStateChanged aState, const tAppStateInfo::tMessageInfo& aMessage)
{
    const QString lScreen = Cut(aMessage.ContextScreen);
    return {{"ep.message_type", cStateNames[static_cast<std::size_t>(aState)]},
            {"ep.message_text", CutMessage(aMessage.Text)},
            {"ep.message_hint", CutMessage(aMessage.Hint)},
            {"ep.message_func", Cut(aMessage.Func)},
            {"ep.message_collected", Cut(aMessage.Collected)},
            {"ep.context_screen", lScreen.section(" - ", 0, 0)},
            {"ep.context_screen_full", lScreen},
            {"ep.context_lesson", Cut(aMessage.ContextLesson)}};
}

tAnalyticsPairs ExercisePairs(const tAppStateInfo::tExerciseInfo& aExercise, std::optional<int> aSeconds)
{
    const auto lIfOver = [&](const QString& aValue) { return aSeconds ? aValue : QString(); };
    return {{"ep.exercise_course_type", aExercise.CourseType},
            {"ep.exercise_course_title", Cut(aExercise.CourseTitle)},
            {"ep.exercise_course_id", Number(static_cast<std::int32_t>(aExercise.CourseId & 0xFFFF'FFFF))},
            {"ep.exercise_lesson", Cut(aExercise.LessonTitle)},
            {"ep.exercise_module", Number(aExercise.ModuleNumber)},
            {"ep.exercise_number", Number(aExercise.LessonNumber)},
            {"ep.exercise_title", aExercise.ExerciseTitle},
            {"ep.exercise_group", aExercise.ExerciseGroup},
            {"ep.exercise_preset", Cut(aExercise.CustomizedPresetName)},
            {"epn.exercise_time", lIfOver(Number(aSeconds.value_or(0)))},
            {"epn.exercise_finished", lIfOver(aExercise.Finished ? "1" : "0")},
            {"epn.exercise_questions", Number(aExercise.QuestionsAsked)},
            {"epn.exercise_answered", lIfOver(Number(aExercise.QuestionsAnswered))},
            {"epn.exercise_score", lIfOver(Number(aExercise.TotalScore))}};
}

tAnalyticsPairs ScreenPairs(const tAppStateInfo::tScreenInfo& aScreen)
{
    return {{"ep.page_title", AnalyticsScreenName(aScreen.Current)},
            {"ep.page_referrer", AnalyticsScreenName(aScreen.Previous)},
            {"ep.screen_name", AnalyticsScreenName(aScreen.Current)},
            {"ep.screen_previous", AnalyticsScreenName(aScreen.Previous)},
            {"ep.screen_details", Cut(aScreen.Details)}};
}

tAnalyticsPairs SettingsPairs(const tAppStateInfo::tSettingsInfo& aSettings)
{
    return {{"ep.settings_output", Cut(aSettings.Output)},
            {"ep.settings_instrument", Cut(aSettings.Instrument)},
            {"epn.settings_latency", aSettings.Latency >= 0 ? Number(aSettings.Latency) : QString()},
            {"epn.settings_inputlatency", Number(aSettings.InputLatency)}};
}
