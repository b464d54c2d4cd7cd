#include "questions/presets/custom_ex_setup_presets.h"

#include "foundation/dialogs.h"
#include "foundation/prog_str.h"
#include "foundation/storage/xml_doc.h"
#include "foundation/system/shell.h"
#include "foundation/text.h"
#include "library/scores/score_library_base.h"
#include "questions/presets/preset_xml.h"
#include "questions/setups/ex_setup_base.h"
#include "questions/strings.h"

#include <algorithm>

namespace {

/// The title of the factory preset "fi" + n is this line plus n.
constexpr int cFirstFactoryTitleLine = 2500;
constexpr QLatin1String cFactoryPrefix("fi");

/// None for a user's preset, for a default preset and, with a warning, for an id that gives no line.
std::optional<int> FactoryTitleLine(const tExSetupPreset& aPreset)
{
    if (!aPreset.IsFactory() || aPreset.IsFactoryDefault())
        return std::nullopt;
    const QString& lID = aPreset.FactoryID();
    if (!lID.startsWith(cFactoryPrefix)) {
        WarnInternal(
            "tCustomExSetupPresets.LoadFactoryTitlesLanguage: Expected Factory Preset ID to begin with \"fi\": %s",
            lID);
        return std::nullopt;
    }
    const auto lNumber = TryStrToInt(lID.mid(cFactoryPrefix.size()));
    if (lNumber && InRange(*lNumber, 0, tProgStr::cLanguageNameLine - cFirstFactoryTitleLine - 1))
        return cFirstFactoryTitleLine + *lNumber;
    WarnInternal("tCustomExSetupPresets.LoadFactoryTitlesLanguage: Invalid Factory Preset ID: %s", lID);
    return std::nullopt;
}

}  // namespace

tCustomExSetupPresets::tCustomExSetupPresets()
{
    for (const tExerciseID lExercise : cAllExercises) {
        fPresets.push_back(
            std::make_shared<tExSetupPreset>(lExercise, cDefaultFactoryID, ProgStr(str::DefaultPresetTitle)));
        fDefaultPreset[lExercise] = fSelectedPreset[lExercise] = fPresets.back();
    }
}

void tCustomExSetupPresets::Assign(const tCustomExSetupPresets& aSource)
{
    RemoveUserPresets();
    for (const tPresetPtr& lSource : aSource.fPresets) {
        tPresetPtr lOwn = lSource->IsFactory() ? GetFactory(lSource->ExerciseID(), lSource->FactoryID()) : nullptr;
        if (!lOwn)
            lOwn = fPresets.emplace_back(
                std::make_shared<tExSetupPreset>(lSource->ExerciseID(), lSource->FactoryID(), QString()));
        lOwn->Assign(*lSource);
    }
    PostProcessPresetLoad();
}

bool tCustomExSetupPresets::IsEmpty() const
{
    return std::ranges::all_of(
        fPresets, [](const tPresetPtr& aPreset) { return aPreset->IsFactory() && !aPreset->IsModified(); });
}

std::vector<tPresetPtr> tCustomExSetupPresets::PresetsOf(tExerciseID aExerciseID) const
{
    std::vector<tPresetPtr> lPresets;
    std::ranges::copy_if(fPresets, std::back_inserter(lPresets),
                         [&](const tPresetPtr& aPreset) { return aPreset->ExerciseID() == aExerciseID; });
    return lPresets;
}

tPresetPtr tCustomExSetupPresets::GetFactory(tExerciseID aExerciseID, const QString& aFactoryID) const
{
    if (aFactoryID.isEmpty()) {
        WarnInternal("tCustomExSetupPresets.GetFactory: Factory ID empty");
        return nullptr;
    }
    const std::vector<tPresetPtr> lPresets = PresetsOf(aExerciseID);
    const auto lMatch = std::ranges::find(lPresets, aFactoryID, &tExSetupPreset::FactoryID);
    return lMatch == lPresets.end() ? nullptr : *lMatch;
}

tPresetPtr tCustomExSetupPresets::GetPresetByName(tExerciseID aExerciseID, const QString& aTitle) const
{
    const std::vector<tPresetPtr> lPresets = PresetsOf(aExerciseID);
    const auto lMatch = std::ranges::find(lPresets, aTitle, &tExSetupPreset::Title);
    return lMatch == lPresets.end() ? nullptr : *lMatch;
}

QString tCustomExSetupPresets::GetSuggestedPresetName(tExerciseID aExerciseID) const
{
    // Bounded, because a translation may lack the number.
    int lNumber = 1;
    while (lNumber <= std::ssize(fPresets) && GetPresetByName(aExerciseID, ProgStr(str::NewPresetName, lNumber)))
        ++lNumber;
    return ProgStr(str::NewPresetName, lNumber);
}

