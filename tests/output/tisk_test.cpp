/*
 * Tests the printing of report jobs: the TfrmTisk dialog, TTiskSestav, TKomponentyTisku and
 * TOperaceSestavy, with TTestTiskarny queues that each write a PDF file. The fixture copies
 * _VYSLED.PTS into a temporary forms folder, fills two orders with turnovers and group totals, and
 * runs PripravitTiskExport; tests copy other templates when they need them. prompts.onDialog
 * receives each dialog the code runs and returns whether it counts as accepted. tisk() installs a
 * handler that passes TfrmTisk to the test's lambda. Results are read from ini keys, PDF files,
 * the texts of output pages and the messages recorded by prompts.
 */
#include "app/ini_file.h"
#include "app/install_copy.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "output/frm_tisk.h"
#include "output/pohledy_tisku.h"
#include "print_support.h"
#include "report/expr/evaluator.h"
#include "report/preview/nahled.h"
#include "report/preview/tiskovy_dialog.h"
#include "report/template/soubor_predlohy.h"
#include "report/template/tokeny.h"
#include "support/test_application.h"
#include "views/comparison.h"
#include "views/report_lines.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arvelo;
using report::TSestError;

namespace {

// Refers to the shared QApplication test instance, since these tests create widgets. The pointer
// itself is never read.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Ends in "/" so template names can be appended directly.
const QString kSablony = QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/");

Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

class Tisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts};
    test::TTestTiskarny tiskarny;

    // Also ends in "/", so expected paths such as formulare() + "NENI.PTS" are plain
    // concatenations.
    QString formulare() const { return dir.filePath(QStringLiteral("PrintFrm/")); }

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        QDir().mkpath(formulare());
        QDir().mkpath(dir.filePath(QStringLiteral("tisk")));
        ASSERT_TRUE(QFile::copy(kSablony + QStringLiteral("_VYSLED.PTS"),
                                formulare() + QStringLiteral("_VYSLED.PTS")));
        data.Kontext.AdresarFormularu = formulare();
        data.Kontext.SouborVoleb = dir.filePath(QStringLiteral("Demo.ini"));
        // The suffix makes up section names such as PRINT001 that the dialog tests read.
        data.Kontext.PriponaAgendy = QStringLiteral("001");
        // "&" and angle brackets in the name check that it prints as written, not read as markup.
        data.NazevAgendy = QStringLiteral("Stavby & syn <s.r.o.>");
        data.ICOAgendy = QStringLiteral("12345678");
        data.ObdobiText = QStringLiteral("od 01.01.2025 do 31.12.2025");
        // Queue 0 is Kancelar and queue 1 is Sklad; each prints to <name>.pdf in the tisk folder.
        tiskarny.nazvy = {QStringLiteral("Kancelar"), QStringLiteral("Sklad")};
        tiskarny.slozka = dir.filePath(QStringLiteral("tisk"));

        // Two orders with costs and revenues, prepared as "Tisk" prepares them.
        data.Volby.TypZobrazeni = 0;
        data.Volby.TisknoutVse = true;
        const struct {
            const char* key;
            const char* ucet;
            const char* md;
            const char* d;
            bool cost;
        } obraty[] = {{"Z1", "501100", "1200.50", "0", true},
                      {"Z1", "602100", "0", "5000", false},
                      {"Z2", "518300", "300", "0", true},
                      {"Z2", "602100", "0", "100.25", false}};
        // Each turnover row holds the order, the account, the debit and credit amounts, two zero
        // amounts, the cost flag and the caption "Účet <account>".
        for (const auto& o : obraty)
            data.mtObraty.appendRecord({QString::fromLatin1(o.key), QString::fromLatin1(o.ucet),
                                        kc(o.md), kc(o.d), kc("0"), kc("0"), o.cost,
                                        QStringLiteral("Účet %1").arg(o.ucet)});
        const struct {
            const char* key;
            const char* name;
            const char* naklady;
            const char* vynosy;
            const char* hv;
        } skupiny[] = {{"Z1", "Stavba Most", "1200.50", "5000", "3799.50"},
                       {"Z2", "Oprava střechy", "300", "100.25", "-199.75"}};
        for (const auto& g : skupiny) {
            ui::TMemTable& s = data.mtSkupiny;
            s.append();
            s.setValue(u"Zkratka", QString::fromLatin1(g.key));
            s.setValue(u"Nazev", QString::fromUtf8(g.name));
            s.setValue(u"NakladyOB", kc(g.naklady));
            s.setValue(u"VynosyOB", kc(g.vynosy));
            s.setValue(u"HospVysl", kc(g.hv));
            s.post();
        }
        data.SoucetNakladyOB = kc("1500.50");
        data.SoucetVynosyOB = kc("5100.25");
        data.SoucetHospVysl = kc("3599.75");
        // The cursor is left on the first group, Z1. The statement test checks that printing puts
        // it back there.
        data.mtSkupiny.first();
        ASSERT_TRUE(views::PripravitTiskExport(
            data, true, [](const QString&, bool) { return std::optional<bool>(true); }));
    }

    // Returns "<chybí>" when the key is absent, so a missing key is not mistaken for an empty
    // value.
    QString ini(const QString& sekce, const QString& klic) {
        app::TIniFile f(data.Kontext.SouborVoleb);
        return f.ReadString(sekce, klic, QStringLiteral("<chybí>"));
    }

    // Runs "Tisk" of job 1 with the user played by `hrac`.
    void tisk(const std::function<void(output::TfrmTisk&)>& hrac) {
        output::TTiskSestav t(data, tiskarny);
        // Only a TfrmTisk is passed to `hrac`. It counts as accepted only when the dialog's result
        // is Accepted, and every other dialog is reported as not accepted.
        prompts.onDialog = [&](QDialog& d) {
            if (auto* f = qobject_cast<output::TfrmTisk*>(&d)) {
                hrac(*f);
                return f->result() == QDialog::Accepted;
            }
            return false;
        };
        t.TiskSestavy(1);
    }

    // Every text of the pages of a run, page by page.
    static QStringList texty(const report::TSestVystup& v) {
        QStringList out;
        for (int i = 0; i < v.PocetStran(); ++i) {
            QString strana;
            for (const report::TVystPrvek& p : v.strany[std::size_t(i)].Prvky())
                strana += p.text + u'|';
            out << strana;
        }
        return out;
    }
};

} // namespace

