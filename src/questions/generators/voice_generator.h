#pragma once

#include "music/voices/voice_defs.h"

#include <cstdint>
#include <functional>
#include <memory>

class tExSetupBase;
class tVoiceListStaff;

/// Makes an empty question voice, which the generator adds to the voice list. It may answer null.
using tCreateQuestionVoiceEvent = std::function<tVoicePtr()>;

/// Makes the questions of one exercise. Apply a setup first, and again whenever it has changed.
class tBasicVoiceGenerator {
public:
    static constexpr int cFallbackTempo = 120;

    tBasicVoiceGenerator() = default;
    tBasicVoiceGenerator(const tBasicVoiceGenerator&) = delete;
    tBasicVoiceGenerator& operator=(const tBasicVoiceGenerator&) = delete;
    virtual ~tBasicVoiceGenerator() = default;

    /// Examples are made on the side: they do not disturb the run of the real questions.
    bool ExampleMode() const { return fExampleMode; }
    virtual void SetExampleMode(bool aValue) { fExampleMode = aValue; }
    /// Throws for a setup of a class that the generator cannot use.
    virtual void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup);
    /// Starts a new run.
    virtual void Reset() {}

    /// Writes the next question into a voice of the list. A setup with an impossible value is reported to the user,
    /// and then no question is made.
    void GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    /// The same into an empty list, with as many new voices as the question needs. For rhythms and melodies only.
    void GenerateNew(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);

    bool HasTempo() const;
    /// Only for a generator that `HasTempo`.
    virtual int GetTempo() const;
    /// Whether the latest question has another tempo than the one before it.
    virtual bool TempoChanged() const;

protected:
    /// Throws while no setup has been applied.
    tExSetupBase& ExerciseSetup() const;
    bool HasExerciseSetup() const { return fExerciseSetup != nullptr; }
    const std::shared_ptr<tExSetupBase>& SharedExerciseSetup() const { return fExerciseSetup; }

    /// False, after telling the user, when a value that the next question needs is impossible.
    virtual bool CheckSetup() const { return true; }
    virtual void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) = 0;
    virtual void AfterQuestionVoice(tVoiceStaff& /*aQuestionVoice*/, tVoiceListStaff& /*aVoiceList*/) {}
    virtual void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                        const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);

private:
    std::shared_ptr<tExSetupBase> fExerciseSetup;
    bool fExampleMode = false;
};

/// One value for the real questions and one for the examples.
template <class T>
struct tPerMode {
    T& Of(const tBasicVoiceGenerator& aGenerator) { return aGenerator.ExampleMode() ? Example : Normal; }
    const T& Of(const tBasicVoiceGenerator& aGenerator) const { return aGenerator.ExampleMode() ? Example : Normal; }

    T Normal{};
    T Example{};
};

/// Gives a random question a second try when it comes out like the one before it.
class tRepeatGuard {
public:
    /// `aAttempt` makes a question and answers its hash.
    void Generate(const std::function<std::uint32_t()>& aAttempt);

private:
    std::uint32_t fHashOfLastVoice = 0;
};

/// The base of the generators that invent one voice.
class tVGRandomGenerator : public tBasicVoiceGenerator {
protected:
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) final;

private:
    tRepeatGuard fRepeatGuard;
};
