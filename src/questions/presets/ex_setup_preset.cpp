#include "questions/presets/ex_setup_preset.h"

#include "foundation/prog_str.h"
#include "foundation/storage/base64.h"
#include "foundation/storage/xml_doc.h"
#include "library/scores/stream_score_lib.h"
#include "library/tones/tone_library.h"
#include "questions/presets/preset_xml.h"
#include "questions/setups/chord_ex_setup.h"
#include "questions/setups/score_lib_ex_setup.h"
#include "questions/strings.h"

#include <algorithm>

tExSetupPreset::tExSetupPreset(tExerciseID aExerciseID, QString aFactoryID, QString aTitle)
    : fFactoryID(std::move(aFactoryID)), fTitle(std::move(aTitle)), fExSetup(tExSetupBase::CreateType(aExerciseID))
{
    Assert(fExSetup != nullptr, "tExSetupPreset.Create: no exercise");
}

tExSetupPreset::~tExSetupPreset() = default;

template <class tSetup>
std::vector<tSetup*> tExSetupPreset::Setups() const
{
    std::vector<tSetup*> lSetups;
    for (tExSetupBase* const lCandidate : {fExSetup.get(), fExSetupModified.get()}) {
        if (auto* const lSetup = dynamic_cast<tSetup*>(lCandidate))
            lSetups.push_back(lSetup);
    }
    return lSetups;
}

void tExSetupPreset::Assign(const tExSetupPreset& aSource)
{
    fTitle = aSource.fTitle;
    fExSetup->Assign(*aSource.fExSetup);
    fExSetupModified = aSource.IsModified() ? aSource.fExSetupModified->Clone() : nullptr;
    fLoadedToneDefList = aSource.fLoadedToneDefList;
    CopyScoreLibrary(aSource);
}

tExerciseID tExSetupPreset::ExerciseID() const
{
    return fExSetup->ExerciseID();
}

QString tExSetupPreset::TitleCheckModified() const
{
    return IsModified() ? ProgStr(str::ModifiedPresetTitle, fTitle) : fTitle;
}

QString tExSetupPreset::GetPresetName() const
{
    return (IsFactory() ? fFactoryID : "user") + (IsModified() ? "*:" : ":") + fTitle;
}

void tExSetupPreset::SaveModified()
{
    if (IsModified())
        fExSetup->Assign(*fExSetupModified);
    ClearModified();
}

bool tExSetupPreset::CheckModified()
{
    const bool lIsRedundant = IsModified() && fExSetup->IsEqual(*fExSetupModified);
    if (lIsRedundant)
        ClearModified();
    return lIsRedundant;
}

bool tExSetupPreset::CheckSetModified(tExSetupBase& aExSetup)
{
    const bool lWasModified = IsModified();
    if (fExSetup->IsEqual(aExSetup)) {
        ClearModified();
    } else {
        if (!lWasModified)
            fExSetupModified = tExSetupBase::CreateType(ExerciseID());
        fExSetupModified->Assign(aExSetup);
    }
    return IsModified() != lWasModified;
}

void tExSetupPreset::RemapCustomIndexes(const tToneLibraryRemap& aRemap)
{
    for (tChordExSetup* const lSetup : Setups<tChordExSetup>())
        lSetup->RemapCustomIndexes(aRemap);
}

bool tExSetupPreset::VerifySelectedChords()
{
    bool lKeptAll = true;
    for (tChordExSetup* const lSetup : Setups<tChordExSetup>())
        lKeptAll &= lSetup->VerifySelectedChords();
    return lKeptAll;
}

bool tExSetupPreset::HasScores() const
{
    return std::ranges::any_of(Setups<tExSetupBase>(), &tExSetupBase::ExSetupHasScores);
}

tScoreIDSet tExSetupPreset::UsedScoreIDs() const
{
    tScoreIDSet lIDs;
    for (const tScoreLibExSetup* const lSetup : Setups<tScoreLibExSetup>())
        lSetup->ScoreReferenceList().GetScoreIDs(lIDs);
    return lIDs;
}

tStreamScoreLib& tExSetupPreset::InternalScoreLib()
{
    if (!fInternalScoreLib)
        fInternalScoreLib = std::make_unique<tStreamScoreLib>();
    return *fInternalScoreLib;
}

