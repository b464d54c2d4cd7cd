#pragma once

#include "foundation/basic_defs.h"
#include "library/tones/tone_definition.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class tInstStaff;
class tMngrUntimedChordEdit;
class tNoteToolbar;
class tToneDefinitionList;
class tVMNoteToolbar;
class tVoiceEdit;
class tVoiceListEdit;

/// Where an editor of a tone definition stands.
enum class tToneEditState {
    tesReadOnly,       ///< a built-in definition is shown; it cannot be edited
    tesEditAllowed,    ///< a custom definition is shown and may be edited
    tesEditBegin,      ///< the user is editing
    tesEditSaved,      ///< editing ended, and the changed definition was written back
    tesEditCancelled,  ///< editing ended without a change: cancelled, or saved unchanged
};

/// One entry of the base-chord or inversion box: its text and the id or index that it stands for.
struct tToneListEntry {
    QString Text;
    int ID = 0;
};

/// Shows one chord, inversion, progression or scale on a staff of its own, and edits a working copy of it, which goes
/// back into its list only when it differs. The list is written to its file by whoever opened the library.
class tVMToneLibraryEdit {
public:
    /// Without a staff there is nothing to show the tones on: the progressions show their steps in combo boxes.
    explicit tVMToneLibraryEdit(tInstStaff* aStaff);
    ~tVMToneLibraryEdit();
    Q_DISABLE_COPY_MOVE(tVMToneLibraryEdit)

    tMngrUntimedChordEdit& ChordEditManager() const { return *fManager; }
    tVoiceListEdit& VoiceList() const { return *fVoiceList; }
    /// Null while the definition is only shown.
    const tChordDefinitionDynamic* EditedToneDefinition() const { return fEditedToneDefinition.get(); }
    tChordDefinitionDynamic* EditedToneDefinition() { return fEditedToneDefinition.get(); }
    const std::shared_ptr<tChordDefinitionDynamic>& CurrentToneDefinition() const { return fCurrentToneDefinition; }
    tToneDefinitionType CurrentToneDefinitionType() const { return fCurrentToneDefinitionType; }
    tToneDefinitionList* CurrentToneDefinitionList() const { return fCurrentToneDefinitionList; }

    /// Runs after the voice, or the progression's steps, were rebuilt from the shown definition.
    std::function<void()> OnUpdateFromToneDefinition;

    /// Makes the definition the shown one; it belongs to aList, which outlives the showing.
    void PrepareToShow(std::shared_ptr<tChordDefinitionDynamic> aToneDefinition, tToneDefinitionType aType,
                       tToneDefinitionList* aList);
    bool IsReadOnly() const { return fReadOnly; }
    /// False begins editing on a fresh working copy; true drops the copy.
    void SetIsReadOnly(bool aValue);

    QString GetStaffDescriptionStr() const;
    /// The staff holds at least one note.
    bool IsVoiceContentValid() const;

    // Inversions only; for another type each reports an internal fault and does nothing.
    /// The chords that an inversion can be built on: those of three tones or more, since an inversion keeps its base
    /// chord in its first three tones.
    std::vector<tToneListEntry> GetBaseChordList() const;
    /// The inversions of a chord, root position first; five at most.
    std::vector<tToneListEntry> GetInversionList(int aChordID) const;
    /// Builds the inversion on the staff. aBottomToneIndex comes back as the index used. False when the chord has no
    /// distinct inversions.
    bool BaseChordSelected(int aChordID, int& aBottomToneIndex);
    int Inversion() const { return fInversion; }

    void UpdateVoiceFromToneDef();
    void UpdateToneDefFromVoice();
    /// True when the definition changed and was written back into its list.
    bool Save(const QString& aName);
    /// The working copy while editing, else the shown definition.
    void Play();

private:
    bool CheckInversionType(const char* aCaller) const;
    const tToneDefinitionList* LinkedChordList() const;
    tVoiceEdit& EditVoice() const;
    void RefreshManager();

    std::unique_ptr<tChordDefinitionDynamic> fEditedToneDefinition;
    std::shared_ptr<tVoiceListEdit> fVoiceList;
    std::unique_ptr<tMngrUntimedChordEdit> fManager;
    int fBaseChordID = -1;
    int fInversion = 0;
    bool fReadOnly = true;
    tToneDefinitionList* fCurrentToneDefinitionList = nullptr;
    std::shared_ptr<tChordDefinitionDynamic> fCurrentToneDefinition;
    tInstStaff* fStaff;
    tToneDefinitionType fCurrentToneDefinitionType = tToneDefinitionType::tdtChord;
    std::unique_ptr<tVMNoteToolbar> fVMNoteToolbar;
    std::unique_ptr<tNoteToolbar> fNoteToolbar;
};
