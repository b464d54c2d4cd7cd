#include "foundation/random.h"
#include "foundation/storage/os_files.h"
#include "foundation/storage/zip_archive.h"
#include "library/musicxml/musicxml_importer.h"
#include "music/lists/voice_list_edit.h"
#include "support/foundation/test_environment.h"
#include "support/library/test_scores.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <gtest/gtest.h>

using enum tMusicXMLImportResult;

namespace {

QString Tag(const QString& aName, const QString& aContent)
{
    return QString("<%1>%2</%1>").arg(aName, aContent);
}

QString Tag(const QString& aName, double aContent)
{
    return Tag(aName, QString::number(aContent));
}

/// The pitch is "F#4", or "r" for a rest and "x" for an unpitched note; a "+" before it joins a chord.
QString N(QString aPitch, double aDuration, const QString& aMore = {})
{
    const QString lChord = aPitch.startsWith('+') ? "<chord/>" : "";
    aPitch.remove('+');
    const QString lPitch = Tag("step", aPitch.left(1)) + Tag("alter", aPitch.count('#') - aPitch.count('b'))
                           + Tag("octave", aPitch.right(1));
    const QString lHead = aPitch == "r" ? "<rest/>" : aPitch == "x" ? "<unpitched/>" : Tag("pitch", lPitch);
    return Tag("note", lChord + lHead + Tag("duration", aDuration) + aMore);
}

QString Tuplet(const char* aType, int aActual = 3, int aNormal = 2)
{
    return Tag("type", aType) + Tag("time-modification", Tag("actual-notes", aActual) + Tag("normal-notes", aNormal));
}

QString In(int aVoice, int aStaff = 1)
{
    return Tag("voice", aVoice) + Tag("staff", aStaff);
}

QString Backup(double aDuration)
{
    return Tag("backup", Tag("duration", aDuration));
}

QString Forward(double aDuration)
{
    return Tag("forward", Tag("duration", aDuration));
}

QString Time(const QString& aMeter, int aDivisions = 1, const QString& aMore = {})
{
    const QString lTime =
        Tag("time", Tag("beats", aMeter.section('/', 0, 0)) + Tag("beat-type", aMeter.section('/', 1)));
    return Tag("attributes", Tag("divisions", aDivisions) + lTime + aMore);
}

QString Harmony(const char* aRoot, const char* aKind, const QString& aMore = {})
{
    return Tag("harmony", Tag("root", Tag("root-step", aRoot)) + Tag("kind", aKind) + aMore);
}

QString Degree(const char* aType, int aValue, int aAlter)
{
    return Tag("degree", Tag("degree-value", aValue) + Tag("degree-alter", aAlter) + Tag("degree-type", aType));
}

QString Part(const QStringList& aMeasures)
{
    return Tag("part", Tag("measure", aMeasures.join("</measure><measure>")));
}

QString Score(const QString& aContent)
{
    return "<score-partwise version='3.1'>" + aContent + "</score-partwise>";
}

const QString cTieStart = "<tie type='start'/>";
const QString cTieStop = "<notations><tied type='stop'/></notations>";

/// With the header, layout and print elements that notation programs write.
const QString cExported = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 4.0 Partwise//EN" "partwise.dtd">
<score-partwise version="4.0">
  <work><work-number>Op. 1</work-number><work-title>Früh &amp; spät</work-title></work>
  <movement-title>Gigue</movement-title>
  <identification><creator type="lyricist">Nobody</creator><creator type="composer">Dvořák</creator></identification>
  <defaults><scaling><millimeters>7</millimeters><tenths>40</tenths></scaling></defaults>
  <part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
  <part id="P1">
    <measure number="0" implicit="yes" width="120.5">
      <print><system-layout><top-system-distance>170</top-system-distance></system-layout></print>
      <attributes>
        <divisions>2</divisions><key><fifths>-7</fifths><mode>minor</mode></key>
        <time><beats>6</beats><beat-type>8</beat-type></time><staves>2</staves>
        <clef number="1"><sign>G</sign><line>2</line></clef><clef number="2"><sign>F</sign><line>4</line></clef>
      </attributes>
      <direction placement="above">
        <direction-type><metronome><beat-unit>quarter</beat-unit><beat-unit-dot/><per-minute>60</per-minute></metronome>
        </direction-type><sound tempo="90"/>
      </direction>
      <note default-x="80"><pitch><step>C</step><alter>-1</alter><octave>5</octave></pitch><duration>1</duration>
        <voice>1</voice><type>eighth</type><stem>down</stem><staff>1</staff></note>
      <backup><duration>1</duration></backup>
      <note><rest measure="yes"/><duration>6</duration><voice>5</voice><staff>2</staff></note>
    </measure>
    <measure number="1">
      <note><pitch><step>B</step><alter>-2</alter><octave>4</octave></pitch><duration>6</duration>
        <voice>1</voice><type>half</type><dot/><accidental>flat-flat</accidental><staff>1</staff></note>
      <backup><duration>6</duration></backup>
      <note><pitch><step>G</step><octave>2</octave></pitch><duration>6</duration>
        <voice>5</voice><type>half</type><dot/><staff>2</staff></note>
      <barline location="right"><bar-style>light-heavy</bar-style></barline>
    </measure>
  </part>
</score-partwise>)";

