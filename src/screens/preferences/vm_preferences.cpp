#include "screens/preferences/vm_preferences.h"

#include "answers/strings.h"
#include "courses/strings.h"
#include "engine/kernel/kernel_startup.h"
#include "engine/strings.h"
#include "foundation/clock.h"
#include "foundation/dialogs.h"
#include "foundation/languages.h"
#include "foundation/notify.h"
#include "foundation/prog_str.h"
#include "foundation/system/contact.h"
#include "foundation/system/developer_settings.h"
#include "foundation/system/paths.h"
#include "foundation/system/shell.h"
#include "music/theory/tones_naming.h"
#include "questions/setups/pitch_ex_setup.h"
#include "screens/strings.h"
#include "sound/audio/audio_input.h"
#include "sound/midi/midi_devices.h"
#include "users/accounts/login_user.h"
#include "users/accounts/main_user_file_list.h"
#include "users/results/enum_string.h"
#include "users/results/result_file_list.h"
#include "users/settings/file_common.h"
#include "users/settings/profiles.h"
#include "users/settings/user_settings.h"

namespace {

using enum tPrefSettingID;
using enum tToneRangeOption;

constexpr std::array cOfferedVocalRanges{trSoprano,      trMezzoSoprano, trAlto,     trAltoCclef, trContraAlto,
                                         trCounterTenor, trTenor,        trBaritone, trBass,      trInstPiano,
                                         trInstGuitar,   trInstBass,     trCustom};
constexpr std::array cCustomRangeClefs{tCleffSettingV6::csAutoGF, tCleffSettingV6::csG, tCleffSettingV6::csG_8vb,
                                       tCleffSettingV6::csF, tCleffSettingV6::csC};
constexpr std::array cOfferedNoteSpacings{tStaffTimeNotationMode::tnTimeProportional,
                                          tStaffTimeNotationMode::tnPropFixed2, tStaffTimeNotationMode::tnFixedSpace};
constexpr int cTransposingHighest = 12;
constexpr int cTransposingLowest = -26;
constexpr int cMinCustomRange = 11;
constexpr int cLastCourseTypeItem = 11;

constexpr std::array cLatencyTypes{tLatencyCompensateType::lctBuiltin, tLatencyCompensateType::lctBluetooth};

template <class R, class T>
constexpr bool Contains(const R& aRange, const T& aValue)
{
    return std::ranges::find(aRange, aValue) != std::ranges::end(aRange);
}

/// The first of the four ids of a remote command.
constexpr bool IsRemoteEnabledID(tPrefSettingID aID)
{
    return aID >= RemoteNewQuestion && aID <= RemoteInsertToneNumber && (+aID - +RemoteNewQuestion) % 4 == 0;
}

constexpr bool IsDeveloperFlag(tPrefSettingID aID)
{
    return aID >= DeveloperUseDX && aID <= DeveloperUseLowLatencyInput;
}

tLoginUser* LoginUser()
{
    return gLocalUsers ? gLocalUsers->LoginUser().get() : nullptr;
}

void WarnUnsupported(const char* aOperation, tPrefSettingID aID)
{
    WarnInternal("tVMPreferences.%s: Unsupported SettingID:%s", aOperation, PrefSettingName(aID));
}

/// A user copy lacks the states of the standard courses, whose visibility it edits: they come from the login user.
void TakeStandardCourseStates(tCourseMode& aCopy, const tCourseMode& aSource)
{
    for (const tCourseStatePtr& lState : aSource) {
        if (!lState->IsStandardCourse() || aCopy.GetItemByCourseType(lState->CourseType()))
            continue;
        tCourseStatePtr lCopy = tCourseState::CreateType(lState->CourseType());
        lCopy->Assign(*lState);
        aCopy.Add(std::move(lCopy));
    }
}

}  // namespace

tVMPreferences::tVMPreferences()
    : fUser(std::make_unique<tUserInfo>()), fSettings(std::make_unique<tUserSettings>()),
      fProfile(std::make_unique<tProfile>(tSoundProfileID::spPiano))
{
    fProfile->SetCaption("pref");
}

