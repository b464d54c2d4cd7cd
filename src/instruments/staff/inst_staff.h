#pragma once

#include "controls/glyphs/staff_truetype.h"
#include "controls/help/help_topics.h"
#include "controls/icons/vector_symbols.h"
#include "controls/skins/skin.h"
#include "foundation/deferred.h"
#include "instruments/base/inst_offscreen_base.h"
#include "instruments/staff/staff_defs.h"
#include "music/lists/clap.h"
#include "music/lists/voice_list.h"
#include "music/voices/label.h"
#include "sound/midi/play_cursor.h"
#include "users/settings/settings_defs.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QLabel;
class QScrollBar;
class tCtrlSkinBtnIcon;
class tImagesStaff;
struct tSkinBtnHost;
class tVoiceEdit;
struct tPitchItem;
struct tListOfPitch;

/// The answer instrument that shows the voices of an exercise on staves: the questions, the answer that the student
/// writes, the claps of a rhythm and the curve of a sung answer.
///
/// It never edits a note: every click goes to the manager as an event, and the manager changes the voices and asks
/// for a recalculation. Changes only lower `CalcNeeded`; the layout is brought up to date in stages just before the
/// next painting, however many changes came in between. An idle paint only copies the bitmap.
///
/// Everything is in the bitmap's device pixels, whose distance between two stave lines is `LineHeight`.
class tInstStaff : public tInstOffscreenBase, public iMultiHelpTopic {
    Q_OBJECT

public:
    using tStaffZoomChangedEvent = std::function<void(tInstStaff& aSender, double aZoom)>;
    using tFitFloatingBarProc = std::function<void(tInstStaff& aSender, int aPosition, int aRightMargin)>;
    using tOnSubBarPositionChangedEvent = std::function<void(tInstStaff& aSender, const tNotePosition& aPosition)>;

    explicit tInstStaff(QWidget* aParent = nullptr, double aScreenScale = ScreenMetrics().ScreenScale);
    ~tInstStaff() override;

    // Measures, in the bitmap's pixels.
    int LineHeight() const { return fLineHeight; }
    /// aPercent hundredths of the line height, rounded half up.
    int LineHeightPercent(int aPercent) const { return (aPercent * fLineHeight + 50) / 100; }
    float LineHeightMultiple(double aFactor) const { return static_cast<float>(aFactor * fLineHeight); }
    int LineThickness() const { return fLineHeight < 20 ? 1 : 2; }
    /// One line height spans two diatonic steps, about 24/7 semitones.
    int PixelsToSemitones(int aPixels) const { return aPixels * 24 / (fLineHeight * 7); }

    // Display properties. Each write asks for a full recalculation.
    tStaffTimeNotationMode TimeNotationMode() const { return fTimeNotationMode; }
    void SetTimeNotationMode(tStaffTimeNotationMode aMode);
    tTTFStyle TTFStyle() const { return fTTStyle; }
    void SetTTFStyle(tTTFStyle aStyle);
    bool ShowClaps() const { return fShowClaps; }
    void SetShowClaps(bool aValue);
    bool ShowPitchCurve() const { return fShowPitchCurve; }
    void SetShowPitchCurve(bool aValue);
    bool ShowBarNumbers() const { return fShowBarNumbers; }
    void SetShowBarNumbers(bool aValue) { fShowBarNumbers = aValue; }
    /// Dragging sideways changes the accidental: only where the edit voice allows accidentals.
    bool MouseControlsAccidentals() const;
    void SetMouseControlsAccidentals(bool aValue) { fMouseControlsAccidentals = aValue; }
    const tSkinBtnHost* ZoomButtonSkinBtnHost() const { return fZoomSkinBtnHost; }
    void SetZoomButtonSkinBtnHost(const tSkinBtnHost* aHost);
    /// Where the zoom buttons are, in the staff's coordinates; empty while they are hidden.
    QRect ZoomControlsRect() const;
    /// A caption over the score, centred on the page that the staff shows at the top of the score; null for none. The
    /// staff owns it.
    tLabelPage* PageLabel() const { return fPageLabel.get(); }
    void SetPageLabel(std::unique_ptr<tLabelPage> aLabel);