class MusicXml : public testing::Test {
protected:
    tMusicXMLImportResult ImportBytes(const QByteArray& aFile)
    {
        EXPECT_TRUE(SafeReplaceFile(TestPath("My song.musicxml"), aFile));
        return fImporter.XMLtoVoicelist(TestPath("My song.musicxml"), fList);
    }
    tMusicXMLImportResult Import(const QString& aXml) { return ImportBytes(aXml.toUtf8()); }

    /// The voices as they are after being stored.
    QString Voices() const
    {
        tLibScore lScore({});
        lScore.AssignVoiceList(fList);
        return VoicesText(lScore.Clone()->GetVoiceList());
    }

    tMusicXMLImporter fImporter;
    tVoiceListEdit fList;
};

}  // namespace

TEST_F(MusicXml, ReadsAnExportedFileInEveryEncodingAndContainer)
{
    tZipWriter lArchive;
    lArchive.Add("decoy.xml", "<decoy/>");
    lArchive.Add("META-INF/container.xml",
                 "<container><rootfiles><rootfile full-path='a/b.xml'/></rootfiles></container>");
    lArchive.Add("a/b.xml", cExported.toUtf8());
    const auto lUtf16 = [](QStringEncoder::Encoding aEncoding) -> QByteArray {
        return QStringEncoder(aEncoding, QStringEncoder::Flag::WriteBom)(QString(cExported).replace("UTF-8", "UTF-16"));
    };
    for (const QByteArray& lFile :
         {cExported.toUtf8(), lUtf16(QStringEncoder::Utf16LE), lUtf16(QStringEncoder::Utf16BE), lArchive.ToBytes()}) {
        ASSERT_EQ(ImportBytes(lFile), xiSuccess) << qPrintable(fImporter.UnsupportedElements());
        EXPECT_EQ(fImporter.GetTitle(), "Früh & spät, Op. 1, Gigue");
        EXPECT_EQ(fImporter.Composer(), "Dvořák");
        EXPECT_EQ(fImporter.GetTempoBPM(), 180);
        EXPECT_EQ(fList.Key().Signature(), -7);
        EXPECT_EQ(fList.Key().Scale(), tScaleMode::roMinor);
        EXPECT_EQ(fList.TimeSignature().Index(), tTimeSignatureIndex::ts6_8);
        EXPECT_TRUE(fList.Staves().Count() == 2 && fList.Staves()[1].IsPartOfGrandStaff());
        EXPECT_EQ(Voices(), "r/4. r/4 Cb5/8 | Bbb4/2. || r/4. r/4 r/8 | G2/2.");
        EXPECT_TRUE((*fList[1])[1]->Option(tNoteOption::opPickupRest));
        EXPECT_FALSE((*fList[1])[2]->Option(tNoteOption::opPickupRest));
    }
}