tVMPreferences::~tVMPreferences() = default;

void tVMPreferences::PrepareToShow()
{
    if (gKelKernel) {
        fResumeExercise = gKelKernel->Exercises().SelectedState() == tExerciseState::esSelectedActive;
        gKelKernel->Exercises().SetSelectedPaused(true);
    }
    if (tLoginUser* const lUser = LoginUser()) {
        TakeStandardCourseStates(fUser->CourseMode(), lUser->CourseMode());
        fUser->AssignSettings(*lUser);
    }
    if (gSettings) {
        if (gKelKernel)
            gKelKernel->UpdateSettingsFromProfiles(*gSettings);
        fSettings->Assign(*gSettings);
    }
    if (gClientSettings) {
        for (const tLatencyCompensateType lType : cLatencyTypes)
            fLatencyCompensate[lType] = gClientSettings->GetLatencyCompensate(lType);
    }
    if (gProfiles) {
        UpdatePrimaryProfile(gProfiles->Primary()->ProfileID(), false);
        UpdateStringsProfile(gProfiles->Strings()->ProfileID(), false);
    }
}

// Booleans

bool tVMPreferences::GetSettingBool(tPrefSettingID aID) const
{
    const tUserPreferences& lPreferences = fUser->Preferences();
    switch (aID) {
    case StaffJazzFont: return lPreferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle);
    case StaffMouseAccidentals: return fSettings->D.MouseControlsAccidentals;
    case ResumeTrainingMode: return lPreferences.GetOption(tUserSettingBoolean::usbResumeTrainingMode);
    case MultipleChoiceEvaluate: return lPreferences.GetOption(tUserSettingBoolean::usbMultiChoiceEvaluate);
    case SoundEffects: return fSettings->D.Wave.SoundeffectsEnabled;
    case CheckForUpdates: return fUser->HasOption(tUserOption::uoAutoCheckForUpdates);
    case AltCloudURL: return gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers);
    case FingerboardLefthanded: return fSettings->D.GuitarOptions.Contains(tGuitarSetting::goLeftHanded);
    case MidiOutProgChange: return fSettings->D.Midi.AllowProgramChange;
    case MidiInSingleToneInput: return fSettings->D.Midi.MidiInOneNote;
    default: break;
    }
    if (IsRemoteEnabledID(aID))
        return RemoteMessage(aID).Enabled();
    if (IsDeveloperFlag(aID))
        return gDeveloperSettings.GetFlag(static_cast<tDeveloperFlag>(SettingIDToDebugID(aID)));
    WarnUnsupported("GetSettingBool", aID);
    return false;
}

void tVMPreferences::SetSettingBool(tPrefSettingID aID, bool aValue)
{
    tUserPreferences& lPreferences = fUser->Preferences();
    switch (aID) {
    case StaffJazzFont: lPreferences.SetOption(tUserSettingBoolean::usbStaffJazzStyle, aValue); return;
    case StaffMouseAccidentals: fSettings->D.MouseControlsAccidentals = aValue; return;
    case ResumeTrainingMode: lPreferences.SetOption(tUserSettingBoolean::usbResumeTrainingMode, aValue); return;
    case MultipleChoiceEvaluate: lPreferences.SetOption(tUserSettingBoolean::usbMultiChoiceEvaluate, aValue); return;
    case SoundEffects: fSettings->D.Wave.SoundeffectsEnabled = aValue; return;
    case CheckForUpdates: fUser->SetOption(tUserOption::uoAutoCheckForUpdates, aValue); return;
    case AltCloudURL:
        if (aValue != gFileCommon.IsOption(tFileCommonV7::cOptionRegionalServers)) {
            gFileCommon.BeginUpdate();
            gFileCommon.SetOption(tFileCommonV7::cOptionRegionalServers, aValue);
            gFileCommon.EndUpdate();
            gContactInfo.SetInsideFirewallChina(aValue);
        }
        return;
    case FingerboardLefthanded: fSettings->D.GuitarOptions.Set(tGuitarSetting::goLeftHanded, aValue); return;
    case MidiOutProgChange: fSettings->D.Midi.AllowProgramChange = aValue; return;
    case MidiInSingleToneInput: fSettings->D.Midi.MidiInOneNote = aValue; return;
    case SendFeedbackEmail:
    case tPrefSettingID::ResetSettings:
    case tPrefSettingID::DeleteResults:
    case tPrefSettingID::ResetDeveloperSettings:
    case tPrefSettingID::ShowMicWizard:
    case tPrefSettingID::RequestMicPermission:
        if (aValue)
            FunctionButtonClick(aID);
        return;
    default: break;
    }
    if (IsRemoteEnabledID(aID)) {
        RemoteMessage(aID).SetEnabled(aValue);
        return;
    }
    if (IsDeveloperFlag(aID)) {
        gDeveloperSettings.SetFlag(static_cast<tDeveloperFlag>(SettingIDToDebugID(aID)), aValue);
        return;
    }
    WarnUnsupported("SetSettingBool", aID);
}

