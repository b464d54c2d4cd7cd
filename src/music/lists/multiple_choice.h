#pragma once

#include "foundation/basic_defs.h"
#include "music/lists/keyboard_shortcut.h"
#include "music/theory/basic_note.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class tVoiceBase;
class tVoiceStaff;

/// The sections in which answer buttons stand.
enum class tGroupId { giOne, giTwo, giThree, giFour };

enum class tMultipleChoiceLayout {
    mlDefault,  ///< a plain grid
    mlGroups,   ///< titled groups side by side
    mlPiano     ///< like the keys of an octave; an option's id is its number of semitones
};

/// The tones or chord symbols that an answer button plays.
struct tMultipleChoiceElemList {
    /// Appends them to the voice as whole notes.
    void ConvertToVoice(tVoiceBase& aVoice) const;

    std::vector<tBasicNote> Elements;
};

/// One answer button.
struct tMultipleChoiceOption : tMultipleChoiceElemList {
    /// Appends the voice's notes from aFirst to aLast, where -1 stands for that end, and the same of its backward
    /// voice.
    void AddFromVoice(const tVoiceStaff& aVoice, int aFirst = -1, int aLast = -1);
    /// Empties what the button plays.
    void Clear();

    QString Title;
    int OptionID = -1;
    tGroupId GroupId = tGroupId::giOne;
    tQuestionRelation QuestionRelation = tQuestionRelation::qrNotSelected;
    tKeyboardShortCut KeyboardShortcut;
    /// What is played on the way back, when that differs from the way there.
    std::optional<tMultipleChoiceElemList> BackwardPlaying;
};
using tMultipleChoiceOptionPtr = std::shared_ptr<tMultipleChoiceOption>;

/// The answer buttons of a question. The options are shared with the buttons that show them.
class tMultipleChoiceOptionList {
public:
    struct tClearedItem {
        tMultipleChoiceOption& Option;
        bool IsNew;
    };

    int Count() const { return static_cast<int>(fOptions.size()); }
    /// Throws for an index outside.
    const tMultipleChoiceOptionPtr& operator[](int aIndex) const
    {
        return fOptions.at(static_cast<std::size_t>(aIndex));
    }
    auto begin() const { return fOptions.begin(); }
    auto end() const { return fOptions.end(); }

    void Clear() { fOptions.clear(); }
    tMultipleChoiceOption& Add(const QString& aTitle = {}, int aOptionID = -1);
    /// The option at the index with its tones removed or, when there is none, a new one at the end.
    tClearedItem GetClearedItem(int aIndex);

    tMultipleChoiceLayout Layout() const { return fLayout; }
    void SetLayout(tMultipleChoiceLayout aLayout) { fLayout = aLayout; }
    /// Chooses the layout and the groups: intervals by octave, everything else by its number of tones or chords.
    void DetectGroups(tToneDefinitionType aType);
    QString GetGroupName(tGroupId aGroup) const;

    /// Marks that option as selected (-1 for none) and takes all other marks off. Answers whether a mark changed.
    bool SetSelectedID(int aSelectedID);
    /// Marks the correct option and, when it is another, the one that the student chose.
    void SetCorrectWrongID(int aCorrectID, int aWrongID);

private:
    int SizeOf(const tMultipleChoiceOption& aOption) const;

    std::vector<tMultipleChoiceOptionPtr> fOptions;
    tMultipleChoiceLayout fLayout = tMultipleChoiceLayout::mlDefault;
    tToneDefinitionType fGroupedType = tToneDefinitionType::tdtNone;
    /// The different sizes of the options, ascending; the last group takes all that remain.
    std::vector<int> fGroupSizes;
};
