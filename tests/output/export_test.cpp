/*
 * Tests TExportSestav's export of report jobs into xlsx workbooks, and its choice and storage of
 * export templates. The fixture sets a Czech locale and copies the shipped *.XL templates into a
 * temporary forms folder. It points the options at a temporary ini file, fills two groups with
 * turnovers and totals, and runs PripravitTiskExport before creating the exporter. ScriptedPrompts
 * plays the user: fileNames answers file dialogs in order (nullopt cancels), and it records the
 * file requests, messages, working messages and opened documents. Results are read back through
 * CistSesit, the ini file or LibreOffice's CSV conversion, and that last test skips when no
 * conversion is possible.
 */
#include "app/ini_file.h"
#include "app/main_data.h"
#include "app/options.h"
#include "app/scripted_prompts.h"
#include "output/export_sestavy.h"
#include "support/test_application.h"
#include "ui/workbook_test_util.h"
#include "ui/xlsx_package.h"
#include "views/report_lines.h"
#include "xl-sablony/sablony.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Placed in Qt's namespace so that googletest finds it by argument-dependent lookup and prints a
// QString in a failed assertion as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;
using app::MessageKind;

namespace {

// Refers to the shared QGuiApplication instance of the test support so this file has one. The
// pointer itself is never read, hence maybe_unused.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QGuiApplication>;

// Dereferences the parsed optional without a check, so it must only be given text that parses as
// an amount.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Returns an empty array when the file cannot be opened, so "no file" and "empty file" compare
// alike.
QByteArray obsah(const QString& soubor) {
    QFile f(soubor);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shipped templates are copied out of this folder in SetUp, so tests that delete or add
// templates never touch the source tree.
const QString kSablony = QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm");

class Export : public ::testing::Test {
protected:
    QTemporaryDir dir;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts};
    std::unique_ptr<output::TExportSestav> vystup;

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        app::TKontextSpusteni& k = data.Kontext;
        // Both folders end in "/" because names are appended directly, both here when copying and
        // in the expected error texts that join AdresarFormularu and a file name.
        k.AdresarFormularu = dir.filePath("PrintFrm/");
        k.SouborVoleb = dir.filePath("Demo.ini");
        k.PriponaAgendy = QStringLiteral(".001");
        QDir().mkpath(k.AdresarFormularu);
        for (const QString& f : QDir(kSablony).entryList({"*.XL"})) {
            QFile::copy(kSablony + u'/' + f, k.AdresarFormularu + f);
        }
        // The start folder of the save dialog. A successful export replaces it with the chosen
        // file's folder, as the first test checks.
        data.Volby.ExportInitialDir = dir.filePath("Print/");
        data.NazevAgendy = QStringLiteral("Stavby & syn");
        data.ICOAgendy = QStringLiteral("25596641");
        data.ObdobiText = QStringLiteral("od 01.01.2025 do 31.12.2025");
        data.Volby.TypZobrazeni = 0;
        // Z1's costs are 100.25 + 20 = 120.25 against revenue of 300. Z2 has only revenue of 50.
        turnover("Z1", "501100", true, "100.25");
        turnover("Z1", "518300", true, "20");
        turnover("Z1", "602100", false, "300");
        turnover("Z2", "602100", false, "50");
        // The group rows repeat those sums: 300 - 120.25 = 179.75 for Z1. The totals set below are
        // 120.25 costs, 300 + 50 = 350 revenue and 350 - 120.25 = 229.75 result.
        group("Z1", "Stavba Brno", "120.25", "300", "179.75");
        group("Z2", "Oprava Praha", "0", "50", "50");
        data.SoucetNakladyOB = kc("120.25");
        data.SoucetVynosyOB = kc("350");
        data.SoucetHospVysl = kc("229.75");
        // The callback answers yes to every question the preparation asks.
        ASSERT_TRUE(views::PripravitTiskExport(
            data, true, [](const QString&, bool) { return std::optional<bool>(true); }));
        vystup = std::make_unique<output::TExportSestav>(data);
        // Cleared so that later checks see only the working messages of the export itself.
        prompts.workingMessages.clear();
    }

