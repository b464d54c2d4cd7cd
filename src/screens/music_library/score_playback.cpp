#include "screens/music_library/score_playback.h"

#include "answers/managers/mngr_base.h"
#include "controls/buttons/icon_button.h"
#include "controls/skins/styling.h"
#include "foundation/diagnostics.h"
#include "foundation/guarded_connect.h"
#include "instruments/images/images_staff.h"
#include "instruments/staff/inst_staff.h"
#include "music/lists/voice_list.h"
#include "sound/midi/midi_player.h"
#include "sound/midi/player_beat.h"

#include <utility>

tInstStaff* NewLibraryStaff(QWidget* aParent, std::unique_ptr<tImagesStaff>& aImages)
{
    aImages = std::make_unique<tImagesStaff>();
    aImages->LoadProgramImages();
    auto* lStaff = new tInstStaff(aParent);
    lStaff->setObjectName("Staff");
    lStaff->SetFrames(aImages.get());
    lStaff->SetZoomButtonSkinBtnHost(&DataModule_Styling().SkinBtnHost_StaffZoom);
    return lStaff;
}

tCtrlSkinBtnIcon* NewPlaybackButton(QWidget* aParent, const char* aName, bool aPlay, const tSkinBtnHost& aSkin)
{
    auto* lButton =
        new tCtrlSkinBtnIcon(aParent, aSkin, aPlay ? tVectorSymbolID::vsPlayTriangle : tVectorSymbolID::vsRewind, 1.4);
    lButton->setObjectName(aName);
    lButton->setFixedSize(44, 40);
    lButton->SetButtonPosInGroup(aPlay ? tButtonPosInGroup::pigRight : tButtonPosInGroup::pigLeft);
    return lButton;
}

tScorePlayback::tScorePlayback(QObject* aParent, tInstStaff& aStaff, tCtrlSkinBtnIcon& aPlay, tCtrlSkinBtnIcon& aRewind)
    : QObject(aParent), fStaff(aStaff), fPlayButton(aPlay), fRewindButton(aRewind),
      fManager(std::make_unique<tMngrStandalone>())
{
    fStaff.SetInstrumentManager(fManager.get());
    fPlayButton.SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    fRewindButton.SetVectorSymbolID(tVectorSymbolID::vsRewind);
    ConnectGuarded(&fPlayButton, &tCtrlSkinBtnIcon::OnClick, this, "Button_PlayClick", [this] { PlayClick(); });
    ConnectGuarded(&fRewindButton, &tCtrlSkinBtnIcon::OnClick, this, "Button_RewindClick", [this] { RewindClick(); });
}

tScorePlayback::~tScorePlayback()
{
    if (fPlaying)
        Stop();
    Unhook();
    fStaff.SetInstrumentManager(nullptr);
}

void tScorePlayback::Unhook()
{
    // The beats of whatever plays next must not reach this view, which may be gone by then
    if (gMidiPlayer && std::exchange(fHooksPlayer, false))
        gMidiPlayer->SetOnPlayerNotification(nullptr);
}

void tScorePlayback::SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList)
{
    fManager->SetVoiceList(std::move(aVoiceList));
}

void tScorePlayback::PlayClick()
{
    if (fPlaying) {
        Stop();
        return;
    }
    if (!gMidiPlayer || !fPlay)
        return;
    fBarPlaying = -1;
    gMidiPlayer->SetOnPlayerNotification(
        [this](int, int aBarNum, int, int aCurrentBeat) { PlayerNotification(aBarNum, aCurrentBeat); });
    fHooksPlayer = true;
    fPlaying = true;
    fPlayButton.SetVectorSymbolID(tVectorSymbolID::vsPause);
    fRewindButton.SetVectorSymbolID(tVectorSymbolID::vsStopSquare);
    fPlay();
}

void tScorePlayback::RewindClick()
{
    if (!fPlaying) {
        fStaff.RewindPlayCursor();
        return;
    }
    Stop();
    fStaff.ResetPlayCursor();
}

void tScorePlayback::Stop()
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll();
    PlayerNotification(-1, cBeatFinished);
}

void tScorePlayback::ShowStopped()
{
    Unhook();
    fPlaying = false;
    fBarPlaying = -1;
    fPlayButton.SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    fRewindButton.SetVectorSymbolID(tVectorSymbolID::vsRewind);
}

void tScorePlayback::PlayerNotification(int aBarNum, int aCurrentBeat)
{
    if (aCurrentBeat == cBeatFinished || aCurrentBeat == cBeatAborted) {
        ShowStopped();
        fManager->SetBarPlaying(-1);
        return;
    }
    if (aBarNum == fBarPlaying)
        return;
    fBarPlaying = aBarNum;
    fManager->SetBarPlaying(aBarNum);
}

void tScorePlayback::SetPlayCursorActive(bool aOn, bool aClick)
{
    fStaff.SetPlayCursorEnabled(aOn);
    fStaff.SetPlayCursorEnabledClick(aOn && aClick);
    if (aOn)
        fStaff.RewindPlayCursor();
    else
        fStaff.ResetPlayCursor();
    if (gMidiPlayer) {
        gMidiPlayer->SetPlayCursorEnabled(aOn);
        if (!aOn)
            gMidiPlayer->SetPlayCursorPlay(false);
    }
}