// Numbers

int tVMPreferences::GetSettingInteger(tPrefSettingID aID) const
{
    switch (aID) {
    case VocalRange: return Ord(fUser->VoiceRange());
    case CustomRangeLo: return fUser->CustomRangeLo();
    case CustomRangeHi: return fUser->CustomRangeHi();
    case CustomRangeClef: return Ord(fUser->CustomClef());
    case StaffJazzFont: return GetSettingBool(aID) ? 1 : 0;
    case StaffNoteSpacing: return Ord(fSettings->D.StaffTimeNotationMode);
    case TransposingInstrument: return fSettings->D.TransposingInstrument;
    case AutoInsertToneDelay: return fSettings->D.Wave.AutoInsertDelay;
    case LatencyCompensateBuiltin: return fLatencyCompensate[tLatencyCompensateType::lctBuiltin];
    case LatencyCompensateBluetooth: return fLatencyCompensate[tLatencyCompensateType::lctBluetooth];
    default: break;
    }
    int lValue = -1;
    if (GetSoundSettingInteger(aID, lValue) || GetRemoteInteger(aID, lValue))
        return lValue;
    WarnUnsupported("GetSettingInteger", aID);
    return -1;
}

void tVMPreferences::SetSettingInteger(tPrefSettingID aID, int aValue)
{
    switch (aID) {
    case VocalRange:
        if (Contains(cOfferedVocalRanges, static_cast<tToneRangeOption>(aValue)))
            fUser->SetVoiceRange(static_cast<tToneRangeOption>(aValue));
        return;
    case CustomRangeLo: fUser->SetCustomRangeLo(aValue); return;
    case CustomRangeHi: fUser->SetCustomRangeHi(aValue); return;
    case CustomRangeClef:
        if (Contains(cCustomRangeClefs, static_cast<tCleffSettingV6>(aValue)))
            fUser->SetCustomClef(static_cast<tCleffSettingV6>(aValue));
        return;
    case StaffJazzFont: SetSettingBool(aID, aValue != 0); return;
    case StaffNoteSpacing:
        if (Contains(cOfferedNoteSpacings, static_cast<tStaffTimeNotationMode>(aValue)))
            fSettings->D.StaffTimeNotationMode = static_cast<tStaffTimeNotationMode>(aValue);
        return;
    case TransposingInstrument:
        fSettings->D.TransposingInstrument =
            static_cast<std::int8_t>(Clamp(aValue, cTransposingLowest, cTransposingHighest));
        return;
    case AutoInsertToneDelay:
        fSettings->D.Wave.AutoInsertDelay = static_cast<std::uint16_t>(Clamp(aValue, 0, 0xFFFF));
        return;
    case LatencyCompensateBuiltin: fLatencyCompensate[tLatencyCompensateType::lctBuiltin] = aValue; return;
    case LatencyCompensateBluetooth: fLatencyCompensate[tLatencyCompensateType::lctBluetooth] = aValue; return;
    default: break;
    }
    if (!SetSoundSettingInteger(aID, aValue) && !SetRemoteInteger(aID, aValue))
        WarnUnsupported("SetSettingInteger", aID);
}

