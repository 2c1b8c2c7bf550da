/*
 * Integration tests drive TNavrhSestavy, the report designer, over a TSestava whose template file
 * is written to a scratch folder. They check element geometry, the saved file's lines and bytes,
 * the undo history's hints and the questions recorded by the dialog double. The fixture wires the
 * report to that double, to a three-column in-memory data source and to a registered detail. Each
 * Otevri writes the template, loads it and builds a fresh designer from the current editor
 * settings, so any settings must be set before it is called. Further groups cover editor settings
 * in an ini file, agreement between every snapshot and the template writer on each shipped
 * template, and the new-template wizard's layouts.
 */
#include "report/designer/navrh.h"
#include "report/designer/nova_predloha.h"
#include "report/model/test_sestava.h"
#include "report/template/predloha_zapis.h"
#include "report/template/sestava.h"
#include "report/template/soubor_predlohy.h"
#include "support/permissions.h"
#include "support/test_application.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arvelo::report;

namespace {

// Naming the shared test application constructs it, so a QApplication exists before any test runs;
// the pointer is never read.
[[maybe_unused]] const auto* const kApp = arvelo::test::kTestApplication<QApplication>;

QByteArray Obsah(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields an empty array rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Zapis(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Succeeds only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A designer over a report whose template file lives in a scratch folder.
class Navrh : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Records each question and message shown, and answers every question with its odpoved field.
    test::TTestDialogy dialogy;
    TSestava sestava;
    TSestDetail detail;
    test::TPametovaData data;
    // Tests change these before Otevri, because the designer is built from them there.
    TNastaveniEditoru nastaveni;
    // Replaced by each Otevri, so a loop that reopens the template starts with a fresh designer
    // and history.
    std::unique_ptr<TNavrhSestavy> navrh;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sestava.Dialogy = &dialogy;
        sestava.SetReportDir(dir.path());
        // With ReportDirIgnore off, the template name resolves inside the scratch folder set just
        // above.
        sestava.ReportDirIgnore = false;
        // Registers the detail with the report; the test about unregistered detail lines undoes
        // this before opening.
        detail.SetMasterSestava(&sestava);
        data.sloupce = {
            {"Zkratka", "Zkratka skupiny", 1}, {"Nazev", "Název", 1}, {"NakladyOB", "Náklady", 6}};
        sestava.DataSource = &data;
        sestava.SetFieldNames({"Zkratka", "Nazev", "NakladyOB"});
    }

    QString Cesta(const QString& jmeno) const { return dir.filePath(jmeno); }

    // Opens the designer on a template file with the given lines (CR LF, Windows-1250).
    void Otevri(const QString& jmeno, const QByteArray& bytes) {
        ASSERT_TRUE(Zapis(Cesta(jmeno), bytes));
        sestava.SetReportName(jmeno);
        // The template is loaded into the report first, and only then is the designer built over
        // it and opened.
        ASSERT_EQ(sestava.LoadTemplate(true), TSestError::seOK);
        navrh = std::make_unique<TNavrhSestavy>(sestava, nastaveni);
        navrh->Otevri();
    }
    void OtevriRadky(const QStringList& radky) {
        // Every line, the last one included, ends in CR LF, and the text is stored as Latin-1
        // bytes.
        Otevri("test.PTS", (radky.join("\r\n") + "\r\n").toLatin1());
    }
    void OtevriVysled() {
        // Copies the shipped template from the source tree into the scratch folder under the same
        // name.
        Otevri("_VYSLED.PTS",
               Obsah(QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/_VYSLED.PTS")));
    }

    // The place of the first element of a section whose record starts with the text.
    TOdkazPrvku Najdi(int oddil, const QString& zacatek) const {
        // Matches the prefix of each element's record as ZapisPrvek writes it with the section's
        // letter. The first match wins; no match records a failure and returns a default
        // reference.
        const TOddilSestavy& s = sestava.Oddily()[oddil];
        for (int i = 0; i < s.ElementCount(); ++i)
            if (ZapisPrvek(s.Element(i), s.Letter()).startsWith(zacatek))
                return {oddil, i};
        ADD_FAILURE() << "no element " << zacatek.toStdString();
        return {};
    }

    QStringList Radky(const QString& path) const {
        // Splitting on CR LF leaves an empty last item for the trailing terminator, the same on
        // both sides of every comparison.
        return QString::fromLatin1(Obsah(path)).split("\r\n");
    }
};

// A one-section template with elements placed for the tests.
const QStringList kMala = {
    "I,0,\"Malá\"",
    "I,1,6,40,27",
    "I,2,0,826,1169,50,40,50,50,1,0",
    "I,3,0,0,0,0",
    "I,3,1,0,0,0",
    "I,3,2,1,100,0",
    "I,3,3,0,0,0",
    "I,3,4,0,0,0",
    "F,0,Prvni,\"První\",0,\"0\",0,\"1\",0,15,2,2",
    "F,1,Druha,\"Druhá\",1,\"\",0,\"'a'\",0,15,2,2",
    "T,1,0,13,20,10,20,Arial,10,0,0,0,0,238,\"A\",0,0,0",
    "T,1,0,100,40,3,20,Arial,10,0,0,0,0,238,\"B\",0,0,0",
    "T,1,0,300,0,50,20,Arial,10,0,0,0,0,238,\"C\",0,0,0",
};

} // namespace

// --- the shipped template ---------------------------------------------------------------------

TEST_F(Navrh, SavingTheShippedTemplateUnchangedWritesTheSameBytes) {
    OtevriVysled();
    // The loaded bytes are read before saving so the save can be compared byte for byte.
    const QByteArray puvodni = Obsah(Cesta("_VYSLED.PTS"));
    EXPECT_EQ(navrh->Titulek(), QStringLiteral("Oprava předlohy tiskové sestavy - Výsledovka (") +
                                    sestava.TemplatePath() + ")");
    ASSERT_TRUE(navrh->Uloz());
    EXPECT_EQ(Obsah(Cesta("_VYSLED.PTS")), puvodni);
    // Saving also leaves a .BAK copy holding the bytes the file had before.
    EXPECT_EQ(Obsah(Cesta("_VYSLED.BAK")), puvodni);
    EXPECT_TRUE(dialogy.zpravy.isEmpty());
}

TEST_F(Navrh, MovingOneElementChangesOnlyItsLine) {
    OtevriVysled();
    const QStringList pred = Radky(Cesta("_VYSLED.PTS"));
    // The Obrat element sits at 493,70. One unit right and one unit down without the grid (false)
    // move it to 494,71.
    const TOdkazPrvku obrat = Najdi(1, "H,1,0,493,70,");
    navrh->Zamer(obrat);
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    ASSERT_TRUE(navrh->PosunKlavesou(0, 1, false));
    ASSERT_TRUE(navrh->Uloz());
    const QStringList po = Radky(Cesta("_VYSLED.PTS"));
    // The save keeps every other line, so the line counts match and only the moved record differs.
    ASSERT_EQ(po.size(), pred.size());
    QStringList rozdily;
    for (int i = 0; i < pred.size(); ++i)
        if (pred[i] != po[i])
            rozdily << pred[i] << po[i];
    EXPECT_EQ(rozdily, (QStringList{"H,1,0,493,70,120,16,Arial,9,0,1,1,0,238,\"Obrat\",0,0,0",
                                    "H,1,0,494,71,120,16,Arial,9,0,1,1,0,238,\"Obrat\",0,0,0"}));
}

TEST_F(Navrh, UndoingBackToTheLoadedTemplateSavesTheOriginalBytes) {
    OtevriVysled();
    const QByteArray puvodni = Obsah(Cesta("_VYSLED.PTS"));
    navrh->Zamer(Najdi(2, "T,1,0,65,38,"));
    ASSERT_TRUE(navrh->PosunKlavesou(0, 1, true));
    ASSERT_TRUE(navrh->NastavVyskuOddilu(2, 80));
    navrh->Zamer(Najdi(3, "K,1,0,0,14,"));
    ASSERT_TRUE(navrh->Smaz());
    // The base entry plus the move, the height change and the deletion.
    ASSERT_EQ(navrh->Historie().Pocet(), 4);
    while (navrh->Zpet()) {
    }
    EXPECT_EQ(navrh->Historie().Popis(navrh->Historie().Aktualni()),
              QStringLiteral("Základní varianta"));
    // Undoing back to the loaded state still counts as changed, yet the save writes the loaded
    // bytes back.
    EXPECT_TRUE(navrh->Zmeneno());
    ASSERT_TRUE(navrh->Uloz());
    EXPECT_EQ(Obsah(Cesta("_VYSLED.PTS")), puvodni);
}

TEST_F(Navrh, MissingRecordsAreAddedInTheWritersPlaceAndAnEmptyDetailStaysEmpty) {
    OtevriRadky(kMala);
    // {2, 0} is element A in the body; one unit right moves it from 13 to 14.
    navrh->Zamer({2, 0});
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    ASSERT_TRUE(navrh->Uloz());
    // kMala lacks the I,5, I,6 and I,7 records, and the writer adds them before the first F line
    // at index 8. Inserting them there in reverse order builds the expected list. Index 10 is
    // still A's line when it is replaced, before the inserts shift it.
    QStringList ocekavane = kMala;
    ocekavane[10] = "T,1,0,14,20,10,20,Arial,10,0,0,0,0,238,\"A\",0,0,0";
    ocekavane.insert(8, "I,7,0,0,0,0,0,826,1169,\"\"");
    ocekavane.insert(8, "I,6,0,8,8,0,0,0,0");
    ocekavane.insert(8, "I,5,0");
    EXPECT_EQ(*CtiSouborPredlohy(Cesta("test.PTS")), ocekavane);
}

TEST_F(Navrh, LinesOfADetailThatIsNotRegisteredAreKept) {
    // Unregistering the detail before opening leaves the D0 and D1 lines with no detail to own
    // them.
    detail.SetMasterSestava(nullptr);
    QStringList radky = kMala;
    radky.append("D0,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"x\",0,0,0");
    radky.append("D1,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"y\",0,0,0");
    OtevriRadky(radky);
    navrh->Zamer({2, 2});
    ASSERT_TRUE(navrh->Smaz());
    const TPredloha po = navrh->AktualniPredloha();
    // radky[13] and radky[14] are the appended detail lines; radky[12] is C, the element deleted.
    EXPECT_TRUE(po.contains(radky[13]));
    EXPECT_TRUE(po.contains(radky[14]));
    EXPECT_FALSE(po.contains(radky[12]));
}

TEST_F(Navrh, TheDetailBlockAndTheSectionOrderSurviveAChangeElsewhere) {
    OtevriVysled();
    const QStringList pred = Radky(Cesta("_VYSLED.PTS"));
    navrh->Zamer(Najdi(1, "H,1,0,0,70,"));
    ASSERT_TRUE(navrh->Smaz());
    ASSERT_TRUE(navrh->Uloz());
    QStringList po = Radky(Cesta("_VYSLED.PTS"));
    QStringList ocekavane = pred;
    ocekavane.removeOne("H,1,0,0,70,60,16,Arial,9,0,1,0,0,238,\"Účet\",0,0,0");
    // The saved file has exactly one line fewer than the backup of the loaded file.
    EXPECT_EQ(QString::fromLatin1(Obsah(Cesta("_VYSLED.PTS"))).count("\r\n"),
              QString::fromLatin1(Obsah(Cesta("_VYSLED.BAK"))).count("\r\n") - 1);
    // Compared as Windows-1250 bytes read back as Latin-1 on both sides.
    ocekavane = QString::fromLatin1(Obsah(Cesta("_VYSLED.BAK"))).split("\r\n");
    // The backup holds the bytes as loaded, so dropping its one line for the deleted element must
    // give the saved file.
    ocekavane.removeAt(ocekavane.indexOf(QRegularExpression("^H,1,0,0,70,.*")));
    EXPECT_EQ(po, ocekavane);
}

// --- history ------------------------------------------------------------------------------------

TEST_F(Navrh, CapacityThreeAfterFourChangesUndoesThreeSteps) {
    // Capacity 3 keeps three entries, so after four moves only two undo steps remain.
    nastaveni.PocetUndo = 3;
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    // Four one-unit moves from 13.
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 17);
    EXPECT_TRUE(navrh->Zpet());
    EXPECT_TRUE(navrh->Zpet());
    EXPECT_FALSE(navrh->Zpet());
    // The oldest entry kept is the state after the second change.
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 15);
}