std::shared_ptr<tLibScore> tExSetupPreset::AddCopyOfScore(const tLibScore& aScore)
{
    return InternalScoreLib().AddCopyOfScore(aScore);
}

void tExSetupPreset::CopyScoreLibrary(const tExSetupPreset& aSource)
{
    if (!aSource.fInternalScoreLib) {
        fInternalScoreLib.reset();
        return;
    }
    InternalScoreLib().Assign(*aSource.fInternalScoreLib);
    for (tScoreLibExSetup* const lSetup : Setups<tScoreLibExSetup>())
        lSetup->ScoreReferenceList().ReplaceScores(fInternalScoreLib->Scores());
}

void tExSetupPreset::GenerateIfNoScores()
{
    for (tScoreLibExSetup* const lSetup : Setups<tScoreLibExSetup>())
        lSetup->GenerateIfNoScores();
}

void tExSetupPreset::PostProcessLoad(const tScoreLibraryBase* aScoreLibrary)
{
    GenerateIfNoScores();
    if (!HasScores() || (!fInternalScoreLib && !aScoreLibrary))
        return;

    if (!fInternalScoreLib) {
        const tScoreIDSet lIDs = UsedScoreIDs();
        InternalScoreLib().CopyScoresFromLibrary(*aScoreLibrary, &lIDs);
    }
    for (tScoreLibExSetup* const lSetup : Setups<tScoreLibExSetup>())
        lSetup->ScoreReferenceList().PopulateScores(*fInternalScoreLib);
}

void tExSetupPreset::MapCustomToneDefs()
{
    const auto lLibraryList = fLoadedToneDefList ? fExSetup->AsPitch()->ToneDefinitionList() : nullptr;
    if (!lLibraryList)
        return;
    // As temporary ones, so that a preset does not bring back into the lists what the user has deleted.
    tIntegerRemap lRemap;
    lLibraryList->MergeList(*std::exchange(fLoadedToneDefList, nullptr), nullptr, lRemap, true);
    for (tChordExSetup* const lSetup : Setups<tChordExSetup>())
        lSetup->RemapCustomIndexes(lRemap);
}

bool tExSetupPreset::ReadFromXMLnode(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload)
{
    return GuardedInternal("tExSetupPreset.ReadFromXMLnode",
                           [&] { return ReadElement(aPresetNode, aVersion, aIsFactoryPreload); })
        .value_or(false);
}

bool tExSetupPreset::ReadElement(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload)
{
    fTitle = aPresetNode.Attribute(preset_xml::cTitle);
    bool lHasSetup = false;
    for (const tXmlNode& lChild : aPresetNode.Children()) {
        const QString lName = lChild.Name();
        if (lName == preset_xml::cSetup) {
            if (aIsFactoryPreload && !IsFactory())
                WarnInternal("tExSetupPreset.ReadFromXMLnode: FactoryPreload does not contain factoryID!");
            lHasSetup = fExSetup->SetAsBase64(aVersion, lChild.Text());
        } else if (lName == preset_xml::cModifiedSetup) {
            if (aIsFactoryPreload)
                WarnInternal("tExSetupPreset.ReadFromXMLnode: FactoryPreload contains a \"modified\" node!");
            ReadModified(lChild.Text(), aVersion);
        } else if (lName == preset_xml::cScores) {
            SetScoreLibFromBase64(lChild.Text());
        } else if (lName == preset_xml::cTones) {
            SetCustomTonesFromBase64(lChild.Text(), aVersion);
        }
    }

    // Earlier versions kept the student's own aids here, which would now read as forced.
    if (aVersion < tLessonVersion::lv71) {
        for (tExSetupBase* const lSetup : Setups<tExSetupBase>())
            lSetup->Permissions().SetDefaultValues();
    }
    return lHasSetup;
}

void tExSetupPreset::ReadModified(const QString& aBase64, tLessonVersion aVersion)
{
    if (!IsModified())
        fExSetupModified = tExSetupBase::CreateType(ExerciseID());
    if (!fExSetupModified->SetAsBase64(aVersion, aBase64))
        ClearModified();
}