// The entries of the home screen

bool tVMPreferences::GetSettingListBool(tPrefSettingID aID, int aListItemID) const
{
    if (aID != VisibleHomeElements) {
        WarnUnsupported("GetSettingListBool", aID);
        return false;
    }
    if (aListItemID == tVisibleCourse::cFreePractice)
        return fUser->CourseMode().CustomIsVisible() == tTriStateBoolean::tsbTrue;
    const tCourseStatePtr lState = HomeElementState("GetSettingListBool", aListItemID);
    return lState && lState->Visible() == tTriStateBoolean::tsbTrue;
}

void tVMPreferences::SetSettingListBool(tPrefSettingID aID, int aListItemID, bool aValue)
{
    if (aID != VisibleHomeElements) {
        WarnUnsupported("SetSettingListBool", aID);
        return;
    }
    if (aListItemID == tVisibleCourse::cFreePractice) {
        fUser->CourseMode().SetCustomIsVisible(ToTriState(aValue));
        return;
    }
    if (const tCourseStatePtr lState = HomeElementState("SetSettingListBool", aListItemID))
        lState->SetVisible(ToTriState(aValue));
}

tCourseStatePtr tVMPreferences::HomeElementState(const char* aOperation, int aListItemID) const
{
    tCourseStatePtr lState;
    if (aListItemID >= 0 && aListItemID <= cLastCourseTypeItem)
        lState = fUser->CourseMode().GetItemByCourseType(static_cast<tCourseType>(aListItemID));
    if (!lState)
        WarnInternal("tVMPreferences.%s: Unsupported aListItemID:%d SettingID:%s", aOperation, aListItemID,
                     PrefSettingName(VisibleHomeElements));
    return lState;
}

// Lists

tPrefOptions tVMPreferences::GetStringListOptions(tPrefSettingID aID, int& aSelected) const
{
    aSelected = -1;
    tPrefOptions lOptions;
    switch (aID) {
    case CustomRangeClef:
        lOptions = GetCustomToneRangeClefList();
        for (int lIndex = 0; lIndex < std::ssize(cCustomRangeClefs); ++lIndex) {
            if (cCustomRangeClefs[lIndex] == fUser->CustomClef())
                aSelected = lIndex;
        }
        return lOptions;
    case VisibleHomeElements:
    case VisibleHomeElementsPath:
        for (const tVisibleCourse& lCourse : aID == VisibleHomeElements ? fUser->CourseMode().VisibleCoursesList()
                                                                        : fUser->CourseMode().VisibleCoursesPathList())
            lOptions.push_back({lCourse.Text, lCourse.Item});
        return lOptions;
    case Language: {
        const QStringList lLanguages = tLanguages::ListLanguages(gPath.LanguageFolder());
        for (int lIndex = 0; lIndex < lLanguages.size(); ++lIndex)
            lOptions.push_back({tLanguages::DisplayName(lLanguages[lIndex]), lIndex});
        aSelected = static_cast<int>(lLanguages.indexOf(fUser->Preferences().Language()));
        return lOptions;
    }
    default: break;
    }
    if (GetSoundOptions(aID, lOptions, aSelected))
        return lOptions;
    WarnUnsupported("GetStringListOptions", aID);
    return {};
}

void tVMPreferences::SetStringListOption(tPrefSettingID aID, const tPrefOption& aOption)
{
    switch (aID) {
    case Language: {
        // The entry shows the language's name; the preference keeps the name of its file.
        const QStringList lLanguages = tLanguages::ListLanguages(gPath.LanguageFolder());
        const auto lFile = std::ranges::find(lLanguages, aOption.Text, &tLanguages::DisplayName);
        fUser->Preferences().SetLanguage(lFile != lLanguages.end() ? *lFile : aOption.Text);
        return;
    }
    case CustomRangeClef: SetSettingInteger(aID, aOption.Value); return;
    default: break;
    }
    if (!SetSoundOption(aID, aOption))
        WarnUnsupported("SetStringListOption", aID);
}