    void SetOnZoomChanged(tStaffZoomChangedEvent aEvent) { fOnZoomChanged = std::move(aEvent); }
    void SetOnFitFloatingBar(tFitFloatingBarProc aProc) { fOnFitFloatingBar = std::move(aProc); }
    void SetOnSubBarPositionChanged(tOnSubBarPositionChangedEvent aEvent)
    {
        fOnSubBarPositionChanged = std::move(aEvent);
    }

    // Recalculation.
    tCalcNeeded CalcNeeded() const { return fCalcNeeded; }
    /// Sets the stage exactly, later stages included: `cnNone` declares the layout current.
    void SetCalcNeeded(tCalcNeeded aValue) { fCalcNeeded = aValue; }
    /// Keeps the earlier of the pending and the requested stage. aCaller only names the requester.
    void SetRecalculate(tCalcNeeded aValue, bool aInvalidateAll, const QString& aCaller);
    /// Runs at most two due stages; the painting calls it twice, which finishes any request.
    void Recalculate();
    /// Lays out and repaints the bitmap whatever is pending.
    void PaintToOffscreenBmp();

    // Zoom: 100 is a line height of 10 logical pixels.
    double Zoom() const;
    /// Limited to 50 to 300.
    void SetZoom(double aZoom);
    /// "120%".
    QString ZoomStr() const;
    /// At the next painting, zooms so that two rows, or two bars in a row, fit.
    void AutoZoom2rows() { fDoAutoZoom = true; }
    /// Starts at 100 and lowers in steps of 10 until that many bars fit into a row.
    void AutoAdjustZoom(int aBarsPerRow);

    // The play cursor marks where playback of the answer starts.
    bool PlayCursorEnabled() const { return fPlayCursorEnabled; }
    void SetPlayCursorEnabled(bool aValue);
    bool PlayCursorPlaying() const { return fPlayCursorEnabled && fPlayCursorPlaying; }
    void SetPlayCursorPlaying(bool aValue) { fPlayCursorPlaying = aValue; }
    bool PlayCursorEnabledClick() const { return fPlayCursorEnabled && fPlayCursorEnabledClick; }
    void SetPlayCursorEnabledClick(bool aValue) { fPlayCursorEnabledClick = aValue; }
    const tNotePosition& PlayCursorPosition() const { return fPlayCursorPosition; }
    const tVoiceNoteIndex& PlayCursorSelectedNote() const { return fPlayCursorSelectedNote; }
    void SetPlayCursorSelectedNote(const tVoiceNoteIndex& aIndex)
    {
        if (aIndex != fPlayCursorSelectedNote)
            fPlayCursorSelectedNote = aIndex;
    }
    void ResetPlayCursorSelectedNote() { fPlayCursorSelectedNote.Clear(); }
    /// The note toolbar's tool is the play cursor.
    bool PlayCursorSetMode() const { return fNoteToolbarState == tNoteToolbarState::ntsPlayCursor; }
    tNotePosition GetPlayCursorStartPosition() const;
    tVoiceNoteIndex GetFirstVoiceNoteIndex() const;
    void ResetPlayCursor();
    /// The first time to the first note, the next time to the very start.
    void RewindPlayCursor();
    void UpdatePlayCursorPosition(const tNotePosition& aPosition, tPlayCursorEventType aType, bool aForce,
                                  bool aNotify);
    tRect GetPlayCursorRect() const;
    tPoint GetPlayCursorPoint() const;
    tNotePtr GetPlayCursorSelectedNoteObject() const;
    tNoteToolbarState NoteToolbarState() const { return fNoteToolbarState; }

    bool SelectedVoiceSelectedItemMode() const { return fSelectedVoiceSelectedItemMode; }
    void SetSelectedVoiceSelectedItemMode(bool aValue) { fSelectedVoiceSelectedItemMode = aValue; }

    /// Highlights the bar being played, and scrolls smoothly to keep it in view. -1 for none.
    void SetBarPlaying(int aBar);
    int BarPlaying() const { return fBarPlaying; }
    bool IsBarPlayingScrolling() const { return fBarPlayingScrollTimer.IsRunning(); }