TEST_F(Navrh, AfterASaveWithoutUndoSaveThereIsNothingToUndoUntilTheNextChange) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    ASSERT_TRUE(navrh->Historie().LzeZpet());
    // Saving without UndoSave prunes the history down to the saved state.
    ASSERT_TRUE(navrh->Uloz());
    EXPECT_FALSE(navrh->Zmeneno());
    EXPECT_FALSE(navrh->Historie().LzeZpet());
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit změny"));
    EXPECT_FALSE(navrh->Zpet());
    navrh->Zamer({2, 0});
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit posun prvku"));
    ASSERT_TRUE(navrh->Zpet());
    // Undo returns to 14, the saved state, not to the 13 that was loaded.
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 14); // the saved state
}

TEST_F(Navrh, WithUndoSaveTheHistorySurvivesASave) {
    nastaveni.UndoSave = true;
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    ASSERT_TRUE(navrh->Uloz());
    // With UndoSave the entries before the save remain, so undo goes back to the loaded 13 and the
    // designer counts as changed again.
    ASSERT_TRUE(navrh->Zpet());
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 13);
    EXPECT_TRUE(navrh->Zmeneno());
}

// --- inserting ----------------------------------------------------------------------------------

TEST_F(Navrh, InsertedRecordsFollowTheToolAndTheDefaults) {
    // With SledPodle off, inserted records refer to fields and functions by number.
    nastaveni.SledPodle = false;
    OtevriRadky(kMala);
    // One parameter, set after opening, gives the parameter tool exactly one source.
    sestava.Parametry = QStringList{"p"};
    struct Pripad {
        int nastroj;
        int skupina;
        QString radek;
    };
    // Clicks at (20, 8) of the body; the field's display width is 12: 12 * 3 * 10 / 4 = 90,
    // aligned as the data set says (1).
    const Pripad pripady[] = {
        {1, 0, "T,1,0,20,8,200,20,Arial,10,0,0,0,0,1"},
        {2, 0, "T,7,0,20,8,200,20,Arial,1,0,0,0,15,0"},
        {3, 0, "T,8,8,20,8,200,20,Arial,1,0,0,0,15,0"},
        {6, 0, "T,11,0,20,8,200,20,Arial,10,0,0,0,0,1"},
        {8, 0, "T,13,0,20,8,200,20,Arial,10,0,0,0,0,1"},
        {kNastrojPolozka + 1, 0, "T,2,1,20,8,90,20,Arial,10,0,0,1,0,1"},
        {kNastrojPopisPolozky + 2, 0, "T,3,2,20,8,90,20,Arial,10,0,0,1,0,1"},
        {kNastrojParametr, 0, "T,4,0,20,8,200,20,Arial,10,0,0,0,0,1"},
        {kNastrojPromenna + 0, 0, "T,5,0,20,8,100,20,Arial,10,0,0,1,0,1"},
        {kNastrojPromenna + 3, 0, "T,5,3,20,8,60,20,Arial,10,0,0,1,0,1"},
        {kNastrojFunkce + 0, 0, "T,6,0,20,8,200,20,Arial,10,0,0,1,0,1"},
        {kNastrojFunkce + 1, 0, "T,6,1,20,8,200,20,Arial,10,0,0,0,0,1"},
        {kNastrojDetail, 0, "T,15,0,0,8,736,20,Arial,10,0,0,0,0,1"},
    };
    for (const Pripad& p : pripady) {
        navrh->NastavNastroj(p.nastroj, p.skupina);
        // RadekNovehoPrvku only builds the record that an insert at (20, 8) in section 2 would
        // add; nothing is inserted.
        EXPECT_EQ(navrh->RadekNovehoPrvku(2, 20, 8), p.radek) << p.nastroj;
    }
    // Tools whose source does not exist insert nothing.
    for (int nastroj : {kNastrojPolozka + 3, kNastrojParametr + 1, kNastrojFunkce + 2,
                        kNastrojDetail + 1, kNastrojRadekVeSkupine, 9}) {
        EXPECT_FALSE(navrh->NastrojPovolen(nastroj)) << nastroj;
        navrh->NastavNastroj(nastroj);
        EXPECT_TRUE(navrh->RadekNovehoPrvku(2, 20, 8).isEmpty()) << nastroj;
    }
}