tPrefOptions tVMPreferences::GetCustomToneRangeClefList() const
{
    tPrefOptions lOptions;
    for (const tCleffSettingV6 lClef : cCustomRangeClefs)
        lOptions.push_back({tEnumString::ClefSetting(lClef), Ord(lClef)});
    return lOptions;
}

// Texts

QString tVMPreferences::GetSettingIDTitleStr(tPrefSettingID aID, int aValue) const
{
    if (aValue > -100) {
        switch (aID) {
        case VocalRange: return tEnumString::ToneRangeOption(static_cast<tToneRangeOption>(aValue));
        case StaffJazzFont: return ProgStr(aValue <= 0 ? str::PrefMusicFontClassic : str::PrefMusicFontJazz);
        case StaffNoteSpacing: return tEnumString::NoteSpacing(static_cast<tStaffTimeNotationMode>(aValue));
        case TransposingInstrument: return gTonesNaming.GetTransposingInstrumentText(aValue);
        case PrimaryProfile:
            if (gProfiles)
                if (const tProfile* const lProfile = gProfiles->GetProfile(static_cast<tSoundProfileID>(aValue)))
                    return lProfile->Caption();
            return {};
        case FingerboardColor: return tEnumString::StringFretboard(static_cast<tStringFretboard>(aValue));
        default: return {};
        }
    }
    static const std::map<tPrefSettingID, int> cTitles{
        {VocalRange, str::PrefVocalRange},
        {GRPStaff, str::PrefStaff},
        {StaffMouseAccidentals, str::PrefMouseAccidentals},
        {TransposingInstrument, str::PrefTransposingInstrument},
        {HomeScreen, str::PrefHomeScreen},
        {ResumeTrainingMode, str::PrefResumeTrainingMode},
        {GRPOptions, str::PrefOptions},
        {MultipleChoiceEvaluate, str::PrefMultipleChoiceEvaluate},
        {SoundEffects, str::PrefSoundEffects},
        {AutoInsertToneDelay, str::PrefAutoInsertDelay},
        {Language, str::PrefLanguage},
        {CheckForUpdates, str::CheckForUpdate},
        {AltCloudURL, str::PrefAltCloudURL},
        {LatencyCompensateBuiltin, str::PrefLatencyBuiltin},
        {LatencyCompensateBluetooth, str::PrefLatencyBluetooth},
        {PrimaryProfile, str::PrefPrimaryProfile},
        {GRPKeyboardSettings, str::PrefKeyboardSound},
        {GRPFingerboardSettings, str::PrefFingerboardSound},
        {StringProfile, str::PrefStringInstrument},
        {FingerboardColor, str::PrefFretboard},
        {FingerboardLefthanded, str::PrefLeftHanded},
        {GRPMidiDevices, str::PrefMidiDevices},
        {MidiOutDevicePitch, str::PrefPitchDevice},
        {MidiOutDevicePerc, str::PrefPercussionDevice},
        {MidiOutProgChange, str::PrefProgramChange},
        {MidiInDevice, str::PrefDevice},
        {GRPAudio, str::PrefAudio},
        {AudioInDevice, str::PrefDevice},
        {AudioBuffersize, str::PrefSynthBuffer},
        {AudioOutDevice, str::PrefDevice},
        {tPrefSettingID::ShowMicWizard, str::PrefShowMicWizard},
        {tPrefSettingID::RequestMicPermission, str::PrefRequestMicPermission},
        {GRPRemoteControl, str::PrefRemoteControl},
        {SendFeedback, str::PrefSendFeedback},
        {SendFeedbackEmail, str::PrefSendFeedbackEmail},
        {GRPResetApp, str::PrefResetApp},
        {tPrefSettingID::ResetSettings, str::PrefResetSettings},
        {tPrefSettingID::DeleteResults, str::PrefDeleteResults},
        {tPrefSettingID::ClearCloudCache, str::PrefClearCloudCache},
        {About, str::PrefAbout},
        {Developer, str::PrefDeveloper},
        {tPrefSettingID::ResetDeveloperSettings, str::PrefResetSettings},
    };
    static const std::map<tPrefSettingID, int> cTitlesNoColon{
        {GRPProfileMetronome, str::PrefMetronomeHeader},
        {GRPProfileClap, str::PrefClapHeader},
        {MidiInSingleToneInput, str::PrefSingleToneInput},
    };
    static const std::array cRemoteTitles{str::NewQuestion,         str::PrefRemoteRepeatQuestion,
                                          str::PrefRemoteButton3,   str::PrefRemoteButton4,
                                          str::PrefRemoteStop,      str::Undo,
                                          str::PrefRemoteInsertTone};
    if (const auto lTitle = cTitles.find(aID); lTitle != cTitles.end())
        return ProgStr(lTitle->second);
    if (const auto lTitle = cTitlesNoColon.find(aID); lTitle != cTitlesNoColon.end())
        return tProgStr::LineNoColon(lTitle->second);
    if (IsDeveloperFlag(aID))
        return tDeveloperSettings::Key(static_cast<tDeveloperFlag>(SettingIDToDebugID(aID)));
    if (const int lRemote =
            aID >= RemoteNewQuestion && aID <= RemoteInsertToneNumber ? SettingsIDtoMidiRemoteIndex(aID) : -1;
        lRemote >= 0) {
        static const std::array cPartTitles{0, str::PrefRemoteChannel, str::PrefRemoteType, str::PrefRemoteNumber};
        const int lPart = (+aID - +RemoteNewQuestion) % 4;
        if (lPart == 0)
            return tProgStr::LineNoAccel(cRemoteTitles[lRemote]);
        return ProgStr(cPartTitles[lPart]) + tProgStr::GetColon();
    }
    return SoundTitle(aID);
}

