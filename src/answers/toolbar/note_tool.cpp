#include "answers/toolbar/note_tool.h"

#include "answers/strings.h"
#include "foundation/diagnostics.h"
#include "foundation/prog_str.h"

using enum tNoteToolElement;
using enum tNoteToolGroup;

namespace {

using tTools = tNoteToolElementSet;

constexpr tEnumArray<tNoteToolGroup, tTools> cGroups{
    {tTools::Range(nteWhole, nte32nd), tTools::Range(nteRestWhole, nteRest32nd), tTools::Range(nteDotted, nteSeptuplet),
     tTools::Range(nteDoubleFlat, nteDoubleSharp), tTools{nteRestNoteToggle}, tTools{nteTied},
     tTools::Range(nteUndo, nteClearStaff), tTools{ntePlayCursorSet, ntePlayCursorRewind}}};

constexpr QKeyCombination Ctrl(Qt::Key aKey)
{
    return QKeyCombination(Qt::ControlModifier, aKey);
}

constexpr QKeyCombination CtrlKeypad(Qt::Key aKey)
{
    return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, aKey);
}

constexpr QKeyCombination CtrlShift(Qt::Key aKey)
{
    return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, aKey);
}

struct tToolRow {
    tNoteToolElement Tool;
    int Text;
    std::array<QKeyCombination, 3> ShortCuts;  ///< unused ones have `Qt::Key_unknown`
};

constexpr tToolRow cToolRows[] = {
    {nteDoubleFlat, str::ToolDoubleFlat},
    {nteFlat, str::ToolFlat, {Ctrl(Qt::Key_7), CtrlKeypad(Qt::Key_7)}},
    {nteNatural, str::ToolNatural, {Ctrl(Qt::Key_8), CtrlKeypad(Qt::Key_8)}},
    {nteSharp, str::ToolSharp, {Ctrl(Qt::Key_9), CtrlKeypad(Qt::Key_9)}},
    {nteDoubleSharp, str::ToolDoubleSharp},
    {nteWhole, str::ToolWholeNote, {Ctrl(Qt::Key_6), CtrlKeypad(Qt::Key_6)}},
    {nteHalf, str::ToolHalfNote, {Ctrl(Qt::Key_5), CtrlKeypad(Qt::Key_5)}},
    {nteQuarter, str::ToolQuarterNote, {Ctrl(Qt::Key_4), CtrlKeypad(Qt::Key_4)}},
    {nteEighth, str::ToolEighthNote, {Ctrl(Qt::Key_3), CtrlKeypad(Qt::Key_3)}},
    {nte16th, str::Tool16thNote, {Ctrl(Qt::Key_2), CtrlKeypad(Qt::Key_2)}},
    {nte32nd, str::Tool32ndNote, {Ctrl(Qt::Key_1), CtrlKeypad(Qt::Key_1)}},
    {nteRestNoteToggle,
     str::ToolRestToggle,
     {Ctrl(Qt::Key_0), CtrlKeypad(Qt::Key_0), QKeyCombination(Qt::AltModifier, Qt::Key_R)}},
    {nteDotted, str::ToolDotted, {Ctrl(Qt::Key_Period), CtrlKeypad(Qt::Key_Period)}},
    {nteTriplet, str::ToolTriplet, {CtrlShift(Qt::Key_3), CtrlKeypad(Qt::Key_Asterisk)}},
    {nteQuintuplet, str::ToolQuintuplet, {CtrlShift(Qt::Key_5)}},
    {nteSeptuplet, str::ToolSeptuplet, {CtrlShift(Qt::Key_7)}},
    {nteTied, str::ToolTie, {Ctrl(Qt::Key_Minus), CtrlKeypad(Qt::Key_Minus)}},
    {nteUndo, str::Undo, {Ctrl(Qt::Key_Z)}},
    {nteEraser, str::ToolEraser, {Ctrl(Qt::Key_Delete), Ctrl(Qt::Key_Backspace)}},
    {nteClearStaff, str::ClearStaff, {CtrlShift(Qt::Key_Delete), CtrlShift(Qt::Key_Backspace)}},
    {ntePlayCursorSet, str::PlayCursorSet, {CtrlShift(Qt::Key_S)}},
    {ntePlayCursorRewind, str::PlayCursorRewind, {CtrlShift(Qt::Key_R)}},
};