    // Scrolling.
    QScrollBar* ScrollBar() const { return fScrollBar; }
    void ScrollToTop();
    /// To the row of the play cursor.
    void ScrollToStart();
    const tStaffVisibleRows& VisibleRows() const { return fVisibleRows; }
    /// Whether a pan may move the score: always in a read-only editor, never while the student writes an answer.
    bool CanAutoScroll() const;
    /// A pan, in logical pixels: a zero position starts it, later ones move the score by their y from where it
    /// started. With aAutoSwitch, only where `CanAutoScroll`.
    void SetScrollValues(QPointF aPosition, bool aAutoSwitch);

    // Hit testing, in the bitmap's pixels.
    /// The MIDI tone at that height: `cNoTone` for none, `cPercussiveTone` on a percussion stave.
    int YToNote(int aY);
    bool DetectInputCursorOrNote(int aX, int aY, const tVoiceStaff& aVoice, bool aNoRectFallback,
                                 tInputCursor& aCursor) const;
    tVoiceNoteIndex DetectNoteInVoices(int aX, int aY, const std::vector<int>& aVoiceIndexes,
                                       bool aNoRectFallback) const;
    tVoiceNoteIndex DetectNote(int aX, int aY, tSpecificVoiceProperty aProperty, tEnumSet<tDetectNoteOption> aOptions,
                               bool* aFoundOnStave = nullptr) const;
    tVoiceNoteIndexDist DetectMouseNearestNoteInVoice(int aX, int aY, int aVoiceIndex) const;
    tVoiceNoteIndex DetectNearestNote(int aX, int aY, const std::vector<int>& aVoiceIndexes) const;

    /// The pitch offset that a cursor accidental means at a tone, and the value to write for an offset.
    int AccidentalOffset(int aValue, int aTone) const;
    int AccidentalFromOffset(int aOffset, int aTone) const;

    // Selected voice and solo; the voice list keeps the state.
    /// -1 without voices.
    int GetSelectedVoiceIndex() const;
    tVoicePtr GetSelectedVoice() const;
    void ChangeSelectedVoice(const tVoicePtr& aVoice);
    bool IsSoloSelectedVoiceEnabled() const;
    bool GetSoloSelectedVoice() const;
    void SetSoloSelectedVoice(bool aValue);

    bool MouseCursorVisible() const { return fMouseCursorVisible; }

    /// The rectangle of the input cursor; from the cache unless aRecalculate.
    virtual tRect GetInputCursorRect(const tInputCursor& aInputCursor, bool aRecalculate);
    tRect GetCountInPlayCursorRect(int aStaveIndex, int aRowIndex) const;

    // Layout, for callers that arrange several voices.
    int CalcNoteWidth(int aLength, bool aIgnoreNotationMode) const;
    /// For each note, the room that the signs of its chord take left of its head's left edge; 0 without signs.
    std::vector<int> SignRoom(const tVoiceStaff& aVoice) const;
    double GetMinimumStaffWidth(int aBarsPerRow);
    /// Moves a voice from the upper stave of a grand staff to the lower one when its tones lie mostly below
    /// middle C.
    void AutoAssignStaffDestinations();
    /// On grand staves, the first voice of each clef has its stems up and every later one down.
    void AutoAssignStemDirections();

    /// Adds room above and below a stave for that range of notation tones.
    void ExpandStaffMargins(bool aSetMinimum, int aStaveIndex, int aHighTone, int aLowTone);
    void ExpandAllStaffMargins(bool aSetMinimum);

    // Instrument.
    int GetLowestTone() const override;
    int GetHighestTone() const override;
    int GetHoverMidiTone() const override;
    double GetMinimumHeight() const override;
    void SetFrames(tImagesFrame* aFrames) override;
    void ProcessManagerEvent(tMngrBaseGlobal* aSender, tInstEvent aEvent, const tInstMsgData& aData) override;
    tHelpTopicDataArray GetHelpTopics() const override;