TEST_F(Navrh, SourcesByNameWithSledPodle) {
    nastaveni.SledPodle = true;
    OtevriRadky(kMala);
    // The third field, NakladyOB, and the second function, Druha, are referred to by name.
    navrh->NastavNastroj(kNastrojPolozka + 2);
    EXPECT_EQ(navrh->RadekNovehoPrvku(2, 0, 0), "T,2,NakladyOB,0,0,90,20,Arial,10,0,0,1,0,1");
    navrh->NastavNastroj(kNastrojFunkce + 1);
    EXPECT_EQ(navrh->RadekNovehoPrvku(2, 0, 0), "T,6,Druha,0,0,200,20,Arial,10,0,0,0,0,1");
}

TEST_F(Navrh, InsertingSnapsTheClickFocusesTheElementAndReturnsToSelection) {
    OtevriRadky(kMala);
    navrh->NastavNastroj(1);
    // The click at (13, 21) snaps to the grid of 8 as 16, 24. The new element follows A, B and C,
    // as index 3.
    ASSERT_TRUE(navrh->VlozPrvek(2, 13, 21));
    const TKolbraReportElement& e = sestava.Oddily()[2].Element(3);
    EXPECT_EQ(e.Left, 16);
    EXPECT_EQ(e.Top, 24);
    EXPECT_EQ(navrh->Zamereny(), (TOdkazPrvku{2, 3}));
    EXPECT_EQ(navrh->Nastroj(), kNastrojVyber);
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit vložení prvku"));
    // With Ctrl the tool stays.
    navrh->NastavNastroj(2);
    ASSERT_TRUE(navrh->VlozPrvek(2, 0, 0, true));
    EXPECT_EQ(navrh->Nastroj(), 2);
    // Tool 2 inserts a line element with a white fill.
    EXPECT_EQ(sestava.Oddily()[2].Element(4).Kind, pkUsecka);
    EXPECT_EQ(sestava.Oddily()[2].Element(4).FillColor, kBila);
}

// --- deleting -----------------------------------------------------------------------------------

TEST_F(Navrh, DeletingAsksAsTheSettingsSay) {
    struct Pripad {
        bool jedne;
        bool vice;
        bool dveVybrane;
        TSestDialogy::TOdpoved odpoved;
        QStringList otazky;
        int zbyva;
    };
    const QString jedna = "Potvrzení|Smazat vybraný prvek?";
    const QString obe = "Potvrzení|Smazat všechny vybrané prvky?";
    const Pripad pripady[] = {
        {false, true, false, TSestDialogy::TOdpoved::Ne, {}, 2},
        {true, true, false, TSestDialogy::TOdpoved::Ne, {jedna}, 3},
        {true, true, false, TSestDialogy::TOdpoved::Ano, {jedna}, 2},
        {false, true, true, TSestDialogy::TOdpoved::Ne, {obe}, 3},
        {false, true, true, TSestDialogy::TOdpoved::Ano, {obe}, 1},
        {false, false, true, TSestDialogy::TOdpoved::Ne, {}, 1},
    };
    // Each case gives the two ask settings, whether C is selected along with A, the answer, the
    // questions expected and how many of the three elements remain. A single selection is asked
    // about only with MazaniJedne, a multiple one only with MazaniVice, and declining keeps all
    // three.
    for (const Pripad& p : pripady) {
        nastaveni.MazaniJedne = p.jedne;
        nastaveni.MazaniVice = p.vice;
        dialogy.otazky.clear();
        dialogy.odpoved = p.odpoved;
        // Each case reopens the template, so deletions do not add up.
        OtevriRadky(kMala);
        navrh->Zamer({2, 0});
        if (p.dveVybrane)
            navrh->PrepniVyber({2, 2});
        navrh->Smaz();
        EXPECT_EQ(dialogy.otazky, p.otazky);
        EXPECT_EQ(sestava.Oddily()[2].ElementCount(), p.zbyva);
    }
}