/// What arrives, and what it stands for, on the common keyboard layouts.
constexpr std::pair<QKeyCombination, QKeyCombination> cKeyAliases[] = {
    {CtrlShift(Qt::Key_NumberSign), CtrlShift(Qt::Key_3)}, {CtrlShift(Qt::Key_sterling), CtrlShift(Qt::Key_3)},
    {CtrlShift(Qt::Key_section), CtrlShift(Qt::Key_3)},    {CtrlShift(Qt::Key_periodcentered), CtrlShift(Qt::Key_3)},
    {CtrlShift(Qt::Key_Percent), CtrlShift(Qt::Key_5)},    {CtrlShift(Qt::Key_Ampersand), CtrlShift(Qt::Key_7)},
    {CtrlShift(Qt::Key_Slash), CtrlShift(Qt::Key_7)},      {CtrlKeypad(Qt::Key_Comma), CtrlKeypad(Qt::Key_Period)},
};

int PlaceInGroup(tNoteToolElement aTool)
{
    return Ord(aTool) - Ord(*cGroups[tNoteToolElementHelper::GetGroup(aTool)].begin());
}

/// A rest has the row of the note of its value.
const tToolRow& RowOf(tNoteToolElement aTool)
{
    const bool lIsRest = tNoteToolElementHelper::GetGroup(aTool) == ntgRestValue;
    const auto lTool = lIsRest ? static_cast<tNoteToolElement>(Ord(nteWhole) + PlaceInGroup(aTool)) : aTool;
    return *std::ranges::find(cToolRows, lTool, &tToolRow::Tool);
}

}  // namespace

tNoteToolGroup tNoteToolElementHelper::GetGroup(tNoteToolElement aTool)
{
    for (const tNoteToolGroup lGroup : cEnumMembers<tNoteToolGroup>) {
        if (cGroups[lGroup].Contains(aTool))
            return lGroup;
    }
    FailAssertion("_ERR_tNoteToolElementHelper.GetGroup=%d", aTool);
}

tNoteToolElementSet tNoteToolElementHelper::ToolsOfGroup(tNoteToolGroup aGroup)
{
    return cGroups[aGroup];
}

tAccidentalCode tNoteToolElementHelper::AsAccidental(tNoteToolElement aTool)
{
    using enum tAccidentalCode;
    Assert(GetGroup(aTool) == ntgAccidental, "_ERR_tNoteToolElementHelper.AsAccidental=%d", aTool);
    return std::array{acDoubleFlat, acFlat, acNatural, acSharp, acDoubleSharp}[PlaceInGroup(aTool)];
}

tNoteValue tNoteToolElementHelper::AsNoteValue(tNoteToolElement aTool)
{
    Assert(GetGroup(aTool) == ntgNoteValue || GetGroup(aTool) == ntgRestValue,
           "_ERR_tNoteToolElementHelper.AsNoteValue=%d", aTool);
    return static_cast<tNoteValue>(Ord(tNoteValue::nvWhole) - PlaceInGroup(aTool));
}

tNoteType tNoteToolElementHelper::AsNoteType(tNoteToolElement aTool)
{
    Assert(GetGroup(aTool) == ntgNoteType, "_ERR_tNoteToolElementHelper.AsNoteType=%d", aTool);
    return static_cast<tNoteType>(Ord(tNoteType::ntDotted) + PlaceInGroup(aTool));
}

QString tNoteToolElementHelper::Text(tNoteToolElement aTool)
{
    return GetGroup(aTool) == ntgRestValue ? QString() : ProgStr(RowOf(aTool).Text);
}

std::vector<QKeyCombination> tNoteToolElementHelper::ShortCuts(tNoteToolElement aTool)
{
    const auto& lKeys = RowOf(aTool).ShortCuts;
    return {lKeys.begin(), std::ranges::find(lKeys, Qt::Key_unknown, &QKeyCombination::key)};
}

QKeyCombination tNoteToolElementHelper::NormalizeKey(int aKey, Qt::KeyboardModifiers aShift)
{
    const QKeyCombination lPressed(aShift, static_cast<Qt::Key>(aKey));
    for (const auto& [lAlias, lMeant] : cKeyAliases) {
        if (lAlias == lPressed)
            return lMeant;
    }
    return lPressed;
}
