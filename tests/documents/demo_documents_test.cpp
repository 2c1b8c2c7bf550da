/*
 * Builds one generated demo data root for the whole suite and checks document lookup against it.
 * The first test groups each agenda's journal lines by source and line number, and loads each
 * group as a document whose totals must match what was posted. It also checks that every header
 * record of each register is named by the journal, and that no descriptor or table stays open. A
 * second test runs the command-line document tool as a child process and checks its output and
 * exit codes. A third shows document 1 of each known source and checks that visible controls do
 * not overlap.
 */
#include "arvelo-host/demo_agenda.h"
#include "document_fixture.h"
#include "documents/document_window.h"
#include "documents/source_document.h"
#include "host/host_table.h"
#include "support/test_application.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace arvelo;
using namespace arvelo::documents;

namespace {

[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// The demo data root once for the suite.
class DemoDocuments : public ::testing::Test {
protected:
    // Runs once before the first test: the demo generator writes one year of 1500 lines with fixed
    // options into the temporary agenda folder.
    static void SetUpTestSuite() {
        s_agenda = std::make_unique<test::DokladovaAgenda>();
        demo::DemoOptions options;
        options.lines = 1500;
        options.years = 1;
        options.seed = 11;
        QString error;
        ASSERT_TRUE(demo::createDemoDataRoot(root(), options, &error)) << error.toStdString();
    }
    // Dropping the agenda deletes its temporary directory along with every demo file in it.
    static void TearDownTestSuite() { s_agenda.reset(); }
    static QString root() { return s_agenda->agenda() + QStringLiteral("demo/"); }

    // Static, so the data root made in SetUpTestSuite is shared by every test of the suite; it is
    // defined below the class.
    static std::unique_ptr<test::DokladovaAgenda> s_agenda;
};
std::unique_ptr<test::DokladovaAgenda> DemoDocuments::s_agenda;

// What the journal posted for one document: its lines and its VAT lines.
struct Zauctovani {
    // Sum of journal amounts on lines where neither side is the VAT account.
    Currency zaklad;
    // Sum of journal amounts where the VAT account is the debit or the credit side.
    Currency dph;
};

// Every document any journal line of the demo names is found, with lines,
// and its VAT breakdown adds up to what the journal posted for it.
TEST_F(DemoDocuments, EveryJournalLineLeadsToItsDocument) {
    const QString vatAccount = QStringLiteral("343100");
    for (const char* slozka : {"AGENDA.001", "AGENDA.002"}) {
        SCOPED_TRACE(slozka);
        app::ScriptedPrompts prompts;
        app::THlavniData data(prompts, test::ceskeFormaty());
        data.Kontext.AdresarAgendy = root() + QLatin1String(slozka) + u'/';
        data.SazbyDPH.Nacist(data.Kontext.AdresarAgendy);
        // Only the second demo agenda keeps VAT periods, and MaObdobiDPH must report exactly that
        // after the rates are loaded.
        const bool viceSazeb = QLatin1String(slozka) == QLatin1String("AGENDA.002");
        EXPECT_EQ(data.MaObdobiDPH(), viceSazeb);

        std::map<std::pair<QString, int>, Zauctovani> doklady;
        {
            auto denik = host::TBFTable::create();
            ASSERT_EQ(denik->Open(data.Kontext.AdresarAgendy + QStringLiteral("ROK.001/UCDENIK")),
                      host::result::Ok);
            // Walks the whole journal; First and Next return Ok while a record is current.
            for (int rc = denik->First(); rc == host::result::Ok; rc = denik->Next()) {
                const QString zdroj = denik->Value(QStringLiteral("Zdroj")).toString();
                // Journal lines with source XP or XZ are not grouped as documents.
                if (zdroj == u"XP" || zdroj == u"XZ") {
                    continue;
                }
                // Keyed by source and ZRadek. The map is ordered, so the later loops visit
                // documents in a fixed order.
                Zauctovani& z =
                    doklady[{zdroj, int(denik->Value(QStringLiteral("ZRadek")).toInt())}];
                const Currency castka = denik->Value(QStringLiteral("Castka")).toCurrency();
                const bool dph = denik->Value(QStringLiteral("UcMD")).toString() == vatAccount ||
                                 denik->Value(QStringLiteral("UcD")).toString() == vatAccount;
                (dph ? z.dph : z.zaklad) += castka;
            }
        }
        // More than 100 distinct documents are required, so an empty or truncated journal fails at
        // once.
        ASSERT_GT(doklady.size(), 100u);
        // And every document of a register is named by some journal line.
        const std::pair<const char*, const char*> registry[] = {
            {"BK", "BANKKNIH"}, {"FP", "PFAKTURY"}, {"FV", "VFAKTURY"}, {"ID", "INTDOKL"},
            {"KZ", "KNIHZAV"},  {"PK", "POKLKNIH"}, {"SK", "SKSEZDOK"}, {"KP", "KNIHPOHL"}};
        // Each register's header count must equal the number of journal keys with its source; for
        // example, three FV keys require exactly three VFAKTURY records.
        for (const auto& [zdroj, tabulka] : registry) {
            auto hlavicky = host::TBFTable::create();
            ASSERT_EQ(hlavicky->Open(data.Kontext.AdresarAgendy + QStringLiteral("ROK.001/") +
                                     QLatin1String(tabulka)),
                      host::result::Ok);
            long long pojmenovane = 0;
            for (const auto& [klic, z] : doklady) {
                pojmenovane += klic.first == QLatin1String(zdroj) ? 1 : 0;
            }
            EXPECT_EQ(hlavicky->RecordCount(), pojmenovane) << zdroj;
        }

        // Descriptor count before the loads; the same count afterwards shows that loading closed
        // every file it opened.
        const int predtim = test::otevrenychSouboru();
        // One item table is shared by all the loads below.
        ui::TMemTable polozky(PolePolozek());
        QSet<QString> druhy;
        int rozpisy = 0, radkyPolozek = 0, valuty = 0, dalsiSazba = 0;
        for (const auto& [klic, z] : doklady) {
            const auto& [zdroj, zRadek] = klic;
            SCOPED_TRACE(testing::Message() << zdroj.toStdString() << " " << zRadek);
            TZDoklad d;
            // Zero means the document was found and loaded, with its lines in polozky.
            ASSERT_EQ(NactiZdrojDoklad(data, QStringLiteral("001"), zdroj, polozky, d, zRadek), 0);
            EXPECT_GT(polozky.totalCount(), 0);
            EXPECT_FALSE(d.NazevDruhu.isEmpty());
            EXPECT_FALSE(d.Doklad.isEmpty());
            druhy.insert(d.NazevDruhu);
            (d.JeRozpis ? rozpisy : radkyPolozek) += 1;
            valuty += d.JeValuta ? 1 : 0;
            // The document's base total must equal the non-VAT amounts posted under its key.
            EXPECT_EQ(d.ZakladCelkem, z.zaklad);
            if (zdroj != u"SK") {
                // Stock documents show VAT but post their movements without it.
                EXPECT_EQ(d.DPHCelkem, z.dph);
            }
            EXPECT_EQ(d.CelkemSDPH, d.ZakladCelkem + d.DPHCelkem);
            Currency soucet;
            // Rows 0 to 6 must add up to the base total; meanwhile every row whose rate is 10 %
            // counts toward dalsiSazba.
            for (int n = 0; n <= 6; ++n) {
                soucet += d.Zaklad[n];
                dalsiSazba += d.SazbaDPH[n] == Currency::fromUnits(10) ? 1 : 0;
            }
            EXPECT_EQ(soucet, d.ZakladCelkem);
        }
        EXPECT_TRUE(prompts.messages.empty());
        // The main table used while loading must be closed again after the loop.
        EXPECT_FALSE(data.Tabulka->IsOpen());
        EXPECT_EQ(test::otevrenychSouboru(), predtim);
        // Each of these sixteen document kinds must occur at least once in the agenda.
        for (const char* druh :
             {"Výdajový bankovní doklad", "Příjmový bankovní doklad", "Výdajový pokladní doklad",
              "Příjmový pokladní doklad", "Interní doklad", "Závazek", "Pohledávka",
              "Faktura přijatá", "Faktura vystavená", "Skladová prodejka", "Skladová příjemka",
              "Skladová výdejka", "Skladová převodka", "Skladová výrobka", "Přijatý dodací list",
              "Vystavený dodací list"}) {
            EXPECT_TRUE(druhy.contains(QString::fromUtf8(druh))) << druh;
        }
        EXPECT_GT(rozpisy, 0);
        EXPECT_GT(radkyPolozek, 0);
        EXPECT_GT(valuty, 0);
        // A 10 % rate must appear in some document exactly when the agenda keeps VAT periods.
        EXPECT_EQ(dalsiSazba > 0, viceSazeb);
    }
}

} // namespace

namespace {

// Outcome of one tool run: the exit code and standard output decoded as UTF-8.
struct Beh {
    int kod;
    QString vystup;
};

// Runs the tool built at ARVELO_DOKLAD_TOOL with the given arguments and waits up to two minutes;
// standard error is not read.
Beh spustit(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Leak detection is off for the child, so that in an AddressSanitizer build a leak report
    // cannot change the exit code being tested.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ARVELO_DOKLAD_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// The command line: a journal line's document as text, its view as a
// picture, and the exit codes.
TEST_F(DemoDocuments, CommandLineTool) {
    const QString agenda = root() + QStringLiteral("AGENDA.001");
    // Looks a document up by journal line number 40 rather than by source and number.
    const Beh text =
        spustit({agenda, QStringLiteral("001"), QStringLiteral("--radek"), QStringLiteral("40")});
    EXPECT_EQ(text.kod, 0);
    EXPECT_TRUE(text.vystup.contains(QStringLiteral("\nNazevDruhu: ")))
        << text.vystup.toStdString();
    EXPECT_TRUE(text.vystup.contains(QStringLiteral("\nŘádky: "))) << text.vystup.toStdString();

    // The picture goes into the temporary agenda folder, so it is removed with it.
    const QString obrazek = s_agenda->agenda() + QStringLiteral("fv.png");
    EXPECT_EQ(spustit({agenda, QStringLiteral("001"), QStringLiteral("FV"), QStringLiteral("1"),
                       QStringLiteral("--png"), obrazek})
                  .kod,
              0);
    const QImage nakresleno(obrazek);
    EXPECT_FALSE(nakresleno.isNull());
    // Wider than 600 pixels, so an actual rendering was written rather than an empty image.
    EXPECT_GT(nakresleno.width(), 600);

    // Exit code 1 when the document does not exist, whether asked for by number or by journal
    // line.
    EXPECT_EQ(
        spustit({agenda, QStringLiteral("001"), QStringLiteral("FV"), QStringLiteral("999999")})
            .kod,
        1);
    EXPECT_EQ(spustit({agenda, QStringLiteral("001"), QStringLiteral("--radek"),
                       QStringLiteral("99999999")})
                  .kod,
              1);
    // Exit code 2 when the document number is missing or is not a number.
    EXPECT_EQ(spustit({agenda, QStringLiteral("001"), QStringLiteral("FV")}).kod, 2);
    EXPECT_EQ(
        spustit({agenda, QStringLiteral("001"), QStringLiteral("FV"), QStringLiteral("x")}).kod, 2);
    // Exit code 3 when the picture cannot be written because its folder does not exist.
    EXPECT_EQ(
        spustit({agenda, QStringLiteral("001"), QStringLiteral("FV"), QStringLiteral("1"),
                 QStringLiteral("--png"), s_agenda->agenda() + QStringLiteral("chybi/fv.png")})
            .kod,
        3);
}

} // namespace

namespace {

// The view of one document of every register, laid out: no two visible
// controls of a panel overlap, and the title names the kind.
TEST_F(DemoDocuments, ViewOfEveryRegisterIsLaidOutCleanly) {
    app::ScriptedPrompts prompts;
    app::THlavniData data(prompts, test::ceskeFormaty());
    data.Kontext.AdresarAgendy = root() + QStringLiteral("AGENDA.001/");
    data.SazbyDPH.Nacist(data.Kontext.AdresarAgendy);
    const QByteArray slozka = qgetenv("ARVELO_SCREENSHOTS");
    int ukazano = 0;
    // Every document window run in this test comes through this handler. The handler shows the
    // window, lets it lay out, checks it, optionally saves it and counts it.
    prompts.onDialog = [&](QDialog& d) {
        // Only document windows are expected to run here, so the dialog is cast directly.
        auto& okno = static_cast<TfrmZdrojDoklad&>(d);
        okno.show();
        // Processes pending events so that layouts have placed the controls before their geometry
        // is compared.
        QApplication::processEvents();
        EXPECT_EQ(okno.windowTitle(), okno.Doklad().NazevDruhu + QStringLiteral(" - náhled"));
        QList<QWidget*> ovladace;
        // Collects only visible line edits, labels and buttons; frames, panels and other
        // containers may overlap freely.
        for (QWidget* w : okno.findChildren<QWidget*>()) {
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) ||
                                   qobject_cast<QPushButton*>(w))) {
                ovladace << w;
            }
        }
        EXPECT_GT(ovladace.size(), 20);
        // Compares each pair once. Both rectangles are mapped into the window's coordinates, so
        // controls on different panels can be compared.
        for (int i = 0; i < ovladace.size(); ++i) {
            for (int j = i + 1; j < ovladace.size(); ++j) {
                const QRect a(ovladace[i]->mapTo(&okno, QPoint()), ovladace[i]->size());
                const QRect b(ovladace[j]->mapTo(&okno, QPoint()), ovladace[j]->size());
                EXPECT_FALSE(a.intersects(b)) << ovladace[i]->objectName().toStdString() << " / "
                                              << ovladace[j]->objectName().toStdString();
            }
        }
        if (!slozka.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(slozka));
            EXPECT_TRUE(okno.grab().save(QString::fromLocal8Bit(slozka) +
                                         QStringLiteral("/demo_%1.png").arg(ukazano)));
        }
        ++ukazano;
        return false;
    };
    // Document number 1 of every known source; the count afterwards expects eight windows.
    for (const QString& zdroj : ZnameZdroje()) {
        SCOPED_TRACE(zdroj.toStdString());
        EXPECT_EQ(ZobrazZdrojDoklad(data, nullptr, QStringLiteral("001"), zdroj, 1), 0);
    }
    EXPECT_EQ(ukazano, 8);
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