// --- moving, resizing, snapping -----------------------------------------------------------------

TEST_F(Navrh, SnappingUsesRealStepsAndKeepsTheRightEdgeOnTheGrid) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 0}); // left 13, width 10
    // A spans 13 to 23. The left edge snaps to 16 and the right edge to 24, leaving width 8.
    ASSERT_TRUE(navrh->VyrovnejVybrane());
    const TKolbraReportElement& e = sestava.Oddily()[2].Element(0);
    EXPECT_EQ(e.Left, 16);
    EXPECT_EQ(e.Width, 8);
    EXPECT_EQ(TRastr::Zaokrouhli(13, KrokZnaku(1)), 17); // 12 cpi: the cell at 16.67
    EXPECT_EQ(TRastr::Zaokrouhli(40, KrokZnaku(1)), 42); // 41.67
    EXPECT_EQ(TRastr::Zaokrouhli(20, KrokZnaku(2)), 18); // 17 cpi: 6.0 units
    EXPECT_EQ(TRastr::Zaokrouhli(20, KrokRadku(2)), 33);
    EXPECT_EQ(TRastr::Zaokrouhli(30, KrokRadku(0)), 33);
}

TEST_F(Navrh, TheCharacterGridComesFromTheTemplate) {
    QStringList radky = kMala;
    radky.append("I,6,1,8,8,2,2,1,1");
    OtevriRadky(radky);
    // The I,6 record read from the template switches to the character grid, with the horizontal
    // step 6.0 that KrokZnaku(2) gives.
    EXPECT_TRUE(navrh->Rastr().znakovy);
    EXPECT_DOUBLE_EQ(navrh->Rastr().krokX, 6.0);
    EXPECT_NEAR(navrh->Rastr().krokY, 33.333333, 1e-6);
}

TEST_F(Navrh, ShiftArrowNeverGoesBelowThreeNorBeyondTheSection) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 1}); // width 3
    // B is already at the minimum width of 3, so the shrink fails and nothing is recorded.
    EXPECT_FALSE(navrh->ZmenVelikostKlavesou(-1, 0));
    EXPECT_EQ(sestava.Oddily()[2].Element(1).Width, 3);
    EXPECT_FALSE(navrh->Historie().LzeZpet());
    EXPECT_TRUE(navrh->ZmenVelikostKlavesou(1, 0));
    EXPECT_EQ(sestava.Oddily()[2].Element(1).Width, 4);
    // Top 40 + height 60 reaches the body's bottom (100): no further.
    sestava.Oddily()[2].Element(1).Height = 60;
    // Growing would pass the section's bottom, so the key is refused.
    EXPECT_FALSE(navrh->ZmenVelikostKlavesou(0, 1));
}

TEST_F(Navrh, ArrowKeysMoveByOneOrByAGridStepAndStayInTheSection) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    const TKolbraReportElement& e = sestava.Oddily()[2].Element(0);
    // true moves by a grid step of 8: top 20 becomes 28, then left 13 becomes 5 and then 0.
    ASSERT_TRUE(navrh->PosunKlavesou(0, 1, true));
    EXPECT_EQ(e.Top, 28);
    ASSERT_TRUE(navrh->PosunKlavesou(-1, 0, true));
    EXPECT_EQ(e.Left, 5);
    ASSERT_TRUE(navrh->PosunKlavesou(-1, 0, true));
    EXPECT_EQ(e.Left, 0); // held at the section's edge
    // A one-unit move past the left edge changes nothing and is refused.
    EXPECT_FALSE(navrh->PosunKlavesou(-1, 0, false));
    // The base plus the three moves; the refused move added no entry.
    EXPECT_EQ(navrh->Historie().Pocet(), 4);
}

TEST_F(Navrh, DraggingClampsToTheSectionUnlessPosunMimo) {
    for (bool mimo : {false, true}) {
        nastaveni.PosunMimo = mimo;
        nastaveni.RastrZarovnavat = false;
        OtevriRadky(kMala);
        navrh->Zamer({2, 2}); // 300,0 50x20 in a 736 x 100 section
        navrh->ZacniTah(TUchop::Posun);
        // In the 736-wide section, clamping stops C's left at 736 - 50 = 686 and its top at 0.
        // With PosunMimo the full offset applies.
        navrh->Tah(1000, -50);
        const TKolbraReportElement& e = sestava.Oddily()[2].Element(2);
        EXPECT_EQ(e.Left, mimo ? 1300 : 686) << mimo;
        EXPECT_EQ(e.Top, mimo ? -50 : 0) << mimo;
        // Finishing the drag records one move entry.
        EXPECT_TRUE(navrh->DokonciTah());
        EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit posun prvku"));
    }
}

TEST_F(Navrh, ResizingHandlesMoveTheirEdgesOnly) {
    nastaveni.RastrZarovnavat = false;
    OtevriRadky(kMala);
    struct Pripad {
        TUchop uchop;
        int dx, dy;
        QRect vysledek;
    };
    // Element C: 300,0 50 x 20; section 736 x 100.
    const Pripad pripady[] = {
        {TUchop::Vpravo, 10, 99, QRect(300, 0, 60, 20)},
        {TUchop::Vlevo, 60, 0, QRect(347, 0, 3, 20)},           // width held at 3
        {TUchop::VlevoNahore, -400, -10, QRect(0, 0, 350, 20)}, // held at the edges
        {TUchop::VpravoDole, 1000, 1000, QRect(300, 0, 436, 100)},
        {TUchop::Nahore, 0, 30, QRect(300, 17, 50, 3)},
    };
    // Each case is undone afterwards, so every handle starts from C at 300,0 50 x 20. Vlevo by 60
    // keeps the right edge at 350 with the width held at 3, hence left 347. Nahore by 30 likewise
    // gives top 17 and height 3, and VpravoDole stops at the section's 736 x 100 corner.
    for (const Pripad& p : pripady) {
        navrh->Zamer({2, 2});
        navrh->ZacniTah(p.uchop);
        navrh->Tah(p.dx, p.dy);
        EXPECT_EQ(TNavrhSestavy::Obdelnik(sestava.Oddily()[2].Element(2)), p.vysledek)
            << static_cast<int>(p.uchop);
        navrh->DokonciTah();
        navrh->Zpet();
    }
}