    void turnover(const char* key, const char* ucet, bool cost, const char* amount) {
        // A cost turnover fills the first amount column and leaves the second empty; a revenue
        // does the reverse. Two more empty amounts and the cost flag follow, then the caption
        // "Účet <account>".
        data.mtObraty.appendRecord({QString::fromUtf8(key), QString::fromLatin1(ucet),
                                    cost ? kc(amount) : Currency(), cost ? Currency() : kc(amount),
                                    Currency(), Currency(), cost,
                                    QStringLiteral("Účet %1").arg(ucet)});
    }
    void group(const char* key, const char* name, const char* costs, const char* revenues,
               const char* result) {
        ui::TMemTable& s = data.mtSkupiny;
        s.append();
        s.setValue(u"Zkratka", QString::fromUtf8(key));
        s.setValue(u"Nazev", QString::fromUtf8(name));
        s.setValue(u"NakladyOB", kc(costs));
        s.setValue(u"VynosyOB", kc(revenues));
        s.setValue(u"HospVysl", kc(result));
        s.setValue(u"HospVyslKS", kc(result));
        s.post();
    }

    QStringList chyby() const { return prompts.texts(MessageKind::Error); }
    // Reads job `uloha`'s stored template from section EXPORT.001 (the agenda suffix ".001").
    // "<nic>" tells a missing key apart from an empty value.
    QString ulozeno(int uloha) {
        app::TIniFile ini(data.Kontext.SouborVoleb);
        return ini.ReadString(QStringLiteral("EXPORT.001"), QStringLiteral("FRMName%1").arg(uloha),
                              QStringLiteral("<nic>"));
    }
};

TEST_F(Export, StatementIntoAWorkbookOpenedWithItsProgram) {
    // The chosen name has no extension. The export adds ".xlsx", which is the file checked and
    // opened afterwards.
    const QString cil = dir.filePath("jinde/Výsledovka");
    QDir().mkpath(dir.filePath("jinde"));
    prompts.fileNames = {cil};
    EXPECT_TRUE(vystup->ExportSestavy(1));

    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const app::FileRequest& r = prompts.fileRequests.front();
    EXPECT_EQ(r.title, QStringLiteral("Exportovat do souboru"));
    EXPECT_EQ(r.filter, QStringLiteral("Sešit MS Excel (*.xlsx)|*.xlsx"));
    EXPECT_EQ(r.defaultExtension, QStringLiteral("XLSX"));
    EXPECT_EQ(r.fileName, QStringLiteral("Výsledovka"));
    EXPECT_EQ(r.folder, dir.filePath("Print/"));
    // After a successful export the chosen file's folder, with a trailing "/", becomes the next
    // start folder.
    EXPECT_EQ(data.Volby.ExportInitialDir, dir.filePath("jinde/"));
    EXPECT_EQ(prompts.workingMessages,
              (QStringList{"Export dat - operace může trvat delší dobu, nepřerušujte ji\r"
                           "čekejte prosím..."}));
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_TRUE(chyby().isEmpty()) << chyby().join(u'\n').toStdString();
    EXPECT_EQ(prompts.openedDocuments, (std::vector<QString>{cil + ".xlsx"}));

    // The workbook is read back cell by cell: heading cells hold the agenda's name, number and
    // period, and the group and account rows start at row 6.
    const test::TPrectenySesit s = test::CistSesit(cil + ".xlsx");
    EXPECT_EQ(s.text("A2"), QStringLiteral("Stavby & syn"));
    EXPECT_EQ(s.text("E2"), QStringLiteral("IČ: 25596641"));
    EXPECT_EQ(s.text("A3"), QStringLiteral("Období: od 01.01.2025 do 31.12.2025"));
    EXPECT_EQ(s.text("A6"), QStringLiteral("Z1"));
    EXPECT_EQ(s.text("B7"), QStringLiteral("Náklady"));
    EXPECT_EQ(s.text("A8"), QStringLiteral("501100"));
    EXPECT_EQ(s.text("D8"), QStringLiteral("100.25"));
    EXPECT_EQ(s.typ("D8"), QString());
    EXPECT_EQ(s.text("G6"), QStringLiteral("120.25"));
    // Z1: heading, 17 lines, a blank row; Z2 from row 25 with 8 lines; the
    // totals under the groups sum the group rows.
    EXPECT_EQ(s.text("A25"), QStringLiteral("Z2"));
    EXPECT_EQ(s.text("B33"), QStringLiteral(">>>"));
    EXPECT_EQ(s.vzorec("D37"), QStringLiteral("SUM(G6:G25)"));
    EXPECT_EQ(s.vzorec("D39"), QStringLiteral("SUM(I6:I25)"));
}