TEST_F(MusicXml, WritesPitchesAndLengths)
{
    const QString lEighth3 = Tuplet("eighth");
    const struct {
        const char* Name;
        QStringList Measures;
        const char* Voices;
    } cCases[]{
        {"changing divisions",
         {Time("2/4") + N("B#3", 2), Time("2/4", 8) + N("Fb4", 12) + N("F##4", 4)},
         "B#3/2 | Fb4/4. F##4/8"},
        {"a double dot", {Time("4/4", 2) + N("C4", 7, "<type>half</type><dot/><dot/>") + N("D4", 1)}, "C4/2.~ C4/8 D4"},
        {"a breve", {Time("4/2") + N("C4", 8, "<type>breve</type>")}, "C4~ C4"},
        {"rounded triplets, then a second voice",
         {Time("2/4", 256) + N("C4", 85, lEighth3) + N("D4", 85, lEighth3) + N("E4", 85, lEighth3) + N("F4", 256)
          + Backup(511) + N("C3", 512, In(2))},
         "C4/8t D4 E4 F4/4 || C3/2"},
        {"unequal values in a tuplet",
         {Time("2/4", 3) + N("C4", 2, Tuplet("quarter")) + N("D4", 1, lEighth3) + N("r", 3)},
         "C4/8t~ C4 D4 r/4"},
        {"hidden rests in tuplets",
         {Time("3/4", 3) + Forward(4) + N("C4", 1, lEighth3) + Forward(4)},
         "r/4 r/8t C4 r r/4"},
        {"rounded quintuplets and septuplets",
         {Time("2/4", 256) + N("C4", 51, Tuplet("16th", 5, 4)).repeated(5)
          + N("D4", 37, Tuplet("16th", 7, 4)).repeated(7)},
         "C4/16q C4 C4 C4 C4 D4/16s D4 D4 D4 D4 D4 D4"},
        {"a sextuplet", {Time("2/4", 3) + N("C4", 1, Tuplet("eighth", 6, 4)).repeated(6)}, "C4/8t C4 C4 C4 C4 C4"},
        {"a voice that enters late",
         {Time("2/4") + N("C5", 2, In(1)), N("D5", 2, In(1)) + Backup(1) + N("G4", 1, In(2))},
         "C5/2 | D5 || r/2 | r/4 G4"},
        {"a voice that crosses the staves",
         {Time("3/4") + N("C3", 1, In(1, 2)) + N("C5", 1, In(1)) + N("C3", 1, In(1, 2))},
         "C3/4 C5 C3"},
        {"one voice number on two staves",
         {Time("2/4") + N("C3", 2, In(1, 2)) + Backup(2) + N("C5", 1, In(1)) + N("D5", 1, In(1))},
         "C5/4 D5 || C3/2"},
        {"a chord note of another length", {Time("2/4") + N("C4", 2) + N("+E4", 1)}, "C4/2 || E4/4 r"},
        {"a bar in two measures, and a short last bar",
         {Time("3/4") + N("C4", 3), N("D4", 2), N("E4", 1), N("F4", 2)},
         "C4/2. | D4/2 E4/4 | F4/2 r/4"},
        {"unpitched notes", {Time("3+2/8", 2) + N("x", 3, cTieStart) + N("x", 2)}, "x/4.~ x/4"},
    };
    for (const auto& lCase : cCases) {
        ASSERT_EQ(Import(Score(Part(lCase.Measures))), xiSuccess)
            << lCase.Name << ": " << qPrintable(fImporter.UnsupportedElements());
        EXPECT_EQ(Voices(), lCase.Voices) << lCase.Name;
    }
    EXPECT_EQ(fImporter.GetTitle(), "My song");
}

TEST_F(MusicXml, ChordsRiseAndTheirNotesAreTiedOneByOne)
{
    ASSERT_EQ(Import(Score(Part({Time("2/4") + N("G4", 2, cTieStart) + N("+C4", 2) + N("+E4", 2),
                                 N("C4", 1) + N("+G4", 1, cTieStop) + N("r", 1)}))),
              xiSuccess);
    EXPECT_EQ(Voices(), "[C4 E4 G4]/2~ | [C4 G4]/4 r");
    EXPECT_FALSE((*fList[0])[3]->IsTied());
    EXPECT_EQ((*fList[0])[4]->TiedNotePrev(), (*fList[0])[2]);
}