TEST_F(Navrh, AMultiSelectionAlwaysMovesTogether) {
    nastaveni.RastrZarovnavat = true;
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    navrh->PrepniVyber({2, 1});
    ASSERT_EQ(navrh->Cile().size(), 2u);
    // A resize handle on a multiple selection still moves both elements and keeps their sizes.
    navrh->ZacniTah(TUchop::Vpravo);
    navrh->Tah(11, 5); // snapped to 8 and 8
    // 13 + 8 = 21 and the width stays 10; B goes from 100,40 to 108,48.
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 21);
    EXPECT_EQ(sestava.Oddily()[2].Element(0).Width, 10);
    EXPECT_EQ(sestava.Oddily()[2].Element(1).Left, 108);
    EXPECT_EQ(sestava.Oddily()[2].Element(1).Top, 48);
    EXPECT_TRUE(navrh->DokonciTah());
}

TEST_F(Navrh, RubberBandAddsOrTogglesOverlappingElements) {
    OtevriRadky(kMala);
    // The rectangle runs corner to corner from (120, 70) back to (0, 0) and covers A and B.
    navrh->VyberObdelnikem(2, QRect(QPoint(120, 70), QPoint(0, 0)), false);
    EXPECT_EQ(navrh->Cile(), (std::vector<TOdkazPrvku>{{2, 0}, {2, 1}}));
    // With toggling, the second rectangle spans 90 to 390 across and covers B and C: B leaves, C
    // joins and A stays.
    navrh->VyberObdelnikem(2, QRect(90, 0, 300, 50), true);
    EXPECT_EQ(navrh->Cile(), (std::vector<TOdkazPrvku>{{2, 0}, {2, 2}}));
}

TEST_F(Navrh, SectionHeightIsSnappedFirstThenHeldAtFourteen) {
    QStringList radky = kMala;
    radky.append("I,6,1,8,8,2,0,1,1"); // lines of 33.3 units
    OtevriRadky(radky);
    EXPECT_EQ(navrh->VyskaPoTahu(100, -90), 14); // 10 snaps to 0, held at 14
    // 60 lies nearest two lines, 66.7, which rounds to 67.
    EXPECT_EQ(navrh->VyskaPoTahu(100, -40), 67);
    ASSERT_TRUE(navrh->NastavVyskuOddilu(2, 67));
    // Setting the same height again is no change and records nothing.
    EXPECT_FALSE(navrh->NastavVyskuOddilu(2, 67));
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit změna výšky oddílu"));
    EXPECT_TRUE(navrh->AktualniPredloha().contains("I,3,2,1,67,0"));
}

// --- functions ----------------------------------------------------------------------------------

TEST_F(Navrh, OnlyTheLastFunctionMayBeDeleted) {
    OtevriRadky(kMala);
    // Function 0 is not the last of the two, so it is refused without asking.
    EXPECT_FALSE(navrh->LzeZrusitFunkci(0));
    dialogy.odpoved = TSestDialogy::TOdpoved::Ano;
    EXPECT_FALSE(navrh->ZrusFunkci(0));
    EXPECT_TRUE(dialogy.otazky.isEmpty());
    ASSERT_TRUE(navrh->LzeZrusitFunkci(1));
    ASSERT_TRUE(navrh->ZrusFunkci(1));
    EXPECT_EQ(dialogy.otazky, QStringList{"Potvrzení|Smazat vybranou funkci?"});
    EXPECT_EQ(sestava.Funkce().Count(), 1);
    // With one function left, function 0 is now the last.
    EXPECT_TRUE(navrh->LzeZrusitFunkci(0));
}

TEST_F(Navrh, AddingAndEditingFunctions) {
    OtevriRadky(kMala);
    TRadekFunkce f = navrh->NovaFunkce();
    // Two functions exist, so the new one is named Funkce3 and written as record F,2.
    EXPECT_EQ(f.Nazev, QStringLiteral("Funkce3"));
    f.Vyraz = "2*3";
    ASSERT_TRUE(navrh->PridejFunkci(f));
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit přidání funkce"));
    EXPECT_TRUE(
        navrh->AktualniPredloha().contains("F,2,Funkce3,\"Funkce3\",0,\"0\",0,\"2*3\",0,15,2,2"));
    navrh->OpravFunkci(0, std::nullopt); // cancelled: recorded all the same
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit oprava funkce"));
}

// --- clipboard ----------------------------------------------------------------------------------

TEST_F(Navrh, ClipboardRoundTripBetweenTwoDesigners) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 1});
    navrh->PrepniVyber({2, 2});
    navrh->PrepniVyber({2, 1}); // B leaves, C stays focused
    navrh->PrepniVyber({2, 0}); // A joins: A focused, C selected
    const QString text = navrh->Kopiruj();
    const QStringList radky = text.split("\r\n");
    ASSERT_EQ(radky.size(), 6);
    // The text starts with the header word, A's left and top, and a 0. One X record follows per
    // selected element, with no terminator after the last.
    EXPECT_EQ(radky.mid(0, 4), (QStringList{"KolbraEditor", "13", "20", "0"}));
    EXPECT_TRUE(radky[4].startsWith("X,1,0,13,20,10,20,"));
    EXPECT_TRUE(radky[5].startsWith("X,1,0,300,0,50,20,"));

    // Another report takes it into its page header at (100, 10).
    TSestava druha;
    druha.Dialogy = &dialogy;
    druha.IsStored = true;
    // A stored report built from lines alone: a page setup and a page header 60 high, with no file
    // behind it.
    druha.SetPredloha(TPredloha{"I,1,6,40,27", "I,3,1,1,60,0"});
    TNavrhSestavy cil(druha, nastaveni);
    cil.Otevri();
    ASSERT_TRUE(cil.NastavUschovu(text));
    EXPECT_TRUE(cil.RezimVkladani());
    // The paste point (100, 10) snaps to 104, 8 for A. C keeps its offset of 287, -20 from A and
    // lands at 391, -12.
    ASSERT_TRUE(cil.VlozZUschovy(1, 100, 10));
    EXPECT_FALSE(cil.RezimVkladani());
    const TOddilSestavy& h = druha.Oddily()[1];
    ASSERT_EQ(h.ElementCount(), 2);
    EXPECT_EQ(ZapisPrvek(h.Element(0), "H"), "H,1,0,104,8,10,20,Arial,10,0,0,0,0,238,\"A\",0,0,0");
    EXPECT_EQ(ZapisPrvek(h.Element(1), "H"),
              "H,1,0,391,-12,50,20,Arial,10,0,0,0,0,238,\"C\",0,0,0");
    EXPECT_EQ(cil.Zamereny(), (TOdkazPrvku{1, 0}));
    EXPECT_EQ(cil.Cile().size(), 2u);
    EXPECT_EQ(cil.Historie().NapovedaZpet(), QStringLiteral("Zrušit vložení z úschovy"));

    // Cut removes them from the first designer.
    QString vystrizeno;
    // Cutting yields the same text as Kopiruj and removes A and C, leaving B.
    ASSERT_TRUE(navrh->Vystrihni(&vystrizeno));
    EXPECT_EQ(vystrizeno, text);
    EXPECT_EQ(sestava.Oddily()[2].ElementCount(), 1);
    EXPECT_EQ(navrh->Historie().NapovedaZpet(), QStringLiteral("Zrušit vystřižení do úschovy"));
}

