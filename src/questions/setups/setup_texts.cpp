#include "questions/setups/setup_texts.h"

#include "foundation/prog_str.h"
#include "music/theory/time_signature.h"
#include "questions/strings.h"

QString JoinWithAmpersand(QStringList aTexts)
{
    if (aTexts.size() < 2)
        return aTexts.value(0);
    const QString lLast = aTexts.takeLast();
    return aTexts.join(", ") + " & " + lLast;
}

QString NoteValueShortStr(tNoteValue aNoteValue)
{
    switch (aNoteValue) {
    case tNoteValue::nv32nd: return ProgStr(str::TitleValue32nd);
    case tNoteValue::nv16th: return ProgStr(str::TitleValue16th);
    case tNoteValue::nvEighth: return ProgStr(str::TitleValueEighth);
    case tNoteValue::nvQuarter: return ProgStr(str::TitleValueQuarter);
    case tNoteValue::nvHalf: return ProgStr(str::TitleValueHalf);
    case tNoteValue::nvWhole: return ProgStr(str::TitleValueWhole);
    default: return "Error";
    }
}

QString PlayChoiceStr(tPlayMethodFileV6 aPlayChoice)
{
    switch (aPlayChoice) {
    case tPlayMethodFileV6::pcHarmonic: return ProgStr(str::TitleHarmonic);
    case tPlayMethodFileV6::pcAscending: return ProgStr(str::TitleAscending);
    case tPlayMethodFileV6::pcDescending: return ProgStr(str::TitleDescending);
    case tPlayMethodFileV6::pcRandom: return ProgStr(str::TitleRandomOrder);
    default: return {};
    }
}

QString GetNoteValueListStr(tNoteValueSet aNoteValues, const QString& aTrailerStr)
{
    QStringList lNames;
    for (const tNoteValue lValue : aNoteValues) {
        if (!lNames.isEmpty())
            lNames.back() += ProgStr(str::TitleValueSuspension);
        lNames << NoteValueShortStr(lValue);
    }
    return lNames.isEmpty() ? QString() : OSFormat(aTrailerStr, JoinWithAmpersand(lNames)) + ", ";
}

QString GetTimeSignatureListStr(tTimeSignatureIndexSet aTimeSignatures, int aBarCount)
{
    const QString lMeters = tTimeSignatureList::ListTimeSignaturesString(aTimeSignatures);
    return (aBarCount > 1 ? ProgStr(str::TitleMetersAndBars, lMeters, aBarCount) : ProgStr(str::TitleMeters, lMeters))
           + ' ';
}
