#include "library/tones/tone_definition_list.h"

#include "foundation/prog_str.h"
#include "foundation/storage/base64.h"
#include "foundation/streams.h"
#include "library/strings.h"

#include <algorithm>
#include <set>

using enum tToneDefinitionType;

namespace {

/// The id of a chord must fit into the two bytes that an inversion has for it.
constexpr int cHighestID = 0xFFFE;
constexpr int cStoredToneSize = 4;

void WriteDefinition(tStreamWriter& aStream, const tChordDefinitionDynamic& aDefinition)
{
    aStream.WriteInteger(aDefinition.ChordID());
    aStream.WriteBoolean(aDefinition.IsTemporary());
    aStream.WriteString(aDefinition.Name());
    aStream.WriteInteger(aDefinition.TonesCount());
    for (const tBasicNote& lTone : aDefinition.Tones) {
        const tBasicNoteFileV6 lStored = lTone.AsFileV6();
        aStream.Write(lStored.Tone);
        aStream.Write(lStored.Accidental);
        aStream.Write(lStored.Alteration);
        aStream.Write(lStored.ChordQuality);
    }
}

std::shared_ptr<tChordDefinitionDynamic> ReadDefinition(tStreamReader& aStream)
{
    auto lDefinition = std::make_shared<tChordDefinitionDynamic>();
    lDefinition->SetChordID(aStream.ReadInteger());
    lDefinition->SetIsTemporary(aStream.ReadBoolean());
    lDefinition->SetName(aStream.ReadString());
    for (int lLeft = aStream.ReadCount(cStoredToneSize); lLeft > 0; --lLeft) {
        const tBasicNoteFileV6 lStored{aStream.Read<std::int8_t>(), aStream.Read<std::int8_t>(), aStream.ReadByte(),
                                       aStream.ReadEnum<tChordQuality>()};
        if (lStored.Tone < 0)
            throw eStreamError("A tone is outside the MIDI range");
        lDefinition->Tones.push_back(tBasicNote::FromFileV6(lStored));
    }
    return lDefinition;
}

QString NameWithDirection(const tChordDefinitionStatic& aInterval)
{
    const int lSemitones = aInterval.Tones[1].Tone - aInterval.Tones[0].Tone;
    return lSemitones == 0 ? aInterval.Name
                           : ProgStr(lSemitones > 0 ? str::IntervalUp : str::IntervalDown, aInterval.Name);
}

}  // namespace

tToneDefinitionList::tToneDefinitionList(tToneDefinitionType aType)
    : fToneDefinitionType(aType), fPredefinedCount(aType == tdtChordProgression ? 0 : tPredefinedTones::Count(aType))
{
}

bool tToneDefinitionList::CanHaveCustomTones() const
{
    return fToneDefinitionType >= tdtChord;
}

bool tToneDefinitionList::IsPredefined(int aID) const
{
    return !CanHaveCustomTones() || IsBuiltIn(aID);
}

bool tToneDefinitionList::Exists(int aID) const
{
    return IsBuiltIn(aID) || FindCustom(aID);
}

tChordDefinitionStatic tToneDefinitionList::GetDefinedByIDStatic(int aID) const
{
    if (!IsBuiltIn(aID)) {
        const auto lCustom = FindCustom(aID);
        return lCustom ? lCustom->GetAsStatic() : tChordDefinitionStatic();
    }
    tChordDefinitionStatic lDefinition = tPredefinedTones::Get(fToneDefinitionType, aID);
    if (fToneDefinitionType == tdtIntervalSing && fExerciseSetupMode)
        lDefinition.Name = NameWithDirection(lDefinition);
    return lDefinition;
}

tChordDefinitionStatic tToneDefinitionList::GetDefinedByIndexStatic(int aIndex) const
{
    if (aIndex < 0 || aIndex >= GetCount())
        return {};
    return IsBuiltIn(aIndex) ? GetDefinedByIDStatic(aIndex) : fCustom[aIndex - fPredefinedCount]->GetAsStatic();
}

std::shared_ptr<tChordDefinitionDynamic> tToneDefinitionList::GetDefinedByIDDynamic(int aID) const
{
    return IsBuiltIn(aID) ? std::make_shared<tChordDefinitionDynamic>(GetDefinedByIDStatic(aID)) : FindCustom(aID);
}