QString tVMPreferences::GetSettingIDSettingStr(tPrefSettingID aID) const
{
    switch (aID) {
    case VocalRange: {
        QString lTitle = GetSettingIDTitleStr(aID, Ord(fUser->VoiceRange()));
        if (fUser->VoiceRange() != trCustom)
            return lTitle;
        // The custom option's title ends in the colon that the summary puts after it
        if (lTitle.endsWith(tProgStr::GetColon()))
            lTitle.chop(tProgStr::GetColon().size());
        return OSFormat("%s: %s - %s (%s)", lTitle, gTonesNaming.GetStdToneNameWoctave(fUser->CustomRangeLo(), false),
                        gTonesNaming.GetStdToneNameWoctave(fUser->CustomRangeHi(), false),
                        tEnumString::ClefSetting(fUser->CustomClef()));
    }
    case GRPStaff: return GetSettingIDTitleStr(StaffJazzFont, GetSettingInteger(StaffJazzFont));
    case TransposingInstrument: return gTonesNaming.GetTransposingInstrumentText(fSettings->D.TransposingInstrument);
    case SendFeedback: return gContactInfo.FeedbackAddress(tContactKind::Feedback);
    default: return SoundSummary(aID);
    }
}

QString tVMPreferences::GetCreditsStr() const
{
    QString lText;
    for (const int lLine : {str::PrefCreditsFramework, str::PrefCreditsSynth, str::PrefCreditsSound,
                            str::PrefCreditsData, str::PrefCreditsFonts})
        lText += ProgStr(lLine) + "\r\n\r\n";
    return lText + "- " + ProgStr(str::PrefCreditsMusicFonts) + "\r\n- " + ProgStr(str::PrefCreditsTextFonts);
}

void tVMPreferences::SetCustomToneRange(tToneRange& aRange)
{
    aRange = tPitchExSetup::VerifyToneRange(aRange, fUser->CustomRange(), cMinCustomRange);
    fUser->SetCustomRange(aRange);
}

int tVMPreferences::SettingIDToDebugID(tPrefSettingID aID)
{
    if (!IsDeveloperFlag(aID)) {
        WarnInternal("tVMPreferences.SettingIDToDebugID: Unsupported SettingID:%s", PrefSettingName(aID));
        return 0;
    }
    return +aID - +DeveloperUseDX;
}

