#include "screens/exercise/exercise_contents_form.h"

#include "answers/inputs/inst_audio_input.h"
#include "answers/inputs/inst_midi_input.h"
#include "answers/managers/mngr_clap.h"
#include "answers/managers/mngr_drag_tone.h"
#include "answers/managers/mngr_pitch.h"
#include "answers/managers/mngr_rhythm_correction.h"
#include "answers/managers/mngr_timed_chord_prog.h"
#include "answers/managers/mngr_timed_cursor.h"
#include "answers/managers/mngr_untimed_cursor.h"
#include "answers/strings.h"
#include "answers/toolbar/vm_note_toolbar.h"
#include "controls/base/canvas.h"
#include "controls/exercise/clap.h"
#include "controls/exercise/control_buttons.h"
#include "controls/exercise/imitation_bars.h"
#include "controls/exercise/microphone.h"
#include "controls/exercise/question_progress.h"
#include "controls/glyphs/staff_truetype.h"
#include "controls/help/help_topics.h"
#include "controls/look/program_look.h"
#include "controls/skins/styling.h"
#include "controls/windows/actions.h"
#include "engine/exercises/exc_base.h"
#include "engine/kernel/exercise_screen_steps.h"
#include "engine/kernel/kel_kernel.h"
#include "foundation/assets/assets.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"
#include "instruments/buttons/inst_chord_quality.h"
#include "instruments/buttons/inst_multiple_choice.h"
#include "instruments/guitar/inst_guitar.h"
#include "instruments/images/images_background.h"
#include "instruments/images/images_guitar.h"
#include "instruments/images/images_piano.h"
#include "instruments/images/images_staff.h"
#include "instruments/images/images_tone.h"
#include "instruments/piano/inst_piano.h"
#include "instruments/solfege/inst_solfege.h"
#include "instruments/staff/inst_staff.h"
#include "instruments/text/inst_tone_ladder.h"
#include "instruments/text/inst_tone_names.h"
#include "instruments/toolbar/note_toolbar.h"
#include "questions/strings.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/profile_string.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"
#include "users/strings.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>

using enum tVisibleElement;
using enum tScreenElementOption;
using enum tExcGuiProperty;

namespace {

constexpr tAlphaColor cGround = 0xFF383838;
constexpr tAlphaColor cHintColor = 0xFFFFA500;
constexpr tAlphaColor cHintBackdrop = 0xD0282828;
constexpr int cClapLatencyLimitMs = 50;
/// How far the instructions hint's arrow reaches into the button bar.
constexpr int cInstructionsArrowReach = 20;

/// The text of a hint, on a dark backdrop of its own, so that no staff line runs through it.
class tHintText : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* aEvent) override
    {
        QPainter lPainter(this);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(Qt::NoPen);
        lPainter.setBrush(QColor::fromRgba(cHintBackdrop));
        lPainter.drawRoundedRect(QRectF(rect()), 6, 6);
        lPainter.end();
        QLabel::paintEvent(aEvent);
    }
};

/// A first-use hint: an orange text with a curved arrow that points at what it explains.
QWidget* MakeHint(QWidget* aParent, QLabel*& aText, bool aArrowFirst, double aArrowRotation)
{
    auto* const lHint = new QWidget(aParent);
    auto* const lLayout = new QHBoxLayout(lHint);
    lLayout->setContentsMargins(0, 0, 0, 0);
    auto* const lArrow = new QLabel(lHint);
    QImage lImage = BitmapLoadFromResource("Arrow_Curve_Orange");
    if (!lImage.isNull() && aArrowRotation != 0)
        lImage = lImage.transformed(QTransform().rotate(aArrowRotation));
    lArrow->setPixmap(QPixmap::fromImage(lImage));
    aText = new tHintText(lHint);
    aText->setWordWrap(false);
    aText->setContentsMargins(8, 2, 8, 2);
    SetTextColor(aText, cHintColor);
    SetFontSize(aText, 16, true);
    if (aArrowFirst) {
        // The arrow's head reaches into the button bar; the text stays above the bar, clear of the title it explains.
        lLayout->addWidget(lArrow, 0, Qt::AlignTop);
        auto* const lTextColumn = new QVBoxLayout;
        lTextColumn->addStretch();
        lTextColumn->addWidget(aText);
        lTextColumn->addSpacing(cInstructionsArrowReach);
        lLayout->addLayout(lTextColumn);
    } else {
        lLayout->addWidget(aText, 0, Qt::AlignBottom);
        lLayout->addWidget(lArrow, 0, Qt::AlignTop);
    }
    lHint->hide();
    return lHint;
}

}  // namespace