void tCustomExSetupPresets::SetSelected(tExerciseID aExerciseID, const tPresetPtr& aPreset)
{
    const tPresetPtr lNew = aPreset ? aPreset : GetDefault(aExerciseID);
    const tPresetPtr lPrevious = std::exchange(fSelectedPreset[aExerciseID], lNew);
    if (lPrevious)
        lPrevious->ClearModified();
    if (lNew != lPrevious)
        OnPresetsModified.Notify(false, lNew, "tCustomExSetupPresets.SetSelected");
}

std::shared_ptr<tExSetupBase> tCustomExSetupPresets::GetSelectedExSetup(tExerciseID aExerciseID)
{
    const tPresetPtr lPreset = GetSelected(aExerciseID);
    if (!lPreset)
        return nullptr;
    if (!fExSetupForExercise || fExSetupForExercise->ExerciseID() != aExerciseID)
        fExSetupForExercise = tExSetupBase::CreateType(aExerciseID);
    fExSetupForExercise->SetCustomizedPresetName(lPreset->GetPresetName());
    if (!fExSetupForExercise->IsEqual(*lPreset->ExSetupGetActive()))
        fExSetupForExercise->Assign(*lPreset->ExSetupGetActive());
    return fExSetupForExercise;
}

void tCustomExSetupPresets::DoSelectedExSetupChanged(tExSetupBase& aExSetup)
{
    const tPresetPtr lPreset = GetSelected(aExSetup.ExerciseID());
    if (lPreset && lPreset->CheckSetModified(aExSetup))
        NotifyEdited(lPreset, false, "tCustomExSetupPresets.DoSelectedExSetupChanged");
}

void tCustomExSetupPresets::NotifyEdited(const tPresetPtr& aPreset, bool aSaveNow, const QString& aCaller) const
{
    OnSelectedModifiedChanged.Notify(aPreset);
    OnPresetsModified.Notify(aSaveNow, aPreset, aCaller);
}

tPresetPtr tCustomExSetupPresets::NewPreset(tExerciseID aExerciseID)
{
    return fPresets.emplace_back(
        std::make_shared<tExSetupPreset>(aExerciseID, QString(), GetSuggestedPresetName(aExerciseID)));
}

tPresetPtr tCustomExSetupPresets::CopyOf(const tExSetupPreset& aSource, tExSetupBase& aExSetup, const QString& aTitle)
{
    auto lCopy = std::make_shared<tExSetupPreset>(aSource.ExerciseID(), QString(), aTitle);
    lCopy->ExSetup()->Assign(aExSetup);
    if (aExSetup.ExSetupHasScores())
        lCopy->CopyScoreLibrary(aSource);
    return lCopy;
}

tPresetPtr tCustomExSetupPresets::ClonePreset(const tPresetPtr& aPreset)
{
    tPresetPtr lClone =
        CopyOf(*aPreset, *aPreset->ExSetup(), OSFormat("%s (%s)", aPreset->Title(), ProgStr(str::CopySuffix)));
    Assert(InsertAfter(aPreset, lClone), "_ERRINTERNAL_tCustomExSetupPresets.ClonePreset");
    return lClone;
}

void tCustomExSetupPresets::SavePreset(const tPresetPtr& aPreset)
{
    aPreset->SaveModified();
    NotifyEdited(aPreset, true, "tCustomExSetupPresets.SavePreset");
}

tPresetPtr tCustomExSetupPresets::SavePresetAs(const tPresetPtr& aPreset)
{
    // The argument may lie in the list that is about to grow
    const tPresetPtr lSource = aPreset;  // NOLINT(performance-unnecessary-copy-initialization)
    tPresetPtr lNew = CopyOf(*lSource, *lSource->ExSetupGetActive(), GetSuggestedPresetName(lSource->ExerciseID()));
    lSource->ClearModified();
    if (lSource->IsFactory())
        fPresets.push_back(lNew);
    else if (!InsertAfter(lSource, lNew))
        WarnInternal("tCustomExSetupPresets.SavePresetAs: Didnt find aPreset in list");
    OnPresetsModified.Notify(true, lSource, "tCustomExSetupPresets.SavePresetAs");
    return lNew;
}

bool tCustomExSetupPresets::InsertAfter(const tPresetPtr& aOther, const tPresetPtr& aPreset)
{
    const auto lOther = std::ranges::find(fPresets, aOther);
    const bool lIsListed = lOther != fPresets.end();
    fPresets.insert(lIsListed ? lOther + 1 : lOther, aPreset);
    return lIsListed;
}

