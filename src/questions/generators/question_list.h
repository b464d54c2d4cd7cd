#pragma once

#include "questions/generators/chord_generator.h"
#include "questions/generators/defined_tones.h"

#include <bitset>
#include <memory>
#include <vector>

class tKey;
class tVoiceListQuestion;
enum class tChordRootOptions : std::uint8_t;
struct tMultipleChoiceOption;

/// A question that is yet to be asked.
struct tQuestionItem {
    int ChordID = 0;
    tPlayMethodFileV6 PlayType = tPlayMethodFileV6::pcAscending;

    bool operator==(const tQuestionItem&) const = default;
};
using tQuestionItemList = std::vector<tQuestionItem>;

/// Asks for the intervals, chords, inversions, progressions or scales that a setup has checked. Examples are drawn
/// from a bag of their own, and the latest example is kept apart from the latest question, so that showing examples
/// during a run neither uses up its questions nor changes the one that is waiting for its answer.
class tVGQuestionList : public tVGChordExSetup {
public:
    void SetExerciseSetup(const std::shared_ptr<tExSetupBase>& aExSetup) override;
    /// Also clears the items' counters.
    void Reset() override;

    /// Never null, and always the same list; the evaluator shares it.
    const std::shared_ptr<tDefinedTonesDataList>& DefinedChords() const { return fDefinedChords; }

    /// The bag from which the questions (or, in example mode, the examples) are drawn, each checked item in each play
    /// method.
    const tQuestionItemList& QuestionSelectionSet() const { return fRuns.Of(*this).Bag; }
    /// The bag is topped up before it is empty, so that the last questions of a round cannot be guessed.
    bool LooseDistribution() const { return fLooseDistribution; }
    void SetLooseDistribution(bool aValue) { fLooseDistribution = aValue; }
    /// The latest question (or example) will be asked once more.
    void PutQuestionBackInSelectionSet();

    // The latest question or, in example mode, the latest example. Id and root index are -1, and the item is null,
    // before the first.
    int QuestionChordID() const { return Latest().ChordID; }
    int QuestionChordVariant() const { return Latest().Variant; }
    tDefinedTonesData* QuestionChord() const { return fDefinedChords->GetItemByID(Latest().ChordID); }
    int RootToneIndex() const { return Latest().RootToneIndex; }
    /// The MIDI tone on which the item's relative tone 0 stands.
    int NoteHeight() const { return Latest().NoteHeight; }
    /// Added to a tone's defined step, it gives its scale degree.
    int NotationStepOffset() const { return Latest().NotationStepOffset; }
    /// The tones are written from the top down.
    bool QuestionReversed() const { return Latest().IsReversed; }
    QString GetQuestionName(const tVoiceStaff& aQuestionVoice, bool aAllowRootTone, bool aUseAccidentalSymbols) const;

    /// Gives each checked item an answer button, which plays it where the question stands.
    void UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aRebuild) const;

    /// Whether the list's selected question voice is to be written from the top down. If so, the list is made to play
    /// it in written order.
    bool GetQuestionReversed(tVoiceListStaff& aVoiceList) const;
    static bool GetQuestionIsDescending(const tVoiceStaff& aVoice);
    /// The relative tone to which the root rules apply.
    int GetChordRootOffset(const tDefinedTonesData& aChordDef, bool aDescending) const;
    /// Replaces the voice's notes by the item's.
    void GetChordTones(tVoiceStaff& aDestVoice, const tDefinedTonesData& aChordDef, int aChordVariant, int aNoteHeight,
                       int aNotationStepOffset, bool aQuestionReversed) const;
    /// Writes the form in which a melodic minor scale returns: natural after rising, raised after falling. The tones
    /// stay in the forward voice's order.
    static void GetMelodicMinorBackwards(const tVoiceStaff& aForwardVoice, tVoiceStaff& aBackwardVoice,
                                         bool aQuestionReversed);

protected:
    bool CheckSetup() const override;
    void GenerateQuestion(tVoiceStaff& aQuestionVoice, tVoiceListStaff& aVoiceList) override;

private:
    struct tQuestion {
        int ChordID = -1;
        int Variant = 0;
        tPlayMethodFileV6 PlayType = tPlayMethodFileV6::pcAscending;
        int RootToneIndex = -1;
        int RootOffset = 0;
        int NoteHeight = cMiddleC;
        int NotationStepOffset = 0;
        bool IsReversed = false;
    };
    /// What is left to ask, and what was asked last.
    struct tRun {
        tQuestionItemList Bag;
        tQuestion Latest;
    };

    tQuestion& Latest() { return fRuns.Of(*this).Latest; }
    const tQuestion& Latest() const { return fRuns.Of(*this).Latest; }
    tQuestionItemList& Bag() { return fRuns.Of(*this).Bag; }

    tToneDefinitionType Type() const { return fDefinedChords->ToneDefinitionType(); }
    bool TonesAreChords() const { return Type() == tToneDefinitionType::tdtChordProgression; }
    tChordRootOptions RootRule() const;

    void AddQuestionSelections();
    int CopiesOfEachQuestion() const;
    tQuestionItem DrawQuestion();

    void MakeQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    int DrawVariant(const tDefinedTonesData& aItem) const;
    std::bitset<cSemitonesPerOctave> AcceptedSteps(const tDefinedTonesData& aItem, const tKey& aKey);
    std::vector<int> MakePossibleRootToneList(const tDefinedTonesData& aItem, const tKey& aKey);
    void WriteQuestion(const tDefinedTonesData& aItem, tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    bool ApplyPlayDirection(const tVoiceStaff* aVoice, tVoiceListStaff& aVoiceList) const;

    int OptionVariant(const tDefinedTonesData& aItem) const;
    void AddMultipleChoiceContent(tMultipleChoiceOption& aOption, const tDefinedTonesData& aItem,
                                  const tVoiceListStaff& aVoiceList) const;

    const std::shared_ptr<tDefinedTonesDataList> fDefinedChords = std::make_shared<tDefinedTonesDataList>();
    tPerMode<tRun> fRuns;
    bool fLooseDistribution = false;
};