tExerciseContentsForm::tExerciseContentsForm(tKelKernel& aKernel, QWidget* aParent)
    : QWidget(aParent), fKernel(aKernel), fLayoutMain(new QWidget(this))
{
    hide();
    Guarded("tExerciseContentsForm.Create", [&] { CreateImages(); });
    Guarded("tExerciseContentsForm.FormCreate", [&] {
        CreateControls();
        RegisterElements();
        fScreenElements.SetScreenSizeAdaption(OSGetScreenSizeAdaption());
        WireEvents();
        fLayoutMain->setEnabled(false);
        fLanguage = tProgStr::AddNotifyMeOnLoad([this] { LoadLanguage(); }, "tExerciseContentsForm.FormCreate");
        fSettingsNotify = tGUINotify::AddNotifyEvent(
            [this](tGUINotifyEventType aEvent) { UpdateFromUserSettings(aEvent); }, "tExerciseContentsForm.FormCreate");
        AttachHelpTopics();
    });
}

tExerciseContentsForm::~tExerciseContentsForm()
{
    fLanguage = {};
    fSettingsNotify = {};
    if (gAudioInput)
        gAudioInput->SetOnPeakMeter1({});
    gOnRecordingEnabled = nullptr;
    fKernel.SetView(nullptr);
    tExerciseList& lList = fKernel.Exercises();
    lList.SetOnExcGuiPropertyChanged({});
    lList.ExSharedRes().OnAssignManager = nullptr;
    // The exercise must not keep a manager that goes with this form
    for (tExcBase* const lExercise : lList.Items())
        lExercise->SetInstrumentManager(nullptr);
    fNoteToolbar.reset();
    delete fLayoutMain;  // it may live in the main window meanwhile; the instruments go before their managers
}

void tExerciseContentsForm::CreateImages()
{
    fPianoImages = std::make_unique<tImagesPiano>();
    fPianoImages->LoadProgramImages();
    fGuitarImages = std::make_unique<tImagesGuitar>();
    fGuitarImages->LoadProgramImages(1);
    fGuitarImages2 = std::make_unique<tImagesGuitar>();
    fGuitarImages2->LoadProgramImages(2);
    fStaffImages = std::make_unique<tImagesStaff>();
    fStaffImages->LoadProgramImages();
    fToneImages = std::make_unique<tImagesTone>();
    fToneImages->HoverColor = 0x64A0A0A0;
    fToneImages->DragColor = 0x640000FF;
    fToneImages->DragFontColor = 0xFFFFFFFF;
    fButtonBackground = std::make_unique<tImagesBackground>();
    fButtonBackground->Color = cGround;
    fBackgroundImage = std::make_unique<tImagesBackground>();
    fBackgroundImage->Color = cGround;
    fBackgroundImage->Stretched = true;
}