TEST_F(Export, CancelledDialogWritesNothing) {
    // nullopt cancels the save dialog. The export then returns false without messages or a working
    // window, and the start folder stays as it was.
    prompts.fileNames = {std::nullopt};
    EXPECT_FALSE(vystup->ExportSestavy(1));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.workingMessages.isEmpty());
    EXPECT_EQ(data.Volby.ExportInitialDir, dir.filePath("Print/"));
}

TEST_F(Export, MissingTemplatesAreReportedAndNothingIsWritten) {
    // Job 3 with nothing stored looks for the program's own template.
    QFile::remove(data.Kontext.AdresarFormularu + "_SKUPTAB.XL");
    prompts.fileNames = {dir.filePath("skupiny.xlsx")};
    EXPECT_FALSE(vystup->ExportSestavy(3));
    EXPECT_EQ(prompts.fileRequests.back().fileName, QStringLiteral("Výsledovka - skupiny"));
    // The expected text has two spaces before the path and must match exactly.
    EXPECT_EQ(chyby(), (QStringList{"Převodní šablona  " + data.Kontext.AdresarFormularu +
                                    "_SKUPTAB.XL neexistuje. Zkontrolujte nastavení exportu."}));
    EXPECT_FALSE(QFile::exists(dir.filePath("skupiny.xlsx")));

    // A template chosen in another folder keeps only its name; the export
    // then looks for it in the forms folder.
    const QString jinde = dir.filePath("jinde/moje.xl");
    prompts.fileNames = {jinde};
    // With false the template dialog is shown and its answer stored. With true, as in the next
    // test, the job's standard template is stored instead.
    EXPECT_TRUE(vystup->VyberSablonyExportu(1, false));
    const app::FileRequest& r = prompts.fileRequests.back();
    EXPECT_EQ(r.title, QStringLiteral("Vyberte šablonu"));
    EXPECT_EQ(r.filter, QStringLiteral("Převodní šabolny (*.xl)|*.xl"));
    EXPECT_EQ(r.folder, data.Kontext.AdresarFormularu);
    EXPECT_EQ(r.defaultExtension, QStringLiteral("XL"));
    // Only the upper-cased base name is stored, in quotes: "moje.xl" becomes "MOJE", and the
    // folder is dropped.
    EXPECT_EQ(ulozeno(1), QStringLiteral("\"MOJE\""));
    prompts.fileNames = {dir.filePath("v.xlsx")};
    // The export now looks for MOJE.XL in the forms folder, finds none and reports it there.
    EXPECT_FALSE(vystup->ExportSestavy(1));
    EXPECT_EQ(chyby().back(), "Převodní šablona  " + data.Kontext.AdresarFormularu +
                                  "MOJE.XL neexistuje. Zkontrolujte nastavení exportu.");
}

TEST_F(Export, StandardTemplateIsStoredQuotedAndACancelledChoiceChangesNothing) {
    prompts.fileNames = {std::nullopt};
    EXPECT_FALSE(vystup->VyberSablonyExportu(1, false));
    EXPECT_EQ(ulozeno(1), QStringLiteral("<nic>"));
    EXPECT_TRUE(vystup->VyberSablonyExportu(1, true));
    EXPECT_EQ(ulozeno(1), QStringLiteral("\"_VYSLED\""));
    // SouborSablony turns the stored "_VYSLED" back into the full path in the forms folder with
    // the ".XL" extension.
    EXPECT_EQ(vystup->SouborSablony(1), data.Kontext.AdresarFormularu + "_VYSLED.XL");
}