TEST_F(MusicXml, PartsSoundAtConcertPitchOnTheirOwnStaves)
{
    const QString lClarinet =
        Tag("key", Tag("fifths", 2)) + Tag("transpose", Tag("diatonic", -1) + Tag("chromatic", -2));
    const QString lTenor = Tag("clef", Tag("sign", "G") + Tag("clef-octave-change", -1));
    const QString lDrum = Tag("key", Tag("fifths", 5)) + Tag("clef", Tag("sign", "percussion"));
    ASSERT_EQ(Import(Score(Part({Time("2/4", 1, lDrum) + N("B4", 2)})
                           + Part({Time("2/4", 1, lClarinet) + N("C5", 1) + N("F#4", 1)})
                           + Part({Time("2/4", 4, lTenor) + N("C3", 8)}) + Part({Time("2/4") + N("r", 2)}))),
              xiSuccess);
    EXPECT_EQ(Voices(), "x/2 || Bb4/4 E4 || C3/2");
    EXPECT_EQ(fList.Key().Signature(), 0);
    ASSERT_EQ(fList.Staves().Count(), 3);
    EXPECT_TRUE(fList[0]->Stave()->IsPercussive());
    EXPECT_EQ(fList[2]->Stave()->ClefType(), tClefType::ctG_8vb);
}

TEST_F(MusicXml, ChordSymbolsBecomeTheFirstVoice)
{
    const QString lOverBFlat = Tag("bass", Tag("bass-step", "B") + Tag("bass-alter", -1));
    ASSERT_EQ(Import(Score(Part({Time("2/4") + N("C4", 1),
                                 Harmony("C", "major", lOverBFlat)
                                     + Harmony("G", "dominant", Degree("add", 9, -1) + Tag("offset", 1)) + N("E4", 2),
                                 Harmony("D", "minor-seventh", Degree("alter", 5, -1)) + N("F4", 2), N("F4", 2),
                                 Harmony("C", "none") + N("r", 1)
                                     + Harmony("A", "suspended-fourth", Degree("add", 7, 0)) + N("D4", 1)}))),
              xiSuccess);
    EXPECT_TRUE(fImporter.ContainsChords());
    EXPECT_EQ(Voices().section(" || ", 0, 0),
              "r/4 r | Bb4:cqMaj G4:cq7b9 | D4:cqMi7b5/2~ | D4:cqMi7b5 | r/4 A4:cqSus47");
    EXPECT_EQ((*fList[0])[2]->ChordRootTone(), cMiddleC);
}

TEST_F(MusicXml, NamesWhatItLeavesOut)
{
    const QString lFirst = Time("2/4", 1, Tag("key", Tag("fifths", 1))) + N("C4", 2);
    const struct {
        QStringList Measures;
        tMusicXMLImportResult Result;
        const char* Named;
        const char* Voices;
    } cCases[]{
        {{lFirst, "<note><grace/><pitch><step>E</step><octave>4</octave></pitch></note>" + N("D4", 2)},
         xiAcceptUnsupported,
         "Grace notes",
         "C4/2 | D4"},
        {{lFirst, N("E4", 1, "<cue/>") + N("D4", 1)}, xiAcceptUnsupported, "Cue notes", "C4/2 | r/4 D4"},
        {{lFirst + "<barline><repeat direction='backward'/></barline>"}, xiAcceptUnsupported, "Repeats", "C4/2"},
        {{lFirst, Tag("attributes", Tag("key", Tag("fifths", -1))) + N("Bb4", 2)},
         xiAcceptUnsupported,
         "Key changes",
         "C4/2 | Bb4"},
        {{lFirst, N("D4", 1), N("E4", 2)}, xiAcceptUnsupported, "Incomplete bars", "C4/2 | D4/4 r | E4/2"},
        {{lFirst, N("D4", 2, cTieStop)}, xiAcceptUnsupported, "Ties", "C4/2 | D4"},
        {{Harmony("F", "major-ninth") + lFirst}, xiAcceptUnsupported, "major-ninth", "F4:cqMaj7/2 || C4/2"},
        {{lFirst, Time("2/4") + N("D4", 2), Time("3/4", 16) + N("E4", 1, "<type>64th</type>")},
         xiAcceptPartly,
         "Time signature",
         "C4/2 | D4"},
    };
    for (const auto& lCase : cCases) {
        ASSERT_EQ(Import(Score(Part(lCase.Measures))), lCase.Result) << lCase.Named;
        EXPECT_TRUE(fImporter.UnsupportedElements().contains(lCase.Named))
            << qPrintable(fImporter.UnsupportedElements());
        EXPECT_EQ(Voices(), lCase.Voices);
    }
}