// Every name of a shipped template (fields, functions, the expressions' references) resolves
// against its job's data sets: a misspelt name would otherwise print field 0 without a word.
static void OverJmena(output::TKomponentyTisku& k, const QString& sablona) {
    // The template is read from the shipped folder, not the temporary copy, so every job's own
    // template can be checked.
    const std::optional<report::TPredloha> radky =
        report::CtiSouborPredlohy(kSablony + sablona + QStringLiteral(".PTS"));
    ASSERT_TRUE(radky.has_value());
    // The field lists are read before the template is set, so names can be looked up. The detail
    // band is read only when it has a data source.
    k.Sestava.ReadFieldList();
    if (k.Detail.DataSource != nullptr)
        k.Detail.ReadFieldList();
    k.Sestava.SetPredloha(*radky);
    k.Sestava.DataSource->First();
    if (k.Detail.DataSource != nullptr)
        k.Detail.DataSource->First();
    int jmen = 0;
    // Rows prefixed "D0," belong to the detail band. They are checked against Detail with the
    // prefix stripped.
    for (QString radek : *radky) {
        report::TSestavaTyp* r = &k.Sestava;
        if (radek.startsWith(QStringLiteral("D0,"))) {
            r = &k.Detail;
            radek = radek.mid(3);
        }
        const QStringList t = report::RozdelZaznam(radek);
        SCOPED_TRACE(radek.toStdString());
        // Rows of kind "F" carry an expression in field 7. It must evaluate with error 0, and the
        // position is printed when it does not.
        if (t.value(0) == u"F") {
            // The expression evaluates on a record without an unknown name.
            const report::TVysledekVyrazu v = report::Evaluate(t.value(7), r);
            EXPECT_EQ(v.Chyba, 0) << "at " << v.Pozice;
            ++jmen;
            continue;
        }
        const int druh = t.value(1).toInt();
        const QString zdroj = t.value(2);
        // Kinds longer than one character, empty sources and sources starting with a digit are
        // skipped, so only named references are checked.
        if (t.value(0).size() != 1 || zdroj.isEmpty() || zdroj[0].isDigit())
            continue;
        // Kinds 2 and 3 must name a field of the band's data, and kind 6 a user function.
        if (druh == 2 || druh == 3) {
            EXPECT_GE(r->FieldIndex(zdroj), 0);
        } else if (druh == 6) {
            EXPECT_GE(r->UserFunctions()->Find(zdroj), 0);
        }
        ++jmen;
    }
    // More than three checked names means the template was really read and looked at.
    EXPECT_GT(jmen, 3);
}

