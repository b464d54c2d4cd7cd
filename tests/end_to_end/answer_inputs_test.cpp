#include "end_to_end/midi_keyboard.h"
#include "end_to_end/running_program.h"
#include "support/foundation/test_environment.h"
#include "support/pitch/signals.h"
#include "support/sound/sound_servers.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

// The answers that do not come from the mouse: a tone sung into the microphone, and a key of a MIDI keyboard.

namespace {

constexpr double cRate = 44100;

/// The MIDI tone of the pitch that sounds from 100 ms into the samples on, found by the normalised autocorrelation
/// of one window: the first lag whose match comes near the best one is the period, so that an octave too low is
/// never taken for it.
std::optional<int> ToneOf(std::span<const float> aSamples)
{
    constexpr std::size_t cStart = 4410;
    constexpr std::size_t cWindow = 2048;
    constexpr int cShortestLag = 40;  // 1100 Hz
    constexpr int cLongestLag = 800;  // 55 Hz
    if (aSamples.size() < cStart + cWindow + cLongestLag)
        return std::nullopt;
    const std::span<const float> lSound = aSamples.subspan(cStart);
    std::vector<double> lMatch(cLongestLag + 1);
    for (int lLag = cShortestLag; lLag <= cLongestLag; ++lLag) {
        double lProduct = 0;
        double lEnergy = 0;
        for (std::size_t lIndex = 0; lIndex < cWindow; ++lIndex) {
            lProduct += double{lSound[lIndex]} * lSound[lIndex + lLag];
            lEnergy += double{lSound[lIndex]} * lSound[lIndex] + double{lSound[lIndex + lLag]} * lSound[lIndex + lLag];
        }
        lMatch[lLag] = lEnergy > 0 ? 2 * lProduct / lEnergy : 0;
    }
    const double lBest = *std::ranges::max_element(lMatch);
    for (int lLag = cShortestLag + 1; lLag < cLongestLag; ++lLag) {
        if (lMatch[lLag] >= 0.9 * lBest && lMatch[lLag] >= lMatch[lLag - 1] && lMatch[lLag] >= lMatch[lLag + 1]) {
            // Between the samples, where the parabola through the peak and its neighbours is highest
            const double lBend = lMatch[lLag - 1] - 2 * lMatch[lLag] + lMatch[lLag + 1];
            const double lPeak = lLag + (lBend < 0 ? 0.5 * (lMatch[lLag - 1] - lMatch[lLag + 1]) / lBend : 0);
            return static_cast<int>(std::lround(69 + 12 * std::log2(cRate / lPeak / 440)));
        }
    }
    return std::nullopt;
}

/// The tone of this pitch class from aLowest on, within an octave.
int ToneFrom(int aLowest, int aPitchClass)
{
    return aLowest + (aPitchClass - aLowest % 12 + 12) % 12;
}

double FrequencyOf(int aTone)
{
    return 440 * std::exp2((aTone - 69) / 12.0);
}

class EndToEndAnswers : public SoundServers {
protected:
    EndToEndAnswers()
    {
        // The program runs in a process of its own; its reports do not reach this one
        AllowReport();
    }

    /// Interval singing, asking for fifths up only.
    void PractiseFifths()
    {
        ASSERT_TRUE(fProgram->OpenCustomizedPractice(2)) << fProgram->Errors().toStdString();
        const auto lBox = [&](const QString& aText) {
            const std::vector<tShownWidget> lWidgets = fProgram->Widgets();
            const auto lFound = std::ranges::find(lWidgets, aText, &tShownWidget::Text);
            return lFound != lWidgets.end() ? std::optional(*lFound) : std::nullopt;
        };
        const auto lChecked = [&](const QString& aText) {
            return lBox(aText) ? std::optional(lBox(aText)->State == "checked") : std::nullopt;
        };
        // A box is ticked on its square; the rest of its row does not take the click
        const auto lTick = [&](const QString& aText, bool aChecked) {
            if (lChecked(aText) == aChecked)
                return true;
            tShownWidget lSquare = *lBox(aText);
            lSquare.Place.setWidth(lSquare.Place.height());
            tRunningProgram::Click(lSquare);
            return WaitFor([&] { return lChecked(aText) == aChecked; });
        };
        ASSERT_TRUE(WaitFor([&] { return lChecked("Select all").has_value(); }));
        // Select all, once all are chosen, chooses none
        ASSERT_TRUE(lTick("Select all", true));
        ASSERT_TRUE(lTick("Select all", false));
        ASSERT_TRUE(lTick("Perfect 5th up", true));
        ASSERT_TRUE(fProgram->BeginWithSetup());
    }

    /// Asks a new question and gives the tone that it begins with, as heard from the loudspeakers, once it has played.
    int AskAndHearTheGivenTone()
    {
        const std::vector<float> lHeard = Hear(0.3, [&] { EXPECT_TRUE(fProgram->Click("tCtrlSkinBtnInternal")); });
        const std::optional<int> lTone = ToneOf(lHeard);
        EXPECT_TRUE(lTone) << "no tone heard";
        // An answer counts once the question has been played. The probe may not show the playing yet.
        const auto lPlaying = [&] {
            const std::optional<tShownWidget> lButtons = fProgram->Find("tCtrlBtnHost");
            return lButtons && lButtons->State == "playing";
        };
        EXPECT_TRUE(WaitFor(lPlaying));
        EXPECT_TRUE(WaitFor([&] { return !lPlaying(); }));
        return lTone.value_or(0);
    }

