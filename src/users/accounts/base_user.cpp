#include "users/accounts/base_user.h"

#include "courses/catalog/standard_courses.h"
#include "foundation/diagnostics.h"
#include "foundation/system/paths.h"
#include "foundation/system/version.h"
#include "foundation/text.h"
#include "questions/setups/pitch_ex_setup.h"
#include "users/accounts/stored_names.h"

#include <array>

namespace {

// Each byte of a scrambled password is moved by an amount that grows along the text.
constexpr std::uint8_t cScrambleStep = 0x3B;    // K1
constexpr std::uint8_t cScrambleOffset = 0xA5;  // K2

std::uint8_t ScrambleAmount(qsizetype aIndex)
{
    return static_cast<std::uint8_t>(aIndex * cScrambleStep + cScrambleOffset);
}

/// The value of the first "key=value" entry with that key; none without one.
std::optional<QString> FindBuildEntry(const QString& aList, const QString& aKey)
{
    for (const QString& lEntry : SplitToStringList(aList, ';')) {
        const qsizetype lSplit = lEntry.indexOf('=');
        if (lSplit < 0)
            WarnInternal("tBaseUser.GetBuildIDListIndex: found no split character");
        if ((lSplit < 0 ? QString() : lEntry.left(lSplit)) == aKey)
            return lSplit < 0 ? QString() : lEntry.mid(lSplit + 1);
    }
    return std::nullopt;
}

void SetBuildEntry(QString& aList, const QString& aKey, const QString& aValue)
{
    QStringList lEntries = SplitToStringList(aList, ';');
    bool lFound = false;
    for (QString& lEntry : lEntries) {
        const qsizetype lSplit = lEntry.indexOf('=');
        if ((lSplit < 0 ? QString() : lEntry.left(lSplit)) == aKey) {
            lEntry = aKey + '=' + aValue;
            lFound = true;
            break;
        }
    }
    if (!lFound)
        lEntries.append(aKey + '=' + aValue);
    aList = lEntries.join(';');
}

bool IsInstrumentRange(tToneRangeOption aRange)
{
    using enum tToneRangeOption;
    return aRange == trInstPiano || aRange == trInstGuitar || aRange == trInstBass;
}

}  // namespace

QString tScrambledText::Plain() const
{
    QByteArray lBytes = fBytes;
    for (qsizetype lIndex = 0; lIndex < lBytes.size(); ++lIndex)
        lBytes[lIndex] = static_cast<char>(static_cast<std::uint8_t>(lBytes[lIndex]) - ScrambleAmount(lIndex));
    return QString::fromUtf8(lBytes);
}

void tScrambledText::SetPlain(const QString& aText)
{
    fBytes = aText.toUtf8();
    for (qsizetype lIndex = 0; lIndex < fBytes.size(); ++lIndex)
        fBytes[lIndex] = static_cast<char>(static_cast<std::uint8_t>(fBytes[lIndex]) + ScrambleAmount(lIndex));
}

void tBaseUser::ResetToDefault()
{
    const tUserVoiceRange lDefaults;
    fOptions = {tUserOption::uoAutoCheckForUpdates};
    fVoiceRange = lDefaults.VoiceRange;
    fCustomRange = lDefaults.CustomRange;
    fCustomClef = lDefaults.CustomClef;
}

void tBaseUser::SetFirstLastName(const QString& aName)
{
    const QString lName = aName.trimmed();
    const qsizetype lBlank = lName.indexOf(' ');
    fFirstname = lBlank < 0 ? lName : lName.left(lBlank);
    fLastname = lBlank < 0 ? QString() : lName.mid(lBlank + 1);
}

QString tBaseUser::LastFirstName() const
{
    return fLastname + (!fLastname.isEmpty() && !fFirstname.isEmpty() ? ", " : "") + fFirstname;
}

int tBaseUser::LastNotifiedUpdateBuild(const QString& aBuildID) const
{
    const auto lValue = FindBuildEntry(fLastNotifiedUpdateBuilds, aBuildID);
    return lValue ? TryStrToInt(*lValue).value_or(-1) : -1;
}

void tBaseUser::SetLastNotifiedUpdateBuild(const QString& aBuildID, int aBuild)
{
    SetBuildEntry(fLastNotifiedUpdateBuilds, aBuildID, QString::number(aBuild));
}

tDateTime tBaseUser::LastNotifiedUpdateTime(const QString& aBuildID) const
{
    const auto lValue = FindBuildEntry(fLastNotifiedUpdateTimes, aBuildID);
    return lValue ? StrToFloatAnyLocale(*lValue).value_or(cNeverHappened) : cNeverHappened;
}

void tBaseUser::SetLastNotifiedUpdateTime(const QString& aBuildID, tDateTime aTime)
{
    SetBuildEntry(fLastNotifiedUpdateTimes, aBuildID, FloatToStrInvariant(aTime));
}