    /// The note toolbar told the staff which tool is chosen.
    void DoNoteToolbarChanged(tToolbarEventType aEvent, const tNotePtr& aNote);
    void UpdateSelectedVoiceSelectedItem();

protected:
    void PaintOffscreen(const tRect& aClientRect) override;
    void Resized() override;

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    /// Lends the painting a canvas of the bitmap and gives the glyph renderer the staff's line height, for one block.
    class tPaintTarget {
    public:
        tPaintTarget(tInstStaff& aStaff, tCanvas& aCanvas) : fStaff(aStaff), fOld(aStaff.fTargetCanvas)
        {
            fStaff.fTargetCanvas = &aCanvas;
            if (fStaff.fTTF)
                fScope.emplace(*fStaff.fTTF, aCanvas, fStaff.fLineHeight);
        }
        tPaintTarget(const tPaintTarget&) = delete;
        tPaintTarget& operator=(const tPaintTarget&) = delete;
        ~tPaintTarget() { fStaff.fTargetCanvas = fOld; }

    private:
        tInstStaff& fStaff;
        tCanvas* fOld;
        std::optional<tGlyphScope> fScope;
    };

    // Layout.
    void CalculateNotePositions(int& aFirstChangedBar);
    /// How far the label of a note reaches to the left and right of its note's x.
    struct tLabelExtents {
        int Position;  ///< the note's time
        int Stave;
        bool Below;
        int Left;
        int Right;
    };
    std::vector<tLabelExtents> LabelRoom(const tVoices& aVisible) const;
    /// Gives each note its width, and makes its x relative to the start of its bar.
    void PlaceNotesInBars(tVoiceStaff& aVoice, bool aNoRhythm);
    /// Where a note at aX from the start of aBar stands once the bar is squeezed into its row: the room that heads
    /// and signs need stays, only the rest of the spacing shrinks.
    int SqueezedX(int aBar, int aX) const;
    void CalculateFirstBarElements(int aLeft);
    /// The room that the signs and ledger lines of the notes at the start of the first bar need beyond the bar's left
    /// margin.
    int FirstNotesRoom() const;
    /// How much farther than before a black head, in line heights, a sign stands before the note's head.
    float HeadSignGap(const tNote& aNote) const;
    bool CalculateClickRects(const tVoiceStaff& aVoice, const std::vector<int>& aBars, int aMode);
    bool CalculateClickRectsAtPoint(int aX, int aY, const std::vector<int>& aVoiceIndexes, int aMode);
    int CalculateClapXPos(int aTime, int& aNoteIndex) const;
    void CalculateClapRect(tClap& aClap) const;
    void CalculateClapEndRect(tClap& aClap) const;
    void UpdateClapDown(tClap& aClap);
    void UpdateClapUp(tClap& aClap);
    int ToneAtStaveY(int aStaveIndex, int aRow, int aY, bool aGrandStaffRules) const;

    // Recalculation stages.
    void DoRecalculateBasicValues();
    void PrepareSheet();
    void DoRecalculateNoteChange();
    void DoRecalculateInputCursor();
    void PrepareNotes(int aVisibleVoiceIndex, const tVoices& aVisible);
    void SetNotePositionRect(tNote& aNote, const tVoiceStaff* aVoice);
    static int RestNotationTone(tClefType aClef);
    /// Voices that share a stave and leave their stems to their pitch get them up in the first and down in the others.
    /// Answers where it directed aVoice's stems; `sdAutoFromPitch` where it left them.
    tStemDirectionSetting SeparateVoiceStems(tVoiceStaff& aVoice);
    /// Directs the stems of voices that share a stave, and has the staves' contents count them so.
    void CountSeparatedStems();
    /// Moves note labels off each other and off the heads, stems and signs that they would cover.
    void PlaceNoteLabels(const tVoices& aVisible);
    void ArrangeNotes(int aPosition, const tVoices& aVisible, const std::vector<int>& aIndexes);
    void CalculateClaps();
    void CalculateSubBarPositions();
    void CalculateVisibleRows();
    void UpdateScrollBar();
    void UpdatePageLabelSize();
    /// The score is taller than the client area.
    bool NeedsScrollBar() const;
    void ScrollBarChange(int aValue);
    void SetScrollValue(int aValue);