void tCustomExSetupPresets::RenamePreset(const tPresetPtr& aPreset, const QString& aTitle)
{
    aPreset->SetTitle(aTitle);
    OnPresetsModified.Notify(true, aPreset, "tCustomExSetupPresets.RenamePreset");
}

// By value: the argument may be an element of the list that it leaves.
void tCustomExSetupPresets::RemovePreset(tPresetPtr aPreset)  // NOLINT(performance-unnecessary-value-param)
{
    if (aPreset == GetDefault(aPreset->ExerciseID()))
        return;
    Remove(aPreset);
    OnPresetsModified.Notify(true, aPreset, "tCustomExSetupPresets.RemovePreset");
}

void tCustomExSetupPresets::Remove(const tPresetPtr& aPreset)
{
    const tExerciseID lExercise = aPreset->ExerciseID();
    if (fSelectedPreset[lExercise] == aPreset)
        fSelectedPreset[lExercise] = fDefaultPreset[lExercise];
    std::erase(fPresets, aPreset);
}

void tCustomExSetupPresets::RemoveUserPresets()
{
    for (const tPresetPtr& lPreset : std::vector(fPresets)) {
        if (!lPreset->IsFactory())
            Remove(lPreset);
    }
}

void tCustomExSetupPresets::QueryName(const tPresetPtr& aPreset, int aCaptionLine, int aPromptLine,
                                      const QString& aDefault,
                                      std::function<void(const tPresetPtr&, const QString&)> aOnName)
{
    auto lOnClose = [this, lWeak = std::weak_ptr(aPreset), aOnName = std::move(aOnName)](bool aConfirmed,
                                                                                         const QString& aName) {
        const tPresetPtr lPreset = lWeak.lock();
        if (aConfirmed && !aName.isEmpty() && std::ranges::count(fPresets, lPreset) > 0)
            aOnName(lPreset, aName);
    };
    OSInputQuery(ProgStr(aCaptionLine), ProgStr(aPromptLine), aDefault, fQueries.Bind(std::move(lOnClose)));
}

void tCustomExSetupPresets::SavePresetAsQuery(const tPresetPtr& aPreset, tPresetEventProc aSuccessProc)
{
    if (!aSuccessProc) {
        HandleAssertion("_ERRINTERNAL_tCustomExSetupPresets.SavePresetAsQuery: aSuccessProc not assigned");
        return;
    }
    QueryName(aPreset, str::SavePresetCaption, str::SavePresetPrompt, GetSuggestedPresetName(aPreset->ExerciseID()),
              [this, aSuccessProc = std::move(aSuccessProc)](const tPresetPtr& aSource, const QString& aName) {
                  const tPresetPtr lNew = SavePresetAs(aSource);
                  SetSelected(lNew->ExerciseID(), lNew);
                  lNew->SetTitle(aName);
                  aSuccessProc(lNew);
                  NotifyEdited(lNew, true, "tCustomExSetupPresets.SavePresetAsQuery");
              });
}

void tCustomExSetupPresets::RenamePresetQuery(const tPresetPtr& aPreset, tProc aSuccessProc)
{
    if (!aSuccessProc) {
        HandleAssertion("_ERRINTERNAL_tCustomExSetupPresets.RenamePresetQuery: aSuccessProc not assigned");
        return;
    }
    QueryName(aPreset, str::RenamePresetCaption, str::RenamePresetPrompt, aPreset->Title(),
              [this, aSuccessProc = std::move(aSuccessProc)](const tPresetPtr& aRenamed, const QString& aName) {
                  aRenamed->SetTitle(aName);
                  aSuccessProc();
                  NotifyEdited(aRenamed, true, "tCustomExSetupPresets.RenamePresetQuery");
              });
}

void tCustomExSetupPresets::LoadFromXMLStream(const QByteArray& aDocument, bool aIsFactoryPreload)
{
    constexpr tLessonVersion cVersion = tLessonVersion::lv71;
    Guarded("tCustomExSetupPresets.LoadFromXMLStream", [&] {
        const tXmlDoc lDocument = tXmlDoc::Parse(aDocument);
        const tXmlNode lRoot = lDocument.DocumentElement();
        if (lRoot.Name() == preset_xml::cDocument && lRoot.Attribute(preset_xml::cVersion) == EnumName(cVersion))
            ReadFromXMLnode(lRoot, cVersion, aIsFactoryPreload);
    });
}

