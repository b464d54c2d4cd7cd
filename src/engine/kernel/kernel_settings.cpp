// The user's settings record, and the sound profiles and devices that it sets.

#include "engine/kernel/kel_kernel.h"

#include "answers/managers/mngr_clap.h"
#include "foundation/clock.h"
#include "foundation/prog_str.h"
#include "foundation/system/os_info.h"
#include "foundation/system/paths.h"
#include "library/tones/tone_library.h"
#include "library/tones/tone_renumbering.h"
#include "sound/audio/audio_input.h"
#include "sound/audio/audio_output.h"
#include "sound/midi/midi_devices.h"
#include "users/accounts/main_user_file_list.h"
#include "users/settings/profiles.h"
#include "users/settings/recent_files.h"
#include "users/settings/user_settings.h"

#include <QDir>
#include <QFileInfo>

bool tKelKernel::LoadLanguage(const QString& aLanguageFolder, const QString& aLanguageFilename)
{
    return tProgStr::LoadLanguage(aLanguageFolder, aLanguageFilename);
}

void tKelKernel::LoadUserSettings()
{
    tLoginUser* lUser = LoginUser();
    if (!gSettings || !lUser)
        return;
    bool lLoaded = false;
    Guarded(tOSMessageType::omtException,
            "tKelKernel.LoadUserSettings: Error loading settings\r\n" + gPath.SettingFile(), [&] {
                // A user without a record of its own, or of the defaults, has the defaults now: the steps below
                // still apply to them.
                gSettings->LoadFromFile(lUser->UserID());
                lLoaded = true;
                lUser->PostProcessLoginUserLoad();
                tRecentFiles lRecent;
                lRecent.LoadFromSettings();
                fRecentFiles = lRecent.FilenameList();
                const QSize lDesktop = fAppHost.DesktopSize();
                for (tWindowPosition& lPosition : gSettings->D.WindowPositions)
                    lPosition.KeepWithin(lDesktop.width(), lDesktop.height());
                fView->UpdateFromSettings();
                if (!QFileInfo(gSettings->D.LastExSetupLoadSaveDir).isDir())
                    gSettings->D.LastExSetupLoadSaveDir = OSGetDocumentsPath();
                if (!QFileInfo(gSettings->D.LastTutorLoadSaveDir).isDir())
                    gSettings->D.LastTutorLoadSaveDir = OSGetDocumentsPath();
                const QString lLanguage = lUser->Preferences().Language();
                if (!lLanguage.isEmpty() && lLanguage != tProgStr::LanguageName()) {
                    LoadLanguage(gPath.LanguageFolder(), lLanguage);
                    lUser->UpdateCourseIDs();
                }
            });
    // Only a record that could not be read gives way to the defaults; a failure later keeps what was read, or
    // the logout would write the defaults over the user's own.
    if (!lLoaded)
        gSettings->ResetToDefault();
    Guarded("Error setting devices", [&] {
        if (gToneLibrary) {
            gToneLibrary->LoadFromFile(gPath.ChordFile());
            FollowToneRenumbering(*lUser);
        }
        lUser->CustomExPresets().PostProcessPresetLoad();
        if (gMidiDevices && gClientSettings) {
            gMidiDevices->Input().SetUserChosenDevice(gClientSettings->MidiInDeviceName);
            gMidiDevices->Output().SetUserChosenPitchDevice(gClientSettings->MidiOutPitchDeviceName);
            gMidiDevices->Output().SetUserChosenPercussionDevice(gClientSettings->MidiOutPercussionDeviceName);
        }
        UpdateProfilesFromSettings(*gSettings);
        if (gAudioOutput) {
            if (gClientSettings)
                gAudioOutput->SetOutputDeviceName(gClientSettings->AudioOutputDeviceName);
            gAudioOutput->SetVolume(gSettings->D.Wave.VolumeOut);
        }
        if (gAudioInput) {
            if (gClientSettings)
                gAudioInput->SetUserChosenDeviceName(gClientSettings->AudioInputDeviceName);
            gAudioInput->RhythmDetect().SetClapSensitivity(gSettings->D.Wave.RhythmSensitiv);
        }
        if (gMidiDevices && gMidiDevices->SoundFonts() && gClientSettings
            && gClientSettings->FluidBufferSize != tClientSettings::cNotSet)
            gMidiDevices->SoundFonts()->SetAudioPeriodSize(gClientSettings->FluidBufferSize);
    });
}

