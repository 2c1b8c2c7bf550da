/*
 * Builds a small agenda in SetUp with bank, cash, invoice and stock documents and their line and
 * distribution tables. It then opens the document view through ZobrazZdrojDoklad and inspects it
 * from the prompts' dialog handler while the dialog runs. Checks cover which grid columns and
 * header boxes each document kind shows, an invoice's foreign amounts, the texts window, failed
 * lookups with their warnings, Esc and minimising. Helpers find controls by object name and judge
 * visibility relative to the window, so checks hold whether or not it is on screen.
 */
#include "document_fixture.h"
#include "documents/document_window.h"
#include "documents/texts_window.h"
#include "support/test_application.h"
#include "ui/mem_table_model.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::documents;
using test::kc;

namespace {

[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// With ARVELO_SCREENSHOTS set, the windows are also saved as pictures there.
void screenshot(QWidget& w, const QString& name) {
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(dir) + u'/' + name + ".png"));
        w.hide();
    }
}

class DocumentWindow : public ::testing::Test {
protected:
    // Declared before data, so the agenda folder outlives the main data when the fixture is
    // destroyed.
    test::DokladovaAgenda agenda;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::ceskeFormaty()};

    // Every line and distribution table is created empty first, so each one exists even for
    // documents that get no lines, such as cash document 3.
    void SetUp() override {
        for (const char* t :
             {"POLUCDBK", "POLUCDPK", "POLUCDID", "POLUCDKZ", "POLUCDKP", "PFAKTPOL", "VFAKTPOL",
              "SKSEZPOL", "ROZPUBK", "ROZPUPK", "ROZPUID", "ROZPUKZ", "ROZPUKP"}) {
            agenda.vytvorit(t);
        }
        // Bank document 1 is marked Vydej and gets two distribution rows and no item lines.
        firma("BANKKNIH", 1, true);
        agenda.pridat("ROZPUBK", {{"CisDokladu", 1},
                                  {"Popis", "Úhrada faktury FP240007"},
                                  {"Castka", kc("12100")},
                                  {"UcMD", "321100"},
                                  {"UcD", "221100"},
                                  {"Stred", "BRNO"}});
        agenda.pridat("ROZPUBK", {{"CisDokladu", 1},
                                  {"Popis", "Bankovní poplatek"},
                                  {"Castka", kc("35")},
                                  {"UcMD", "568100"},
                                  {"UcD", "221100"}});
        firma("POKLKNIH", 1, false);
        // Cash document 1 gets its items in reverse Poradi order, 2 before 1, so seeing Cukr first
        // shows the window sorted them.
        agenda.pridat("POLUCDPK", {{"CISLO", 1},
                                   {"Poradi", 2},
                                   {"Popis", "Káva"},
                                   {"TextMJ", "kg"},
                                   {"PocetMJ", kc("2")},
                                   {"SazbaDPH", kc("12")},
                                   {"Cena", kc("320")},
                                   {"PrKont", "PK001"},
                                   {"Cleneni", "19Ř40"}});
        agenda.pridat("POLUCDPK", {{"CISLO", 1}, {"Poradi", 1}, {"Popis", "Cukr"}});
        // Cash document 2 gets only a distribution row; document 3 gets neither kind of line.
        firma("POKLKNIH", 2, true);
        agenda.pridat(
            "ROZPUPK",
            {{"CisDokladu", 2}, {"Popis", "Nájem"}, {"UcMD", "518100"}, {"UcD", "211100"}});
        firma("POKLKNIH", 3, true); // no lines at all

        // Invoice 1 is in EUR at rate 25. Its foreign bases are 10, 20 and 100 at 0, 12 and 21 %.
        // Each home base is the foreign base times 25 (250, 500, 2500), and so are the home VAT
        // amounts 60 and 525.
        agenda.pridat("VFAKTURY", {{"Cislo", 1},
                                   {"Doklad", "FV240001"},
                                   {"Popis", "Dodávka oken"},
                                   {"O_NazevOb", "Okna Morava s.r.o."},
                                   {"O_Jmeno", "Ing. Jan Novák"},
                                   {"O_UliceOb", "Dlouhá 12"},
                                   {"O_MestoOb", "Olomouc"},
                                   {"O_PscOb", "779 00"},
                                   {"O_StatOb", "Česká republika"},
                                   {"O_ICO", "25596641"},
                                   {"O_DIC", "CZ25596641"},
                                   {"Vystaveno", host::Variant::date(45300)},
                                   {"DatUcPr", host::Variant::date(45300)},
                                   {"PlnenoDPH", host::Variant::date(45300)},
                                   {"Splatno", host::Variant::date(45314)},
                                   {"CObjednavk", "OBJ-77"},
                                   {"ZpDopravy", "Přepravní služba"},
                                   {"VarSymbol", "240001"},
                                   {"Uhrada", "příkazem"},
                                   {"TextPredFa", "Fakturujeme Vám:"},
                                   {"TextZaFa", "Děkujeme."},
                                   {"Mena", "EUR"},
                                   {"PocetJedn", 1},
                                   {"Kurs", kc("25")},
                                   {"Zaklad_0", kc("250")},
                                   {"ValutyZak0", kc("10")},
                                   {"SazbaDPH1", kc("12")},
                                   {"Zaklad_1", kc("500")},
                                   {"DPH_1", kc("60")},
                                   {"ValutyZak1", kc("20")},
                                   {"ValutyDPH1", kc("2.4")},
                                   {"SazbaDPH2", kc("21")},
                                   {"Zaklad_2", kc("2500")},
                                   {"DPH_2", kc("525")},
                                   {"ValutyZak2", kc("100")},
                                   {"ValutyDPH2", kc("21")}});
        agenda.pridat("VFAKTPOL", {{"Cislo", 1},
                                   {"Poradi", 1},
                                   {"Popis", "Okno dvoukřídlé"},
                                   {"CisloKat", "OK-120"},
                                   {"TextMJ", "ks"},
                                   {"PocetMJ", kc("4")},
                                   {"SazbaDPH", kc("21")},
                                   {"Cena", kc("625")},
                                   {"Valuty", kc("25")}});
        // Invoice 2 has one line but no currency and no VAT rows.
        agenda.pridat("VFAKTURY", {{"Cislo", 2}, {"Doklad", "FV240002"}});
        agenda.pridat("VFAKTPOL", {{"Cislo", 2}, {"Poradi", 1}, {"Popis", "Servis"}});

        // Stock document 1, type A, carries a received document number and an invoice reference;
        // stock document 2 is type S with only a received document number.
        agenda.pridat("SKSEZDOK", {{"CDokladu", 1},
                                   {"Typ", "A"},
                                   {"DSkamaPohy", "A"},
                                   {"CisloDokla", "SK240001"},
                                   {"PrimDoklad", "DL-5531"},
                                   {"VyrizFaktu", "FP240003"},
                                   {"Popis", "Dodávka na stavbu"}});
        agenda.pridat("SKSEZPOL", {{"TypDokladu", "A"},
                                   {"CDokladu", 1},
                                   {"CisloPoloz", 1},
                                   {"Poradi", 1},
                                   {"Nazev", "Cement 25 kg"},
                                   {"Katalog", "CEM-25"},
                                   {"MJ", "pytel"},
                                   {"PocetMJ", kc("40")},
                                   {"Cena", kc("3600")},
                                   {"UcetMD", "112100"},
                                   {"UcetD", "321100"}});
        agenda.pridat("SKSEZDOK", {{"CDokladu", 2}, {"Typ", "S"}, {"PrimDoklad", "DL-1"}});
        // Attached last, once all tables exist, which also loads the VAT rates from the agenda
        // folder.
        agenda.pripojit(data);
    }

    // Header record shared by bank and cash documents. vydej sets the Vydej flag, which the tests
    // see as a Výdajový rather than a Příjmový title. The document number text is DOK followed by
    // cislo.
    void firma(const char* tabulka, int cislo, bool vydej) {
        agenda.pridat(tabulka, {{"Cislo", cislo},
                                {"Vydej", vydej},
                                {"Doklad", "DOK" + QString::number(cislo)},
                                {"AdNazev", "Stavby Haná"},
                                {"PrKont", "PR1"},
                                {"Pozn", "Poznámka k dokladu"},
                                {"VarSym", "777"}});
    }

    // Opens the document window the way the movements window does; the test
    // looks at it while it is "shown".
    int zobrazit(const char* zdroj, int zRadek, const std::function<void(TfrmZdrojDoklad&)>& pri,
                 const QString& obrazek = {}) {
        // The handler receives the running dialog, saves a screenshot when a name was given, then
        // hands the window to the test's checks.
        prompts.onDialog = [&](QDialog& d) {
            auto* okno = qobject_cast<TfrmZdrojDoklad*>(&d);
            EXPECT_NE(okno, nullptr);
            if (okno) {
                if (!obrazek.isEmpty()) {
                    screenshot(*okno, obrazek);
                }
                pri(*okno);
            }
            return false;
        };
        // Returns the lookup's result: 0 when the window ran, -1 in the cases where the tests
        // expect a warning instead.
        return ZobrazZdrojDoklad(data, nullptr, QStringLiteral("001"), QString::fromLatin1(zdroj),
                                 zRadek);
    }

    // Uses isVisibleTo on the window, so the answer follows the window's own layout even when it
    // is not on screen. A missing control fails the test and counts as hidden.
    static bool vidi(TfrmZdrojDoklad& okno, const char* jmeno) {
        auto* w = okno.findChild<QWidget*>(QLatin1String(jmeno));
        EXPECT_NE(w, nullptr) << jmeno;
        return w && w->isVisibleTo(&okno);
    }
    // Tries a line edit, then a label, then a plain text box of that name. The first match gives
    // the text; if none matches, a failure is recorded and an empty string returned.
    static QString text(TfrmZdrojDoklad& okno, const char* jmeno) {
        if (auto* e = okno.findChild<QLineEdit*>(QLatin1String(jmeno))) {
            return e->text();
        }
        if (auto* l = okno.findChild<QLabel*>(QLatin1String(jmeno))) {
            return l->text();
        }
        if (auto* p = okno.findChild<QPlainTextEdit*>(QLatin1String(jmeno))) {
            return p->toPlainText();
        }
        ADD_FAILURE() << jmeno;
        return {};
    }
    // True when the grid column for the field is not hidden; an unknown field fails the test
    // through its negative index.
    static bool sloupec(TfrmZdrojDoklad& okno, const char* pole) {
        const int i = okno.SloupecPole(QString::fromLatin1(pole));
        EXPECT_GE(i, 0) << pole;
        return !okno.grPolozky()->isColumnHidden(i);
    }
};