TEST_F(Navrh, PasteRejectsTextThatIsNotTheDesigners) {
    OtevriRadky(kMala);
    const QString pripady[] = {
        "",
        "KolbraEditor\n1\n2",
        "KolbraEditr\n1\n2\n0\nX,1,0,0,0,10,10,Arial,10,0,0,0,0,1",
        "KolbraEditor\na\n2\n0\nX,1,0,0,0,10,10,Arial,10,0,0,0,0,1",
    };
    // Refused in turn: empty text, too few lines, a wrong header word and a non-numeric position.
    // None of them enters paste mode.
    for (const QString& text : pripady) {
        EXPECT_FALSE(navrh->NastavUschovu(text)) << text.toStdString();
        EXPECT_FALSE(navrh->RezimVkladani());
        EXPECT_FALSE(navrh->VlozZUschovy(2, 0, 0));
    }
    // Lines that are not the designer's records are skipped; none left inserts nothing.
    ASSERT_TRUE(navrh->NastavUschovu("KolbraEditor\n0\n0\n0\nT,1,0,0,0,10,10,Arial,10,0,0,0,0,1"));
    // A T record is not an X record, so it is skipped; the paste then inserts nothing and records
    // nothing.
    EXPECT_FALSE(navrh->VlozZUschovy(2, 0, 0));
    EXPECT_EQ(sestava.Oddily()[2].ElementCount(), 3);
    EXPECT_FALSE(navrh->Historie().LzeZpet());
}

// --- saving and closing -------------------------------------------------------------------------

TEST_F(Navrh, ClosingUnchangedAsksNothing) {
    OtevriRadky(kMala);
    EXPECT_TRUE(navrh->MuzeZavrit());
    EXPECT_TRUE(dialogy.otazky.isEmpty());
}

TEST_F(Navrh, ClosingWithChangesAsksAndFollowsTheAnswer) {
    struct Pripad {
        TSestDialogy::TOdpoved odpoved;
        bool zavrit;
        int leftVSouboru;
    };
    const Pripad pripady[] = {{TSestDialogy::TOdpoved::Zrusit, false, 13},
                              {TSestDialogy::TOdpoved::Ne, true, 13},
                              {TSestDialogy::TOdpoved::Ano, true, 14}};
    // Each case gives the answer to the save question, whether closing goes ahead, and A's left in
    // the file afterwards. Only Ano saves the move to 14.
    for (const Pripad& p : pripady) {
        OtevriRadky(kMala);
        navrh->Zamer({2, 0});
        ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
        dialogy.otazky.clear();
        dialogy.odpoved = p.odpoved;
        EXPECT_EQ(navrh->MuzeZavrit(), p.zavrit);
        EXPECT_EQ(dialogy.otazky,
                  QStringList{"Potvrzení|V předloze sestavy byly provedeny změny. Uložit?"});
        if (p.zavrit)
            navrh->Zavri();
        const QStringList soubor = *CtiSouborPredlohy(Cesta("test.PTS"));
        const auto a = std::find_if(soubor.begin(), soubor.end(),
                                    [](const QString& r) { return r.endsWith("\"A\",0,0,0"); });
        ASSERT_NE(a, soubor.end());
        // The fourth comma field of A's record is its left.
        EXPECT_EQ(a->section(',', 3, 3), QString::number(p.leftVSouboru));
        // Closed without saving, the report holds its template as saved again.
        if (p.odpoved == TSestDialogy::TOdpoved::Ne) {
            EXPECT_EQ(sestava.Oddily()[2].Element(0).Left, 13);
        }
    }
}

TEST_F(Navrh, AFailedSaveSaysSoOnceAndKeepsTheChanges) {
    OtevriRadky(kMala);
    navrh->Zamer({2, 0});
    ASSERT_TRUE(navrh->PosunKlavesou(1, 0, false));
    const QByteArray pred = Obsah(Cesta("test.PTS"));
    // Makes the folder read-only so the save cannot write. Uloz is called only when the folder
    // really is unwritable, and the macro skips the test where permissions are not enforced.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool zapisovatelna = QFileInfo(dir.path()).isWritable();
    const bool ulozeno = !zapisovatelna && navrh->Uloz();
    // Write permission is restored before any check or skip, so the scratch folder can still be
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(zapisovatelna);
    EXPECT_FALSE(ulozeno);
    // The error message appears exactly once.
    EXPECT_EQ(dialogy.zpravy, QStringList{"Chyba|Předlohu se nepodařilo uložit."});
    EXPECT_TRUE(navrh->Zmeneno());
    EXPECT_TRUE(navrh->Historie().LzeZpet());
    EXPECT_EQ(Obsah(Cesta("test.PTS")), pred);
}

TEST_F(Navrh, ACancelledSaveAsSaysNothing) {
    OtevriRadky(kMala);
    // With no file name chosen, UlozJako returns false and shows no message.
    dialogy.soubor.clear();
    EXPECT_FALSE(navrh->UlozJako());
    EXPECT_TRUE(dialogy.zpravy.isEmpty());
    dialogy.soubor = Cesta("jina.pts");
    ASSERT_TRUE(navrh->UlozJako());
    EXPECT_TRUE(QFile::exists(Cesta("jina.pts")));
    EXPECT_TRUE(navrh->Titulek().endsWith("jina.pts)"));
}