TEST_F(MusicXml, RejectsWhatItCannotReadRightlyAndKeepsTheList)
{
    const auto lBar = [](const QString& aContent) { return Score(Part({Time("2/4", 48) + aContent})); };
    const std::pair<QString, tMusicXMLImportResult> cCases[]{
        {"<score-timewise/>", xiRejectNotPartwise},
        {"<score-partwise version='5.0'/>", xiRejectMusicXMLVersion},
        {"<html/>", xiRejectInvalidXML},
        {"", xiRejectInvalidXML},
        {"PK, but no archive", xiRejectInvalidXML},
        {cExported.left(900), xiRejectInvalidXML},
        {lBar(N("H4", 48)), xiRejectInvalidXML},
        {lBar(N("C4", -48)), xiRejectInvalidXML},
        {lBar(N("C4", 1e30)), xiRejectInvalidXML},
        {Score(Part({Time("2/4", 0) + N("C4", 1)})), xiRejectInvalidXML},
        {lBar(N("C4", 3, "<type>64th</type>")), xiRejectUnsupportedNoteValue},
        {lBar(N("C4", 9).repeated(2)), xiRejectUnsupportedNoteValue},
        {lBar(N("C4", 36, Tuplet("eighth", 2, 3))), xiRejectUnsupportedNoteValue},
        {Score(Part({Time("6/4") + N("C4", 6)})), xiRejectUnsupported},
        {lBar(N("C#4", 48).replace("<alter>1", "<alter>0.5")), xiRejectUnsupported},
        {lBar(N("B9", 48)), xiRejectUnsupported},
        {lBar(N("C4", 144)), xiRejectUnsupported},
        {lBar(N("r", 96)), xiRejectUnsupported},
        {lBar((N("C4", 96) + Backup(96)).repeated(100)), xiRejectUnsupported},
        {Score(Part({Time("2/4") + N("C4", 2)}) + Part({Time("3/4") + N("C4", 3)})), xiRejectUnsupported},
    };
    ASSERT_EQ(Import(lBar(N("G4", 96))), xiSuccess);
    for (const auto& [lXml, lResult] : cCases) {
        EXPECT_EQ(Import(lXml), lResult) << qPrintable(lXml.left(400));
        EXPECT_FALSE(fImporter.UnsupportedElements().isEmpty());
    }
    EXPECT_EQ(fImporter.XMLtoVoicelist(TestPath("missing.xml"), fList), xiRejectInvalidXML);
    EXPECT_EQ(Voices(), "G4/2");
}

TEST_F(MusicXml, WhateverTheNumbersAnAcceptedScoreHasFullBarsAndCanBeStored)
{
    const QString lXml = Score(
        Part({Time("3/4", 12, Tag("key", Tag("fifths", 2)) + Tag("transpose", Tag("chromatic", -3))) + N("C4", 12),
              Harmony("C", "dominant", Degree("add", 9, 1) + Tag("offset", 6)) + N("D4", 8, Tuplet("quarter"))
                  + N("E4", 4, Tuplet("eighth")) + N("F#4", 24, cTieStart) + N("+A4", 24) + Backup(24) + Forward(6)
                  + N("C3", 18, In(2, 2)),
              N("F#4", 36, cTieStop)}));
    std::vector<QRegularExpressionMatch> lNumbers;
    for (const auto& lMatch : QRegularExpression(">(-?\\d+)<").globalMatch(lXml))
        lNumbers.push_back(lMatch);
    const QStringList cValues{"0", "1", "2", "3", "5", "7", "8", "16", "48", "-1", "-9", "0.3", "4e9", "nan", ""};
    for (int lRound = 0; lRound < 400; ++lRound) {
        const auto lNumber = RandomItem(lNumbers);
        const QString lChanged =
            QString(lXml).replace(lNumber.capturedStart(1), lNumber.capturedLength(1), RandomItem(cValues));
        if (!IsImportAccepted(Import(lChanged)))
            continue;
        for (const tVoicePtr& lVoice : fList.RealVoices())
            ASSERT_EQ(lVoice->Length(), fList.BarCount() * fList.TimeSignature().BarLength()) << qPrintable(lChanged);
        ASSERT_EQ(Voices(), VoicesText(fList));
    }
}