void tKelKernel::FollowToneRenumbering(tLoginUser& aUser)
{
    const QString lFileName = gPath.ChordRenumberingFile();
    tToneRenumbering lLast = tToneRenumbering::LoadFromFile(lFileName);
    // A library of the oldest versions numbers its own chords among the built-in ones, and is renumbered here. The
    // library itself is saved after the user file at logout, so that an end before then leaves both in their old
    // numbers, and this is done again: to the same new ids, which is no new renumbering.
    if (gToneLibrary->ToneLibraryRemap()) {
        tToneLibraryRemap lRemap;
        gToneLibrary->UpgradeIDs(lRemap);
        if (lLast.ID().isEmpty() || !(lRemap == lLast.Remap())) {
            lLast = tToneRenumbering(tToneRenumbering::NewID(), std::move(lRemap));
            // The other users' presets need the old ids' new numbers later: without them the library stays as it
            // was, and so do this user's presets.
            QString lError;
            if (!lLast.SaveToFile(lFileName, &lError)) {
                LogInfo("The tone library keeps its old ids: " + lError + '\n' + lFileName);
                gToneLibrary->LoadFromFile(gPath.ChordFile());
                return;
            }
        }
    }
    // Each user's presets follow a renumbering once, at her first login after it. Those of a user made since were
    // never in the old numbers.
    if (aUser.ToneRenumbering() == tBaseUser::cToneRenumberingOfNewUser) {
        aUser.SetToneRenumbering(lLast.ID());
    } else if (aUser.ToneRenumbering() != lLast.ID()) {
        aUser.CustomExPresets().RemapCustomIndexes(lLast.Remap());
        aUser.SetToneRenumbering(lLast.ID());
    }
}

bool tKelKernel::SaveUserSettings(bool aSaveAsDefault)
{
    if (!gSettings)
        return false;
    if (gToneLibrary && gToneLibrary->GetIsChanged())
        gToneLibrary->SaveToFile(gPath.ChordFile());
    tRecentFiles lRecent;
    lRecent.SetFilenameList(fRecentFiles);
    lRecent.SaveToSettings(*gSettings);
    gSettings->D.DateAndDurationSum = std::floor(Now()) + CalculateTotalDuration();
    UpdateSettingsFromProfiles(*gSettings);
    if (gAudioOutput)
        gSettings->D.Wave.VolumeOut = static_cast<std::uint16_t>(gAudioOutput->Volume());
    const tLoginUser* lUser = LoginUser();
    const int lUserID = aSaveAsDefault || !lUser ? tFileSettingsV6::cDefaultUserID : lUser->UserID();
    return gSettings->SaveToFile(lUserID);
}

void tKelKernel::UpdateProfilesFromSettings(const tUserSettings& aSettings)
{
    if (!gProfiles)
        return;
    const tFileSettingsV6& lData = aSettings.D;
    gProfiles->SetStringsProfile(lData.GuitarTuningSelection);
    gProfiles->Piano()->SetAsInstrumentSoundV6(lData.Midi.Piano);
    gProfiles->UpdateStringsProfile(lData.Midi.Guitar);
    gProfiles->Metronome()->SetAsInstrumentSoundV6(lData.Midi.Metro);
    gProfiles->MetronomeFirstBeat()->SetAsInstrumentSoundV6(lData.Midi.Metro1beat);
    gProfiles->ClapShort()->SetAsInstrumentSoundV6(lData.Midi.RhythmInstr[0]);
    gProfiles->ClapSustained()->SetAsInstrumentSoundV6(lData.Midi.RhythmInstr[1]);
    tProfile* lChords = gProfiles->Chords();
    lChords->SetAsInstrumentSoundV6(lData.Midi.Piano);
    lChords->SetInstrument(0);
    lChords->SetChannel(gProfiles->GetAvailableMidichannel());
    for (const std::unique_ptr<tProfile>& lProfile : gProfiles->Items()) {
        for (size_t lIndex = 0; lIndex < cStringGroupProfiles.size(); ++lIndex) {
            if (lProfile->ProfileID() == cStringGroupProfiles[lIndex])
                lProfile->SetInstrument(lData.Midi.StringGroupInstruments[lIndex]);
        }
    }
    gProfiles->SetLeftHanded(lData.GuitarOptions.Contains(tGuitarSetting::goLeftHanded));
    tProfileStringCustom* lCustom = gProfiles->Custom();
    // A stored count above the strings that a record can hold is read as the most it holds.
    const int lStrings = std::min<int>(lData.GuitarCustomStringTones.Count, cMaxStrings);
    if (lStrings > 0) {
        lCustom->SetNumberOfStrings(lStrings);
        for (int lString = 0; lString < lStrings; ++lString)
            lCustom->SetStringTuning(lString, lData.GuitarCustomStringTones.Tones[static_cast<size_t>(lString)]);
    }
    lCustom->SetScreenTransposition(lData.GuitarCustomPlayOctaveLower ? -cSemitonesPerOctave : 0);
    gProfiles->SetPrimary(lData.PrimaryProfileIsStrings ? static_cast<tProfile*>(gProfiles->Strings())
                                                        : gProfiles->Piano());
    fView->UpdateGUIfromProfiles();
    gProfiles->SetSoundTransposition(lData.TransposingInstrument);
}