TEST_F(Export, AFileHeldOpenIsNotReplaced) {
    const QString cil = dir.filePath("Výsledovka.xlsx");
    prompts.fileNames = {cil};
    // The first export must succeed so that there is a file to protect and a first opened
    // document.
    ASSERT_TRUE(vystup->ExportSestavy(1));
    const QByteArray prvni = obsah(cil);
    // LibreOffice keeps this lock file beside a document it has open.
    test::ZapsatSoubor(dir.filePath(".~lock.Výsledovka.xlsx#"));
    prompts.fileNames = {cil};
    // While the lock file exists the export is refused with the message below. The file keeps the
    // first export's bytes and no second document is opened.
    EXPECT_FALSE(vystup->ExportSestavy(1));
    EXPECT_EQ(chyby(), (QStringList{"Nelze přepsat výstupní soubor  " + cil +
                                    " Zkontrolujte, zda není používán jiným programem (např. "
                                    "zda není otevřen v MS Excel, apod.)."}));
    EXPECT_EQ(obsah(cil), prvni);
    EXPECT_EQ(prompts.openedDocuments.size(), 1u);
    // Closed again: exported a second time, replaced.
    QFile::remove(dir.filePath(".~lock.Výsledovka.xlsx#"));
    // A different agenda name shows that the third export really replaced the workbook.
    data.NazevAgendy = QStringLiteral("Jiná firma");
    prompts.fileNames = {cil};
    EXPECT_TRUE(vystup->ExportSestavy(1));
    EXPECT_EQ(test::CistSesit(cil).text("A2"), QStringLiteral("Jiná firma"));
}

TEST_F(Export, AWriterErrorIsShownAndThePreviousFileStays) {
    const QString cil = dir.filePath("Výsledovka.xlsx");
    test::ZapsatSoubor(cil); // stands for an earlier export
    const QByteArray puvodni = obsah(cil);
    // A user's template naming a field that does not exist.
    nastroje::TSesitSablony chybna;
    nastroje::TListSesitu l;
    l.nazev = QStringLiteral("List1");
    l.bunky = {
        {QStringLiteral("A1"), QStringLiteral("##mtSestava.Neni"), std::nullopt, QString(), 0}};
    chybna.listy.push_back(l);
    chybna.jmena = {{QStringLiteral("__mtSestava"), QStringLiteral("List1!$1:$1")}};
    chybna.Zapsat(data.Kontext.AdresarFormularu + "CHYBNA.XL");
    // Stored as job 1's template, so the next export runs with it.
    app::TIniFile(data.Kontext.SouborVoleb).WriteString("EXPORT.001", "FRMName1", "\"CHYBNA\"");

    prompts.fileNames = {cil};
    // The writer's error becomes a single error message. The working window is hidden again, the
    // earlier file is left byte for byte, and nothing is opened.
    EXPECT_FALSE(vystup->ExportSestavy(1));
    ASSERT_EQ(chyby().size(), 1);
    EXPECT_TRUE(chyby().front().startsWith(
        QStringLiteral("Při převodu sestavy došlo k následující chybě: \"Datová sada mtSestava "
                       "nemá pole Neni")))
        << chyby().front().toStdString();
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_EQ(obsah(cil), puvodni);
    EXPECT_TRUE(prompts.openedDocuments.empty());
}

TEST_F(Export, NoAssociatedProgramIsExplainedAndTheFileIsStillWritten) {
    // Makes opening the written file fail. The export still returns true, explains the failure in
    // an information message and leaves the file on disk.
    prompts.openDocumentResult = false;
    const QString cil = dir.filePath("v.xlsx");
    prompts.fileNames = {cil};
    EXPECT_TRUE(vystup->ExportSestavy(1));
    const QStringList info = prompts.texts(MessageKind::Information);
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(info.front().startsWith(
        "Se souborem " + cil +
        " není asociován žádný program - pravděpodobně nemáte nainstalovaný MS Excel, resp. "
        "program, který dokáže *.XLS soubory zobrazit ("));
    EXPECT_TRUE(info.front().endsWith(
        ").Chcete-li si výsledný soubor prohlédnout, musíte mít takový program nainstalovaný."));
    EXPECT_TRUE(QFile::exists(cil));
}