// Cash documents: item lines show the item columns, distribution lines the
// accounts; the header's posting template only goes with item lines.
TEST_F(DocumentWindow, CashDocumentColumnsFollowTheKindOfLines) {
    // Counts handler calls, so a document whose window never ran leaves the final count short of
    // three.
    int ukazano = 0;
    ASSERT_EQ(
        zobrazit("PK", 1,
                 [&](TfrmZdrojDoklad& okno) {
                     ++ukazano;
                     EXPECT_EQ(okno.windowTitle(),
                               QStringLiteral("Příjmový pokladní doklad - náhled"));
                     // Cash document 1 has item lines, so the item panel shows, with item columns
                     // and without account columns.
                     EXPECT_TRUE(vidi(okno, "panItems"));
                     for (const char* pole : {"Predkontace", "CleneniDPH", "PocetMJ", "TextMJ"}) {
                         EXPECT_TRUE(sloupec(okno, pole)) << pole;
                     }
                     for (const char* pole : {"UcMD", "UcD", "Sleva", "Katalog", "ValutyCena"}) {
                         EXPECT_FALSE(sloupec(okno, pole)) << pole;
                     }
                     EXPECT_TRUE(sloupec(okno, "Cena"));
                     EXPECT_TRUE(vidi(okno, "edtPredkontace"));
                     // Sorted by Poradi, the first current.
                     EXPECT_EQ(okno.mtPolozky().value(u"Popis").toString(), QStringLiteral("Cukr"));
                     EXPECT_EQ(okno.grPolozky()->currentIndex().row(), 0);
                     EXPECT_FALSE(vidi(okno, "lblPromenna1"));
                     EXPECT_FALSE(vidi(okno, "edtPromenna1"));
                     // For this cash document the first variable pair stays hidden; the third box
                     // holds VarSym and the second holds Pozn.
                     EXPECT_EQ(text(okno, "lblPromenna4"), QStringLiteral("Platby"));
                     EXPECT_EQ(text(okno, "edtPromenna3"), QStringLiteral("777"));
                     EXPECT_EQ(text(okno, "edtPromenna2"), QStringLiteral("Poznámka k dokladu"));
                     for (const char* x : {"edtUhrada", "edtDatSkPoh", "edtUhrazeno"}) {
                         EXPECT_FALSE(vidi(okno, x)) << x;
                     }
                     EXPECT_FALSE(vidi(okno, "btnTexty"));
                     EXPECT_FALSE(vidi(okno, "bvlTexty"));
                 }),
        0);
    ASSERT_EQ(zobrazit(
                  "PK", 2,
                  [&](TfrmZdrojDoklad& okno) {
                      ++ukazano;
                      EXPECT_EQ(okno.windowTitle(),
                                QStringLiteral("Výdajový pokladní doklad - náhled"));
                      // Document 2 has only distribution rows, so the grid shows the account
                      // columns and the header's posting template is hidden.
                      EXPECT_TRUE(okno.Doklad().JeRozpis);
                      for (const char* pole :
                           {"Predkontace", "CleneniDPH", "PocetMJ", "TextMJ", "Sleva", "Katalog"}) {
                          EXPECT_FALSE(sloupec(okno, pole)) << pole;
                      }
                      EXPECT_TRUE(sloupec(okno, "UcMD"));
                      EXPECT_TRUE(sloupec(okno, "UcD"));
                      EXPECT_FALSE(vidi(okno, "lblPredkontace"));
                      EXPECT_FALSE(vidi(okno, "edtPredkontace"));
                  },
                  QStringLiteral("pokladni_doklad_rozpis")),
              0);
    // Without lines: no line panel, the header's posting template stays.
    ASSERT_EQ(zobrazit("PK", 3,
                       [&](TfrmZdrojDoklad& okno) {
                           ++ukazano;
                           EXPECT_FALSE(vidi(okno, "panItems"));
                           EXPECT_TRUE(vidi(okno, "edtPredkontace"));
                           EXPECT_EQ(text(okno, "edtPredkontace"), QStringLiteral("PR1"));
                       }),
              0);
    EXPECT_EQ(ukazano, 3);
    // Object names of every dialog run, one entry per showing.
    EXPECT_EQ(prompts.dialogsRun, QStringList(3, QStringLiteral("frmZdrojDoklad")));
}