void tCustomExSetupPresets::ReadFromXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion,
                                            bool aIsFactoryPreload)
{
    RemoveUserPresets();
    for (const tXmlNode& lNode : aParentNode.Children(preset_xml::cPreset))
        GuardedInternal("tCustomExSetupPresets.ReadFromXMLnode",
                        [&] { ReadPreset(lNode, aVersion, aIsFactoryPreload); });
}

void tCustomExSetupPresets::ReadPreset(const tXmlNode& aPresetNode, tLessonVersion aVersion, bool aIsFactoryPreload)
{
    const int lNumber = TryStrToInt(aPresetNode.Attribute(preset_xml::cExercise)).value_or(0);
    if (!InRange(lNumber, 1, cExerciseCount))
        return;
    const auto lExercise = static_cast<tExerciseID>(lNumber);
    const bool lIsSelected = aPresetNode.Attribute(preset_xml::cSelected) == preset_xml::cTrue;
    const QString lFactoryID = aPresetNode.Attribute(preset_xml::cFactory);
    if (aIsFactoryPreload && lFactoryID.isEmpty())
        WarnInternal("tCustomExSetupPresets.ReadFromXMLnode: Factory preload with no factory ID");

    tPresetPtr lPreset = aIsFactoryPreload || lFactoryID.isEmpty() ? nullptr : GetFactory(lExercise, lFactoryID);
    if (!lPreset) {
        lPreset = std::make_shared<tExSetupPreset>(lExercise, lFactoryID, QString());
        if (!lPreset->ReadFromXMLnode(aPresetNode, aVersion, aIsFactoryPreload))
            return;
        fPresets.push_back(lPreset);
    } else if (!lIsSelected || aPresetNode.FindChild(preset_xml::cModifiedSetup)) {
        if (!lPreset->ReadFromXMLnode(aPresetNode, aVersion, aIsFactoryPreload)) {
            lPreset->ClearModified();
            return;
        }
    }
    if (lIsSelected)
        fSelectedPreset[lExercise] = lPreset;
}

void tCustomExSetupPresets::WriteToXMLnode(const tXmlNode& aParentNode, tLessonVersion aVersion)
{
    for (const tPresetPtr& lPreset : fPresets) {
        const bool lIsSelected = lPreset == GetSelected(lPreset->ExerciseID());
        const bool lIsChosen = lIsSelected && lPreset != GetDefault(lPreset->ExerciseID());
        if (!lPreset->IsFactory() || lPreset->IsModified() || lIsChosen)
            lPreset->WriteToXMLnode(aParentNode, aVersion, lIsSelected);
    }
}

void tCustomExSetupPresets::PostProcessPresetLoad()
{
    if (fScoreLibrary)
        fScoreLibrary->Refresh();
    for (const tPresetPtr& lPreset : fPresets) {
        lPreset->PostProcessLoad(fScoreLibrary);
        lPreset->MapCustomToneDefs();
    }
    VerifySelectedChords(tExerciseID::excNone);
}

void tCustomExSetupPresets::RemapCustomIndexes(const tToneLibraryRemap& aRemap)
{
    for (const tPresetPtr& lPreset : fPresets)
        lPreset->RemapCustomIndexes(aRemap);
}

bool tCustomExSetupPresets::VerifySelectedChords(tExerciseID aExerciseID)
{
    bool lKeptAll = true;
    for (const tPresetPtr& lPreset : std::vector(fPresets)) {
        if (lPreset->VerifySelectedChords())
            continue;
        lKeptAll = false;
        lPreset->CheckModified();
        if (lPreset == GetSelected(aExerciseID))
            OnSelectedModifiedChanged.Notify(lPreset);
        OnPresetsModified.Notify(false, lPreset, "tCustomExSetupPresets.VerifySelectedChords");
    }
    return lKeptAll;
}

void tCustomExSetupPresets::LoadFactoryTitlesLanguage()
{
    for (const tPresetPtr& lPreset : fPresets) {
        const auto lLine = lPreset->IsFactoryDefault() ? str::DefaultPresetTitle : FactoryTitleLine(*lPreset);
        if (lLine && !ProgStr(*lLine).isEmpty())
            lPreset->SetTitle(ProgStr(*lLine));
    }
}

void tCustomExSetupPresets::CopyFactoryPresetTitlesToClipboard() const
{
    QString lLines;
    for (const tPresetPtr& lPreset : fPresets) {
        if (const auto lLine = FactoryTitleLine(*lPreset))
            lLines += OSFormat("%d=%s", *lLine, lPreset->Title()) + cCrLf;
    }
    OSSetClipboardText(lLines);
}