TEST_F(MusicXml, WhatTheImportCannotKeepIsNamedNotLostSilently)
{
    const QString lTwoStaves = "<staves>2</staves><clef number='1'><sign>G</sign><line>2</line></clef>"
                               "<clef number='2'><sign>F</sign><line>4</line></clef>";
    const QString lOnStaves = N("D5", 2, In(1, 1)) + Backup(2) + N("D3", 2, In(2, 2));
    const struct {
        QString Xml;
        tMusicXMLImportResult Result;
        const char* Named;
    } cCases[]{
        // A second staff's own key: the score keeps one key for all staves
        {Score(Part(
             {Time("2/4", 1,
                   "<key number='1'><fifths>2</fifths></key><key number='2'><fifths>-1</fifths></key>" + lTwoStaves)
              + lOnStaves})),
         xiAcceptUnsupported, "Different keys on the staves of a part"},
        // A staff that changes from percussion to pitches would have its pitched notes read as unpitched
        {Score(Part({Time("2/4", 1, "<clef><sign>percussion</sign></clef>") + N("x", 2),
                     Tag("attributes", "<clef><sign>G</sign><line>2</line></clef>") + N("E4", 2)})),
         xiRejectUnsupported, "Clef changes between percussion and pitches"},
        // The part's notes all lie after the change of meter where the import ends
        {Score(Part({Time("2/4") + N("r", 2), Time("3/4") + N("C4", 3)})), xiRejectUnsupported,
         "before its first change of time signature, where it is cut"},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Named);
        EXPECT_EQ(Import(lCase.Xml), lCase.Result);
        EXPECT_TRUE(fImporter.UnsupportedElements().contains(lCase.Named))
            << qPrintable(fImporter.UnsupportedElements());
    }
    // Music without a meter becomes a score without one, and the user hears of it
    EXPECT_EQ(Import(Score(Part({N("C4", 4) + N("D4", 4) + N("E4", 4)}))), xiAcceptUnsupported);
    EXPECT_EQ(fImporter.UnsupportedElements(), "A time signature (the score has none)");
    EXPECT_EQ(Voices(), "C4 D4 E4");
    EXPECT_EQ(fList.TimeSignature().Index(), tTimeSignatureIndex::tsNoTime);
    EXPECT_EQ(fImporter.GetTempoBPM(), 120);
    // The same keys on both staves lose nothing
    ASSERT_EQ(Import(Score(Part(
                  {Time("2/4", 1,
                        "<key number='1'><fifths>2</fifths></key><key number='2'><fifths>2</fifths></key>" + lTwoStaves)
                   + lOnStaves}))),
              xiSuccess)
        << qPrintable(fImporter.UnsupportedElements());
}

TEST_F(MusicXml, BytesThatAreNotUtf8InAUtf8FileAreNamed)
{
    QByteArray lXml = ("<?xml version='1.0' encoding='UTF-8'?>"
                       + Score(Tag("work", Tag("work-title", "Caf_")) + Part({Time("2/4") + N("C4", 2)})))
                          .toUtf8();
    ASSERT_EQ(ImportBytes(lXml), xiSuccess) << qPrintable(fImporter.UnsupportedElements());
    lXml.replace("Caf_", "Caf\xe9");  // a Latin-1 e acute
    EXPECT_EQ(ImportBytes(lXml), xiAcceptUnsupported);
    EXPECT_TRUE(fImporter.UnsupportedElements().contains("Text that is not valid UTF-8"))
        << qPrintable(fImporter.UnsupportedElements());
    lXml.replace("encoding='UTF-8'", "encoding='ISO-8859-1'");
    EXPECT_EQ(ImportBytes(lXml), xiSuccess) << "declared as Latin-1, the same byte is an e acute";
    EXPECT_EQ(fImporter.GetTitle(), "Café");
}

TEST_F(MusicXml, AChordChangeDuringANoteKeepsBothSymbols)
{
    const QStringList cPlacements{
        Harmony("C", "major") + Harmony("G", "major", Tag("offset", 2)) + N("E4", 4),
        N("E4", 4) + Harmony("C", "major", Tag("offset", -4)) + Harmony("G", "major", Tag("offset", -2)),
        Harmony("C", "major") + N("E4", 4) + Harmony("G", "major", Tag("offset", -2)),
    };
    for (const QString& lMeasure : cPlacements) {
        SCOPED_TRACE(qPrintable(lMeasure));
        ASSERT_EQ(Import(Score(Part({Time("4/4") + lMeasure}))), xiSuccess);
        EXPECT_EQ(Voices(), "C4:cqMaj/2 G4:cqMaj || E4");
    }
}