// A foreign-currency invoice: the foreign price column and the foreign
// amounts under the currency; texts through their own window.
TEST_F(DocumentWindow, ForeignCurrencyInvoiceWithTexts) {
    // Filled by the nested handler when the texts window opens from inside the document window.
    QStringList texty;
    ASSERT_EQ(
        zobrazit(
            "FV", 1,
            [&](TfrmZdrojDoklad& okno) {
                EXPECT_EQ(okno.windowTitle(), QStringLiteral("Faktura vystavená - náhled"));
                EXPECT_TRUE(sloupec(okno, "ValutyCena"));
                EXPECT_FALSE(sloupec(okno, "Cena"));
                EXPECT_FALSE(sloupec(okno, "UcMD"));
                EXPECT_FALSE(sloupec(okno, "UcD"));
                EXPECT_TRUE(sloupec(okno, "Katalog"));
                EXPECT_TRUE(sloupec(okno, "Sleva"));
                // The currency label names EUR and the totals are the foreign amounts, written
                // with Czech decimal commas. The base is 10 + 20 + 100 = 130,00 and VAT is 0 +
                // 2,40 + 21 = 23,40, together 153,40. Row 2 gives 100 + 21 = 121,00.
                EXPECT_EQ(text(okno, "lblMena"), QStringLiteral("EUR"));
                EXPECT_EQ(text(okno, "lblSazbaDPH0"), QStringLiteral("0 %"));
                EXPECT_EQ(text(okno, "lblZaklad0"), QStringLiteral("10,00"));
                EXPECT_EQ(text(okno, "lblDPH0"), QStringLiteral("0,00"));
                EXPECT_EQ(text(okno, "lblSazbaDPH1"), QStringLiteral("12 %"));
                EXPECT_EQ(text(okno, "lblDPH1"), QStringLiteral("2,40"));
                EXPECT_EQ(text(okno, "lblCelkem2"), QStringLiteral("121,00"));
                EXPECT_EQ(text(okno, "lblZakladSuma"), QStringLiteral("130,00"));
                EXPECT_EQ(text(okno, "lblDPHSuma"), QStringLiteral("23,40"));
                EXPECT_EQ(text(okno, "lblCelkemSuma"), QStringLiteral("153,40"));
                // Only rows 0 to 2 carry rates on this invoice, so their four labels each show and
                // rows 3 to 6 are hidden.
                for (int n = 0; n <= 6; ++n) {
                    const bool ma = n <= 2;
                    for (const char* l : {"lblSazbaDPH", "lblZaklad", "lblDPH", "lblCelkem"}) {
                        EXPECT_EQ(vidi(okno, QByteArray(l + QByteArray::number(n)).constData()), ma)
                            << l << n;
                    }
                }
                // For an issued invoice the first variable pair holds CObjednavk and the fourth
                // holds Splatno.
                EXPECT_EQ(text(okno, "lblPromenna1"), QStringLiteral("Objedn. číslo"));
                EXPECT_EQ(text(okno, "edtPromenna1"), QStringLiteral("OBJ-77"));
                // The multi-line box holds the mode of transport, not a note.
                EXPECT_EQ(text(okno, "edtPromenna2"), QStringLiteral("Přepravní služba"));
                EXPECT_EQ(text(okno, "lblPromenna4"), QStringLiteral("Splatnosti"));
                // The expected text is the stored day count 45314 added to the base day, formatted
                // with the data's Czech formats.
                EXPECT_EQ(text(okno, "edtPromenna4"),
                          data.Formaty().dateText(QDate(1899, 12, 30).addDays(45314)));
                EXPECT_EQ(text(okno, "edtFirma"), QStringLiteral("Okna Morava s.r.o."));
                // Long texts show their beginning.
                EXPECT_EQ(okno.findChild<QLineEdit*>(QStringLiteral("edtFirma"))->cursorPosition(),
                          0);
                EXPECT_EQ(text(okno, "edtUhrada"), QStringLiteral("příkazem"));
                EXPECT_TRUE(vidi(okno, "edtUhrada"));
                EXPECT_TRUE(vidi(okno, "btnTexty"));
                EXPECT_TRUE(vidi(okno, "bvlTexty"));
                // Replaces the handler while the document window is still running, so the next
                // dialog, the texts window opened by btnTexty, is caught here.
                prompts.onDialog = [&](QDialog& d) {
                    auto* t = qobject_cast<TfrmTexty*>(&d);
                    EXPECT_NE(t, nullptr);
                    if (t) {
                        screenshot(*t, QStringLiteral("texty"));
                        EXPECT_EQ(t->windowTitle(), QStringLiteral("Texty"));
                        texty << t->edtTextPred()->toPlainText() << t->edtTextZa()->toPlainText();
                    }
                    return false;
                };
                okno.findChild<QPushButton*>(QStringLiteral("btnTexty"))->click();
            },
            QStringLiteral("faktura_valuty")),
        0);
    // Text before and after the invoice, in that order, from TextPredFa and TextZaFa.
    EXPECT_EQ(texty,
              (QStringList{QStringLiteral("Fakturujeme Vám:"), QStringLiteral("Děkujeme.")}));
    EXPECT_EQ(prompts.dialogsRun,
              (QStringList{QStringLiteral("frmZdrojDoklad"), QStringLiteral("frmTexty")}));

    // Invoice 2 has no currency: the home price column shows, the currency label is empty, and
    // only the 0 % row is visible.
    ASSERT_EQ(zobrazit("FV", 2,
                       [&](TfrmZdrojDoklad& okno) {
                           EXPECT_TRUE(sloupec(okno, "Cena"));
                           EXPECT_FALSE(sloupec(okno, "ValutyCena"));
                           EXPECT_EQ(text(okno, "lblMena"), QString());
                           EXPECT_FALSE(vidi(okno, "lblSazbaDPH1"));
                           EXPECT_TRUE(vidi(okno, "lblSazbaDPH0"));
                       }),
              0);
}