void tExerciseContentsForm::CreateControls()
{
    fAudioInput = std::make_unique<tInstAudioInput>();
    fMidiInput = std::make_unique<tInstMidiInput>();
    fMidiInput->SetOneNoteInput(true);

    // The ground is painted by its background set, is a clap surface, and its size drives the layout
    fLayoutMain->setAttribute(Qt::WA_OpaquePaintEvent);
    fLayoutMain->installEventFilter(this);

    fStaff = new tInstStaff(fLayoutMain);
    fStaff->SetFrames(fStaffImages.get());
    fStaff->SetZoomButtonSkinBtnHost(&DataModule_Styling().SkinBtnHost_StaffZoom);
    fChordQuality = new tInstChordQuality(fLayoutMain);
    fGuitar = new tInstGuitar(fLayoutMain);
    fGuitar->SetFrames(fGuitarImages.get());
    fGuitar->SetToneImages(fToneImages.get());
    fGuitar->SetFretBoardHeight(120);
    fPiano = new tInstPiano(fLayoutMain);
    fPiano->SetFrames(fPianoImages.get());
    fPiano->SetToneImages(fToneImages.get());
    fMultipleChoice = new tInstMultipleChoice(fLayoutMain);
    for (tInstButton* const lButtons : std::initializer_list<tInstButton*>{fChordQuality, fMultipleChoice}) {
        lButtons->SetBackgroundInterior(fButtonBackground.get());
        // Clear of the window's sides and of each other, so that the frame a chosen or marked button shows stays whole
        lButtons->setContentsMargins(20, 0, 20, 0);
        lButtons->SetButtonBorderSpacing(10);
        lButtons->SetFrameThickness(3);
    }
    fSolfegeKeyboard = new tInstSolfege(fLayoutMain);
    fSolfegeKeyboard->SetFrameThickness(3);
    // The button instruments take the height their buttons need when these change, such as when an exercise gives
    // them its options before its first question: the screen is laid out anew around them
    for (tInstButton* const lButtons :
         std::initializer_list<tInstButton*>{fChordQuality, fMultipleChoice, fSolfegeKeyboard})
        lButtons->SetOnHeightChange([this] { UpdateLayout(); });
    fInstToneNames = new tInstToneNames(fLayoutMain);
    fInstToneLadder = new tInstToneLadder(fLayoutMain);
    fControlButtons = new tCtrlBtnHost(fLayoutMain);
    fControlButtons->LoadImages();
    fControlButtons->setFocusPolicy(Qt::TabFocus);  // a stop of the screen's Tab order, which hands on to a button
    fCtrlImitationBars = new tCtrlImitationBars(fLayoutMain);
    fCtrlImitationBars->installEventFilter(this);
    fCtrlClap = new tCtrlClap(fLayoutMain);
    fCtrlMicrophone = new tCtrlMicrophone(fLayoutMain);
    fQuestionProgress = new tCtrlQuestionProgress(fLayoutMain);
    fQuestionMark = new QLabel(fLayoutMain);
    fQuestionMark->setAlignment(Qt::AlignCenter);
    fQuestionMark->setPixmap(QPixmap::fromImage(BitmapLoadFromResource("AID_QuestionMark")));
    for (QWidget* const lControl : fLayoutMain->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        lControl->hide();

    fInstructionsHere = MakeHint(fLayoutMain, fInstructionsText, true, 0);
    fExOptionsHere = MakeHint(fLayoutMain, fExOptionsText, false, 180);
    for (QWidget* const lHint : {fInstructionsHere, fExOptionsHere})
        lHint->installEventFilter(this);

    fActionPlayTonic = new QAction(this);
    fActionPlayTonic->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    fActionUndo = new QAction(this);
    fActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (QAction* const lAction : {fActionPlayTonic, fActionUndo}) {
        lAction->setShortcutContext(Qt::ApplicationShortcut);
        lAction->setVisible(false);
        fLayoutMain->addAction(lAction);
    }

    fVMNoteToolbar = std::make_unique<tVMNoteToolbar>();
    fNoteToolbar = std::make_unique<tNoteToolbar>(
        fStaff, &DataModule_Styling().SkinBtnHost_ExerciseContents_NoteToolbar, *fVMNoteToolbar);
}

void tExerciseContentsForm::RegisterElements()
{
    const auto lAddInst = [this](tVisibleElement aType, tInstBase* aInstrument, tScreenElementOptions aOptions,
                                 double aTop = 0, double aBottom = 0) {
        fScreenElements.Add(std::make_unique<tInstScreenElement>(aType, aInstrument, aOptions, aTop, aBottom));
    };
    const auto lAdd = [this](tVisibleElement aType, QWidget* aControl, tScreenElementOptions aOptions, double aTop = 0,
                             double aBottom = 0) {
        fScreenElements.Add(std::make_unique<tScreenElement>(aType, aControl, aOptions, aTop, aBottom));
    };
    const tScreenElementOptions lSpace{seoAllowSpaceAbove, seoAllowSpaceBelow};
    const tScreenElementOptions lGrow = lSpace | tScreenElementOptions{seoAutoAdjustHeight};
    lAddInst(ewStaff, fStaff, lGrow);
    lAddInst(ewChordQuality, fChordQuality, lSpace);
    lAddInst(ewGuitar, fGuitar, lGrow, 10, 10);
    lAddInst(ewPiano, fPiano, lGrow | tScreenElementOptions{seoHorizCenter});
    lAddInst(ewMultipleChoice, fMultipleChoice, lSpace);
    lAddInst(ewSolfege, fSolfegeKeyboard, lSpace);
    lAddInst(ewInstToneNames, fInstToneNames, lGrow);
    lAddInst(ewInstToneLadder, fInstToneLadder, lGrow);
    lAdd(ewControlButtons, fControlButtons, {}, 16);
    lAdd(ewBarLights, fCtrlImitationBars, {seoAllowSpaceAbove});
    lAdd(ewClap, fCtrlClap, {seoCanReduceFixedHeight});
    lAdd(ewMicrophone, fCtrlMicrophone, {seoCanReduceFixedHeight});
    lAdd(ewQuestionProgress, fQuestionProgress, {seoAllowSpaceBelow}, 1, 2);
    lAdd(ewQuestionMark, fQuestionMark, lSpace, 20, 20);
}

void tExerciseContentsForm::WireEvents()
{
    tExerciseList& lList = fKernel.Exercises();
    const auto lTab = [this](tVisibleElement aFrom, bool aForward, int aIndex) {
        if (tExcBase* const lExercise = Selected())
            fScreenElements.DoMainTabAction(lExercise->GUIState(), aFrom, aForward, aIndex);
    };
    fControlButtons->SetOnTabAction(lTab);
    fSolfegeKeyboard->SetOnTabAction(lTab);
    fChordQuality->SetOnTabAction(lTab);
    fMultipleChoice->SetOnTabAction(lTab);
    fCtrlClap->SetOnTabAction(lTab);

    fManagers.Clap.SetOnClapReceived([this](bool aDown) { fCtrlClap->Clap(aDown); });
    connect(fCtrlClap, &tCtrlClap::OnClapDown, this, [this] { fManagers.Clap.DoClapDown(); });
    connect(fCtrlClap, &tCtrlClap::OnClapUp, this, [this] { fManagers.Clap.DoClapUp(); });
    connect(fCtrlClap, &tCtrlClap::OnClapIsAudibleChanged, this, [this](bool aValue) { ClapIsAudibleChanged(aValue); });
    fManagers.Pitch.SetOnPitchSounding([this](bool aOn) { fCtrlMicrophone->DoSoundOnChanged(aOn); });
    fAudioInput->SetOnPitchSounding([this](bool aOn) { fCtrlMicrophone->DoSoundOnChanged(aOn); });
    if (gAudioInput) {
        gAudioInput->SetOnPeakMeter1([this](int aPeakDB) { fCtrlMicrophone->DoPeakValueChanged(aPeakDB); });
        gOnRecordingEnabled = [] {
            if (gAudioInput)
                gAudioInput->CheckNotifyRecordingPermission();
        };
    }

    lList.ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) { SetActiveManager(aExercise); };
    fControlButtons->SetButtonActionExecuteEvent([&lList](int aButton) { lList.Action_CtrlBtnExecute(aButton); });
    connect(fActionPlayTonic, &QAction::triggered, this, [&lList] { lList.Action_PlayTonicExecute(); });
    connect(fActionUndo, &QAction::triggered, this, [&lList] { lList.Action_UndoExecute(); });
    fVMNoteToolbar->SetOnUndoEvent([&lList] { lList.Action_UndoExecute(); });
    fStaff->SetOnFitFloatingBar([this](tInstStaff& /*aStaff*/, int aPosition, int aRightMargin) {
        fNoteToolbar->DoFitFloatingBar(aPosition, aRightMargin);
    });
    fStaff->SetOnZoomChanged([this](tInstStaff& /*aSender*/, double aZoom) { StaffZoomChanged(aZoom); });
    lList.SetOnExcGuiPropertyChanged(
        [this](const tExGuiState& aSender, tExcGuiProperty aProperty) { DoExcGuiPropertyChanged(aSender, aProperty); });
    fKernel.SetView(this);
}

