#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "questions/setups/permissions.h"
#include "questions/strings.h"

using enum tControlledSetting;

namespace {

using tChoices = std::vector<tControlledSettingChoice>;

constexpr int cMostPlays = 10;
constexpr int cTimeLimitSeconds[] = {2, 4, 6, 10, 15, 20, 30, 45, 60, 90, 120, 180};

constexpr std::pair<tControlledSetting, tVisibleElement> cInstrumentElements[] = {
    {lsMultipleChoice, tVisibleElement::ewMultipleChoice},
    {lsPiano, tVisibleElement::ewPiano},
    {lsGuitar, tVisibleElement::ewGuitar},
    {lsStaff, tVisibleElement::ewStaff},
    {lsSolfege, tVisibleElement::ewSolfege},
    {lsInstToneNames, tVisibleElement::ewInstToneNames},
    {lsInstToneLadder, tVisibleElement::ewInstToneLadder},
    {lsClap, tVisibleElement::ewClap},
    {lsWave, tVisibleElement::ewMicrophone}};

std::pair<int, int> IntegerBounds(tControlledSetting aSetting, const char* aCaller)
{
    switch (aSetting) {
    case lsAutoNewQuestion: return {0, Ord(tAutoNewQuestionType::anqAlways)};
    case lsCountInBars: return {1, 4};
    case lsTempo: return {cMinTempo, cMaxTempo};
    case lsAutoNewQuestionThreshold: return {1, 100};
    case lsAutoNewQuestionDelay: return {0, 30};
    case lsAutoReplayQuestionDelay: return {1, 30};
    default: WarnInternal("tExPermissions.%s: unsupported ControlledSetting:%s", aCaller, EnumName(aSetting));
    }
    return {-1, -1};
}

/// Choices whose ids count up from the first.
tChoices NumberedChoices(int aFirstID, std::initializer_list<int> aLines)
{
    tChoices lChoices;
    for (const int lLine : aLines)
        lChoices.push_back({ProgStr(lLine), aFirstID++});
    return lChoices;
}

tChoices CountInChoices()
{
    tChoices lChoices = NumberedChoices(Ord(tCountInPositionFileV71::cipFirstQuestion),
                                        {str::CountInFirstQuestion, str::CountInEachQuestion, str::CountInBoth});
    lChoices.front().Text = OSFormat(lChoices.front().Text, ProgStr(str::ContinuousQuestions));
    return lChoices;
}

tChoices PlayLimitChoices()
{
    tChoices lChoices;
    for (int lCount = 0; lCount <= cMostPlays; ++lCount)
        lChoices.push_back({tProgStr::GetReplayQuestionLimit(lCount), lCount});
    return lChoices;
}

tChoices TimeLimitChoices()
{
    tChoices lChoices{{ProgStr(str::NoTimeLimit), 0}};
    for (const int lSeconds : cTimeLimitSeconds)
        lChoices.push_back({ProgStr(str::TimeLimitSeconds, lSeconds), lSeconds});
    return lChoices;
}

}  // namespace

int tExPermissions::IntegerMinValue(tControlledSetting aSetting)
{
    return IntegerBounds(aSetting, "IntegerMinValue").first;
}

int tExPermissions::IntegerMaxValue(tControlledSetting aSetting)
{
    return IntegerBounds(aSetting, "IntegerMaxValue").second;
}

tChoices tExPermissions::EnumerationElements(tControlledSetting aSetting)
{
    switch (aSetting) {
    case lsAutoNewQuestion: return NumberedChoices(0, {str::ChoiceOff, str::AutoNewIfScoreReaches, str::AutoNewAlways});
    case lsCountInPos: return CountInChoices();
    case lsMaxPlayQuestion: return PlayLimitChoices();
    case lsAnswerTimeLimit: return TimeLimitChoices();
    case lsToneNaming:
        return NumberedChoices(Ord(tToneNamingFileV6::tnStandard),
                               {str::NamingLetters, str::NamingFixedDo, str::NamingLaMinor, str::NamingDoMinor,
                                str::NamingArabicDegrees, str::NamingRomanDegrees});
    case lsAutoAnswer: return NumberedChoices(0, {str::ChoiceOff, str::AutoAnswerToneCount, str::AutoAnswerCorrect});
    case lsMetronome:
        return NumberedChoices(Ord(tMetronomeClickTypeFileV6::mcFirstBeat),
                               {str::ClickFirstBeat, str::ClickMainBeats, str::ClickAllBeats});
    default: return {};
    }
}

