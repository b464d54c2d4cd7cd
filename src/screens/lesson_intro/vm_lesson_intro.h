#pragma once

#include "foundation/basic_defs.h"
#include "music/music_defs.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class tCourseLesson;
class tExcBase;
class tKelKernel;
class tMngrStandalone;
class tVoiceListQuestion;
enum class tInstrumentType : std::uint8_t;

/// The picture behind the introduction. Every course has the violin so far.
enum class tCourseBackgroundStyle : std::uint8_t { bgsNone, bgsViolin };

/// The introduction of a course lesson, without the widgets that show it: the lesson's title and text, and examples
/// of what it asks, which the lesson's own exercise writes and the MIDI player plays. Begin starts the exercise; in a
/// lesson that only explains, it steps on to the next lesson.
///
/// Main thread only. The examples are shown by the instruments of aManager, which outlives the view model.
class tVMLessonIntro {
public:
    tVMLessonIntro(tKelKernel& aKernel, tMngrStandalone& aManager);
    ~tVMLessonIntro();
    Q_DISABLE_COPY_MOVE(tVMLessonIntro)

    // Events of the frame
    /// 0 when nothing plays, else the play button (1 also for an entry of the list) that plays.
    tIntegerNotifyEvent OnPlayingChanged;
    /// Whether the examples are a list of names to click rather than one example.
    tBooleanNotifyEvent OnExampleListChanged;
    tNotifyEvent OnLessonChanged;
    std::function<void(tVoiceListQuestion& aVoiceList)> OnExampleChanged;
    tNotifyEvent OnBackgroundChanged;

    const std::shared_ptr<tCourseLesson>& Lesson() const { return fLesson; }
    /// The last lesson of the last module of the course.
    bool IsLastLesson() const;
    /// The lesson only explains: it has no exercise to begin.
    bool IsInstructionLesson() const;
    bool HasExamples() const { return fIsShowingExamples; }
    bool HasListOfExamples() const { return fHasListOfExamples; }
    /// The tone ladder where the lesson forces it on, else the staff.
    tInstrumentType ExamplesInstrument() const;
    tCourseBackgroundStyle BackgroundStyle() const { return fBackgroundStyle; }
    int PlayingButton() const { return fPlayingButton; }
    const tVoiceListQuestion& ExampleVoices() const { return *fQuestionVoiceList; }
    /// How many bars of the example the staff fits into a row; 0 where its zoom is fixed.
    int ExampleBarsPerRow() const { return fExampleBarsPerRow; }

    /// Each time the screen shows: the selected lesson, applied to its exercise in example mode.
    void PrepareToShow();
    /// A new random example; the student's click also plays it.
    void NewExample(bool aUserClick);
    /// The example of that entry of the list, played; -1 prepares the first without playing it.
    void DoExampleItemClicked(int aIndex);
    /// Button 1 or 2 plays, or stops what it plays.
    void DoPlayClicked(int aButtonNumber);
    void StopPlay(bool aClearBuffer);
    /// True when the exercise is to start now.
    bool DoBeginClicked();

    /// The names of the list of examples: the checked definitions of a chord lesson, else none.
    QStringList GetExampleList() const;
    QString GetExampleDescription() const;
    QString GetPlayButtonText() const;
    QString GetPlayButton2Text() const;
    /// Rhythm correction plays the written and the played rhythm apart.
    bool Has2PlayButtons() const;
    /// Generated melodies and rhythms can be renewed; scores of the library cannot.
    bool IsNewExampleButtonVisible() const;
    tToneDefinitionType GetToneDefinitionType() const;
    QString GetBeginButtonText() const;
    /// A picture of the course, which the lesson's text names by its id. Empty when the course has none of that name.
    QByteArray GetCourseAssetBytes(const QString& aDataID) const;
    /// The course's own icon, or that of its kind; null when there is none.
    QImage CourseImage(double aScale) const;
    /// The same at the scale of the picture that aBitmap holds. Without a course the picture stays as it is.
    void AssignCourseImageToBitmap(QImage& aBitmap) const;

private:
    void UpdateFromSelectedLesson();
    void UpdateLesson();
    void UpdateExamples();
    void BeginPlay(int aIndex);
    void DoPlayerNotification(int aBeat);
    /// The exercise, player and instruments that an example needs; false, with a warning, when one is missing.
    bool CanMakeExample(const char* aOperation) const;
    /// A single interval or chord that sounds tone by tone is written tone by tone, in the order it sounds.
    void WriteAsPlayed();
    void ShowExample();
    void SetPlayerTempo() const;

    tKelKernel& fKernel;
    tMngrStandalone& fInstrumentManager;
    int fSavedLesson = -1;
    int fSavedModule = -1;
    int fLessonIndex = -1;
    int fModuleID = -1;
    std::shared_ptr<tCourseLesson> fLesson;
    tExcBase* fExercise = nullptr;
    bool fIsShowingExamples = false;
    bool fHasListOfExamples = true;
    tCourseBackgroundStyle fBackgroundStyle = tCourseBackgroundStyle::bgsNone;
    bool fHooksPlayer = false;  ///< the player's notifications come here while an example plays
    int fPlayingButton = 0;
    int fBarPlaying = -1;
    int fExampleBarsPerRow = 0;
    std::shared_ptr<tVoiceListQuestion> fQuestionVoiceList;
};