void tExerciseContentsForm::AttachHelpTopics()
{
    tHelpTopics::Add(fQuestionProgress, str::HelpQuestionProgress, -0.2, 0.0, 0);
    tHelpTopics::Add(fMultipleChoice, str::HelpMultipleChoice, -40, 0, tReferencePoint::rpsCenter);
    if (OSIsSmallScreen())
        tHelpTopics::Add(fCtrlImitationBars, str::HelpImitationBars, -0.2, 0.0, 0);
    else
        tHelpTopics::Add(fCtrlImitationBars, str::HelpImitationBars, 0, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fChordQuality, str::HelpChordQuality, 0, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fCtrlClap, str::HelpClapPad, 0, 0, tReferencePoint::rpsCenter);
    tHelpTopics::Add(fCtrlMicrophone, str::HelpMicrophone, 0, 0, tReferencePoint::rpsCenter);
    using enum tNoteToolElement;
    for (const auto& [lTool, lLine] : {std::pair{nteClearStaff, str::HelpClearStaff},
                                       {nteEraser, str::HelpEraser},
                                       {nteRestNoteToggle, str::HelpRestToggle},
                                       {nteFlat, str::HelpAccidentals},
                                       {nteTied, str::HelpTie},
                                       {ntePlayCursorSet, str::HelpPlayCursorSet},
                                       {ntePlayCursorRewind, str::HelpPlayCursorRewind}})
        fVMNoteToolbar->SetHelpHint(lTool, lLine);
}

void tExerciseContentsForm::LoadLanguage()
{
    fInstructionsText->setText(ProgStr(str::InstructionsHere));
    const QString lOptions = ProgStr(str::ExOptionsHere);
    fExOptionsText->setText(lOptions.isEmpty() ? ProgStr(str::ExerciseOptions) : lOptions);
    fActionPlayTonic->setText(ProgStr(str::SetupPlayTonic));
    fActionUndo->setText(ProgStr(str::Undo));
    for (const auto& [lInstrument, lLine] : {std::pair<tInstBase*, int>{fChordQuality, str::InstrumentChordQuality},
                                             {fMultipleChoice, str::InstrumentMultipleChoice},
                                             {fSolfegeKeyboard, str::InstrumentSolfege},
                                             {fInstToneNames, str::InstrumentToneNames},
                                             {fInstToneLadder, str::InstrumentToneLadder}})
        lInstrument->SetCaption(ProgStr(lLine));
    for (QWidget* const lHint : {fInstructionsHere, fExOptionsHere})
        lHint->adjustSize();
}

tExcBase* tExerciseContentsForm::Selected() const
{
    return fKernel.Exercises().Selected();
}

void tExerciseContentsForm::SetExerciseActions(bool aCanPlayTonic, bool aCanUndo)
{
    fActionPlayTonic->setVisible(aCanPlayTonic);
    fActionUndo->setVisible(aCanUndo);
}

