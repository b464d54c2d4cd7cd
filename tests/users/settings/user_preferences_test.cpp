#include "users/settings/user_preferences.h"

#include "foundation/diagnostics.h"
#include "support/foundation/test_environment.h"

#include <gmock/gmock.h>

using enum tExerciseID;
using enum tUserSettingBoolean;
using enum tXMLpreference;

namespace {

TEST(UserPreferences, StoredTextsAreReadTolerantly)
{
    const struct {
        QString Name, Default, Stored, WrittenBack;
    } cCases[] = {{"staffzoom", "", "x;150;3;4;5;6;7;8", "0;150;3;4;5;6;7"},
                  {"booleans", "usbMultiChoiceEvaluate,usbAutoShowStaff,usbUseSysLanguage",
                   "usbCtrlClapIsAudible,usbautoshowstaff,usbStaffJazzStyle", "usbStaffJazzStyle,usbCtrlClapIsAudible"},
                  {"AutoNewquestThreshold", "90", "75", "75"},
                  {"AutoEvaluate", "0;0;0;0;0;0;0;0;0;0;0;1;0;0", "2;5;x;1", "2;0;0;1;0;0;0;0;0;0;0;1;0;0"},
                  {"AudibleInput", "011100111111111", "00x01", "000010111111111"},
                  {"ResultColumnWidths", "", "80;wide;120", "80;0;120"},
                  {"Language", "", "Deutsch", "Deutsch"}};
    for (const auto& lCase : cCases) {
        tUserPreferences lPreferences;
        const tXMLpreference lID = XMLprefFromName(lCase.Name);
        EXPECT_EQ(XMLprefName(lID), lCase.Name);
        EXPECT_EQ(lPreferences.GetXMLpref(lID), lCase.Default);
        lPreferences.SetXMLpref(lID, lCase.Stored);
        EXPECT_EQ(lPreferences.GetXMLpref(lID), lCase.WrittenBack);
    }
    EXPECT_EQ(XMLprefFromName("StaffZoom"), xpNone);
    EXPECT_THROW(tUserPreferences().SetXMLpref(xpAutoNewQuestionThreshold, "high"), eError);
}

TEST(UserPreferences, AMissingZoomIsTheDefault)
{
    using enum tStaffZoomIndex;
    tUserPreferences lPreferences;
    EXPECT_EQ(lPreferences.GetStaffZoom(zixOneSingleLine), 130);
    lPreferences.SetStaffZoom(zixTwoGrandStaff, 80);
    EXPECT_EQ(lPreferences.GetXMLpref(xpStaffZoom), "90;130;110;80");
    lPreferences.SetXMLpref(xpStaffZoom, "0;150");
    EXPECT_EQ(lPreferences.GetStaffZoom(zixScoreEditor), 90);
    lPreferences.ResetToDefault();
    EXPECT_EQ(lPreferences.GetXMLpref(xpStaffZoom), "90;130");
}

TEST(UserPreferences, ElementOrdersSurviveWithThoseOfALaterVersion)
{
    using enum tVisibleElement;
    const auto lCompleted = [](tExerciseID aExercise, std::vector<tVisibleElement> aElements) {
        tGUIelementOrder lOrder;
        lOrder.SetAsArray(std::move(aElements));
        lOrder.ValidityCheck(aExercise);
        return lOrder;
    };
    tUserPreferences lPreferences;
    lPreferences.SetXMLpref(xpTabletGUIOrder, "piano,harp,staff;St;staff;;;;;;;;;;;;a,b;c");

    EXPECT_EQ(*lPreferences.GetTabletGUIorder(excChordId), lCompleted(excChordId, {ewPiano, ewStaff}));
    EXPECT_EQ(*lPreferences.GetTabletGUIorder(excIntvalId), lCompleted(excIntvalId, {ewStaff}));
    EXPECT_EQ(*lPreferences.GetTabletGUIorder(excIntvalComp), lCompleted(excIntvalComp, {}));
    EXPECT_EQ(*lPreferences.GetTabletGUIorder(excScaleId), tGUIelementOrder(excScaleId));
    const QStringList lEntries = lPreferences.GetXMLpref(xpTabletGUIOrder).split(';');
    EXPECT_TRUE(lEntries[0].startsWith("piano,staff"));
    EXPECT_EQ(lEntries.mid(14), QStringList({"a,b", "c"}));
}

TEST(UserPreferences, AnEditedCopyIsNoticedAndAssignedBack)
{
    const std::function<void(tUserPreferences&)> cEdits[] = {
        [](auto& aCopy) { aCopy.SetOption(usbStaffJazzStyle, true); },
        [](auto& aCopy) { aCopy.SetStaffZoom(tStaffZoomIndex::zixScoreEditor, 50); },
        [](auto& aCopy) { aCopy.SetAutoEvaluate(excScaleId, tAutoAnswerFileV6::aaCorrectAnswer); },
        [](auto& aCopy) { aCopy.GetTabletGUIorder(excChordId)->SetUpperInstrument(tVisibleElement::ewGuitar); },
        [](auto& aCopy) { aCopy.SetControlledSettingBool(tControlledSetting::lsPlayToneOnClick, excChordId, false); },
        [](auto& aCopy) { aCopy.SetLanguage("Deutsch"); }};
    tUserPreferences lUser;
    lUser.SetLanguage("English_US");
    for (const auto& lEdit : cEdits) {
        tUserPreferences lCopy;
        lCopy.Assign(lUser);
        EXPECT_FALSE(lUser.IsSettingsChanged(lCopy));
        lEdit(lCopy);
        EXPECT_TRUE(lUser.IsSettingsChanged(lCopy));
        lUser.Assign(lCopy);
        EXPECT_FALSE(lUser.IsSettingsChanged(lCopy));
    }
    EXPECT_EQ(lUser.GetAutoEvaluate(excChordId), tAutoAnswerFileV6::aaCorrectAnswer);
    EXPECT_EQ(lUser.GetAutoEvaluate(excMelodyDict), tAutoAnswerFileV6::aaDisabled);
}

TEST(UserPreferences, OnlyAnotherLanguageIsAnnounced)
{
    tUserPreferences lPreferences;
    QStringList lAnnounced;
    lPreferences.SetOnLanguageChanged([&](const QString& aLanguage) { lAnnounced << aLanguage; });

    lPreferences.SetLanguage("Deutsch");
    EXPECT_FALSE(lPreferences.GetOption(usbUseSysLanguage));
    lPreferences.SetLanguage("DEUTSCH");
    lPreferences.SetLanguage("english_us");
    EXPECT_TRUE(lPreferences.GetOption(usbUseSysLanguage));
    EXPECT_EQ(lAnnounced, QStringList({"Deutsch", "english_us"}));
}

}  // namespace
