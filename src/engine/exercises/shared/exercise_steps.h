#pragma once

#include "foundation/control_button_settings.h"
#include "music/lists/voice_list_question.h"

class tExGuiState;
class tExcBaseFlow;

// Steps that exercises of different families take alike.

/// Every note of the voice is to be judged anew.
void MarkNotEvaluated(const tVoicePtr& aVoice);

/// A stave's label in the colour of a relation; an empty caption takes it away. A stave that does not exist is left.
void SetStaveLabel(tVoiceListQuestion& aVoiceList, int aStave, const QString& aCaption, tQuestionRelation aRelation);

/// One more hearing of a question, laid into the player after what is there.
struct tHearing {
    /// Count-in bars before it; none for 0.
    int CountInBars = 0;
    bool CountInClicks = true;
    bool Clicks = false;
    /// The tracks are brought to one length around it, so that the question starts on every track at once.
    bool AlignTracks = false;
};
void AddHearing(tExcBaseFlow& aFlow, const tVoiceListQuestion& aVoiceList, const tHearing& aHearing);

/// The sign that the bar lights show for the hearings of an imitation: none for one hearing, a count-in between
/// them, or plain repetition.
int RepetitionSign(int aMaxPlayQuestion, bool aCountInOnRepetition);

/// The limit of hearings, "The rhythm plays twice.", from that line of the program's strings; before the first
/// question with the hint to begin.
QString HearingsText(int aLine, int aMaxPlayQuestion, bool aBeforeFirstQuestion);

/// Buttons 0 and 1 once a performed question has stopped: a new question may follow an answer, a repetition, or any
/// question of free practice; another attempt is offered unless the lesson is over.
void EnableAfterPerformance(tExGuiState& aGUIState, bool aAnswered, bool aRepeated, bool aFreePractice,
                            bool aLessonDone);

/// The pictures of buttons 1 to 3 of a performed exercise, whose button 2 plays the answer, and its bar lights.
void SetUpPerformanceButtons(tExGuiState& aGUIState, tCtrlBtnImageKind aButton1, tCtrlBtnImageKind aButton3);

/// The student's choice to see the staff of an imitation once it is answered, as the settings panel shows it.
bool AutoShowStaffAfterAnswer();
