#include "questions/generators/voice_generator.h"

#include "foundation/diagnostics.h"
#include "music/lists/voice_list.h"
#include "questions/setups/ex_setup_base.h"

void tBasicVoiceGenerator::SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup)
{
    fExerciseSetup = aExSetup;
}

tExSetupBase& tBasicVoiceGenerator::ExerciseSetup() const
{
    Assert(HasExerciseSetup(), "tBasicVoiceGenerator.ExerciseSetup: not assigned");
    return *fExerciseSetup;
}

void tBasicVoiceGenerator::GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    if (!CheckSetup())
        return;
    const tUpdateScope lListUpdate(aVoiceList);
    const tUpdateScope lVoiceUpdate(aVoice);
    GenerateQuestion(aVoice, aVoiceList);
    AfterQuestionVoice(aVoice, aVoiceList);
}

void tBasicVoiceGenerator::GenerateNew(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    if (!aOnCreateQuestionVoice)
        return WarnInternal("tBasicVoiceGenerator.GenerateNew: OnCreateQuestionVoice not assigned");
    if (!CheckSetup())
        return;
    const tUpdateScope lUpdate(aVoiceList);
    GenerateQuestionVoices(aVoiceList, aOnCreateQuestionVoice);
}

void tBasicVoiceGenerator::GenerateQuestionVoices(tVoiceListStaff&, const tCreateQuestionVoiceEvent&)
{
    FailAssertion("tBasicVoiceGenerator.GenerateQuestionVoices: This voice generator creates no voices");
}

bool tBasicVoiceGenerator::HasTempo() const
{
    return fExerciseSetup && fExerciseSetup->TempoControl() != tExSetupTempoControl::tclNoTempo;
}

int tBasicVoiceGenerator::GetTempo() const
{
    WarnInternal("tBasicVoiceGenerator.GetTempo: This voice generator does not generate (or use exercise setup with) "
                 "its own tempo setting");
    return cFallbackTempo;
}

bool tBasicVoiceGenerator::TempoChanged() const
{
    if (fExerciseSetup && fExerciseSetup->TempoControl() == tExSetupTempoControl::tclQuestionTempo)
        WarnInternal("tBasicVoiceGenerator.TempoChanged: TempoControl=tclQuestionTempo should be handled by override");
    return false;
}

void tRepeatGuard::Generate(const std::function<std::uint32_t()>& aAttempt)
{
    const std::uint32_t lHash = aAttempt();
    fHashOfLastVoice = lHash == fHashOfLastVoice ? aAttempt() : lHash;
}

void tVGRandomGenerator::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    fRepeatGuard.Generate([&]() -> std::uint32_t {
        aVoiceList.Clear();
        const tVoicePtr lVoice = aOnCreateQuestionVoice();
        if (!lVoice)
            return 0;
        aVoiceList.Add(lVoice);
        GenerateQuestion(*lVoice, aVoiceList);
        return lVoice->GetHash();
    });
}
