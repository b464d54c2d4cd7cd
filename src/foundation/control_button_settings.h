#pragma once

#include <QString>

#include <array>

/// The pictures of the exercise screen's button bar. Those up to cbiTryAgain are for its buttons.
enum class tCtrlBtnImageKind {
    cbiNewQuestion,
    cbiStop,
    cbiEvaluate,
    cbiPlayQuestion,
    cbiPlayAnswer,
    cbiPlayA,
    cbiPlayB,
    cbiBeginRecord,
    cbiPlayOriginal,
    cbiPlayChanged,
    cbiTryAgain,
    cbiStarOn,
    cbiStarOff,
    cbiStarPerfect,
    cbiThumbsUp,
    cbiThumbsDown
};

inline constexpr int cCtrlBtnCount = 4;
/// What a button reports in place of its index while it shows the stop picture.
inline constexpr int cCtrlBtnStopTag = 4;

struct tCtrlBtnSetting {
    bool Enabled = false;
    tCtrlBtnImageKind ImageIndex = tCtrlBtnImageKind::cbiNewQuestion;
    QString Caption;
};

/// What an exercise wants the button bar to show.
struct tCtrlBtnSettings {
    int FocusedButtonIndex = -1;
    std::array<tCtrlBtnSetting, cCtrlBtnCount> ButtonSettings;  ///< from left to right
};