void tKelKernel::UpdateSettingsFromProfiles(tUserSettings& aSettings)
{
    if (!gProfiles)
        return;
    tFileSettingsV6& lData = aSettings.D;
    lData.GuitarTuningSelection = gProfiles->Strings()->StringScheme();
    lData.Midi.Piano = gProfiles->Piano()->AsInstrumentSoundV6();
    lData.Midi.Guitar = gProfiles->Strings()->AsInstrumentSoundV6();
    lData.Midi.Metro = gProfiles->Metronome()->AsInstrumentSoundV6();
    lData.Midi.Metro1beat = gProfiles->MetronomeFirstBeat()->AsInstrumentSoundV6();
    lData.Midi.RhythmInstr[0] = gProfiles->ClapShort()->AsInstrumentSoundV6();
    lData.Midi.RhythmInstr[1] = gProfiles->ClapSustained()->AsInstrumentSoundV6();
    for (const std::unique_ptr<tProfile>& lProfile : gProfiles->Items()) {
        for (size_t lIndex = 0; lIndex < cStringGroupProfiles.size(); ++lIndex) {
            if (lProfile->ProfileID() == cStringGroupProfiles[lIndex])
                lData.Midi.StringGroupInstruments[lIndex] = static_cast<std::uint16_t>(lProfile->Instrument());
        }
    }
    lData.GuitarOptions.Set(tGuitarSetting::goLeftHanded, gProfiles->LeftHanded());
    const tProfileStringCustom* lCustom = gProfiles->Custom();
    const int lStrings = std::min(lCustom->NumberOfStrings(), cMaxStrings);
    lData.GuitarCustomStringTones.Count = static_cast<std::uint8_t>(lStrings);
    for (int lString = 0; lString < lStrings; ++lString)
        lData.GuitarCustomStringTones.Tones[static_cast<size_t>(lString)] =
            static_cast<std::uint8_t>(lCustom->GetStringTuning(lString));
    lData.GuitarCustomPlayOctaveLower = lCustom->ScreenTransposition() == -cSemitonesPerOctave;
}

void tKelKernel::LoadClapSoundToMemory()
{
    if (!gSettings || !gProfiles)
        return;
    const QString lName = gSettings->D.Wave.ClapSound[gProfiles->SustainClaps() ? 1 : 0];
    if (lName.isEmpty())
        return;
    gClapSoundFile = gPath.MediaFolder() + lName;
    if (gAudioOutput)
        gAudioOutput->PreloadFile(gClapSoundFile);
}

tDateTime tKelKernel::CalculateTotalDuration() const
{
    tDateTime lSum = 0;
    Guarded("tKelKernel.CalculateTotalDuration", [&] {
        const tDateTime lNow = Now();
        for (const tExcBase* lExercise : fExercises->Items()) {
            const tPracticeTime& lTime = lExercise->PracticeTime();
            lSum += lTime.TodaysDurationSum() + lTime.DurationSum();
            if (lTime.LastStartDateTime() > 0)
                lSum += lNow - lTime.LastStartDateTime();
        }
    });
    return lSum;
}