// Stock documents: "Doklad došlý" only on a received delivery note.
TEST_F(DocumentWindow, StockDocumentShowsReceivedDocumentOnlyForDeliveryNotes) {
    ASSERT_EQ(zobrazit(
                  "SK", 1,
                  [&](TfrmZdrojDoklad& okno) {
                      // Stock document 1 (Typ A, DSkamaPohy A) shows as Přijatý dodací list. Its
                      // third variable pair holds PrimDoklad, the first VyrizFaktu and the second
                      // Popis.
                      EXPECT_EQ(okno.windowTitle(), QStringLiteral("Přijatý dodací list - náhled"));
                      EXPECT_TRUE(vidi(okno, "edtPromenna3"));
                      EXPECT_EQ(text(okno, "lblPromenna3"), QStringLiteral("Doklad došlý"));
                      EXPECT_EQ(text(okno, "edtPromenna3"), QStringLiteral("DL-5531"));
                      EXPECT_EQ(text(okno, "edtPromenna1"), QStringLiteral("FP240003"));
                      EXPECT_EQ(text(okno, "edtPromenna2"), QStringLiteral("Dodávka na stavbu"));
                      EXPECT_FALSE(vidi(okno, "edtPromenna4"));
                      // A stock document hides the accounting boxes and their labels but shows the
                      // stock movement date.
                      for (const char* x : {"Ucet", "Predkontace", "CleneniDPH", "Uhrada",
                                            "DatUcPr", "PlnenoDPH", "Uhrazeno"}) {
                          EXPECT_FALSE(vidi(okno, (QByteArray("edt") + x).constData())) << x;
                          EXPECT_FALSE(vidi(okno, (QByteArray("lbl") + x).constData())) << x;
                      }
                      EXPECT_TRUE(vidi(okno, "edtDatSkPoh"));
                      EXPECT_TRUE(vidi(okno, "btnTexty"));
                      // The designed columns: accounts of the stock items shown.
                      EXPECT_TRUE(sloupec(okno, "UcMD"));
                      EXPECT_TRUE(sloupec(okno, "Katalog"));
                  },
                  QStringLiteral("skladovy_doklad")),
              0);
    ASSERT_EQ(zobrazit("SK", 2,
                       [&](TfrmZdrojDoklad& okno) {
                           // Stock document 2 (Typ S) shows as Skladová příjemka, and its
                           // PrimDoklad is not shown.
                           EXPECT_EQ(okno.windowTitle(),
                                     QStringLiteral("Skladová příjemka - náhled"));
                           EXPECT_FALSE(vidi(okno, "edtPromenna3"));
                           EXPECT_FALSE(vidi(okno, "lblPromenna3"));
                       }),
              0);
}

