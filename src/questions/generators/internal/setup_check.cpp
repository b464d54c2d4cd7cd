#include "questions/generators/internal/setup_check.h"

#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "library/tones/predefined_tones.h"
#include "library/tones/tone_definition_list.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/melody_ex_setup.h"
#include "questions/setups/rhythm_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

namespace {

constexpr int cMostDiatonicSteps = 2 * cStepsPerOctave;
/// Two intervals that lie no further apart always fit on the piano together.
constexpr int cWidestNearbyDistance = 3 * cSemitonesPerOctave;

struct tField {
    const char* Name;
    bool IsPossible;
    bool IsUsed = true;
};

bool Check(std::initializer_list<tField> aFields)
{
    const auto lBad =
        std::ranges::find_if(aFields, [](const tField& aField) { return aField.IsUsed && !aField.IsPossible; });
    if (lBad == aFields.end())
        return true;
    OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::SetupMakesNoQuestion), lBad->Name);
    return false;
}

template <tEnumeration E>
bool IsMember(E aValue)
{
    return EnumFromInt<E>(Ord(aValue)).has_value();
}

bool CheckToneRange(const tPitchExSetup& aSetup)
{
    const tToneRange lRange = aSetup.GetToneRange();
    return Check({{"ToneRange", tPitchExSetup::cLowestRangeTone <= lRange.Lo && lRange.Lo <= lRange.Hi
                                    && lRange.Hi <= tPitchExSetup::cHighestRangeTone}});
}

bool CheckKeys(const tPitchExSetup& aSetup, bool aChoosesKeys)
{
    return Check({{"KeySignatureCycle", IsMember(aSetup.KeySignatureCycle()), aChoosesKeys},
                  {"PlayTonicType", IsMember(aSetup.PlayTonicTypeResolved())}});
}

bool CheckPlayOrders(const tChordExSetup& aSetup)
{
    using enum tPlayMethodFileV6;
    return Check({{"AscendingMode", IsMember(aSetup.AscendingMode()), aSetup.PlayMethod(pcAscending)},
                  {"DescendingMode", IsMember(aSetup.DescendingMode()), aSetup.PlayMethod(pcDescending)}});
}

bool CheckTempo(const tScoreLibExSetup& aSetup)
{
    return Check({{"TempoFixed", aSetup.GetTempo().value_or(1) > 0}});
}

bool CheckGeneratedMelody(const tMelodyExSetup& aSetup)
{
    using enum tMelodyGeneratedTypeFileV6;
    const tMelodyGeneratedTypeFileV6 lType = aSetup.GeneratedPitchType();
    const bool lHasRhythm = aSetup.MelodySource() == tMelodySource::msGeneratedPitchRhythm;
    const int lLastScale = tPredefinedTones::Count(tToneDefinitionType::tdtScale) - 1;
    const int lLastProgression = static_cast<int>(cMelodyProgressionPositions.size()) - 1;
    return Check({
        {"GeneratedPitchType", IsMember(lType)},
        {"PredefinedScaleID", InRange(aSetup.PredefinedScaleID(), 0, lLastScale), lType == mgtScale},
        {"PredefinedProgressionID", InRange(aSetup.PredefinedProgressionID(), 0, lLastProgression),
         lType == mgtChordProg},
        {"CustomScale", aSetup.CustomScale().TonesCount() > 0, lType == mgtCustomScale},
        {"CustomScaleMode", IsMember(aSetup.CustomScaleMode()), lType == mgtCustomScale},
        {"MaxInterval", InRange(aSetup.MaxInterval(), 0, cMostDiatonicSteps)},
        {"MaxAmbitus", InRange(aSetup.MaxAmbitus(), 0, cMostDiatonicSteps)},
        {"BarCount", aSetup.BarCount() > 0, lHasRhythm},
        {"TonesCount", aSetup.TonesCount() > 0, !lHasRhythm},
    });
}

}  // namespace

bool CheckQuestionListSetup(const tChordExSetup& aSetup)
{
    const tToneDefinitionType lType = aSetup.ToneDefinitionType();
    const bool lIsProgression = lType == tToneDefinitionType::tdtChordProgression;
    const bool lUsesRootRule = aSetup.GetIsKeyPossible() && !lIsProgression && lType != tToneDefinitionType::tdtScale;
    return CheckToneRange(aSetup) && CheckKeys(aSetup, true) && CheckPlayOrders(aSetup)
           && Check({{"ChordRootSelection", IsMember(aSetup.ChordRootSelection()), lUsesRootRule},
                     {"ChordVoicing", IsMember(aSetup.ChordVoicing()), lType == tToneDefinitionType::tdtChord},
                     {"ChordProg_Voicing", IsMember(aSetup.ChordProg_Voicing()), lIsProgression}});
}

bool CheckComparisonSetup(const tChordExSetup& aSetup)
{
    const auto lDefinitions = aSetup.ToneDefinitionList();
    const bool lAllExist =
        std::ranges::all_of(aSetup.CheckedIDlist(), [&](int aID) { return lDefinitions->Exists(aID); });
    const bool lHasCommonTone = aSetup.Option(tChordExSetupOption::olCommonTone);
    const bool lIsNearby = lHasCommonTone && aSetup.CommonToneType() == tCommonToneOptionsFileV6::ctolNearbyTones;
    return CheckToneRange(aSetup) && CheckPlayOrders(aSetup)
           && Check({{"CheckedIDlist", aSetup.CheckedIDlist().Count() >= 2 && lAllExist},
                     {"CommonToneType", IsMember(aSetup.CommonToneType()), lHasCommonTone},
                     {"CommonToneSemitones", aSetup.CommonToneSemitones() <= cWidestNearbyDistance, lIsNearby}});
}

bool CheckRhythmSetup(const tRhythmExSetup& aSetup)
{
    return CheckTempo(aSetup) && Check({{"BarCount", aSetup.BarCount() > 0, !aSetup.UsesScoreLibrary()}});
}

bool CheckMelodySetup(const tMelodyExSetup& aSetup)
{
    const bool lKeepsOctave = aSetup.RootNKey() == tRootNKeyFileV7::rnkNoTranspose;
    const bool lKeepsKey = lKeepsOctave || aSetup.RootNKey() == tRootNKeyFileV7::rnkMelody;
    if (!CheckTempo(aSetup) || !CheckKeys(aSetup, !lKeepsKey && aSetup.GetIsKeyPossible()))
        return false;
    if (aSetup.UsesScoreLibrary())
        return lKeepsOctave || CheckToneRange(aSetup);
    return CheckToneRange(aSetup) && CheckGeneratedMelody(aSetup);
}