// --- editor settings ----------------------------------------------------------------------------

TEST(NastaveniEditoru, MissingSectionsGiveTheDefaultsAndEveryKeyIsWritten) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("SestDLL.ini");
    ASSERT_TRUE(Zapis(ini, "[Jine]\r\nKlic=1\r\n"));
    // The ini has only a foreign section, so every value comes from the defaults.
    TNastaveniEditoru n = TNastaveniEditoru::Nacti(ini);
    EXPECT_EQ(n.PocetUndo, 10);
    EXPECT_TRUE(n.RastrZobrazovat);
    EXPECT_TRUE(n.MazaniVice);
    EXPECT_FALSE(n.MazaniJedne);
    EXPECT_EQ(n.ImplNazevFontu, QStringLiteral("Arial"));
    EXPECT_EQ(n.ImplSkriptFontu, 1);
    n.PocetUndo = 3;
    n.PosunMimo = true;
    n.ImplVyskaFontu = -50;
    ASSERT_TRUE(n.Uloz(ini));
    const QString text = QString::fromUtf8(Obsah(ini));
    for (const char* klic :
         {"RastrX",          "RastrY",         "RastrZobrazovat", "RastrZarovnavat",
          "MazaniJedne",     "MazaniVice",     "PosunMimo",       "PocetUndo",
          "UndoSave",        "ShowTree",       "SledPodle",       "PopisyPol",
          "PismaAbec",       "ImplSirka",      "ImplVyska",       "ImplZarovnani",
          "ImplZarovnaniCi", "ImplBarvaFontu", "ImplVyskaFontu",  "ImplNazevFontu",
          "ImplStylFontu",   "ImplSkriptFontu"})
        EXPECT_TRUE(text.contains(QString(klic) + "=")) << klic;
    // Writing keeps the foreign section ahead of the editor's keys.
    EXPECT_TRUE(text.startsWith("[Jine]\r\nKlic=1\r\n"));
    const TNastaveniEditoru znovu = TNastaveniEditoru::Nacti(ini);
    EXPECT_EQ(znovu.PocetUndo, 3);
    EXPECT_TRUE(znovu.PosunMimo);
    // A stored font height of -50 reads back as 36 points.
    EXPECT_EQ(znovu.VelikostPismaBodu(), 36);
}

// --- the snapshot writer against the template writer ----------------------------------------

namespace {

// The template writer's lines for a template as a fresh report reads it.
TPredloha Kanon(const TPredloha& radky, int detailu) {
    TSestava r;
    std::vector<std::unique_ptr<TSestDetail>> d;
    // Each detail is registered with r before SetPredloha reads the lines.
    for (int i = 0; i < detailu; ++i) {
        // As the fixture's detail: a page setup of its own.
        d.push_back(std::make_unique<TSestDetail>());
        d.back()->SetMasterSestava(&r);
    }
    r.SetPredloha(radky);
    return ZapisPredlohu(r);
}

} // namespace

class NavrhSablony : public Navrh, public ::testing::WithParamInterface<const char*> {};

// Runs the snapshot check once for each of four shipped templates.
INSTANTIATE_TEST_SUITE_P(Dodavane, NavrhSablony,
                         ::testing::Values("_VYSLED.PTS", "_POHYBY.PTS", "_POROV.PTS",
                                           "_SKUPTAB.PTS"));

TEST_P(NavrhSablony, EverySnapshotMeansWhatTheTemplateWriterWouldWrite) {
    // Whatever the designer does to a shipped template, its lines read back to the same
    // definition as the template writer's own output of the state.
    {
        const char* jmeno = GetParam();
        Otevri(jmeno, Obsah(QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/") + jmeno));
        // Compares the canonical form of the current snapshot with the template writer's output
        // for the report itself, and reports the first differing line; value() gives an empty
        // string past the end.
        const auto kontrola = [&](const char* krok) {
            const TPredloha a = Kanon(navrh->AktualniPredloha(), 1);
            const TPredloha b = ZapisPredlohu(sestava);
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            EXPECT_TRUE(i == a.size() && i == b.size())
                << jmeno << " " << krok << ": " << a.value(i).toStdString() << " | "
                << b.value(i).toStdString();
        };
        // Finds the first section with at least two elements, so element 1 exists to move and
        // element 0 to delete.
        int oddil = 0;
        while (oddil < navrh->PocetOddilu() && sestava.Oddily()[oddil].ElementCount() < 2)
            ++oddil;
        ASSERT_LT(oddil, navrh->PocetOddilu()) << jmeno;
        navrh->Zamer({oddil, 1});
        ASSERT_TRUE(navrh->PosunKlavesou(1, 1, false));
        kontrola("posun");
        navrh->NastavNastroj(1);
        // Inserts a text element into okZacatek, which the step's label calls an empty section.
        ASSERT_TRUE(navrh->VlozPrvek(okZacatek, 10, 10));
        kontrola("vložení do prázdného oddílu");
        navrh->Zamer({oddil, 0});
        ASSERT_TRUE(navrh->Smaz());
        kontrola("smazání");
        ASSERT_TRUE(navrh->NastavVyskuOddilu(okPata, 50));
        kontrola("výška");
        ASSERT_TRUE(navrh->PridejFunkci(navrh->NovaFunkce()));
        kontrola("funkce");
        ASSERT_TRUE(navrh->VyrovnejVse());
        kontrola("rastr");
        // Each undo step is checked too, down to the base entry.
        while (navrh->Zpet())
            kontrola("zpět");
        // After undoing everything, the snapshot equals the lines read from the copied file.
        EXPECT_EQ(navrh->AktualniPredloha(), *CtiSouborPredlohy(Cesta(QString::fromLatin1(jmeno))));
    }
}

// --- the new-template wizard's layouts
// ------------------------------------------------------------

namespace {

void Polozek(test::TPametovaData& data, TSestava& sestava, int pocet) {
    // Replaces the data columns with pocet fields named P0, P1 and so on, labelled Pol 0, Pol 1
    // and so on, and gives the report the same names and labels.
    data.sloupce.clear();
    QStringList jmena, popisy;
    for (int i = 0; i < pocet; ++i) {
        data.sloupce.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("Pol %1").arg(i), 1});
        jmena << QStringLiteral("P%1").arg(i);
        popisy << QStringLiteral("Pol %1").arg(i);
    }
    sestava.SetFieldNames(jmena);
    sestava.FieldLabels = popisy;
}

} // namespace