// Every showing starts from the design: a bank document's hidden boxes are
// back for the invoice shown next.
TEST_F(DocumentWindow, EveryShowingStartsFromTheDesign) {
    // The bank document must run first: its hidden boxes and UcMD column are what the invoice
    // check afterwards would inherit if state carried over.
    ASSERT_EQ(zobrazit(
                  "BK", 1,
                  [&](TfrmZdrojDoklad& okno) {
                      EXPECT_EQ(okno.windowTitle(),
                                QStringLiteral("Výdajový bankovní doklad - náhled"));
                      EXPECT_FALSE(vidi(okno, "edtPromenna1"));
                      EXPECT_FALSE(vidi(okno, "edtUhrada"));
                      EXPECT_TRUE(sloupec(okno, "UcMD"));
                  },
                  QStringLiteral("bankovni_doklad")),
              0);
    ASSERT_EQ(zobrazit("FV", 2,
                       [&](TfrmZdrojDoklad& okno) {
                           EXPECT_TRUE(vidi(okno, "edtPromenna1"));
                           EXPECT_TRUE(vidi(okno, "edtUhrada"));
                           EXPECT_FALSE(sloupec(okno, "UcMD"));
                       }),
              0);
}

// A failed lookup shows its message and no window.
TEST_F(DocumentWindow, FailedLookupShowsNoWindow) {
    bool ukazano = false;
    // Invoice 99 does not exist, so the lookup warns and returns -1 without running a dialog.
    EXPECT_EQ(zobrazit("FV", 99, [&](TfrmZdrojDoklad&) { ukazano = true; }), -1);
    // Source codes are matched by case here: lowercase bk is reported as an unknown type.
    EXPECT_EQ(zobrazit("bk", 1, [&](TfrmZdrojDoklad&) { ukazano = true; }), -1);
    EXPECT_FALSE(ukazano);
    EXPECT_TRUE(prompts.dialogsRun.isEmpty());
    // Warnings are recorded in call order, the not-found one first and the unknown-type one
    // second.
    EXPECT_EQ(prompts.texts(app::MessageKind::Warning),
              (QStringList{QStringLiteral("Zdrojový doklad nebyl nalezen."),
                           QStringLiteral("Neznámý typ zdrojového dokladu.")}));
}