tXmlNode tExSetupPreset::WriteToXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion, bool aIsSelected)
{
    const tXmlNode lNode = aParentNode.AddChild(preset_xml::cPreset);
    lNode.SetAttribute(preset_xml::cExercise, QString::number(Ord(ExerciseID())));
    lNode.SetAttribute(preset_xml::cTitle, fTitle);
    if (aIsSelected)
        lNode.SetAttribute(preset_xml::cSelected, preset_xml::cTrue);
    if (IsFactory())
        lNode.SetAttribute(preset_xml::cFactory, fFactoryID);
    if (aIsSelected && IsFactory() && !IsModified())
        return lNode;

    lNode.AddChild(preset_xml::cSetup, fExSetup->GetAsBase64(aVersion));
    if (IsModified())
        lNode.AddChild(preset_xml::cModifiedSetup, fExSetupModified->GetAsBase64(aVersion));
    if (fInternalScoreLib && HasScores())
        lNode.AddChild(preset_xml::cScores, GetScoreLibAsBase64());
    if (const QString lTones = GetCustomTonesAsBase64(aVersion); !lTones.isEmpty())
        lNode.AddChild(preset_xml::cTones, lTones);
    return lNode;
}

void tExSetupPreset::SetScoreLibFromBase64(const QString& aBase64)
{
    tStreamReader lStream(Base64ToBytes(aBase64).value_or(QByteArray()));
    const auto lHeader = lStream.TryReadChunkHeader();
    auto lScores = std::make_unique<tStreamScoreLib>();
    if (lHeader && lHeader->Id == tStreamScoreLib::cChunkId && lScores->LoadFromStream(lStream, lHeader->Length))
        fInternalScoreLib = std::move(lScores);
    else
        WarnInternal("tExSetupPreset.SetScoreLibFromBase64: the scores cannot be read");
}

QString tExSetupPreset::GetScoreLibAsBase64()
{
    fInternalScoreLib->RemoveUnusedScores(UsedScoreIDs());
    tStreamWriter lStream;
    fInternalScoreLib->SaveToStream(lStream);
    return StreamToBase64(lStream.Data());
}

void tExSetupPreset::SetCustomTonesFromBase64(const QString& aBase64, tLessonVersion aVersion)
{
    // A modified factory preset is read twice: from the program's document, and then from the user's file.
    const bool lIsFactoryModified = IsFactory() && IsModified();
    if (fLoadedToneDefList && !lIsFactoryModified) {
        WarnInternal("tExSetupPreset.SetCustomTonesFromBase64: fLoadedToneDefList Assigned:%d lIsFactoryModified:%d",
                     true, lIsFactoryModified);
        return;
    }

    tStreamReader lStream(Base64ToBytes(aBase64).value_or(QByteArray()));
    const tToneDefinitionType lType = fExSetup->ToneDefinitionType();
    if (fExSetup->ExerciseSetupType() == tExerciseSetupType::xstChord
        && lStream.TryRead<tToneDefinitionType>() == lType) {
        auto lList = std::make_shared<tToneDefinitionList>(lType);
        if (lList->LoadFromStream(lStream, aVersion)) {
            fLoadedToneDefList = std::move(lList);
            return;
        }
    }
    WarnInternal("tExSetupPreset.SetCustomTonesFromBase64: no tones of type %s", EnumName(lType));
}

QString tExSetupPreset::GetCustomTonesAsBase64(tLessonVersion aVersion) const
{
    const auto lSetups = Setups<tChordExSetup>();
    if (std::ranges::none_of(lSetups, &tChordExSetup::UsesCustomizedTones))
        return {};
    // Until the tones that were read are merged, the ids are theirs and not the library's.
    const auto lSource = fLoadedToneDefList ? fLoadedToneDefList : lSetups.front()->ToneDefinitionList();
    if (!lSource)
        return {};

    tUniqueIntegerList lIDs;
    for (const tChordExSetup* const lSetup : lSetups)
        lSetup->GetCustomIndexes(lIDs);
    tToneDefinitionList lUsed(fExSetup->ToneDefinitionType());
    lSource->CopyCustomTonesToList(lIDs, lUsed);
    return lUsed.GetAsBase64String(aVersion);
}