void tExerciseContentsForm::SetMainLayoutVisible(bool aVisible)
{
    for (QWidget* const lControl : fLayoutMain->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!aVisible)
            lControl->hide();
    if (aVisible)
        ApplyVisibleInstruments();
}

void tExerciseContentsForm::DoExcGuiPropertyChanged(const tExGuiState& aSender, tExcGuiProperty aProperty)
{
    Guarded("tExerciseContentsForm.DoExcGuiPropertyChanged", [&] {
        switch (aProperty) {
        case egpCanPlayTonic: fActionPlayTonic->setEnabled(aSender.GetBooleanValue(aProperty)); break;
        case egpAssigned:
            fControlButtons->SetButtonSettings(const_cast<tCtrlBtnSettings*>(&aSender.CtrlBtnSettings()));
            break;
        case egpUpdateWorkarea: UpdateWorkareaGUI(); break;
        case egpTempGroupVisible: ApplyVisibleInstruments(); break;
        case egpInitialHintsVisible:
            fInstructionsHere->setVisible(aSender.GetBooleanValue(aProperty));
            fExOptionsHere->setVisible(aSender.GetBooleanValue(aProperty));
            UpdateLayout();
            break;
        case egpSetButtonFocus: SetButtonFocus(aSender.GetIntegerValue(aProperty)); break;
        case egpQuestionProgFixedQuestions: fQuestionProgress->SetFixedCount(aSender.GetIntegerValue(aProperty)); break;
        case egpQuestionProgSupplQuestions:
            fQuestionProgress->SetSupplementalCount(aSender.GetIntegerValue(aProperty));
            break;
        case egpQuestionProgSelected: fQuestionProgress->SetCurrentQuestion(aSender.GetIntegerValue(aProperty)); break;
        case egpQuestionProgSetResult: fQuestionProgress->SetQuestionResult(aSender.GetIntegerValue(aProperty)); break;
        case egpQuestionProgReset: fQuestionProgress->ResetProgress(); break;
        case egpUpdateCtrlBtn: fControlButtons->UpdateButton(aSender.GetIntegerValue(aProperty)); break;
        case egpPlayingButtonIndex: fControlButtons->SetPlayingButton(aSender.GetIntegerValue(aProperty)); break;
        case egpStopPlaying: fControlButtons->StopPlaying(); break;
        case egpInfoText: fControlButtons->SetInfoText(aSender.GetStringValue(aProperty)); break;
        case egpInfoTextSub: fControlButtons->SetInfoTextSub(aSender.GetStringValue(aProperty)); break;
        case egpInfoTextSubTmp: fControlButtons->SetInfoTextSubTmp(aSender.GetStringValue(aProperty)); break;
        case egpTimeLimitText: fControlButtons->SetTimeLimitText(aSender.GetStringValue(aProperty)); break;
        case egpPlayQuestionLimitText:
            fControlButtons->SetPlayQuestionLimitText(aSender.GetStringValue(aProperty));
            break;
        case egpThumpsUpDown: fControlButtons->SetThumbsUpDown(aSender.GetIntegerValue(aProperty)); break;
        case egpStarRating: fControlButtons->SetStarRating(aSender.GetIntegerValue(aProperty)); break;
        case egpSilentModeSymbol: fControlButtons->SetShowSilentModeSymbol(aSender.GetBooleanValue(aProperty)); break;
        default:
            if (Ord(aProperty) >= Ord(egpFlowControlVisible) && Ord(aProperty) <= Ord(egpFlowBarsAnswer))
                ApplyFlowProperty(aSender, aProperty);
            else
                ApplyInstrumentProperty(aSender, aProperty);
        }
    });
}

void tExerciseContentsForm::ApplyFlowProperty(const tExGuiState& aSender, tExcGuiProperty aProperty)
{
    tCtrlImitationBars& lBars = *fCtrlImitationBars;
    const auto lBarCount = [&](tPlayingSection aSection) {
        lBars.SetBarCount(aSection, aSender.GetIntegerValue(aProperty));
    };
    switch (aProperty) {
    case egpFlowControlVisible: lBars.setVisible(aSender.GetBooleanValue(aProperty)); break;
    case egpFlowRefresh: lBars.FullRepaint(); break;
    case egpFlowLargeIcons:
        lBars.SetLargeIcons(aSender.GetBooleanValue(aProperty));
        UpdateLayout();
        break;
    case egpFlowTimeSignature:
        if (aSender.FlowTimeSignature())
            lBars.SetTimeSignature(*aSender.FlowTimeSignature());
        else
            lBars.SetTimeSignature(std::nullopt);
        break;
    case egpFlowRepetitionSign:
        lBars.SetShowQuestionRepetition(static_cast<tFlowBarsQuestionRepetition>(aSender.GetIntegerValue(aProperty)));
        break;
    case egpFlowContinousSign: lBars.SetShowContinousSymbol(aSender.GetBooleanValue(aProperty)); break;
    case egpFlowAnswerText: lBars.SetStrAnswerText(aSender.GetStringValue(aProperty)); break;
    case egpFlowBarIsTone: lBars.SetBarIsTone(aSender.GetBooleanValue(aProperty)); break;
    case egpFlowBarHighlight: lBars.SetBarHighlight(aSender.GetIntegerValue(aProperty)); break;
    case egpFlowBarsTonality: lBarCount(tPlayingSection::psTonicTones); break;
    case egpFlowBarsFirstTone: lBarCount(tPlayingSection::psFirstTone); break;
    case egpFlowBarsCountInQuestion: lBarCount(tPlayingSection::psCountInQuestion); break;
    case egpFlowBarsQuestion: lBarCount(tPlayingSection::psQuestion); break;
    case egpFlowBarsCountInAnswer: lBarCount(tPlayingSection::psCountInAnswer); break;
    case egpFlowBarsAnswer: lBarCount(tPlayingSection::psAnswer); break;
    default: break;
    }
}