TEST_F(Export, TheStartingFolderIsKeptAcrossRuns) {
    QDir().mkpath(dir.filePath("archiv"));
    prompts.fileNames = {dir.filePath("archiv/v.xlsx")};
    ASSERT_TRUE(vystup->ExportSestavy(1));
    // The options are written to the ini file and read into a fresh TVolby as the next run would
    // read them, so only persisted values reach dalsiBeh.
    ASSERT_TRUE(app::ZapsatVolby(data.Volby, data.Kontext.SouborVoleb, ".001", data.Formaty()));
    app::TVolby dalsiBeh;
    app::CistVolby(dalsiBeh, data.Kontext.SouborVoleb, ".001",
                   {QDateTime::currentDateTime(), "/x/"}, data.Formaty());
    EXPECT_EQ(dalsiBeh.ExportInitialDir, dir.filePath("archiv/"));
}

// Regenerates the four program templates with ZapsatSablonyProgramu and compares every part of
// each package with the shipped file. The failure message names the command that rewrites the
// shipped set.
TEST(ShippedTemplates, AreWhatTheGeneratorWrites) {
    QTemporaryDir dir;
    nastroje::ZapsatSablonyProgramu(dir.path());
    for (const char* nazev : {"_VYSLED", "_POHYBY", "_SKUPTAB", "_POROV"}) {
        const QString novy = dir.filePath(QString::fromLatin1(nazev) + ".XL");
        const QString dodany = kSablony + u'/' + QString::fromLatin1(nazev) + ".XL";
        ui::xlsx::TCteniBalicku a(novy);
        ui::xlsx::TCteniBalicku b(dodany);
        ASSERT_EQ(a.Nazvy(), b.Nazvy()) << nazev;
        for (const QString& cast : a.Nazvy()) {
            EXPECT_EQ(a.Cist(cast), b.Cist(cast))
                << nazev << " " << cast.toStdString() << ": run xl-sablony setup/SetupDat/PrintFrm";
        }
    }
}