// Actions

bool tVMPreferences::FunctionButtonClick(tPrefSettingID aID)
{
    switch (aID) {
    case SendFeedbackEmail: OSSendFeedbackMail(); return false;
    case tPrefSettingID::ResetSettings: ResetSettings(); return true;
    case tPrefSettingID::DeleteResults: DeleteResults(); return false;
    case tPrefSettingID::ClearCloudCache: ClearCloudCache(); return false;
    case tPrefSettingID::ResetDeveloperSettings: ResetDeveloperSettings(true); return true;
    case MidiOutDevicePitch: PlayMidiPitchExample(); return false;
    case MidiOutDevicePerc: PlayMidiPercExample(); return false;
    case tPrefSettingID::ShowMicWizard: ShowMicWizard(); return false;
    case tPrefSettingID::RequestMicPermission: RequestMicPermission(); return false;
    default:
        WarnInternal("tVMPreferences.FunctionButtonClick: Unsupported SettingID:%s", PrefSettingName(aID));
        return false;
    }
}

void tVMPreferences::ResetDeveloperSettings(bool aShowMessage)
{
    if (gDeveloperSettings.Reset() && aShowMessage)
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::PrefRestartNeeded));
}

void tVMPreferences::ResetSettings()
{
    if (gClientSettings) {
        tClientSettings& lClient = *gClientSettings;
        lClient.MidiInDeviceName.clear();
        lClient.MidiOutPitchDeviceName.clear();
        lClient.MidiOutPercussionDeviceName.clear();
        lClient.AudioInputDeviceName.clear();
        lClient.FluidBufferSize = tClientSettings::cNotSet;
        for (const tLatencyCompensateType lType : cLatencyTypes)
            fLatencyCompensate[lType] = lClient.ResetLatencyCompensate(lType);
        lClient.ResetAppRate();
        lClient.ResetNotifications();
    }
    if (gMidiDevices) {
        gMidiDevices->Input().SetUserChosenDevice({});
        gMidiDevices->Output().SetUserChosenPitchDevice({});
        gMidiDevices->Output().SetUserChosenPercussionDevice({});
        if (iSoundFonts* const lSynth = gMidiDevices->SoundFonts())
            lSynth->SetAudioPeriodSize(iSoundFonts::cDefaultAudioPeriodSize);
    }
    if (gAudioInput)
        gAudioInput->SetUserChosenDeviceName({});
    const bool lHadDeveloperFile = gDeveloperSettings.Reset();

    fSettings->ResetToDefault();
    fUser->ResetToDefault();
    fUser->Preferences().ResetToDefault();
    // The user's presets are the user's work, and stay as they are.
    ApplyChanges(false);
    OSShowMessageStr(tOSMessageType::omtGeneral,
                     ProgStr(lHadDeveloperFile ? str::PrefRestartNeeded : str::PrefSettingsReset));

    if (gProfiles)
        if (const tProfile* const lStrings = gProfiles->GetProfileFromStringScheme(fSettings->D.GuitarTuningSelection))
            fStringsProfileID = lStrings->ProfileID();
    SetPrimaryProfileID(fSettings->D.PrimaryProfileIsStrings ? fStringsProfileID : tSoundProfileID::spPiano);
}

void tVMPreferences::DeleteResults()
{
    tLoginUser* const lUser = LoginUser();
    if (!lUser)
        return;
    lUser->CheckCreateResultList();
    const std::shared_ptr<tResultsLoginUser> lResults = gResultsLoginUser;
    if (!lResults)
        return;
    const tDateTime lLimit = Today() + 1;
    const int lCount = lResults->DeleteResults(lLimit, true).value_or(0);
    OSMessageDialog(tOSMessageType::omtGeneral,
                    ProgStr(str::PrefConfirmDeleteResults, lCount) + "\r\n" + ProgStr(str::DoYouWantToContinue),
                    ProgStr(str::PrefCannotBeUndone), cButtonsYesNo, tDialogType::mtConfirmation,
                    [lResults, lLimit](tModalResult aResult) {
                        if (aResult != tModalResult::mrYes)
                            return;
                        Guarded("tVMPreferences.DeleteResults", [&] {
                            const std::optional<int> lDeleted = lResults->DeleteResults(lLimit, false);
                            if (lDeleted || lResults->DeleteResultFile())
                                OSShowMessageStr(tOSMessageType::omtGeneral,
                                                 ProgStr(str::PrefResultsDeleted, lDeleted.value_or(0)));
                            lResults->Clear();
                            // The home screen reads the results' tree, which still holds what has gone.
                            tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
                        });
                    });
}