std::shared_ptr<tChordDefinitionDynamic> tToneDefinitionList::GetCustomByIndexDynamic(int aIndex) const
{
    return fCustom.at(static_cast<size_t>(aIndex));
}

std::shared_ptr<tChordDefinitionDynamic> tToneDefinitionList::NewCustomItem()
{
    const int lID = LowestFreeID();
    Append({}).SetChordID(lID);
    return fCustom.back();
}

bool tToneDefinitionList::Delete(int aID, bool aMakeTemporary)
{
    const auto lDefinition = FindCustom(aID);
    if (!lDefinition)
        return false;
    if (aMakeTemporary)
        lDefinition->SetIsTemporary(true);
    else
        std::erase(fCustom, lDefinition);
    fIsChanged = true;
    return true;
}

void tToneDefinitionList::Clear()
{
    fCustom.clear();
    fIsChanged = true;
}

void tToneDefinitionList::Assign(const tToneDefinitionList& aSource)
{
    const auto lDefinitions = aSource.fCustom;  // a copy, as the source may be this list
    Clear();
    for (const auto& lDefinition : lDefinitions)
        Append(*lDefinition);
}

QString tToneDefinitionList::GetAsTextList() const
{
    QStringList lNames;
    for (const auto& lDefinition : fCustom)
        lNames.append('"' + QString(lDefinition->Name()).replace('"', "\"\"") + '"');
    return lNames.join(',');
}

void tToneDefinitionList::SetAsTextList(const QStringList& aNames)
{
    for (int lIndex = 0; lIndex < GetCustomCount() && lIndex < aNames.size(); ++lIndex) {
        fIsChanged |= fCustom[lIndex]->Name() != aNames[lIndex];
        fCustom[lIndex]->SetName(aNames[lIndex]);
    }
}

void tToneDefinitionList::CopyCustomTonesToList(const tUniqueIntegerList& aIDs, tToneDefinitionList& aDestination) const
{
    for (const int lID : aIDs)
        if (const auto lDefinition = FindCustom(lID); lDefinition && !aDestination.Exists(lID))
            aDestination.Append(*lDefinition);
}

void tToneDefinitionList::MergeList(const tToneDefinitionList& aSource, const tUniqueIntegerList* aFilter,
                                    tIntegerRemap& aRemap, bool aAddAsTemporary)
{
    if (aSource.fToneDefinitionType != fToneDefinitionType) {
        WarnInternal("tToneDefinitionList.MergeList: Type:%s <> %s", EnumName(aSource.fToneDefinitionType),
                     EnumName(fToneDefinitionType));
        return;
    }
    for (const auto& lDefinition : aSource.fCustom) {
        if (aFilter && !aFilter->Contains(lDefinition->ChordID()))
            continue;
        auto lOwn = FindSameTones(*lDefinition);
        if (!lOwn) {
            lOwn = NewCustomItem();
            lOwn->Tones = lDefinition->Tones;
            lOwn->SetName(lDefinition->Name());
            lOwn->SetIsTemporary(aAddAsTemporary || lDefinition->IsTemporary());
        }
        aRemap.Add(lDefinition->ChordID(), lOwn->ChordID());
    }
}

bool tToneDefinitionList::HasOldIDs() const
{
    return std::ranges::any_of(fCustom,
                               [](const auto& aDefinition) { return aDefinition->ChordID() < cFirstCustomToneID; });
}

void tToneDefinitionList::UpgradeIDs(tIntegerRemap& aRemap)
{
    const bool lIsProgressions = fToneDefinitionType == tdtChordProgression;
    if (lIsProgressions) {
        // The progressions that were built in then are now the first custom ones.
        for (int lID = 0; lID < tPredefinedTones::Count(tdtChordProgression); ++lID)
            if (Exists(lID + cFirstCustomToneID))
                aRemap.Add(lID, lID + cFirstCustomToneID);
    }
    for (const auto& lDefinition : fCustom) {
        const int lOldID = lDefinition->ChordID();
        if (lOldID < cFirstCustomToneID) {
            const int lShiftedID = lOldID + cFirstCustomToneID;
            lDefinition->SetChordID(lIsProgressions && !Exists(lShiftedID) ? lShiftedID : LowestFreeID());
            fIsChanged = true;
        }
        aRemap.Add(lOldID, lDefinition->ChordID());
    }
}