    // Painting.
    void PaintStaffSection(const tVoiceListStaff& aVoices);
    void PaintNotesSection(tVoiceListStaff& aVoices);
    void PaintTimeSlots(const tVoices& aVisible);
    void PaintFinalSection(tVoiceListStaff& aVoices);
    void DrawStaffBackground(const QRectF& aRect);
    void DrawStaffLines(int aRow);
    void DrawStaveBrackets(int aRow);
    void DrawClefs(int aRow);
    void CalculateStaveMarkings();
    void CalculateStaveMarkingVoices(const tVoices& aVoices, tVoiceRole aRole, bool aAnswered, bool aIsChords);
    void DrawStaveMarkings(int aRow);
    void DrawStaveMarking(const tRect& aRect, tStaveMarkingType aType, bool aDimmed, bool aIsChords,
                          bool aChordsMarking);
    void DrawKeySignatures(int aRow, const tKey& aKey);
    void DrawTimeSignatures(int aRow);
    void DrawBarNumber(int aRow);
    bool DrawTonicTones(int aRow);
    /// The first tone that the edit voice shows before its answer, if any.
    tNotePtr ShownFirstTone() const;
    /// The width from the opening parenthesis to the closing one of the tonic tones, with aFirstSign drawn before the
    /// tones when the first tone is shown.
    int TonicTonesBracketWidth(const std::optional<tAccidental>& aFirstSign) const;
    /// Puts the tonic tones and the first tone of aStave in parentheses and makes aBox their click rectangle; an empty
    /// box stands for none shown.
    void EncloseTonicTones(int aStave, const tRect& aBox, bool aTonicShown, bool aFirstToneShown);
    void DrawStaveLabels();
    void DrawSwingMarking();
    void DrawInputCursor();
    void DrawMouseAccidentals();
    void DrawBarLines();
    void DrawPageLabel();
    void DrawSubBars();
    void DrawSubBar(int aBarNum);
    void DrawPlayCursor(const tRect& aRect, bool aVisible);
    void DrawBarPlayingLine(int aBarNum, bool aVisible);
    int GetPlayCursorMarkerHeight(bool aFull) const;
    void SetGrayedColor(bool aGrayed, bool aFill, bool aStroke);

    // Notes and marks.
    void DrawLedgerLines(const tNote& aNote, const tRect& aStaveRect);
    /// Without aOwnStem the head goes without stem and flag: a chord has one of each, from `DrawChordStem`.
    void DrawNote(const tNote& aNote, bool aOwnStem = true);
    /// The one stem and flag of the unbeamed chord of notes aFirst to aLast that share a stave.
    void DrawChordStem(const tVoiceStaff& aVoice, int aFirst, int aLast);
    /// The note of aIndex's chord whose stem the chord's heads share: the one at the stem's far end, which keeps the
    /// heads' column when a second puts a head on the other side.
    static int ChordStemNote(const tVoiceStaff& aVoice, int aIndex);
    void DrawNoteLabel(const tNote& aNote);
    /// Note labels are drawn at one size, in bold in the classical look; they are measured so.
    static constexpr int cNoteLabelTextSize = 180;
    bool NoteLabelsBold() const { return fTTStyle == tTTFStyle::ttClassical; }
    void DrawEvaluation(const tNote& aNote);
    void DrawChordSymbol(const tNote& aNote);
    void DrawBeams(const tVoiceStaff& aVoice);
    /// The beams and stems of the notes from aFirst to aLast, which end a beam group; aExtreme is its note farthest
    /// from the beam.
    void DrawBeamGroup(const tVoiceStaff& aVoice, int aFirst, int aLast, const tNote& aExtreme, bool aPercussion);
    void DrawBeamRect(QRectF aRect);
    void DrawTuplets(const tVoiceStaff& aVoice);
    void DrawTuplet(const tVoiceStaff& aVoice, int aFirst, int aLast);
    void DrawTies(const tVoiceStaff& aVoice);
    void DrawRests(const tVoiceStaff& aVoice);
    void DrawToneSteps(const tVoiceStaff& aVoice);
    void DrawClaps();
    void DrawClap(const tClap& aClap);
    void DrawPitchCurve(const tListOfPitch* aItems);