void tVMPreferences::ClearCloudCache()
{
    // Without a signed-in account nothing is cached, and so nothing is left to clear.
    if (gPath.CloudAccountName().isEmpty() || gPath.ClearCloudCache())
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::PrefCloudCacheCleared));
    else
        OSShowMessageStr(tOSMessageType::omtAlert, ProgStr(str::PrefCloudCacheNotCleared));
}

// Applying

void tVMPreferences::ApplyChanges(bool aOnExit)
{
    bool lSettingsChanged = false;
    if (gSettings && !gSettings->IsEqual(*fSettings)) {
        gSettings->Assign(*fSettings);
        lSettingsChanged = true;
    }
    bool lUserChanged = false;
    bool lLanguageChanged = false;
    tLoginUser* const lUser = LoginUser();
    if (lUser && lUser->IsSettingsChanged(*fUser)) {
        lLanguageChanged = lUser->Preferences().Language() != fUser->Preferences().Language();
        lUser->AssignSettings(*fUser);
        lUserChanged = true;
    }
    bool lLatencyChanged = false;
    if (gClientSettings) {
        tClientSettings& lClient = *gClientSettings;
        if (gMidiDevices) {
            lClient.MidiInDeviceName = gMidiDevices->Input().UserChosenDevice();
            lClient.MidiOutPitchDeviceName = gMidiDevices->Output().UserChosenPitchDevice();
            lClient.MidiOutPercussionDeviceName = gMidiDevices->Output().UserChosenPercussionDevice();
            if (const iSoundFonts* const lSynth = gMidiDevices->SoundFonts()) {
                const int lSize = lSynth->AudioPeriodSize();
                if (lClient.FluidBufferSize > 0 || lSize != iSoundFonts::cDefaultAudioPeriodSize)
                    lClient.FluidBufferSize = lSize;
            }
        }
        if (gAudioInput)
            lClient.AudioInputDeviceName = gAudioInput->UserChosenDeviceName();
        for (const tLatencyCompensateType lType : cLatencyTypes) {
            if (lClient.GetLatencyCompensate(lType) != fLatencyCompensate[lType]) {
                lClient.LatencyCompensate[lType] = fLatencyCompensate[lType];
                lLatencyChanged = true;
            }
        }
    }
    const bool lDeveloperChanged = gDeveloperSettings.FileWouldChange();
    gDeveloperSettings.Save();
    if (lSettingsChanged && gKelKernel) {
        gKelKernel->UpdateProfilesFromSettings(*gSettings);
        gKelKernel->SaveUserSettings(false);
    }
    if (lUserChanged && gKelKernel)
        gKelKernel->SaveLoginUser(true, true, aOnExit, "tVMPreferences.SaveApplyChanges");
    if (aOnExit)
        return;
    if (lSettingsChanged || lUserChanged)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
    if (lLatencyChanged && gKelKernel)
        gKelKernel->UpdateLatencyCompensate("tVMPreferences.ApplyChanges");
    if (lLanguageChanged)
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::PrefLanguageChanged));
    else if (lDeveloperChanged)
        OSShowMessageStr(tOSMessageType::omtGeneral, ProgStr(str::PrefRestartNeeded));
}

void tVMPreferences::ApplyChangesOnClose()
{
    ApplyChanges(false);
    if (gKelKernel && std::exchange(fResumeExercise, false))
        gKelKernel->Exercises().SetSelectedPaused(false);
}

void tVMPreferences::ApplyChangesOnExit()
{
    ApplyChanges(true);
}