TEST_F(Tisk, TheStatementTemplateNamesResolveAgainstTheJobsData) {
    output::TKomponentyTisku k(data, 1, output::DataUlohy(data, 1));
    OverJmena(k, QStringLiteral("_VYSLED"));
    ASSERT_EQ(k.Sestava.Detaily().size(), 1u);
    EXPECT_EQ(k.Sestava.Popis, QStringLiteral("Výsledovka"));
    EXPECT_EQ(k.Sestava.PageSetup().sirkaPapiru, 826); // A4 portrait
    EXPECT_FALSE(k.Sestava.PageSetup().nasirko);
}

// Jobs 2-4 print the tables their views fill (fields as those views define them): the
// template's names resolve, and a run shows the title, the rows and the total.
TEST_F(Tisk, TheListTemplatesOfTheOtherJobs) {
    using host::FieldType;
    // Fields are defined as the views define them, so the names in the templates resolve against
    // these tables.
    ui::TMemTable denik({{"Cislo", FieldType::Integer, 0},
                         {"Datum", FieldType::Date, 0},
                         {"Zdroj", FieldType::Text, 2},
                         {"Doklad", FieldType::Text, 10},
                         {"Popis", FieldType::Text, 50},
                         {"UcMD", FieldType::Text, 6},
                         {"UcD", FieldType::Text, 6},
                         {"Castka", FieldType::Amount, 0},
                         {"Stred", FieldType::Text, 10},
                         {"Zakazka", FieldType::Text, 10},
                         {"Cinnost", FieldType::Text, 10},
                         {"ParSym", FieldType::Text, 20},
                         {"ParICO", FieldType::Text, 10},
                         {"RokCislo", FieldType::Text, 3},
                         {"ZRadek", FieldType::Integer, 0},
                         {"Adresa", FieldType::Text, 255}});
    denik.appendRecord({1, host::Variant::date(45700), QStringLiteral("ID"),
                        QStringLiteral("FV0012"), QStringLiteral("Nájem kanceláře"),
                        QStringLiteral("518300"), QStringLiteral("321000"), kc("1500.40"),
                        QStringLiteral("S1"), QStringLiteral("Z1"), QString(), QString(), QString(),
                        QStringLiteral("002"), 3, QStringLiteral("Reality s.r.o.")});
    ui::TMemTable tabulka({{"Zkratka", FieldType::Text, 255},
                           {"Nazev", FieldType::Text, 50},
                           {"NakladyOB", FieldType::Amount, 0},
                           {"VynosyOB", FieldType::Amount, 0},
                           {"HospVysl", FieldType::Amount, 0},
                           {"ProcentZisk", FieldType::Amount, 0}});
    tabulka.appendRecord({QStringLiteral("Z1"), QStringLiteral("Stavba Most"), kc("1200.50"),
                          kc("5000"), kc("3799.50"), kc("75.99")});
    ui::TMemTable porovnani({{"Zkratka", FieldType::Text, 10},
                             {"Nazev", FieldType::Text, 50},
                             {"Castka", FieldType::Amount, 0},
                             {"Poradi", FieldType::Integer, 0}});
    porovnani.appendRecord({QStringLiteral("Z1"), QStringLiteral("Stavba Most"), kc("812.30"), 1});
    // Each case holds the job, its table, the title and one expected value. Job 3 has no title,
    // and an empty string is always contained.
    const struct {
        int uloha;
        ui::TMemTable* tabulka;
        const char* titul;
        const char* ocekavano;
    } pripady[] = {{2, &denik, "Pohyby na účtu 518300", "Reality s.r.o."},
                   {3, &tabulka, "", "3 799,50"},
                   {4, &porovnani, "Porovnání účtu 518300", "812,30"}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.uloha);
        // The table is the master; there is no detail table; the title comes third.
        output::TDataUlohy d{p.tabulka, nullptr, QString::fromUtf8(p.titul)};
        {
            // Built in its own scope only for the name check, and destroyed before a fresh set is
            // built for the run.
            output::TKomponentyTisku k(data, p.uloha, d);
            OverJmena(k, output::VychoziPredloha(p.uloha));
            EXPECT_EQ(k.Sestava.Detaily().size(), 0u);
        }
        // The run loads the template by report name from the forms folder, so the shipped file is
        // copied there first.
        QFile::copy(kSablony + output::VychoziPredloha(p.uloha) + QStringLiteral(".PTS"),
                    formulare() + output::VychoziPredloha(p.uloha) + QStringLiteral(".PTS"));
        output::TKomponentyTisku k(data, p.uloha, d);
        k.Sestava.SetReportName(output::VychoziPredloha(p.uloha));
        report::TOperaceSestavy op(k.Sestava, tiskarny);
        const QString pdf = dir.filePath(QStringLiteral("uloha%1.pdf").arg(p.uloha));
        ASSERT_EQ(op.ExportPdf(pdf), TSestError::seOK);
        if (!qEnvironmentVariableIsEmpty("ARVELO_SNIMKY"))
            QFile::copy(pdf, qEnvironmentVariable("ARVELO_SNIMKY") +
                                 QStringLiteral("/uloha%1.pdf").arg(p.uloha));
        ASSERT_EQ(op.Vystup().PocetStran(), 1);
        // Non-breaking spaces used as thousands separators are turned into plain spaces, so "3
        // 799,50" matches.
        const QString s = texty(op.Vystup())[0].replace(QChar(0xa0), u' ');
        for (const QString& o : {QString::fromUtf8(p.titul), QString::fromUtf8(p.ocekavano),
                                 QStringLiteral("Celkový součet:"), QStringLiteral("Strana 1"),
                                 QStringLiteral("Stavby & syn <s.r.o.>")})
            EXPECT_TRUE(s.contains(o)) << o.toStdString() << "\n" << s.toStdString();
    }
}