// Every template through LibreOffice: the numbers of the tables as numbers,
// the totals under the repeated rows over all of them.
TEST_F(Export, LibreOfficeReadsEveryProgramTemplatesOutput) {
    // Tables for jobs 2 to 4 are built here and registered with the exporter's module under the
    // names its templates use.
    ui::TMemTable denik{{{"Cislo", ui::FieldType::Integer},
                         {"Datum", ui::FieldType::Date},
                         {"Zdroj", ui::FieldType::Text, 2},
                         {"Doklad", ui::FieldType::Text, 10},
                         {"Popis", ui::FieldType::Text, 50},
                         {"UcMD", ui::FieldType::Text, 6},
                         {"UcD", ui::FieldType::Text, 6},
                         {"Castka", ui::FieldType::Amount},
                         {"Stred", ui::FieldType::Text, 10},
                         {"Zakazka", ui::FieldType::Text, 10},
                         {"Cinnost", ui::FieldType::Text, 10},
                         {"ParSym", ui::FieldType::Text, 20},
                         {"ParICO", ui::FieldType::Text, 10},
                         {"RokCislo", ui::FieldType::Text, 3},
                         {"ZRadek", ui::FieldType::Integer},
                         {"Adresa", ui::FieldType::Text, 255}}};
    // The description contains a semicolon and quotes, so the CSV check has to find it quoted with
    // doubled quotes.
    denik.appendRecord({7, ui::Value::date(45663), "FP", "FP250007", "Materiál; \"A\"", "501100",
                        "321000", kc("1210.5"), "S1", "Z1", "C1", "250007", "12345678", "002", 7,
                        "Dodavatel s.r.o."});
    // A negative amount of -0.5 makes the total 1210.5 - 0.5 = 1210.00, as the "Celkem" row
    // expects.
    denik.appendRecord({8, ui::Value::date(45664), "BV", "BV250001", "Platba", "321000", "221000",
                        kc("-0.5"), "", "", "", "", "", "002", 1, ""});
    ui::TMemTable tabulka{{{"Zkratka", ui::FieldType::Text, 255},
                           {"Nazev", ui::FieldType::Text, 50},
                           {"NakladyOB", ui::FieldType::Amount},
                           {"VynosyOB", ui::FieldType::Amount},
                           {"HospVysl", ui::FieldType::Amount},
                           {"ProcentZisk", ui::FieldType::Amount}}};
    // The share 149.4802 has to appear rounded to 149.48 in the table output.
    tabulka.appendRecord(
        {"Z1", "Stavba Brno", kc("120.25"), kc("300"), kc("179.75"), kc("149.4802")});
    tabulka.appendRecord({"Z2", "Oprava Praha", kc("0"), kc("50"), kc("50"), kc("0")});
    ui::TMemTable porovnani{{{"Zkratka", ui::FieldType::Text, 10},
                             {"Nazev", ui::FieldType::Text, 50},
                             {"Castka", ui::FieldType::Amount},
                             {"Poradi", ui::FieldType::Integer}}};
    porovnani.appendRecord({"Z1", "Stavba Brno", kc("300"), 1});
    // The comparison's total is 300 + 50.01 = 350.01.
    porovnani.appendRecord({"[ostatní]", "", kc("50.01"), 2});
    vystup->Modul().Registrovat("mtDenik", &denik);
    vystup->Modul().Registrovat("mtTabulkaData", &tabulka);
    vystup->Modul().Registrovat("mtPorovSkupiny", &porovnani);
    data.PohybyText = QStringLiteral("Pohyby 501100 za Z1 - Stavba Brno");
    data.PorovnaniText = QStringLiteral("Porovnání 602100");

    QStringList soubory;
    // Each job writes to its own uloha<N>.xlsx, so the converted results come back in job order.
    for (int uloha = 1; uloha <= 4; ++uloha) {
        const QString cil = dir.filePath(QStringLiteral("uloha%1.xlsx").arg(uloha));
        prompts.fileNames = {cil};
        ASSERT_TRUE(vystup->ExportSestavy(uloha)) << chyby().join(u'\n').toStdString();
        soubory << cil;
    }
    QString chyba;
    const std::vector<QStringList> csv = test::CsvLibreOffice(soubory, &chyba);
    // An empty result means the CSV conversion could not run at all, so the test is skipped with
    // the reason instead of failing.
    if (csv.empty()) {
        GTEST_SKIP() << chyba.toStdString();
    }
    ASSERT_EQ(csv.size(), 4u) << chyba.toStdString();
    // Job 1: an account line, the group totals and the totals of all groups.
    EXPECT_TRUE(csv[0].contains("\"501100\";\"Účet 501100\";0.00;100.25;100.25;1;;;"))
        << csv[0].join(u'\n').toStdString();
    EXPECT_TRUE(csv[0].contains(";\"Náklady celkem (obrat)\";;120.25;;;;;"));
    EXPECT_TRUE(csv[0].contains(";\"Výnosy celkem (obrat)\";;350.00;;;;;"));
    EXPECT_TRUE(csv[0].contains(";\"Hospodářský výsledek (obrat)\";;229.75;;;;;"));
    // Job 2: dates as dates, amounts as numbers, text kept whole.
    EXPECT_EQ(csv[1].value(0),
              QStringLiteral("\"Pohyby 501100 za Z1 - Stavba Brno\"") + QString(13, u';'));
    // The movement row is checked as one run of cells: a date, accounts as text, the amount as a
    // number, and the quoted description kept whole.
    EXPECT_TRUE(csv[1].contains("1/6/2025;\"501100\";\"321000\";1,210.50;\"FP250007\";"
                                "\"Dodavatel s.r.o.\";\"Materiál; \"\"A\"\"\";\"S1\";\"Z1\";\"C1\";"
                                "\"FP\";\"12345678\";\"250007\";7"))
        << csv[1].join(u'\n').toStdString();
    EXPECT_TRUE(csv[1].contains("\"Celkem\";;;1,210.00;;;;;;;;;;"));
    // Job 3 and 4: totals of the listed rows.
    EXPECT_TRUE(csv[2].contains("\"Celkové součty:\";;120.25;350.00;229.75;"))
        << csv[2].join(u'\n').toStdString();
    EXPECT_TRUE(csv[2].contains("\"Z1\";\"Stavba Brno\";120.25;300.00;179.75;149.48"));
    EXPECT_TRUE(csv[3].contains("\"Celkový součet:\";;350.01;"))
        << csv[3].join(u'\n').toStdString();
    EXPECT_TRUE(csv[3].contains("\"[ostatní]\";;50.01;2"));
}

} // namespace