int tExPermissions::EnumerationCount(tControlledSetting aSetting)
{
    const tChoices lChoices = EnumerationElements(aSetting);
    if (!lChoices.empty())
        return static_cast<int>(lChoices.size());
    WarnInternal("tExPermissions.EnumerationCount: unsupported ControlledSetting:%s", EnumName(aSetting));
    return -1;
}

std::optional<tControlledSettingChoice> tExPermissions::EnumerationElement(tControlledSetting aSetting, int aIndex)
{
    const tChoices lChoices = EnumerationElements(aSetting);
    return aIndex >= 0 && aIndex < std::ssize(lChoices) ? std::optional(lChoices[aIndex]) : std::nullopt;
}

std::optional<tControlledSetting> tExPermissions::VisibleToControl(tVisibleElement aElement)
{
    for (const auto& [lSetting, lElement] : cInstrumentElements) {
        if (lElement == aElement)
            return lSetting;
    }
    return std::nullopt;
}

std::optional<tVisibleElement> tExPermissions::ControlToVisible(tControlledSetting aSetting)
{
    for (const auto& [lSetting, lElement] : cInstrumentElements) {
        if (lSetting == aSetting)
            return lElement;
    }
    WarnInternal("tExPermissions.ControlToVisible: unsupported ControlledSetting:%s", EnumName(aSetting));
    return std::nullopt;
}

QString tExPermissions::ControlSettingStr(tControlledSetting aSetting)
{
    switch (aSetting) {
    case lsMultipleChoice: return ProgStr(str::InstrumentMultipleChoice);
    case lsPiano: return ProgStr(str::InstrumentPiano);
    case lsGuitar: return ProgStr(str::InstrumentGuitar);
    case lsStaff: return ProgStr(str::InstrumentStaff);
    case lsSolfege: return ProgStr(str::InstrumentSolfege);
    case lsInstToneNames: return ProgStr(str::InstrumentToneNames);
    case lsInstToneLadder: return ProgStr(str::InstrumentToneLadder);
    case lsClap: return ProgStr(str::InstrumentClap);
    case lsMidiIn: return ProgStr(str::MidiInput);
    case lsWave: return ProgStr(str::Microphone);
    default: return {};
    }
}

int tExPermissions::ControlToHelpHint(tControlledSetting aSetting, bool aIsWorkbookEdit)
{
    switch (aSetting) {
    case lsMidiIn: return str::HintMidiInput;
    case lsShowClaps: return str::HintShowClaps;
    case lsShowPitchCurve: return str::HintShowPitchCurve;
    case lsPlayFirstTone: return str::HintPlayFirstTone;
    case lsShowFirstTone: return str::HintShowFirstTone;
    case lsEvaluateLength: return str::HintEvaluateLength;
    case lsPlayToneOnClick: return str::HintPlayToneOnClick;
    case lsAutoNewQuestion: return str::HintAutoNewQuestion;
    case lsPlayQuestionWithMetro: return str::HintQuestionWithMetronome;
    case lsPlayCountIn: return str::HintCountIn;
    case lsTempo: return aIsWorkbookEdit ? str::HintLessonTempo : str::HintTempo;
    case lsVoiceSoloing: return str::HintVoiceSoloing;
    case lsAutoReplayQuestion: return str::HintAutoReplay;
    case lsMaxPlayQuestion: return str::HintPlayLimit;
    case lsAnswerTimeLimit: return str::HintTimeLimit;
    case lsToneNaming: return str::HintToneNaming;
    case lsAutoAnswer: return str::HintAutoAnswer;
    case lsMetronome: return str::HintMetronome;
    default: return -1;
    }
}
