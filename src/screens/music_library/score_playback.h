#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class tCtrlSkinBtnIcon;
class tImagesStaff;
class tInstStaff;
class tMngrStandalone;
struct tSkinBtnHost;
class tVoiceListStaff;

/// A staff of the music library, with the program's staff images, which aImages keeps.
tInstStaff* NewLibraryStaff(QWidget* aParent, std::unique_ptr<tImagesStaff>& aImages);
/// A play or rewind button of a score view, in the skin of its screen.
tCtrlSkinBtnIcon* NewPlaybackButton(QWidget* aParent, const char* aName, bool aPlay, const tSkinBtnHost& aSkin);

/// The play and rewind pair of a score view: it plays through the MIDI player, marks the bar that is heard on the
/// staff, and moves the play cursor. While playing, the rewind button stops.
class tScorePlayback : public QObject {
public:
    /// Starts the playback; the notifications come to this object afterwards.
    using tPlayProc = std::function<void()>;

    tScorePlayback(QObject* aParent, tInstStaff& aStaff, tCtrlSkinBtnIcon& aPlay, tCtrlSkinBtnIcon& aRewind);
    ~tScorePlayback() override;

    tMngrStandalone& Manager() const { return *fManager; }
    void SetVoiceList(std::shared_ptr<tVoiceListStaff> aVoiceList);
    void SetPlayProc(tPlayProc aPlay) { fPlay = std::move(aPlay); }

    bool IsPlaying() const { return fPlaying; }
    /// -1 while nothing plays.
    int BarPlaying() const { return fBarPlaying; }
    void PlayClick();
    void RewindClick();
    /// Stops what plays, and shows the play symbol again.
    void Stop();
    /// The staff's play cursor, and the player's, on or off. On rewinds it; both can be set by a click while aClick.
    void SetPlayCursorActive(bool aOn, bool aClick = true);
    /// The player's handler for this view's beats.
    void PlayerNotification(int aBarNum, int aCurrentBeat);

private:
    void Unhook();
    void ShowStopped();

    tInstStaff& fStaff;
    tCtrlSkinBtnIcon& fPlayButton;
    tCtrlSkinBtnIcon& fRewindButton;
    std::unique_ptr<tMngrStandalone> fManager;
    tPlayProc fPlay;
    int fBarPlaying = -1;
    bool fHooksPlayer = false;  ///< the player's notifications come here while this plays
    bool fPlaying = false;
};