tLastNotifiedUpdateOption tBaseUser::LastNotifiedUpdateOption(const QString& aBuildID) const
{
    const auto lValue = FindBuildEntry(fLastNotifiedUpdateOptions, aBuildID);
    const auto lNumber = lValue ? TryStrToInt(*lValue) : std::nullopt;
    const auto lOption = lNumber ? EnumFromInt<tLastNotifiedUpdateOption>(*lNumber) : std::nullopt;
    return lOption.value_or(tLastNotifiedUpdateOption::lnuoNone);
}

void tBaseUser::SetLastNotifiedUpdateOption(const QString& aBuildID, tLastNotifiedUpdateOption aOption)
{
    SetBuildEntry(fLastNotifiedUpdateOptions, aBuildID, QString::number(Ord(aOption)));
}

void tBaseUser::SetLastRunVersion(const QString& aVersion)
{
    const auto lStored = static_cast<std::uint32_t>(tVersionInfo::Parse(aVersion));
    fFirstRunAfterUpgrade = lStored < static_cast<std::uint32_t>(OSGetProgramVersion().AsInteger());
}

void tBaseUser::RecognizeInstrumentRange()
{
    if (fVoiceRange != tToneRangeOption::trCustom)
        return;
    for (const auto lRange :
         {tToneRangeOption::trInstPiano, tToneRangeOption::trInstGuitar, tToneRangeOption::trInstBass}) {
        if (tPitchExSetup::ToneRangeOptionToPitchRange(lRange) == fCustomRange) {
            fVoiceRange = lRange;
            return;
        }
    }
}

tXmlNameValuePairList tBaseUser::GetUserPrefsList(tCloudApiVersion aCloudApiVersion, tXMLMode aXMLMode,
                                                  bool aAsXmlState) const
{
    tXmlNameValuePairList lList;
    const auto lAdd = [&](const QString& aName, const QString& aValue, bool aKeptEmpty = false) {
        if (aKeptEmpty || !aValue.isEmpty())
            lList.push_back({aName, aValue});
    };
    const auto lSavedState = [&](const tCourseStatePtr& aState) {
        return aState && !aState->Path().isEmpty() ? aState->GetCourseStateSaveState(aAsXmlState) : QString();
    };
    const bool lLocal = aXMLMode == tXMLMode::xmlLocal;

    if (lLocal && fCourseMode.CourseOwnChoice()) {
        lAdd("courseOwnChoice", fCourseMode.CourseOwnChoice()->Path(), true);
        lAdd("courseStateOwnChoice", lSavedState(fCourseMode.CourseOwnChoice()), true);
    }
    if (aCloudApiVersion == tCloudApiVersion::cavApi11) {
        const tCourseStatePtr& lTeacherChosen = fCourseMode.CourseTeacherChosen();
        QString lPath = lTeacherChosen ? lTeacherChosen->Path() : QString();
        if (!lLocal)
            lPath = gPath.RemoveCloudCoursePathCheck(lPath, "tBaseUser.GetUserPrefsList: CourseTeacherChosen");
        lAdd("courseTeacherChosen", lPath, true);
        lAdd("courseStateTeacherChosen", lSavedState(lTeacherChosen), true);
    } else {
        CheckSkippedSection("tBaseUser.GetUserPrefsList: Discard Saving Personal Assignment State To", aCloudApiVersion,
                            aXMLMode, "Save");
    }
    for (int lIndex = 0; lIndex < tStandardCourses::Count(); ++lIndex) {
        const tCourseConfigRec lCourse = tStandardCourses::Items(lIndex);
        const QString lName = lCourse.XmlStateID();
        if (const tCourseStatePtr lState = fCourseMode.GetItemByCourseType(lCourse.CourseType);
            lState && !lName.isEmpty())
            lAdd(lName, lState->GetCourseStateSaveState(aAsXmlState));
    }
    lAdd("visibleCourses", fCourseMode.VisibleCoursesXML());

    const bool lInstrument = IsInstrumentRange(fVoiceRange);
    const tToneRange lRange = lInstrument ? tPitchExSetup::ToneRangeOptionToPitchRange(fVoiceRange) : fCustomRange;
    lAdd("voiceRange", StoredName(lInstrument ? tToneRangeOption::trCustom : fVoiceRange));
    lAdd("customRangeLow", QString::number(lRange.Lo));
    lAdd("customRangeHigh", QString::number(lRange.Hi));
    lAdd("customRangeClef", StoredName(fCustomClef));

    for (const tXMLpreference lPreference : cEnumMembers<tXMLpreference>) {
        if (lPreference == tXMLpreference::xpNone || (lPreference == tXMLpreference::xpResultColumnWidths && !lLocal))
            continue;
        lAdd(XMLprefName(lPreference), fPreferences.GetXMLpref(lPreference));
    }

    using enum tExerciseStateType;
    lAdd("selectedCourseID", QString::number(fCourseMode.SelectedCourseID(estSaveState)));
    lAdd("exerciseSetupType", StoredName(fCourseMode.ExSetupSource(estSaveState)));
    lAdd("customExerciseID", StoredName(fCourseMode.CustomExerciseID(estSaveState)));
    if (lLocal) {
        lAdd("customExSetupData", fCustomExSetupBase64);
        lAdd("toneRenumbering", fToneRenumbering);
    }
    return lList;
}
