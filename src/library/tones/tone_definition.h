#pragma once

#include "music/theory/chord_definition.h"

#include <QString>

/// An editable definition with its id and name: a chord, an inversion, a progression or a scale.
class tChordDefinitionDynamic : public tChordDefinitionBase {
public:
    tChordDefinitionDynamic() = default;
    explicit tChordDefinitionDynamic(const tChordDefinitionStatic& aDefinition);

    int ChordID() const { return fChordID; }
    void SetChordID(int aID) { fChordID = aID; }
    /// May hold the flat marker "{b}".
    const QString& Name() const { return fName; }
    void SetName(const QString& aName) { fName = aName; }
    QString NamePlainText() const;
    /// A deleted definition, kept for the setups that still use it. It is listed only where it is checked.
    bool IsTemporary() const { return fIsTemporary; }
    void SetIsTemporary(bool aValue) { fIsTemporary = aValue; }

    /// Copies tones, id and name, but not the temporary flag.
    void Assign(const tChordDefinitionDynamic& aSource);
    /// Compares the tones, and on request the names.
    bool IsEqual(const tChordDefinitionDynamic& aOther, bool aCompareNames) const;
    /// Holds at most the first 13 tones.
    tChordDefinitionStatic GetAsStatic() const;

    /// Names a progression by its steps, as in "IIm7 - V7 - Imaj7". Results are filed under that name, so it is the
    /// same in every language.
    void AutoCalcName();

    /// The chord of which this is an inversion; -1 for none. Both assert that there are at least three tones.
    int GetBaseChordID() const;
    void SetBaseChordID(int aID);
    /// 0 is the root position. Both assert that there are at least two tones.
    int GetBaseChordInversion() const;
    void SetBaseChordInversion(int aInversion);
    /// True when there are enough tones to carry a base chord, and they do.
    bool HasBaseChord() const;
    /// Becomes an inversion of a chord, name included: the tones below the new bass move up.
    void SetAsInversion(const tChordDefinitionStatic& aChord, int aInversion);
    /// The chord's name and that of the inversion, as in "Major (1st inversion)".
    void SetInversionName(const QString& aChordName);

private:
    int fChordID = -1;
    QString fName;
    bool fIsTemporary = false;
};