void tExerciseContentsForm::ApplyInstrumentProperty(const tExGuiState& aSender, tExcGuiProperty aProperty)
{
    switch (aProperty) {
    case egpStaffZoom: fStaff->SetZoom(aSender.GetIntegerValue(aProperty)); break;
    case egpStaffScrollToStart:
        if (fStaff->isVisible())
            fStaff->ScrollToTop();
        break;
    case egpStaffAutoZoom2rows: fStaff->AutoZoom2rows(); break;
    case egpStaffAutoZoomBars: fStaff->AutoAdjustZoom(aSender.GetIntegerValue(aProperty)); break;
    case egpStaffPlayCursorEnabled:
        fStaff->SetPlayCursorEnabled(aSender.GetBooleanValue(aProperty));
        fStaff->SetPlayCursorEnabledClick(false);
        break;
    case egpStaffResetPlayCursor: fStaff->ResetPlayCursor(); break;
    case egpStaffSelectedItemMode: fStaff->SetSelectedVoiceSelectedItemMode(aSender.GetBooleanValue(aProperty)); break;
    case egpStaffRecalculateAll:
        fStaff->SetRecalculate(tCalcNeeded::cnAll, true,
                               "tExerciseContentsForm.DoExcGuiPropertyChanged: egpStaffRecalculateAll");
        break;
    case egpStaffShowClaps: fStaff->SetShowClaps(aSender.GetBooleanValue(aProperty)); break;
    case egpShowPitchCurve:
        fStaff->SetShowPitchCurve(aSender.GetBooleanValue(aProperty));
        fInstToneNames->SetShowPitchCurve(aSender.GetBooleanValue(aProperty));
        fInstToneLadder->SetShowPitchCurve(aSender.GetBooleanValue(aProperty));
        break;
    case egpSolfegeReduceHeight: fSolfegeKeyboard->SetReduceHeight(aSender.GetBooleanValue(aProperty)); break;
    case egpTextRefresh:
        fInstToneNames->Refresh();
        fInstToneLadder->Refresh();
        break;
    case egpMidiInEnabled: fMidiInput->SetEnabled(aSender.GetBooleanValue(aProperty)); break;
    default:
        WarnInternal("tExerciseContentsForm.DoExcGuiPropertyChanged: unsupported value of Property:%s",
                     EnumName(aProperty));
    }
}

void tExerciseContentsForm::SetActiveManager(tExcBase& aExercise)
{
    tMngrBase* const lManager = fManagers.ManagerOf(aExercise.WantedManager());
    if (auto* const lEditor = dynamic_cast<tMngrEditVoice*>(lManager))
        lEditor->SetVMNoteToolbar(fVMNoteToolbar.get());
    else
        fVMNoteToolbar->HideAllNotetools();
    for (tInstCore* const lInstrument :
         std::initializer_list<tInstCore*>{fStaff, fAudioInput.get(), fMidiInput.get(), fPiano, fGuitar,
                                           fSolfegeKeyboard, fInstToneNames, fInstToneLadder})
        lInstrument->SetInstrumentManager(lManager);
    if (aExercise.ExerciseProperty(tExerciseProperty::epMultipleChoiceExercise))
        fMultipleChoice->SetInstrumentManager(lManager);
    tHelpTopics::Clear(fSolfegeKeyboard);
    if (lManager && lManager == &fManagers.TimedChordProg) {
        fChordQuality->SetInstrumentManager(lManager);
        tHelpTopics::Add(fSolfegeKeyboard, str::HelpSolfegeChordRoot, 0, 0, tReferencePoint::rpsCenter);
    }
    fManagers.Assign(aExercise);
}