// The statement through "_VYSLED": every group's name and result, the totals of the run, the
// agenda's name as it is (no markup) and "Strana X z Y".
TEST_F(Tisk, TheStatementPrintsEveryGroupItsResultAndTheTotals) {
    output::TKomponentyTisku k(data, 1, output::DataUlohy(data, 1));
    output::TDialogyVyzev dialogy(prompts);
    // Any question the report asks goes through prompts, so the message count is shown if the
    // export fails.
    k.Sestava.Dialogy = &dialogy;
    k.Sestava.SetReportName(QStringLiteral("_VYSLED"));
    report::TOperaceSestavy op(k.Sestava, tiskarny);
    const QString pdf = dir.filePath(QStringLiteral("vysledovka.pdf"));
    ASSERT_EQ(op.ExportPdf(pdf), TSestError::seOK) << prompts.messages.size();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QStringList strany = texty(op.Vystup());
    ASSERT_EQ(strany.size(), 1);
    const QString s = strany[0];
    // Each expected text may appear with plain spaces or with non-breaking spaces in place of the
    // spaces.
    for (const char* ocekavano :
         {"Z1 - Stavba Most", "Z2 - Oprava střechy", "3 799,50", "-199,75", "Stavby & syn <s.r.o.>",
          "12345678", "od 01.01.2025 do 31.12.2025", "Celkem za sestavu", "1 500,50", "5 100,25",
          "3 599,75", "Strana 1", "z 1", "Účet 501100", "1 200,50", "Účet 518300"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(ocekavano).replace(u' ', QChar(0xa0))) ||
                    s.contains(QString::fromUtf8(ocekavano)))
            << ocekavano << "\n"
            << s.toStdString();
    // The mtSkupiny cursor is back where the window had it.
    EXPECT_EQ(data.mtSkupiny.value(u"Zkratka").toString(), QStringLiteral("Z1"));
}

