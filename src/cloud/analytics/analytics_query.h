#pragma once

#include "foundation/app_state.h"

#include <QList>
#include <QString>

#include <optional>

// The parameters of an analytics hit, in the order in which they are sent.

struct tAnalyticsPair {
    const char* Name;
    QString Value;
};
using tAnalyticsPairs = QList<tAnalyticsPair>;

/// "name=value&name=value", percent-encoded. Pairs without a value are left out.
QString AnalyticsQuery(const tAnalyticsPairs& aPairs);

/// The setting of the addresses key that replaces the standard measurement id.
inline constexpr char cMeasurementIdSetting[] = "AnalyticsMeasurementId";

/// What every hit says of the installation and of its user.
struct tAnalyticsSession {
    QString MeasurementId;
    QString ClientId;
    QString ScreenResolution;
    QString Sound;
    bool IsDebug = false;  ///< the host then shows its hits among those it checks
    QString Language;
    QString UserId;
    QString SessionId;

    /// The base parameters, followed by the dimensions of the program and the machine.
    tAnalyticsPairs Pairs() const;
};

/// Empty for a state that is no event.
QString AnalyticsEventName(tAppStateChanged aState);
QString AnalyticsScreenName(tWindowShowing aView);
bool IsMessageState(tAppStateChanged aState);

// What an event of each kind adds.
tAnalyticsPairs MessagePairs(tAppStateChanged aState, const tAppStateInfo::tMessageInfo& aMessage);
/// Only an exercise that is over has a duration, and only then is its outcome told.
tAnalyticsPairs ExercisePairs(const tAppStateInfo::tExerciseInfo& aExercise, std::optional<int> aSeconds);
tAnalyticsPairs ScreenPairs(const tAppStateInfo::tScreenInfo& aScreen);
tAnalyticsPairs SettingsPairs(const tAppStateInfo::tSettingsInfo& aSettings);