void tToneDefinitionList::SaveToStream(tStreamWriter& aStream, tLessonVersion /*aVersion*/) const
{
    aStream.WriteEnum(fToneDefinitionType);
    aStream.WriteInteger(GetCustomCount());
    for (const auto& lDefinition : fCustom)
        WriteDefinition(aStream, *lDefinition);
}

bool tToneDefinitionList::LoadFromStream(tStreamReader& aStream, tLessonVersion aVersion)
{
    const int lLowestID = aVersion <= tLessonVersion::lv61 ? fPredefinedCount : cFirstCustomToneID;
    try {
        decltype(fCustom) lLoaded;
        std::set<int> lIDs;
        for (int lLeft = aStream.ReadCount(); lLeft > 0; --lLeft) {
            const int lID = lLoaded.emplace_back(ReadDefinition(aStream))->ChordID();
            if (!CanHaveCustomTones() || !InRange(lID, lLowestID, cHighestID) || !lIDs.insert(lID).second)
                throw eStreamError(OSFormat("Impossible id %d", lID));
        }
        fCustom = std::move(lLoaded);
        fIsChanged = false;
        return true;
    } catch (const eError& lError) {
        LogInfo("tToneDefinitionList.LoadFromStream: " + lError.Message());
        return false;
    }
}

QString tToneDefinitionList::GetAsBase64String(tLessonVersion aVersion) const
{
    tStreamWriter lStream;
    SaveToStream(lStream, aVersion);
    return StreamToBase64(lStream.Data());
}

std::shared_ptr<tChordDefinitionDynamic> tToneDefinitionList::FindCustom(int aID) const
{
    const auto lDefinition = std::ranges::find(fCustom, aID, &tChordDefinitionDynamic::ChordID);
    return lDefinition == fCustom.end() ? nullptr : *lDefinition;
}

std::shared_ptr<tChordDefinitionDynamic>
tToneDefinitionList::FindSameTones(const tChordDefinitionDynamic& aDefinition) const
{
    // Of several with the same tones, a preset that was made here must get its own back.
    if (auto lSameID = FindCustom(aDefinition.ChordID()); lSameID && lSameID->IsEqual(aDefinition, false))
        return lSameID;
    const auto lFound =
        std::ranges::find_if(fCustom, [&](const auto& aOwn) { return aOwn->IsEqual(aDefinition, false); });
    return lFound == fCustom.end() ? nullptr : *lFound;
}

int tToneDefinitionList::LowestFreeID() const
{
    std::vector<bool> lIsUsed(cFirstCustomToneID + fCustom.size() + 1);
    for (const auto& lDefinition : fCustom)
        if (static_cast<size_t>(lDefinition->ChordID()) < lIsUsed.size())
            lIsUsed[lDefinition->ChordID()] = true;
    const auto lID = std::find(lIsUsed.begin() + cFirstCustomToneID, lIsUsed.end(), false) - lIsUsed.begin();
    Assert(lID <= cHighestID, "tToneDefinitionList.NewCustomItem: The list is full");
    return static_cast<int>(lID);
}

tChordDefinitionDynamic& tToneDefinitionList::Append(const tChordDefinitionDynamic& aDefinition)
{
    Assert(CanHaveCustomTones(), "tToneDefinitionList: %s cannot have custom tones", EnumName(fToneDefinitionType));
    fIsChanged = true;
    return *fCustom.emplace_back(std::make_shared<tChordDefinitionDynamic>(aDefinition));
}

tChordInvDefinitionList::tChordInvDefinitionList(std::shared_ptr<const tToneDefinitionList> aChordDefinitionList)
    : tToneDefinitionList(tdtChordInversion), fChordDefinitionList(std::move(aChordDefinitionList))
{
}

void tChordInvDefinitionList::UpdateChordName(tChordDefinitionDynamic& aInversion) const
{
    if (aInversion.HasBaseChord())
        aInversion.SetInversionName(fChordDefinitionList->GetDefinedByIDStatic(aInversion.GetBaseChordID()).Name);
}

void tChordInvDefinitionList::RemapBaseChords(const tIntegerRemap& aChordRemap)
{
    for (int lIndex = 0; lIndex < GetCustomCount(); ++lIndex) {
        const auto lInversion = GetCustomByIndexDynamic(lIndex);
        if (!lInversion->HasBaseChord())
            continue;
        if (const auto lNewID = aChordRemap.GetMapNewValue(lInversion->GetBaseChordID())) {
            lInversion->SetBaseChordID(*lNewID);
            SetIsChanged(true);
        }
    }
}