// Esc closes the view like "Zavřít"; an empty text shows an empty box.
TEST_F(DocumentWindow, EscClosesAndEmptyTextsStayEmpty) {
    TfrmZdrojDoklad okno(data);
    // Loads invoice 2 into a window built directly, bypassing ZobrazZdrojDoklad and the prompts
    // handler.
    ASSERT_EQ(okno.Nacist(QStringLiteral("001"), QStringLiteral("FV"), 2), 0);
    okno.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape sent as a key press hides the dialog and sets its result to Rejected.
    QApplication::sendEvent(&okno, &esc);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.result(), QDialog::Rejected);

    // Built from two null strings; both boxes must come out empty and read-only.
    TfrmTexty texty{QString(), QString()};
    EXPECT_EQ(texty.edtTextPred()->toPlainText(), QString());
    EXPECT_EQ(texty.edtTextZa()->toPlainText(), QString());
    EXPECT_TRUE(texty.edtTextPred()->isReadOnly());
}

} // namespace

namespace {

// Minimising the view minimises the window it was opened from.
TEST_F(DocumentWindow, MinimisingMinimisesTheApplication) {
    QWidget hlavni;
    hlavni.show();
    // Passed as the parent; minimising the view must minimise it as well.
    TfrmZdrojDoklad okno(data, &hlavni);
    ASSERT_EQ(okno.Nacist(QStringLiteral("001"), QStringLiteral("FV"), 2), 0);
    okno.show();
    okno.setWindowState(Qt::WindowMinimized);
    // Lets the state change go through the event loop before the parent's state is read.
    QApplication::processEvents();
    EXPECT_TRUE(hlavni.isMinimized());
}

} // namespace
