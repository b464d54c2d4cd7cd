#include "screens/preferences/pref_setting_id.h"

#include <array>

namespace {

constexpr std::array<const char*, cLastPrefSettingID - cFirstPrefSettingID + 1> cNames{
    "None", "VocalRange", "CustomRangeLo", "CustomRangeHi", "CustomRangeClef", "GRPStaff", "StaffJazzFont",
    "StaffNoteSpacing", "StaffMouseAccidentals", "TransposingInstrument", "HomeScreen", "VisibleHomeElements",
    "VisibleHomeElementsPath", "ResumeTrainingMode", "GRPOptions", "MultipleChoiceEvaluate", "SoundEffects",
    "AutoInsertToneDelay", "Language", "CheckForUpdates", "AltCloudURL", "LatencyCompensateBuiltin",
    "LatencyCompensateBluetooth", "PrimaryProfile", "GRPKeyboardSettings", "KeyboardInstrument", "KeyboardAttack",
    "KeyboardChannel", "GRPFingerboardSettings", "StringProfile", "FingerboardInstrument", "FingerboardAttack",
    "FingerboardChannel", "FingerboardColor", "FingerboardLefthanded", "GRPProfileMetronome",
    "MetronomeInstrument", "MetronomeAttack", "MetronomeChannel", "Metronome1beatInstrument",
    "Metronome1beatAttack", "GRPProfileClap", "ClapInstrument", "ClapAttack", "ClapChannel",
    "ClapSustainedInstrument", "ClapSustainedAttack", "ClapSustainedChannel", "GRPMidiDevices",
    "MidiOutDevicePitch", "MidiOutDevicePerc", "MidiOutProgChange", "MidiInDevice", "MidiInSingleToneInput",
    "GRPAudio", "AudioInDevice", "AudioBuffersize", "AudioOutDevice", "ShowMicWizard", "RequestMicPermission",
    "GRPRemoteControl", "RemoteNewQuestion", "RemoteNewQuestionChannel", "RemoteNewQuestionType",
    "RemoteNewQuestionNumber", "RemoteRepeatQuestion", "RemoteRepeatQuestionChannel", "RemoteRepeatQuestionType",
    "RemoteRepeatQuestionNumber", "RemoteButton3", "RemoteButton3Channel", "RemoteButton3Type",
    "RemoteButton3Number", "RemoteButton4", "RemoteButton4Channel", "RemoteButton4Type", "RemoteButton4Number",
    "RemoteStop", "RemoteStopChannel", "RemoteStopType", "RemoteStopNumber", "RemoteUndo", "RemoteUndoChannel",
    "RemoteUndoType", "RemoteUndoNumber", "RemoteInsertTone", "RemoteInsertToneChannel", "RemoteInsertToneType",
    "RemoteInsertToneNumber", "SendFeedback", "SendFeedbackEmail", "GRPResetApp", "ResetSettings", "DeleteResults",
    "ClearCloudCache", "About", "Developer", "ResetDeveloperSettings", "DeveloperUseDX", "DeveloperUseDXInDX9Mode",
    "DeveloperUseDXSoftware", "DeveloperUseDirect2D", "DeveloperUseGDIPlusClearType", "DeveloperUseGPUCanvas",
    "DeveloperUseMetal", "DeveloperUseSkia", "DeveloperUseVulkan", "DeveloperUseSkiaRaster",
    "DeveloperUseMeasureLatency", "DeveloperUseSamplerate48000", "DeveloperUseLowLatencyInput",
};

}  // namespace

QString PrefSettingName(tPrefSettingID aID)
{
    return QString::fromLatin1(cNames[+aID - cFirstPrefSettingID]);
}

bool IsPrefCategory(tPrefSettingID aID)
{
    using enum tPrefSettingID;
    return aID == HomeScreen || aID == About || aID == Developer || PrefSettingName(aID).startsWith(u"GRP");
}