TEST_F(Tisk, DefaultsOfTheDialogAndWhatItStores) {
    // Nothing stored: the job's own template, the first printer.
    tisk([&](output::TfrmTisk& f) {
        // With nothing stored, the job's template is shown but cannot be edited, and the edit
        // button stays hidden until btnNastaveni is clicked, which then disables itself.
        EXPECT_EQ(f.edtFormular->text(), QStringLiteral("_VYSLED"));
        EXPECT_FALSE(f.edtFormular->isEnabled());
        EXPECT_TRUE(f.btnEditovat->isHidden());
        EXPECT_EQ(f.cbxTiskarna->Index(), 0);
        f.btnNastaveni->click();
        EXPECT_TRUE(f.edtFormular->isEnabled());
        EXPECT_FALSE(f.btnEditovat->isHidden());
        EXPECT_FALSE(f.btnNastaveni->isEnabled());
        test::UlozSnimek(f, QStringLiteral("tisk-nastaveni"));
        f.edtFormular->setText(QStringLiteral("VYSLED1"));
        f.chckVychoziFormular->setChecked(true);
        f.cbxTiskarna->setCurrentIndex(1);
        f.chckVychoziTiskarna->setChecked(true);
        f.btnZpet->click(); // "Zpět" still stores what was ticked
    });
    // The ticked template is stored quoted, and the ticked printer is stored as its index, 1.
    EXPECT_EQ(ini(QStringLiteral("PRINT001"), QStringLiteral("FRMName1")),
              QStringLiteral("\"VYSLED1\""));
    EXPECT_EQ(ini(QStringLiteral("PRINT001"), QStringLiteral("DefaultPrinter1")),
              QStringLiteral("1"));
    tisk([&](output::TfrmTisk& f) {
        EXPECT_EQ(f.edtFormular->text(), QStringLiteral("VYSLED1"));
        EXPECT_EQ(f.cbxTiskarna->Index(), 1);
        // btnStandardni puts back the job's own template in place of the stored one.
        f.btnStandardni->click();
        EXPECT_EQ(f.edtFormular->text(), QStringLiteral("_VYSLED"));
        f.btnZpet->click();
    });
    // A stored position beyond the list selects no printer.
    {
        app::TIniFile f(data.Kontext.SouborVoleb);
        // Index 7 lies beyond the two queues, so the dialog selects no printer (index -1).
        f.WriteInteger(QStringLiteral("PRINT001"), QStringLiteral("DefaultPrinter1"), 7);
    }
    tisk([&](output::TfrmTisk& f) {
        EXPECT_EQ(f.cbxTiskarna->Index(), -1);
        f.btnZpet->click();
    });
}

TEST_F(Tisk, TiskPrintsOnTheChosenPrinterAndMissingTemplatesAreNamed) {
    tisk([&](output::TfrmTisk& f) {
        // An empty box and a template that is not in the print-forms folder keep the dialog.
        f.btnNastaveni->click();
        // A blank name and an unknown name each give a warning and keep the dialog open. The
        // unknown one names the full path of NENI.PTS.
        f.edtFormular->setText(QStringLiteral("  "));
        f.btnTisk->click();
        f.edtFormular->setText(QStringLiteral("NENI"));
        f.btnNahled->click();
        EXPECT_FALSE(f.isVisible() && f.result() == QDialog::Accepted);
        f.edtFormular->setText(QStringLiteral("_VYSLED"));
        // Printing on queue 1 (Sklad) writes only Sklad's PDF, as the checks on both files show.
        f.cbxTiskarna->setCurrentIndex(1);
        f.btnTisk->click();
        EXPECT_EQ(f.PosledniVysledek(), TSestError::seOK);
    });
    EXPECT_EQ(prompts.texts(app::MessageKind::Warning),
              QStringList({QStringLiteral("Nejprve vyberte formulář."),
                           QStringLiteral("Nebyl nalezen formulářový soubor ") + formulare() +
                               QStringLiteral("NENI.PTS")}));
    EXPECT_FALSE(QFileInfo::exists(tiskarny.Soubor(0)));
    EXPECT_GT(QFileInfo(tiskarny.Soubor(1)).size(), 1000);
}