TEST_F(Navrh, AColumnLayoutWiderThanThePageWrapsAndGetsASeparator) {
    OtevriRadky(kMala); // printable width 736
    Polozek(data, sestava, 8);
    TNavrhPredlohy n;
    n.polozky = {0, 1, 2, 3, 4, 5, 6, 7}; // each 12 * 7 + 20 = 104 wide: the eighth wraps
    const TPredloha p = NavrhniPredlohu(sestava, nastaveni, n);
    // The first five records are the sections' I,3 lines, each holding the section's height.
    EXPECT_EQ(p.mid(0, 5),
              (QStringList{"I,3,0,1,96", "I,3,1,1,56", "I,3,2,1,48", "I,3,3,0,16", "I,3,4,1,32"}));
    EXPECT_TRUE(p.contains("Z,1,0,0,40,736,40,Arial,24,0,1,2,0,1,\"Nadpis sestavy\""));
    EXPECT_TRUE(p.contains("Z,5,0,664,0,72,20,Arial,10,0,2,0,0,1"));
    EXPECT_TRUE(p.contains("Z,1,0,608,0,56,20,Arial,10,0,2,0,0,1,\"Datum:\""));
    // Seven columns of 104 take 728 of the 736, so the eighth wraps to x 0 on the second row, at y
    // 20.
    EXPECT_TRUE(p.contains("H,3,6,624,0,104,20,Arial,10,0,0,1,0,1"));
    EXPECT_TRUE(p.contains("H,3,7,0,20,104,20,Arial,10,0,0,1,0,1"));
    EXPECT_TRUE(p.contains("T,2,7,0,20,104,20,Arial,10,0,0,1,0,1"));
    // Wrapped rows get separator records across the full width of 736.
    EXPECT_TRUE(p.contains("T,7,0,0,40,736,3,,1,0,0,8,15,0"));
    EXPECT_TRUE(p.contains("H,7,0,0,48,736,3,,1,0,0,8,15,0"));
    EXPECT_TRUE(p.contains("P,1,0,592,8,96,20,Arial,10,0,2,1,0,1,\"Stránka číslo:\""));
    EXPECT_TRUE(p.contains("P,5,3,688,8,32,20,Arial,10,0,2,1,0,1"));

    // One row: no separator, labels as texts, fields by name.
    n.polozky = {0, 1};
    n.popisyTextem = true;
    n.podleNazvu = true;
    // Two columns fit one row, so no T,7 separator is made; labels become texts and fields are
    // named, as with P1.
    const TPredloha jeden = NavrhniPredlohu(sestava, nastaveni, n);
    EXPECT_EQ(jeden.mid(1, 2), (QStringList{"I,3,1,1,28", "I,3,2,1,20"}));
    EXPECT_TRUE(jeden.contains("H,1,0,104,0,104,20,Arial,10,0,0,1,0,1,\"Pol 1\""));
    EXPECT_TRUE(jeden.contains("T,2,P1,104,0,104,20,Arial,10,0,0,1,0,1"));
    EXPECT_TRUE(jeden.filter(QRegularExpression("^T,7,")).isEmpty());
}

TEST_F(Navrh, ARowLayoutStopsBeforeThePrintableHeightLess144) {
    OtevriRadky(kMala); // printable height 1069: lines while y + 20 < 925
    Polozek(data, sestava, 60);
    TNavrhPredlohy n;
    n.radkovy = true;
    for (int i = 0; i < 60; ++i)
        n.polozky << i;
    const TPredloha p = NavrhniPredlohu(sestava, nastaveni, n);
    // Lines at y 0, 20, …, 900 meet y + 20 < 925, giving 46 of the 60 fields. The rule follows at
    // 928 and the body is 936 high.
    EXPECT_EQ(p.filter(QRegularExpression("^T,2,")).size(), 46);
    EXPECT_TRUE(p.contains("T,3,45,0,900,84,20,Arial,10,0,0,1,0,1"));
    EXPECT_TRUE(p.contains("T,2,45,92,900,104,20,Arial,10,0,0,1,0,1"));
    EXPECT_TRUE(p.contains("T,7,0,0,928,736,3,,1,0,0,8,15,0"));
    EXPECT_TRUE(p.contains("I,3,2,1,936"));
    EXPECT_TRUE(p.contains("H,7,0,0,5,736,3,,1,0,0,8,15,0"));
}

TEST_F(Navrh, ADetailReportGetsNoTitleDateOrPageNumber) {
    OtevriRadky(kMala);
    // The width comes from the detail's own page setup, not the report's.
    const int W = detail.PageSetup().TisknutelnaSirka();
    detail.SetFieldNames({"Zkratka", "Nazev"});
    TNavrhPredlohy n;
    n.polozky = {0, 1};
    n.popisyTextem = true;
    n.podleNazvu = true;
    // Columns: the labels and the rule in the detail's report header; only it and the lines
    // are visible.
    const TPredloha sloupce = NavrhniPredlohu(detail, nastaveni, n);
    EXPECT_EQ(sloupce.mid(0, 5),
              (QStringList{"I,3,0,1,28", "I,3,1,0,16", "I,3,2,1,20", "I,3,3,0,16", "I,3,4,0,32"}));
    // A detail layout has no page header or footer records, no title and no page number.
    EXPECT_EQ(sloupce.filter(QRegularExpression("^[HP],")).size(), 0);
    EXPECT_EQ(sloupce.filter("Nadpis sestavy").size(), 0);
    EXPECT_EQ(sloupce.filter(QRegularExpression("^Z,5,")).size(), 0);
    EXPECT_EQ(sloupce.filter(QRegularExpression("^Z,1,0,\\d+,0,\\d+,20,")).size(), 2);
    EXPECT_TRUE(sloupce.contains(QStringLiteral("Z,7,0,0,20,%1,3,,1,0,0,8,15,0").arg(W)));
    EXPECT_EQ(sloupce.filter(QRegularExpression("^T,2,")).size(), 2);

    // Rows: the rule in the report header, labels beside the values in the lines.
    n.radkovy = true;
    // In rows the rule moves to y 5, and the labels become T,1 texts beside the values.
    const TPredloha radky = NavrhniPredlohu(detail, nastaveni, n);
    EXPECT_EQ(radky.mid(0, 5),
              (QStringList{"I,3,0,1,16", "I,3,1,0,16", "I,3,2,1,56", "I,3,3,0,16", "I,3,4,0,32"}));
    EXPECT_TRUE(radky.contains(QStringLiteral("Z,7,0,0,5,%1,3,,1,0,0,8,15,0").arg(W)));
    EXPECT_EQ(radky.filter(QRegularExpression("^[HP],")).size(), 0);
    EXPECT_EQ(radky.filter(QRegularExpression("^T,1,")).size(), 2);
}