void tExerciseContentsForm::UpdateWorkareaGUI()
{
    tExcBase* const lExercise = Selected();
    if (!lExercise)
        return;
    ApplyWorkareaSettings(fKernel);  // the instruments to show, and the microphone and MIDI input to match
    ApplyVisibleInstruments();
    if (lExercise->ExerciseState() == tExerciseState::esSelectedActive)
        fMidiInput->SetEnabled(lExercise->ControlSettings().Checked(tControlledSetting::lsMidiIn));
}

void tExerciseContentsForm::ApplyVisibleInstruments()
{
    fLayoutMain->setUpdatesEnabled(false);
    Guarded("tExerciseContentsForm.ApplyVisibleInstruments", [&] {
        UpdateLayout();
        if (tExcBase* const lExercise = Selected()) {
            const tExGuiState& lState = lExercise->GUIState();
            tVisibleElements lVisible = lState.VisibleElements();
            if (!lState.GetBooleanValue(egpTempGroupVisible) && lState.TempHiddenGroupPlaceholder != ewNone)
                lVisible.Set(lState.TempHiddenGroupPlaceholder, true);
            fScreenElements.UpdateVisible(lVisible);
        }
    });
    fLayoutMain->setUpdatesEnabled(true);
    fLayoutMain->update();
}

void tExerciseContentsForm::UpdateLayout()
{
    tExcBase* const lExercise = Selected();
    if (!lExercise || fKernel.InShutdown())
        return;
    if (fInLayout) {
        fLayoutAgain = true;
        return;
    }
    fInLayout = true;
    const auto lDone = qScopeGuard([this] { fInLayout = false; });
    // A second pass settles a height taken during the first; more would only chase a control that never settles
    fLayoutAgain = true;
    for (int lPass = 0; lPass < 2 && fLayoutAgain; ++lPass) {
        fLayoutAgain = false;
        fScreenElements.SetWorkArea(QRectF(fLayoutMain->rect()));
        fScreenElements.UpdateAll(lExercise->GUIState());
    }
    const QRect lButtons = fControlButtons->geometry();
    fInstructionsHere->adjustSize();
    fInstructionsHere->move(lButtons.width() / 2 - 41,
                            lButtons.top() - (fInstructionsHere->height() - cInstructionsArrowReach));
    // The hint points up at the options in the toolbar, beside the staff's zoom buttons rather than over them.
    fExOptionsHere->adjustSize();
    int lHintRight = fLayoutMain->width() - 10;
    if (!fStaff->isHidden()) {
        const QRect lZoom = fStaff->ZoomControlsRect();
        if (!lZoom.isEmpty()) {
            const QRect lZoomHere(fStaff->mapTo(fLayoutMain, lZoom.topLeft()), lZoom.size());
            if (QRect(lHintRight - fExOptionsHere->width(), 4, fExOptionsHere->width(), fExOptionsHere->height())
                    .intersects(lZoomHere))
                lHintRight = lZoomHere.left() - 6;
        }
    }
    fExOptionsHere->move(std::max(0, lHintRight - fExOptionsHere->width()), 4);
    fInstructionsHere->raise();
    fExOptionsHere->raise();
}

void tExerciseContentsForm::SetButtonFocus(int aButtonIndex)
{
    if (const QWidget* const lFocused = QApplication::focusWidget())
        if (const auto* const lControl = qobject_cast<const tCtrlDoubleBuffer*>(lFocused))
            fLastShowFocusEffect = lControl->ShowsFocusEffect() || !lControl->hasFocus();
    if (aButtonIndex == -1) {
        if (fCtrlClap->isVisible()) {
            fCtrlClap->SetDisableFocusEffect(!fLastShowFocusEffect);
            fCtrlClap->setFocus();
        }
        return;
    }
    fControlButtons->SetFocusedButton(aButtonIndex, fLastShowFocusEffect);
}

void tExerciseContentsForm::BackgroundClap(bool aDown)
{
    tExcBase* const lExercise = Selected();
    if (!lExercise || !lExercise->ExerciseProperty(tExerciseProperty::epUsesClapInput) || !fCtrlClap->isVisible())
        return;
    if (aDown)
        fManagers.Clap.ClapDown(0, false);
    else
        fManagers.Clap.ClapUp(0);
}