    // Mouse.
    /// Where a left click landed, what the exercise allows it, and what its handling has done so far.
    struct tLeftClick {
        int X = 0;
        int Y = 0;
        tStaveAndRow At;
        bool Answered = false;
        bool PlayClicks = false;
        bool VoiceChanged = false;
        bool PlaySelected = false;
    };
    void MouseDownLeft(int aX, int aY, bool& aNoteClick, bool& aSuppressMouseDown);
    /// Selects the voice whose stave was clicked; false where that is all the click does.
    bool SelectVoiceAtClick(tLeftClick& aClick);
    /// The solo marking, the count-in cursor and the tonic tones beside a stave; true where one took the click.
    bool ClickStaveMarking(const tLeftClick& aClick);
    /// Plays from the clicked note where the play cursor takes clicks; true where nothing else may.
    bool ClickPlayCursor(tLeftClick& aClick);
    /// Places the input cursor in the clicked voice, or clicks its note.
    void ClickVoice(const tLeftClick& aClick, const tVoicePtr& aVoice, bool& aNoteClick, bool& aSuppressMouseDown);
    /// Where notes can only be changed, or the answer is given, a cursor between notes moves onto one.
    void SnapCursorOntoNote(const tLeftClick& aClick, const tVoiceStaff& aVoice, bool aModifyOnly,
                            tInputCursor& aCursor) const;
    bool DetectHoverAndCursor(int aX, int aY);
    void UpdateCursorAccidental(int aTone, int aX);
    bool UpdateMouseCursor(const tVoicePtr& aVoice, const tInputCursor& aCursor, const tNotePtr& aNote, bool aHit,
                           bool aOnMarking, bool aOnTonic, bool aOnSubBar);
    void SetMouseCursorMode(tMouseCursorMode aMode);
    void ShowMouseCursor(bool aVisible);
    tVoiceNoteIndex DetectSubBarNote(int aX, int aY, bool aMouseDown, bool& aDragging);
    bool DoSubBarMouseDown(int aX, int aY, bool aMouseDown, tVoiceNoteIndex& aIndex);
    tVoiceNoteIndex PlayCursorClick(int aX, int aY);
    tStaveAndRow UpperStaveAndRowAt(int aX, int aY, bool aWithMarkings) const;
    bool IsAutoChangeSelectedVoice() const;
    bool IsTonicTonesShown(int aRow) const;
    bool IsInTonicTonesClickRect(int aStave, int aRow, int aX, int aY) const;
    bool IsCountInPlayCursorShown(int aRow) const;
    bool IsInCountInPlayCursorRect(int aStave, int aRow, int aX, int aY) const;
    bool IsInStaveMarkingClickRect(int aStave, int aRow, int aX, int aY) const;
    void PlayTonicTones();
    /// The manager's cursor accidental, asked afresh each time; none counts as 0.
    int CursorAccidentalValue() const;

    // Zoom and playback.
    bool DoAutoZoom2rows();
    /// Sets the zoom without telling the zoom handler; answers whether anything changed.
    bool ApplyZoom(double aZoom);
    /// The height of the sheet's score that this staff shows. There must be a sheet.
    int ScoreHeight() const;
    /// Whether buttons of the note toolbar stand on the staff.
    bool ShowsNoteTools() const;
    /// A single row taller than the staff, such as two grand staves one above the other, is zoomed out until it fits.
    bool FitSingleRow();
    void BarPlayingScrollTimerEvent();
    void SetSelectedVoiceSelectedItemOptions(const tVoiceNoteIndex& aNew, const tVoiceNoteIndex& aOld);
    void ZoomButtonClick(int aTag);
    void CreateZoomControls();
    void PlaceZoomControls();

    /// The sheet parameters of the manager's voice list.
    tSheetParams* Sheet() const;