TEST_F(Tisk, EditingAProgramTemplateEditsANumberedCopy) {
    // _POROV.PTS is a copy of _VYSLED.PTS, and POROV1 and POROV2 already exist, so the numbered
    // copy must become POROV3, the first free number.
    const QString porov = formulare() + QStringLiteral("_POROV.PTS");
    ASSERT_TRUE(QFile::copy(kSablony + QStringLiteral("_VYSLED.PTS"), porov));
    for (const char* n : {"POROV1.PTS", "POROV2.PTS"}) {
        QFile f(formulare() + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("I,0,\"jiny\"\r\n");
    }
    QFile puvodni(porov);
    ASSERT_TRUE(puvodni.open(QIODevice::ReadOnly));
    const QByteArray obsah = puvodni.readAll();
    puvodni.close();
    // Answers Yes to the question whether to make a copy of the program's template.
    prompts.answers = {app::Answer::Yes};
    QString titulek;
    tisk([&](output::TfrmTisk& f) {
        f.btnNastaveni->click();
        f.edtFormular->setText(QStringLiteral("_POROV"));
        // The print dialog's handler is saved and replaced by one that records the designer's
        // title and closes it, then restored for btnZpet.
        auto tiskovy = prompts.onDialog;
        prompts.onDialog = [&](QDialog& d) {
            titulek = d.windowTitle();
            return false; // the designer closed at once, nothing changed
        };
        f.btnEditovat->click();
        prompts.onDialog = tiskovy;
        EXPECT_EQ(f.edtFormular->text(), QStringLiteral("POROV3"));
        // The designer ran on the copy and ended with its result 3.
        EXPECT_EQ(f.PosledniVysledek(), TSestError::seCancelled);
        f.btnZpet->click();
    });
    EXPECT_TRUE(prompts.dialogsRun.contains(QStringLiteral("TFormSestE")));
    EXPECT_TRUE(titulek.startsWith(QStringLiteral("Oprava předlohy tiskové sestavy - ")));
    EXPECT_TRUE(titulek.endsWith(QStringLiteral("POROV3.pts)"))) << titulek.toStdString();
    QFile kopie(formulare() + QStringLiteral("POROV3.PTS"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    // The copy is byte-identical to the program's template, and the original is unchanged.
    EXPECT_EQ(kopie.readAll(), obsah);
    ASSERT_TRUE(puvodni.open(QIODevice::ReadOnly));
    EXPECT_EQ(puvodni.readAll(), obsah);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages[0].kind, app::MessageKind::Confirmation);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Tento formulář je součástí programu a nelze ho editovat přímo."
                             "\rChcete vytvořit kopii?"));
    const QStringList info = prompts.texts(app::MessageKind::Information);
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(info[0].startsWith(QStringLiteral("Tip: pokud chcete upravený formulář")));
    // After the designer run the ini file holds 1 for both keys of section EditorSestav.
    EXPECT_EQ(ini(QStringLiteral("EditorSestav"), QStringLiteral("SledPodle")),
              QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("EditorSestav"), QStringLiteral("PopisyPol")),
              QStringLiteral("1"));

    // A user's own template goes to the designer directly: no question, no copy, no tip.
    prompts.messages.clear();
    // POROV3 does not start with "_", so the designer opens on it directly.
    tisk([&](output::TfrmTisk& f) {
        f.btnNastaveni->click();
        f.edtFormular->setText(QStringLiteral("POROV3"));
        f.btnEditovat->click();
        f.btnZpet->click();
    });
    EXPECT_EQ(prompts.texts(app::MessageKind::Confirmation), QStringList());
    EXPECT_EQ(prompts.texts(app::MessageKind::Information).size(), 0);
    // No further numbered copy is made.
    EXPECT_FALSE(QFileInfo::exists(formulare() + QStringLiteral("POROV4.PTS")));
}

