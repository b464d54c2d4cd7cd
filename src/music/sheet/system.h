#pragma once

#include "music/file_vocabulary.h"
#include "music/sheet/stave.h"

/// The staves of a sheet, from the top down. Refer to a stave by its index: adding one moves the others.
class tSystem {
public:
    int Count() const { return static_cast<int>(fStaves.size()); }
    bool IsEmpty() const { return fStaves.empty(); }
    bool HasIndex(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    /// Throws for an index outside.
    tStave& operator[](int aIndex) { return fStaves.at(static_cast<size_t>(aIndex)); }
    const tStave& operator[](int aIndex) const { return fStaves.at(static_cast<size_t>(aIndex)); }
    auto begin() { return fStaves.begin(); }
    auto end() { return fStaves.end(); }
    auto begin() const { return fStaves.begin(); }
    auto end() const { return fStaves.end(); }

    void Clear();
    tStave& AddStave(tClefType aClefType, tStaveGroupType aGroupType = tStaveGroupType::sgtNone);
    tStave& InsertStave(int aIndex, tClefType aClefType, tStaveGroupType aGroupType = tStaveGroupType::sgtNone);
    /// The partner of a deleted stave stands alone afterwards.
    void DeleteStave(int aIndex);
    /// Replaces all staves by new ones with the clefs and groups of another system's.
    void AssignClefs(const tSystem& aOther);
    void AddGrandStaff();
    /// Replaces all staves by one grand staff.
    void ChangeToGrandStaff();
    /// Replaces all staves by a grand staff, or by one stave with the setting's clef.
    void ResetToClef(tCleffSettingV6 aSetting);

    /// -1 for none.
    int SelectedStaveIndex() const { return fSelectedStaveIndex; }
    void SetSelectedStaveIndex(int aIndex) { fSelectedStaveIndex = HasIndex(aIndex) ? aIndex : -1; }

    int LineHeight() const { return fLineHeight; }
    void SetLineHeight(int aLineHeight);

    /// The upper stave of the grand staff to which aIndex belongs, else aIndex.
    int UpperStaveIndex(int aIndex) const;
    /// The lower stave of the grand staff to which aIndex belongs, else aIndex.
    int LowerStaveIndex(int aIndex) const;
    /// The stave's rectangle in that row, spanning both staves of a grand staff; empty when there is none.
    tRect GetGrandRowRect(int aIndex, int aRow) const;

private:
    bool BeginsGrandStaff(int aIndex) const;

    std::vector<tStave> fStaves;
    int fSelectedStaveIndex = -1;
    int fLineHeight = cDefaultLineHeight;
};