bool tExerciseContentsForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fLayoutMain && aEvent->type() == QEvent::Resize)
        UpdateLayout();
    if (aWatched == fLayoutMain && aEvent->type() == QEvent::Paint) {
        QPainter lPainter(fLayoutMain);
        tCanvas lCanvas(lPainter);
        fBackgroundImage->Draw(lCanvas, *fLayoutMain);
    }
    const bool lClapSurface = aWatched == fLayoutMain || aWatched == fCtrlImitationBars;
    if (lClapSurface && (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::MouseButtonRelease))
        if (static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton)
            BackgroundClap(aEvent->type() == QEvent::MouseButtonPress);
    if ((aWatched == fInstructionsHere || aWatched == fExOptionsHere) && aEvent->type() == QEvent::MouseButtonRelease) {
        fInstructionsHere->hide();
        fExOptionsHere->hide();
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void tExerciseContentsForm::StaffZoomChanged(double aZoom)
{
    if (tExcBase* const lExercise = Selected())
        lExercise->SetStaffZoom(Round<int>(aZoom));
}

void tExerciseContentsForm::ClapIsAudibleChanged(bool aValue)
{
    fManagers.Clap.SetClapIsAudible(aValue);
    if (gLocalUsers && gLocalUsers->LoginUser())
        gLocalUsers->LoginUser()->Preferences().SetOption(tUserSettingBoolean::usbCtrlClapIsAudible, aValue);
}

void tExerciseContentsForm::UpdateClapIsAudible()
{
    const bool lPreference =
        gLocalUsers && gLocalUsers->LoginUser()
        && gLocalUsers->LoginUser()->Preferences().GetOption(tUserSettingBoolean::usbCtrlClapIsAudible);
    fCtrlClap->SetClapIsAudible(lPreference && fKernel.LatencyCompensate() <= cClapLatencyLimitMs);
}

void tExerciseContentsForm::UpdateFromSettings()
{
    if (!gSettings)
        return;
    const tFileSettingsV6& lSettings = gSettings->D;
    fMidiInput->SetInsertTime(lSettings.Wave.AutoInsertDelay);
    fAudioInput->SetInsertTime(lSettings.Wave.AutoInsertDelay);
    fMidiInput->SetOneNoteInput(lSettings.Midi.MidiInOneNote);
    fStaff->SetMouseControlsAccidentals(lSettings.MouseControlsAccidentals);
    fStaff->SetTimeNotationMode(lSettings.StaffTimeNotationMode);
    fGuitar->SetFrames(lSettings.GuitarFretboard == tStringFretboard::sfLightWood ? fGuitarImages2.get()
                                                                                  : fGuitarImages.get());
    fManagers.Clap.SetClapSoundType(lSettings.UserClapInstr);
}

void tExerciseContentsForm::UpdateFromUserSettings(tGUINotifyEventType aEvent)
{
    if (aEvent != tGUINotifyEventType::gnyAfterUserLogin && aEvent != tGUINotifyEventType::gnyPreferencesChanged)
        return;
    if (aEvent == tGUINotifyEventType::gnyPreferencesChanged)
        UpdateFromSettings();
    else
        UpdateGUIfromProfiles();
    const bool lJazz = gLocalUsers && gLocalUsers->LoginUser()
                       && gLocalUsers->LoginUser()->Preferences().GetOption(tUserSettingBoolean::usbStaffJazzStyle);
    const tTTFStyle lStyle = lJazz ? tTTFStyle::ttJazz : tTTFStyle::ttClassical;
    fStaff->SetTTFStyle(lStyle);
    SelectStaffTruetype(lStyle);  // the note buttons draw in the staff's look
    if (gLocalUsers && gLocalUsers->LoginUser())
        fManagers.ApplyPreferences(gLocalUsers->LoginUser()->Preferences());
    UpdateClapIsAudible();
}

void tExerciseContentsForm::UpdateGUIfromProfiles()
{
    if (!gProfiles)
        return;
    fGuitar->SetProfile(gProfiles->Strings());
    fPiano->SetProfile(gProfiles->Piano());
}

void tExerciseContentsForm::AudioInData(const tArrayOfPitchData& aPitchData)
{
    fAudioInput->AudioInData(aPitchData);
}

void tExerciseContentsForm::AudioInputStarted()
{
    // A tone still sung into a check that has just passed, or begun while the exercise was paused, is no answer
    fAudioInput->AwaitSilence();
}

void tExerciseContentsForm::MidiInData(tMidiData aMessage)
{
    fMidiInput->MidiInData(aMessage);
}

bool tExerciseContentsForm::MidiInputEnabled() const
{
    return fMidiInput->Enabled();
}

void tExerciseContentsForm::SetMicrophoneClapMode(bool aClapMode)
{
    fCtrlMicrophone->SetClapInputMode(aClapMode);
}

void tExerciseContentsForm::MicrophoneClapDetected()
{
    fCtrlMicrophone->DoClapDetected();
}

void tExerciseContentsForm::SetMicrophoneLocked(bool aLocked)
{
    fCtrlMicrophone->SetMicrophoneLocked(aLocked);
}

bool tExerciseContentsForm::ClapPadVisible() const
{
    return fCtrlClap->isVisible();
}

void tExerciseContentsForm::ExecuteButtonAction(int aButtonIndex)
{
    if (aButtonIndex < 0 || aButtonIndex >= cCtrlBtnCount)
        return;
    if (QAction* const lAction = fControlButtons->GetButtonAction(aButtonIndex); lAction && lAction->isEnabled())
        lAction->trigger();
}

void tExerciseContentsForm::StopPlaying()
{
    fKernel.Exercises().Action_CtrlBtnExecute(cCtrlBtnStopTag);
}