TEST_F(Tisk, ChoosingAndSavingTemplatesKeepToThePrintFormsFolder) {
    output::TKomponentyTisku k(data, 1, output::DataUlohy(data, 1));
    output::TDialogyVyzev dialogy(prompts);
    k.Sestava.Dialogy = &dialogy;
    report::TOperaceSestavy op(k.Sestava, tiskarny);
    // The dialog is built without being run, so its methods are called directly.
    output::TfrmTisk f(data, k, op, 1);
    f.edtFormular->setText(QStringLiteral("_VYSLED"));
    ASSERT_TRUE(f.KontrolaFormulare());
    // The template is loaded first so that SaveTemplateAs has something to write.
    ASSERT_EQ(k.Sestava.LoadTemplate(false), TSestError::seOK);

    // The answers are used in order: the first by Vyber (kept as "MOJE"), the second by the first
    // save-as and refused for its "_", the third by the second save-as, and nullopt cancels the
    // third.
    prompts.fileNames = {QStringLiteral("/jinde/sablony/moje.pts"),
                         QStringLiteral("/jinde/_VLASTNI.pts"), QStringLiteral("/jinde/MOJE.pts"),
                         std::nullopt};
    f.Nastaveni();
    f.Vyber();
    EXPECT_EQ(f.edtFormular->text(), QStringLiteral("MOJE"));
    // Nastaveni asks nothing, so Vyber's is the only file request so far.
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, QStringLiteral("Vyberte formulář"));
    EXPECT_EQ(prompts.fileRequests[0].folder, formulare());
    // Chosen elsewhere, the name alone is kept: there is no such file in the print-forms folder.
    EXPECT_FALSE(f.KontrolaFormulare());

    // The designer's "save as": a name starting with "_" is refused, any other is written into
    // the print-forms folder whatever folder the dialog showed, and the next save goes there.
    EXPECT_EQ(k.Sestava.SaveTemplateAs(), TSestError::seSaveTemplate);
    EXPECT_EQ(prompts.texts(app::MessageKind::Warning).last(),
              QStringLiteral("Název souboru nesmí začínat znakem _ (podtržítko)."));
    EXPECT_EQ(k.Sestava.SaveTemplateAs(), TSestError::seOK);
    EXPECT_TRUE(QFileInfo::exists(formulare() + QStringLiteral("MOJE.pts")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/jinde/MOJE.pts")));
    EXPECT_EQ(k.Sestava.TemplatePath(), formulare() + QStringLiteral("MOJE.pts"));
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Uložit do souboru"));
    // Cancelled: not saved.
    EXPECT_EQ(k.Sestava.SaveTemplateAs(), TSestError::seSaveTemplate);
    // A plain save writes to TemplatePath and keeps the previous content as MOJE.BAK.
    ASSERT_EQ(k.Sestava.SaveTemplate(), TSestError::seOK);
    EXPECT_TRUE(QFileInfo::exists(formulare() + QStringLiteral("MOJE.BAK")));
}

// "Tisk" of the result window reaches the print dialog of job 1.
TEST_F(Tisk, TheResultWindowsPrintGoesToTheDialog) {
    views::TNedostupnePohledy nedostupne(prompts);
    output::TTiskSestav t(data, tiskarny);
    output::TPohledySTiskem pohledy(nedostupne, t);
    pohledy.TiskSestavy(1);
    EXPECT_EQ(prompts.dialogsRun, QStringList({QStringLiteral("frmTisk")}));
    // The group table prints the main form's mtTabulkaData.
    pohledy.TiskSestavy(3);
    EXPECT_EQ(prompts.dialogsRun,
              QStringList({QStringLiteral("frmTisk"), QStringLiteral("frmTisk")}));
    // Job 3 prints data.mtTabulkaData, the table of the main form.
    EXPECT_EQ(output::DataUlohy(data, 3).master, &data.mtTabulkaData);
    // A job number nobody prints says so instead of printing nothing.
    pohledy.TiskSestavy(output::kPocetUloh + 1);
    EXPECT_EQ(prompts.texts(app::MessageKind::Information),
              QStringList({QStringLiteral("Tato tisková sestava zatím není k dispozici.")}));
}

// "Tisk" of the movements window prints the movements read last, titled as the window is.
TEST_F(Tisk, TheMovementsPrintTheirLinesUnderTheirTitle) {
    ui::TMemTable& denik = data.mtDenik;
    // mtDenik must already define Popis, so the row below fills fields the template uses.
    ASSERT_GE(denik.fieldIndex(QStringLiteral("Popis")), 0);
    denik.append();
    denik.setValue(QStringLiteral("Popis"), QStringLiteral("Nájem kanceláře"));
    denik.setValue(QStringLiteral("Castka"), kc("1500.40"));
    ASSERT_TRUE(denik.post());
    data.PohybyText = QStringLiteral("Pohyby na účtu 518300");
    const output::TDataUlohy d = output::DataUlohy(data, 2);
    ASSERT_EQ(d.master, &data.mtDenik);
    QFile::copy(kSablony + QStringLiteral("_POHYBY.PTS"),
                formulare() + QStringLiteral("_POHYBY.PTS"));
    output::TKomponentyTisku k(data, 2, d);
    k.Sestava.SetReportName(QStringLiteral("_POHYBY"));
    report::TOperaceSestavy op(k.Sestava, tiskarny);
    ASSERT_EQ(op.ExportPdf(dir.filePath(QStringLiteral("pohyby.pdf"))), TSestError::seOK);
    ASSERT_EQ(op.Vystup().PocetStran(), 1);
    const QString s = texty(op.Vystup())[0].replace(QChar(0xa0), u' ');
    for (const QString& o : {QStringLiteral("Pohyby na účtu 518300"),
                             QStringLiteral("Nájem kanceláře"), QStringLiteral("1 500,40")})
        EXPECT_TRUE(s.contains(o)) << o.toStdString() << "\n" << s.toStdString();
}

// "Náhled" makes the chosen printer current and shows the statement's pages.
TEST_F(Tisk, NahledShowsTheStatement) {
    output::TTiskSestav t(data, tiskarny);
    int strany = 0;
    // The print dialog picks queue 1 and asks for a preview. The preview window records its page
    // count, is sized and zoomed to 75 for a picture, and closes.
    prompts.onDialog = [&](QDialog& d) {
        if (auto* f = qobject_cast<output::TfrmTisk*>(&d)) {
            f->cbxTiskarna->setCurrentIndex(1);
            f->btnNahled->click();
            EXPECT_EQ(f->PosledniVysledek(), TSestError::seOK);
            return true;
        }
        if (auto* n = qobject_cast<report::TFormSestP*>(&d)) {
            strany = n->PocetStran();
            n->resize(1000, 700);
            n->NastavZoom(75);
            test::UlozSnimek(*n, QStringLiteral("nahled-vysledovky"));
            n->Zavrit();
            return true;
        }
        return false;
    };
    t.TiskSestavy(1);
    EXPECT_EQ(strany, 1);
    // The preview runs as its own dialog after the print dialog, in that order.
    EXPECT_EQ(prompts.dialogsRun, QStringList({"frmTisk", "FormSestP"}));
}

// The comparison prints as job 4: its rows through "_POROV" with the comparison's title.
TEST_F(Tisk, TheComparisonPrintsAsJobFour) {
    ASSERT_TRUE(QFile::copy(kSablony + QStringLiteral("_POROV.PTS"),
                            formulare() + QStringLiteral("_POROV.PTS")));
    const auto radek = views::PorovnavanyRadek(QString(), QStringLiteral(">>>"), 3, 5);
    ASSERT_TRUE(radek);
    // The comparison table is filled and its statistics computed before job 4 prints it.
    ASSERT_TRUE(views::NaplnitPorovnani(data, *radek, 0));
    views::SpocitatStatistiku(data.mtPorovSkupiny);
    data.PorovnaniText = QStringLiteral("Porovnání");
    output::TTiskSestav t(data, tiskarny);
    int strany = 0;
    QString formular;
    prompts.onDialog = [&](QDialog& d) {
        if (auto* f = qobject_cast<output::TfrmTisk*>(&d)) {
            formular = f->edtFormular->text();
            f->cbxTiskarna->setCurrentIndex(1);
            f->btnNahled->click();
            EXPECT_EQ(f->PosledniVysledek(), TSestError::seOK);
            return true;
        }
        if (auto* n = qobject_cast<report::TFormSestP*>(&d)) {
            strany = n->PocetStran();
            n->Zavrit();
            return true;
        }
        return false;
    };
    t.TiskSestavy(4);
    EXPECT_EQ(formular, "_POROV");
    EXPECT_EQ(strany, 1);
    // No information message, so job 4 is printed and not reported as unavailable.
    EXPECT_TRUE(prompts.texts(app::MessageKind::Information).isEmpty());
}

// The program's four templates reach an existing data root through the installation copy: the
// shipped set's mark is new, so a user folder with the previous mark receives them.
TEST(ShippedTemplates, TheInstallationCopyBringsTheFourTemplates) {
    QTemporaryDir root;
    const QString uzivatel = root.filePath(QStringLiteral("Nvk/Arvelo/"));
    // The user folder already exists with a setup.ini carrying the earlier mark, so the copy runs
    // as an update of an existing data root.
    QDir().mkpath(uzivatel);
    {
        QFile f(uzivatel + QStringLiteral("setup.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[INSTALL]\r\nSIGN=2026-12-10.1\r\n"); // the mark before the templates
    }
    const QString program = QStringLiteral(ARVELO_SOURCE_DIR "/setup/");
    // The error text is dereferenced only in the failure message, which is evaluated only when it
    // has a value.
    const std::optional<QString> chyba =
        app::KopirovatInstalaci(program, uzivatel, root.path() + u'/');
    ASSERT_FALSE(chyba.has_value()) << chyba->toStdString();
    // Each job from 1 to kPocetUloh must find its default template under PrintFrm with the ".PTS"
    // extension.
    for (int uloha = 1; uloha <= output::kPocetUloh; ++uloha) {
        const QString cil = uzivatel + QStringLiteral("PrintFrm/") +
                            output::VychoziPredloha(uloha) + QStringLiteral(".PTS");
        EXPECT_TRUE(QFileInfo::exists(cil)) << cil.toStdString();
    }
}
