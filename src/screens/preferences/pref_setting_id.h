#pragma once

#include <QString>

#include <cstdint>

/// One preference, or one category of them. The values are what the screen's rows carry as tags.
enum class tPrefSettingID : std::uint8_t {
    None = 100,
    VocalRange,
    CustomRangeLo,
    CustomRangeHi,
    CustomRangeClef,
    GRPStaff,
    StaffJazzFont,
    StaffNoteSpacing,
    StaffMouseAccidentals,
    TransposingInstrument,
    HomeScreen,
    VisibleHomeElements,
    VisibleHomeElementsPath,
    ResumeTrainingMode,
    GRPOptions,
    MultipleChoiceEvaluate,
    SoundEffects,
    AutoInsertToneDelay,
    Language,
    CheckForUpdates,
    AltCloudURL,
    LatencyCompensateBuiltin,
    LatencyCompensateBluetooth,
    PrimaryProfile,
    GRPKeyboardSettings,
    KeyboardInstrument,
    KeyboardAttack,
    KeyboardChannel,
    GRPFingerboardSettings,
    StringProfile,
    FingerboardInstrument,
    FingerboardAttack,
    FingerboardChannel,
    FingerboardColor,
    FingerboardLefthanded,
    GRPProfileMetronome,
    MetronomeInstrument,
    MetronomeAttack,
    MetronomeChannel,
    Metronome1beatInstrument,
    Metronome1beatAttack,
    GRPProfileClap,
    ClapInstrument,
    ClapAttack,
    ClapChannel,
    ClapSustainedInstrument,
    ClapSustainedAttack,
    ClapSustainedChannel,
    GRPMidiDevices,
    MidiOutDevicePitch,
    MidiOutDevicePerc,
    MidiOutProgChange,
    MidiInDevice,
    MidiInSingleToneInput,
    GRPAudio,
    AudioInDevice,
    AudioBuffersize,
    AudioOutDevice,
    ShowMicWizard,
    RequestMicPermission,
    GRPRemoteControl,
    RemoteNewQuestion,
    RemoteNewQuestionChannel,
    RemoteNewQuestionType,
    RemoteNewQuestionNumber,
    RemoteRepeatQuestion,
    RemoteRepeatQuestionChannel,
    RemoteRepeatQuestionType,
    RemoteRepeatQuestionNumber,
    RemoteButton3,
    RemoteButton3Channel,
    RemoteButton3Type,
    RemoteButton3Number,
    RemoteButton4,
    RemoteButton4Channel,
    RemoteButton4Type,
    RemoteButton4Number,
    RemoteStop,
    RemoteStopChannel,
    RemoteStopType,
    RemoteStopNumber,
    RemoteUndo,
    RemoteUndoChannel,
    RemoteUndoType,
    RemoteUndoNumber,
    RemoteInsertTone,
    RemoteInsertToneChannel,
    RemoteInsertToneType,
    RemoteInsertToneNumber,
    SendFeedback,
    SendFeedbackEmail,
    GRPResetApp,
    ResetSettings,
    DeleteResults,
    ClearCloudCache,
    About,
    Developer,
    ResetDeveloperSettings,
    DeveloperUseDX,
    DeveloperUseDXInDX9Mode,
    DeveloperUseDXSoftware,
    DeveloperUseDirect2D,
    DeveloperUseGDIPlusClearType,
    DeveloperUseGPUCanvas,
    DeveloperUseMetal,
    DeveloperUseSkia,
    DeveloperUseVulkan,
    DeveloperUseSkiaRaster,
    DeveloperUseMeasureLatency,
    DeveloperUseSamplerate48000,
    DeveloperUseLowLatencyInput
};

inline constexpr int cFirstPrefSettingID = static_cast<int>(tPrefSettingID::None);
inline constexpr int cLastPrefSettingID = static_cast<int>(tPrefSettingID::DeveloperUseLowLatencyInput);

constexpr int operator+(tPrefSettingID aID)
{
    return static_cast<int>(aID);
}
/// None for a number outside the ids.
constexpr tPrefSettingID PrefSettingID(int aValue)
{
    return aValue < cFirstPrefSettingID || aValue > cLastPrefSettingID ? tPrefSettingID::None
                                                                       : static_cast<tPrefSettingID>(aValue);
}
constexpr tPrefSettingID operator+(tPrefSettingID aID, int aOffset)
{
    return PrefSettingID(+aID + aOffset);
}

/// "VocalRange": the name under which internal warnings mention the setting.
QString PrefSettingName(tPrefSettingID aID);