    tStaffZoomChangedEvent fOnZoomChanged;
    tFitFloatingBarProc fOnFitFloatingBar;
    tOnSubBarPositionChangedEvent fOnSubBarPositionChanged;

    QPointF fCurrentPoint;
    int fLineHeight = 0;
    int fNoteHeadVertMargin = 0;
    bool fMouseControlsAccidentals = true;
    QPointer<tImagesStaff> fStaffFrames;
    tAccidental fTmpDragAccidental{tAccidentalUse::auCursor};
    std::unique_ptr<tLabelPage> fPageLabel;
    /// Whether the hovered tone follows the mouse.
    bool fAllowMouseMovement = true;
    tCalcNeeded fCalcNeeded = tCalcNeeded::cnAll;
    bool fDoAutoZoom = false;
    tRect fCachedInputCursorRect;
    tTTFStyle fTTStyle = tTTFStyle::ttNone;
    std::optional<tStaffTruetype> fTTF;
    tInstVectorSymbols fVectorSymbols;
    /// The columns of notes of one bar, as the spacing laid them out before the rows were known.
    struct tBarColumns {
        int Start = 0;  ///< of the bar, on the line of all notes
        int End = 0;    ///< the room of its notes, from its start
        /// Each column's x from the bar's start, and the part of its distance from the column before that its heads
        /// and signs need (of the first column, all of it).
        std::vector<std::pair<int, int>> Columns;
    };
    std::vector<tBarColumns> fBarColumns;
    float fShortestNoteLengthInv = 1.0F / 300;
    int fRow = -1;
    int fMouseClickXpos = 0;
    /// A note of the edit voice; the manager may free it at any event.
    std::weak_ptr<tNote> fMouseHoverNote;
    tNoteToolbarState fNoteToolbarState = tNoteToolbarState::ntsNormal;
    tCanvas* fTargetCanvas = nullptr;
    int fToolbarScrollbarMargin = -1;
    int fToolbarFloatingPosition = -2;
    int fPitchCurvePreviousRowIndex = 0;
    bool fShowClaps = true;
    bool fShowPitchCurve = false;
    tStaffTimeNotationMode fTimeNotationMode = tStaffTimeNotationMode::tnTimeProportional;
    bool fShowBarNumbers = false;
    tMouseCursorMode fMouseCursorMode = tMouseCursorMode::mcmNotSet;
    bool fMouseCursorVisible = true;
    QScrollBar* fScrollBar = nullptr;
    /// The scroll value where the pan began.
    int fScrollBeginScrollPos = 0;
    int fBarPlaying = -1;
    int fBarPlayingScrollDelta = 0;
    int fBarPlayingScrollTarget = 0;
    tTimer fBarPlayingScrollTimer;
    tStaffVisibleRows fVisibleRows;
    tCtrlSkinBtnIcon* fButtonZoomMinus = nullptr;
    tCtrlSkinBtnIcon* fButtonZoomPlus = nullptr;
    QLabel* fLabelZoomValue = nullptr;
    const tSkinBtnHost* fZoomSkinBtnHost = nullptr;
    tSkinBtnHost fZoomOnPaper;  ///< the zoom buttons' copy of it; the program's skins never change
    tIsSubBarMouseDownMode fIsSubBarMouseDownMode = tIsSubBarMouseDownMode::smdOff;
    tNotePosition fSubBarPositionStart;
    tNotePosition fSubBarPositionEnd;
    bool fPlayCursorEnabled = false;
    bool fPlayCursorPlaying = false;
    bool fPlayCursorEnabledClick = false;
    tNotePosition fPlayCursorPosition;
    tVoiceNoteIndex fPlayCursorSelectedNote;
    bool fSelectedVoiceSelectedItemMode = false;
    tVoiceNoteIndex fSelectedVoiceSelectedItem;
    /// Holds the note that a click posted until the click ends: the eraser may take it out of the voice.
    tNotePtr fClickedNote;
    /// Moves of the scroll bar that painting asked for wait until the painting is over.
    tDeferredCalls fDeferred;
    bool fInPainting = false;
};