    /// The score in percent that the toolbar shows once it counts aAnswered answers; none when it does not.
    std::optional<int> WaitForScore(int aAnswered) const
    {
        const QRegularExpression lProgress(QString("^%1 of \\d+ +(\\d+)%$").arg(aAnswered));
        std::optional<int> lScore;
        WaitFor([&] {
            for (const tShownWidget& lWidget : fProgram->Widgets())
                if (const QRegularExpressionMatch lMatch = lProgress.match(lWidget.Text); lMatch.hasMatch())
                    lScore = lMatch.captured(1).toInt();
            return lScore.has_value() || !fProgram->Running();
        });
        return lScore;
    }

    /// The exercise's options, opened and closed with the rightmost button of the toolbar.
    bool ToggleOptions() const
    {
        const std::optional<tShownWidget> lToolbar = fProgram->WaitForSteadyWidget("tRectangle", "Rectangle_Toolbar");
        if (!lToolbar)
            return false;
        std::optional<tShownWidget> lMenu;
        for (const tShownWidget& lWidget : fProgram->Widgets())
            if (lWidget.Class == "tCtrlSkinBtnIcon" && lToolbar->Place.contains(lWidget.Place)
                && (!lMenu || lWidget.Place.x() > lMenu->Place.x()))
                lMenu = lWidget;
        if (!lMenu)
            return false;
        const bool lWasOpen = fProgram->Find("tListBox", "ListBox_ExerciseSettings").has_value();
        tRunningProgram::Click(*lMenu);
        return lWasOpen ? WaitFor([&] { return !fProgram->Find("tListBox", "ListBox_ExerciseSettings"); })
                        : fProgram->WaitForSteadyWidget("tListBox", "ListBox_ExerciseSettings").has_value();
    }

    /// A steady tone passes the check that comes before the first question.
    void PassTheMicrophoneCheck()
    {
        ASSERT_TRUE(fProgram->WaitForWidget("QLabel", "Label_AskForAction")) << fProgram->Errors().toStdString();
        Sing(tSignal().Tone(220, 4).Samples());
        // The check closes a moment after its success, and the exercise goes on once it has gone
        ASSERT_TRUE(WaitFor([&] { return !fProgram->Find("tCtrlMicrophone", "CtrlMicrophone"); }));
    }

    /// The MIDI input, switched on in the exercise's options.
    void SwitchOnMidiInput()
    {
        ASSERT_TRUE(ToggleOptions());
        const std::optional<tShownWidget> lMidi = fProgram->Find("tCtrlSwitch");
        ASSERT_TRUE(lMidi && lMidi->State == "unchecked");
        tRunningProgram::Click(*lMidi);
        ASSERT_TRUE(WaitFor([&] {
            const std::optional<tShownWidget> lSwitch = fProgram->Find("tCtrlSwitch");
            return lSwitch && lSwitch->State == "checked";
        }));
        ASSERT_TRUE(ToggleOptions());
    }

    /// Asks the next question and answers it with the fifth above its given tone on aKeyboard, as answer aAnswered.
    void PlayTheFifth(tMidiKeyboard& aKeyboard, int aAnswered)
    {
        const int lGiven = AskAndHearTheGivenTone();
        const int lKey = ToneFrom(60, (lGiven + 7) % 12);
        aKeyboard.Press(lKey);
        aKeyboard.Release(lKey);
        EXPECT_EQ(WaitForScore(aAnswered), 100) << "the key " << lKey << " was not taken as the answer to " << lGiven;
    }

    QTemporaryDir fHome;
    std::optional<tRunningProgram> fProgram;
};

TEST_F(EndToEndAnswers, ANewUserSingsOneAnswerAndPlaysTheNextOnAMidiKeyboard)
{
    // The keyboard is plugged in before the program starts, which takes the first keyboard that it finds
    tMidiKeyboard lKeyboard("Keyboard");
    ASSERT_TRUE(lKeyboard.Open());
    fProgram.emplace(fHome, true);
    ASSERT_NO_FATAL_FAILURE(PractiseFifths());

    // The microphone is checked first: a steady tone passes
    ASSERT_NO_FATAL_FAILURE(PassTheMicrophoneCheck());

    // The fifth above the given tone, in any octave
    const int lFirst = AskAndHearTheGivenTone();
    Sing(tSignal().Tone(FrequencyOf(ToneFrom(52, (lFirst + 7) % 12)), 1).Silence(0.5).Samples());
    EXPECT_EQ(WaitForScore(1), 100) << "the sung tone was not taken as the answer to " << lFirst;

    // The MIDI input, switched on in the exercise's options, in place of the microphone
    ASSERT_NO_FATAL_FAILURE(SwitchOnMidiInput());
    ASSERT_TRUE(WaitFor([&] { return lKeyboard.Connected(); }));

    PlayTheFifth(lKeyboard, 2);

    ASSERT_TRUE(fProgram->CloseWindow());
    ExpectCleanEnd(*fProgram);
}

TEST_F(EndToEndAnswers, AKeyboardPluggedInWhileTheMidiInputIsOnIsTakenAtOnce)
{
    fProgram.emplace(fHome, true);
    ASSERT_NO_FATAL_FAILURE(PractiseFifths());
    ASSERT_NO_FATAL_FAILURE(PassTheMicrophoneCheck());

    ASSERT_NO_FATAL_FAILURE(SwitchOnMidiInput());

    // Plugged in only now: the program follows the MIDI ports as it follows the audio devices
    tMidiKeyboard lKeyboard("Keyboard");
    ASSERT_TRUE(lKeyboard.Open());
    ASSERT_TRUE(WaitFor([&] { return lKeyboard.Connected(); }));

    PlayTheFifth(lKeyboard, 1);

    ASSERT_TRUE(fProgram->CloseWindow());
    ExpectCleanEnd(*fProgram);
}

}  // namespace
