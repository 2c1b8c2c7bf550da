/*
 * Tests the comparison of one report line across all groups: PorovnavanyRadek picks what can be
 * compared, NaplnitPorovnani fills mtPorovSkupiny in one pass, TextyPorovnani and TvarSkupiny give
 * the wording, and TfrmPorovnani shows ranks, statistics and a footer sum. A randomised test
 * checks the one-pass fill against a reference that rebuilds each group's lines with
 * NaplnitSestavu. The Comparison fixture fills mtSkupiny and mtObraty directly, makes a line
 * current with NaplnitSestavu, and calls TPohledyVysledovky::PorovnaniUctu, which runs the dialog
 * through ScriptedPrompts and must restore the current group and line afterwards. RecordedViews
 * records the calls the comparison window makes to print, export and open an account card.
 */
#include "../compute/agenda_fixture.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "support/test_application.h"
#include "ui/footer_grid.h"
#include "views/comparison.h"
#include "views/comparison_window.h"
#include "views/other_views.h"
#include "views/report_lines.h"
#include "views/result_views.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>
#include <random>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// Named only for its initialisation; nothing in this file reads it.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// The parse result is dereferenced without a check, so each literal must be valid Currency text;
// the literals use a decimal point.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Saves a picture of the widget only when ARVELO_SCREENSHOTS is set.
void snimek(QWidget& w, const char* jmeno) {
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(jmeno));
    }
}

// Only the account card, print and export leave an entry in calls; every other view is a no-op.
class RecordedViews final : public views::TDalsiPohledy {
public:
    QStringList calls;
    void NacistPohyby(const QString&, const QString&, const QString&, int) override {}
    void PodilUctu() override {}
    void PorovnaniUctu(const QString&) override {}
    void KartaUctu(const QString& u, const QString&) override { calls << "Karta " + u; }
    void DetailSkupiny(const views::TDetailSkupiny&) override {}
    void TabulkaSkupin() override {}
    void Graf() override {}
    void TiskSestavy(int u) override { calls << QStringLiteral("Tisk %1").arg(u); }
    void ExportSestavy(int u) override { calls << QStringLiteral("Export %1").arg(u); }
    void VyberSablonyExportu(int, bool) override {}
};

// mtObraty and mtSkupiny filled directly, as the computation leaves them.
class Comparison : public ::testing::Test {
protected:
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    RecordedViews ostatni;
    views::TPohledyVysledovky pohledy{data, ostatni};

    // The display mode starts at 0 and the run is grouped by orders, so texts speak of orders and
    // every group's lines come from the detailed mode.
    void SetUp() override {
        data.Volby.TypZobrazeni = 0;
        compute::TNastaveniBehu n;
        n.Seskupit = true;
        n.SeskupitDle = compute::Zakazky;
        pohledy.NastavitBeh(n);
    }

    // Appends one turnover row for a group key and account, with its cost flag and the name "Účet"
    // plus the account.
    void row(const QString& key, const QString& ucet, bool cost, Currency omd, Currency od) {
        data.mtObraty.appendRecord({key, ucet, omd, od, Currency(), Currency(), cost,
                                    QStringLiteral("Účet %1").arg(ucet)});
    }
    // A group row with a code, a name and a result; the result is what the result line compares.
    void group(const QString& key, const QString& name, Currency hv = Currency()) {
        ui::TMemTable& s = data.mtSkupiny;
        s.append();
        s.setValue(u"Zkratka", key);
        s.setValue(u"Nazev", name);
        s.setValue(u"HospVysl", hv);
        s.post();
    }
    // Five orders; 518300 in three of them, one of which has it at zero.
    void pet() {
        group("", "[záznamy bez zakázky]", kc("-5"));
        group("Z1", "Most", kc("100"));
        group("Z2", "Silnice", kc("-20.5"));
        group("Z3", "Tunel", kc("0"));
        group("Z4", "Lávka", kc("7"));
        row("Z1", "518300", true, kc("300"), kc("0"));
        row("z1", "602100", false, kc("0"), kc("400")); // spelt otherwise: still Z1
        row("Z2", "518300", true, kc("50"), kc("50"));
        row("Z2", "521000", true, kc("20.5"), kc("0"));
        row("Z4", "518300", true, kc("10"), kc("0"));
        row("Z4", "518400", true, kc("1"), kc("0"));
        row("", "521000", true, kc("5"), kc("0"));
        data.mtSkupiny.first();
    }
    // Makes the line of the current group (built with the display mode) current.
    void radek(const QString& ucet, int typUctu = 0) {
        views::NaplnitSestavu(data, false);
        ui::TMemTable& t = data.mtSestava;
        // The first line that matches becomes current; a section of 0 accepts any section.
        for (t.first(); !t.eof(); t.next()) {
            if (t.value(u"Ucet").toString() == ucet &&
                (typUctu == 0 || t.value(u"TypUctu").toInt() == typUctu)) {
                return;
            }
        }
        // When nothing matches, the cursor is left at the end of mtSestava and the test is marked
        // failed.
        ADD_FAILURE() << "no line " << ucet.toStdString();
    }
    QStringList rows() {
        QStringList out;
        ui::TMemTable& t = data.mtPorovSkupiny;
        // Rank, code and amount in the table's view order, with amounts as plain four-decimal
        // text.
        for (const ui::RecId id : t.viewIds()) {
            out << QStringLiteral("%1 %2 %3")
                       .arg(t.intAt(id, t.fieldIndex(u"Poradi")))
                       .arg(t.textAt(id, t.fieldIndex(u"Zkratka")))
                       .arg(t.currencyAt(id, t.fieldIndex(u"Castka")).toPlainString());
        }
        return out;
    }
    QString text(QWidget& w, const char* name) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
};

// The reference: every group's lines rebuilt with NaplnitSestavu and the line
// looked up among the visible ones, letter case ignored.
QStringList poSkupinach(app::THlavniData& data, const views::TPorovnavanyRadek& r) {
    QStringList out;
    ui::TMemTable& s = data.mtSkupiny;
    ui::TMemTable& t = data.mtSestava;
    // The current group is saved here and restored at the end, since each rebuild moves the
    // cursor.
    const ui::RecId puvodni = s.currentId();
    for (s.first(); !s.eof(); s.next()) {
        views::NaplnitSestavu(data, false);
        for (const ui::RecId id : t.viewIds()) {
            const QString ucet = t.textAt(id, t.fieldIndex(u"Ucet"));
            const int typUctu = int(t.intAt(id, t.fieldIndex(u"TypUctu")));
            bool shoda = false;
            // Accounts match without regard to letter case; a section line must also match the
            // section, and the result line is the one with an empty account and the result type.
            switch (r.druh) {
            case views::DruhPorovnani::Ucet:
                shoda = ucet.compare(r.ucet, Qt::CaseInsensitive) == 0;
                break;
            case views::DruhPorovnani::Oddil:
                shoda = ucet.compare(r.ucet, Qt::CaseInsensitive) == 0 && typUctu == r.typUctu;
                break;
            case views::DruhPorovnani::Vysledek:
                shoda = ucet.isEmpty() && t.intAt(id, t.fieldIndex(u"Typ")) == views::RadekVysledek;
                break;
            }
            if (shoda) {
                out << views::ZkratkaPorovnani(s.value(u"Zkratka").toString()) + u' ' +
                           s.value(u"Nazev").toString() + u' ' +
                           t.currencyAt(id, t.fieldIndex(u"Obrat")).toPlainString();
                // Only the first match in a group counts, so each group contributes at most one
                // entry, in mtSkupiny order.
                break;
            }
        }
    }
    s.gotoRecord(puvodni);
    return out;
}

// A single NaplnitPorovnani call; its rows must equal the reference element for element, including
// their order.
QStringList jednimPruchodem(app::THlavniData& data, const views::TPorovnavanyRadek& r) {
    EXPECT_TRUE(views::NaplnitPorovnani(data, r, data.Volby.TypZobrazeni));
    QStringList out;
    ui::TMemTable& t = data.mtPorovSkupiny;
    for (const ui::RecId id : t.viewIds()) {
        out << t.textAt(id, t.fieldIndex(u"Zkratka")) + u' ' +
                   t.textAt(id, t.fieldIndex(u"Nazev")) + u' ' +
                   t.currencyAt(id, t.fieldIndex(u"Castka")).toPlainString();
    }
    return out;
}

} // namespace

// On random turnovers (group keys in mixed letter case, accounts of both
// sections under shared prefixes, short accounts) every line that any group
// shows compares in one pass exactly as the per-group rebuild finds it, in
// every display mode.
TEST(ComparisonOnePass, EqualsThePerGroupRebuild) {
    const char* const ucty[] = {"501100", "501200", "518300", "518310", "518400", "521000",
                                "548100", "549000", "602100", "602110", "604000", "641000",
                                "6481",   "51",     "5a1000", "5A1000"};
    // Four fixed seeds keep the random data repeatable; each seed makes 3 to 8 groups, since 3 +
    // rng() % 6 runs from 3 to 8.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        app::ScriptedPrompts prompts;
        app::THlavniData data{prompts};
        std::mt19937 rng(seed);
        const int pocetSkupin = 3 + int(rng() % 6);
        for (int g = 0; g < pocetSkupin; ++g) {
            ui::TMemTable& s = data.mtSkupiny;
            s.append();
            s.setValue(u"Zkratka", g == 0 ? QString() : QStringLiteral("Z%1").arg(g));
            s.setValue(u"Nazev", QStringLiteral("Skupina %1").arg(g));
            s.setValue(u"HospVysl", Currency::fromRaw(std::int64_t(rng() % 2000000) - 1000000));
            s.post();
        }
        QSet<QString> videne;
        for (int i = 0; i < 60; ++i) {
            // g can equal the group count, giving a key such as Z5 when only groups 0 to 4 exist.
            const int g = int(rng() % unsigned(pocetSkupin + 1)); // one key without a group
            QString key = g == 0 ? QString() : QStringLiteral("Z%1").arg(g);
            if (rng() % 3 == 0) {
                // A third of the keys are lower-cased, so the comparison must match keys
                // regardless of letter case.
                key = key.toLower();
            }
            const QString ucet = QString::fromLatin1(ucty[rng() % std::size(ucty)]);
            // One row per group and account, letter case of the key ignored.
            const QString id = key.toLower() + u'|' + ucet.toLower();
            // A draw that repeats a key and account already seen, in any letter case, is skipped;
            // "5a1000" and "5A1000" under one key give one row.
            if (videne.contains(id)) {
                continue;
            }
            videne.insert(id);
            // The section follows the first digit, with exceptions both ways.
            const bool cost = (ucet.startsWith(u'5') != (ucet == u"548100" || ucet == u"641000"));
            data.mtObraty.appendRecord({key, ucet, Currency::fromRaw(std::int64_t(rng() % 5000000)),
                                        Currency::fromRaw(std::int64_t(rng() % 3000000)),
                                        Currency(), Currency(), cost,
                                        QStringLiteral("Účet %1").arg(ucet)});
        }
        // The lines to compare are always gathered in the detailed mode 0, then each mode is
        // checked, so a line missing from a mode must come out as missing in both lists.
        for (int mode = 0; mode < views::kPocetZobrazeni; ++mode) {
            data.Volby.TypZobrazeni = mode;
            // Every line of every group in the detailed mode is compared.
            QList<views::TPorovnavanyRadek> radky;
            QSet<QString> klice;
            const int puvodni = data.Volby.TypZobrazeni;
            data.Volby.TypZobrazeni = 0;
            ui::TMemTable& s = data.mtSkupiny;
            for (s.first(); !s.eof(); s.next()) {
                views::NaplnitSestavu(data, false);
                ui::TMemTable& t = data.mtSestava;
                for (const ui::RecId id : t.viewIds()) {
                    const auto r = views::PorovnavanyRadek(
                        t.textAt(id, t.fieldIndex(u"Ucet")), t.textAt(id, t.fieldIndex(u"Nazev")),
                        int(t.intAt(id, t.fieldIndex(u"TypUctu"))),
                        int(t.intAt(id, t.fieldIndex(u"Typ"))));
                    // Headings give no comparable line and so no key; lines are deduplicated by
                    // account and section across groups.
                    const QString k = r ? r->ucet + u'|' + QString::number(r->typUctu) : QString();
                    if (r && !klice.contains(k)) {
                        klice.insert(k);
                        radky << *r;
                    }
                }
            }
            data.Volby.TypZobrazeni = puvodni;
            s.first();
            // Fewer than eleven distinct lines would make the run too thin to mean much, so the
            // test stops.
            ASSERT_GT(radky.size(), 10);
            for (const views::TPorovnavanyRadek& r : radky) {
                EXPECT_EQ(jednimPruchodem(data, r), poSkupinach(data, r))
                    << "seed " << seed << " mode " << mode << " line " << r.ucet.toStdString()
                    << " section " << r.typUctu;
            }
        }
    }
}

TEST(ComparisonTexts, KindsWordsAndGroupingForms) {
    // A heading cannot be compared; a subtotal keeps its account pattern as its word, and the
    // section totals take the cost or revenue form.
    EXPECT_FALSE(views::PorovnavanyRadek("", "Náklady", 1, views::RadekNadpis));
    EXPECT_EQ(views::PorovnavanyRadek("518xxx", "", 1, 4)->slovo, "518xxx");
    EXPECT_EQ(views::PorovnavanyRadek("xxxxxx", "Výnosy celkem", 2, 4)->slovo, "výnosů");
    EXPECT_EQ(views::PorovnavanyRadek("xxxxxx", "Náklady celkem", 1, 4)->slovo, "nákladů");
    EXPECT_EQ(views::PorovnavanyRadek("", ">>>", 3, 5)->druh, views::DruhPorovnani::Vysledek);

    const auto r = *views::PorovnavanyRadek("518300", "Služby", 1, 1);
    // Mode 0 is by orders: the name goes in parentheses after the caption, and the legend adds
    // that groups without the account are not shown.
    views::TTextyPorovnani t = views::TextyPorovnani("Porovnání", r, 0);
    EXPECT_EQ(t.titulek, "Porovnání (Služby)");
    EXPECT_EQ(t.legenda, "Tabulka zobrazuje obraty výše uvedeného účtu podle zakázek. Zakázky "
                         "neobsahující zvolený účet nejsou zobrazovány.");
    EXPECT_EQ(t.nejvyssi, "Zakázka s nejvyšším obratem 518300");
    EXPECT_EQ(t.nejnizsi, "Zakázka s nejnižším obratem 518300");
    EXPECT_EQ(t.prumer, "Průměrná částka ze všech zobrazených zakázek");
    EXPECT_EQ(t.sloupec, "Obrat 518300 ");
    // Periods have no sentence about missing groups.
    t = views::TextyPorovnani("Porovnání", r, 3);
    EXPECT_EQ(t.legenda, "Tabulka zobrazuje obraty výše uvedeného účtu podle měsíců.");
    EXPECT_EQ(t.nejvyssi, "Měsíc s nejvyšším obratem 518300");
    t = views::TextyPorovnani("Porovnání", r, 8);
    EXPECT_EQ(t.nejnizsi, "Firma (číslo) s nejnižším obratem 518300");
    EXPECT_TRUE(t.legenda.endsWith(" Firmy (dle čísla) neobsahující zvolený účet nejsou "
                                   "zobrazovány."));
    // A subtotal has no name: the caption stays as given.
    EXPECT_EQ(
        views::TextyPorovnani("Porovnání", *views::PorovnavanyRadek("518xxx", "", 1, 4), 7).titulek,
        "Porovnání");
    // Indexes 0 to 8 give the nine plural forms in this order; -1 gives an empty string, and
    // passing true with 7 gives the short form "IČ".
    const char* const forma1[] = {"zakázek", "středisek",      "činností",
                                  "měsíců",  "čtvrtletí",      "pololetí",
                                  "roků",    "firem (dle IČ)", "firem (dle č. adresy)"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(views::TvarSkupiny(i, 1), QString::fromUtf8(forma1[i]));
    }
    EXPECT_EQ(views::TvarSkupiny(-1, 2), "");
    EXPECT_EQ(views::TvarSkupiny(7, 2, true), "IČ");
}

TEST_F(Comparison, AnAccountInThreeOfFiveGroups) {
    pet();
    // Record 3 is Z2, where 518300 nets to 0, so the current group is also the lowest-ranked one.
    data.mtSkupiny.setRecNo(3); // Z2
    radek("518300");
    const ui::RecId radekPred = data.mtSestava.currentId();
    bool shown = false;
    prompts.onDialog = [&](QDialog& d) {
        shown = true;
        // Ranks run from the highest amount down: Z1 300, Z4 10, Z2 0; the sum is 310 and 310 / 3
        // is 103.3333.
        EXPECT_EQ(rows(), (QStringList{"1 Z1 300.0000", "2 Z4 10.0000", "3 Z2 0.0000"}));
        // The result window's group is current in the grid.
        EXPECT_EQ(data.mtPorovSkupiny.value(u"Zkratka").toString(), "Z2");
        EXPECT_EQ(text(d, "lblTitulek"), "Porovnání (Účet 518300)");
        EXPECT_EQ(text(d, "lblLegenda"),
                  "Tabulka zobrazuje obraty výše uvedeného účtu podle zakázek. Zakázky "
                  "neobsahující zvolený účet nejsou zobrazovány.");
        EXPECT_EQ(text(d, "lblNejvyssi"), "Zakázka s nejvyšším obratem 518300");
        EXPECT_EQ(text(d, "lblNejvyssiZkratka"), "Z1");
        EXPECT_EQ(text(d, "lblNejvyssiCastka"), "300,00");
        EXPECT_EQ(text(d, "lblNejnizsiZkratka"), "Z2");
        EXPECT_EQ(text(d, "lblNejnizsiCastka"), "0,00");
        // 310 / 3 = 103.3333 (four decimals), shown with two.
        EXPECT_EQ(text(d, "lblPrumerCastka"), "103,33");
        auto* w = static_cast<views::TfrmPorovnani*>(&d);
        EXPECT_EQ(w->PosledniStatistika().prumer.toPlainString(), "103.3333");
        EXPECT_EQ(w->Mrizka()->footerText(2), "310,00 ");
        EXPECT_EQ(w->Mrizka()->footerText(1), "Celkový součet:");
        EXPECT_EQ(w->Mrizka()->grid()->model()->headerData(2, Qt::Horizontal).toString(),
                  "Obrat 518300 ");
        // "najít" goes to the highest, then the lowest.
        w->Najit(true);
        EXPECT_EQ(data.mtPorovSkupiny.value(u"Zkratka").toString(), "Z1");
        w->Najit(false);
        EXPECT_EQ(data.mtPorovSkupiny.value(u"Zkratka").toString(), "Z2");
        // Print and export are job 4 and keep the current row.
        d.findChild<QPushButton*>("btnTisk")->click();
        d.findChild<QPushButton*>("btnExcel")->click();
        EXPECT_EQ(data.mtPorovSkupiny.value(u"Zkratka").toString(), "Z2");
        EXPECT_FALSE(d.findChild<QPushButton*>("btnDetailUctu")->isHidden());
        // The account card of the fixture's year folder, which has no chart of accounts.
        const std::size_t zpravy = prompts.messages.size();
        d.findChild<QPushButton*>("btnDetailUctu")->click();
        EXPECT_EQ(prompts.messages.size(), zpravy + 1);
        return false;
    };
    // After the dialog closes, the caption is kept in PorovnaniText, the working message has been
    // hidden, and the current group and line are back as they were.
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_TRUE(shown);
    EXPECT_EQ(ostatni.calls, (QStringList{"Tisk 4", "Export 4"}));
    EXPECT_EQ(data.PorovnaniText, "Porovnání (Účet 518300)");
    // The working message counts groups, five in this fixture.
    EXPECT_EQ(prompts.workingMessages.first(), "Porovnání účtů 1/5");
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_FALSE(data.Zaneprazdneno);
    // The result window's group and line stand as before.
    EXPECT_EQ(data.mtSkupiny.value(u"Zkratka").toString(), "Z2");
    EXPECT_EQ(data.mtSestava.currentId(), radekPred);
}

TEST_F(Comparison, TheResultLineListsEveryGroupsResult) {
    pet();
    // An empty account makes the first line with no account current, and last() then moves to the
    // result line.
    radek("");
    data.mtSestava.last(); // ">>>"
    prompts.onDialog = [&](QDialog& d) {
        // Every group with a result is listed, Z3 too, sorted from 100 down to -20.5; the group
        // without a code appears as "[ostatní]".
        EXPECT_EQ(rows(), (QStringList{"1 Z1 100.0000", "2 Z4 7.0000", "3 Z3 0.0000",
                                       "4 [ostatní] -5.0000", "5 Z2 -20.5000"}));
        EXPECT_EQ(text(d, "lblNejvyssi"), "Zakázka s nejvyšším obratem zisku");
        EXPECT_EQ(text(d, "lblTitulek"), "Porovnání");
        // The group without a code is current as "[ostatní]".
        EXPECT_EQ(data.mtPorovSkupiny.value(u"Zkratka").toString(), "[ostatní]");
        EXPECT_TRUE(d.findChild<QPushButton*>("btnDetailUctu")->isHidden());
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_EQ(prompts.dialogsRun, QStringList{"frmPorovnani"});
}

TEST_F(Comparison, SectionTotalsAreTheGroupsTotalCosts) {
    pet();
    // Record 2 is Z1.
    data.mtSkupiny.setRecNo(2);
    radek("xxxxxx", views::UctyNakladove);
    prompts.onDialog = [&](QDialog& d) {
        // Cost totals per group: Z1 300, Z2 0 + 20.5, Z4 10 + 1, the group without a code 5; Z3
        // has no costs and is absent.
        EXPECT_EQ(rows(), (QStringList{"1 Z1 300.0000", "2 Z2 20.5000", "3 Z4 11.0000",
                                       "4 [ostatní] 5.0000"}));
        EXPECT_EQ(text(d, "lblTitulek"), "Porovnání (Náklady celkem)");
        EXPECT_EQ(d.findChild<QTableView*>("grPorovSkupiny")
                      ->model()
                      ->headerData(2, Qt::Horizontal)
                      .toString(),
                  "Obrat nákladů ");
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
    ASSERT_EQ(prompts.dialogsRun.size(), 1);
    // Revenues: only Z1 has any.
    radek("xxxxxx", views::UctyVynosove);
    prompts.onDialog = [&](QDialog&) {
        EXPECT_EQ(rows(), QStringList{"1 Z1 400.0000"});
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
}

TEST_F(Comparison, OnlyNonZeroClosesTheRanksAndRecomputes) {
    pet();
    data.mtSkupiny.setRecNo(3);
    radek("518300");
    prompts.onDialog = [&](QDialog& d) {
        auto* w = static_cast<views::TfrmPorovnani*>(&d);
        // Ticking the box drops Z2's zero row, so ranks close up to 1 and 2 and the average
        // becomes 310 / 2 = 155, while the footer sum stays 310.
        d.findChild<QCheckBox*>("chckJenNenulove")->setChecked(true);
        EXPECT_EQ(rows(), (QStringList{"1 Z1 300.0000", "2 Z4 10.0000"}));
        EXPECT_EQ(w->PosledniStatistika().prumer.toPlainString(), "155.0000");
        EXPECT_EQ(text(d, "lblNejnizsiZkratka"), "Z4");
        EXPECT_EQ(w->Mrizka()->footerText(2), "310,00 ");
        d.findChild<QCheckBox*>("chckJenNenulove")->setChecked(false);
        EXPECT_EQ(rows().size(), 3);
        // Ignored while busy.
        data.Zaneprazdneno = true;
        d.findChild<QCheckBox*>("chckJenNenulove")->setChecked(true);
        EXPECT_EQ(rows().size(), 3);
        data.Zaneprazdneno = false;
        // Nothing left: the average and the sum are 0, highest and lowest empty.
        data.mtPorovSkupiny.setFilter("Castka > 1000");
        data.mtPorovSkupiny.setFiltered(true);
        w->Statistika();
        EXPECT_EQ(text(d, "lblPrumerCastka"), "0,00");
        EXPECT_EQ(text(d, "lblNejvyssiZkratka"), "");
        EXPECT_EQ(w->Mrizka()->footerText(2), "0,00 ");
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
}

TEST_F(Comparison, EqualAmountsGetConsecutiveRanks) {
    group("A", "a");
    group("B", "b");
    group("C", "c");
    row("A", "501100", true, kc("10"), kc("0"));
    row("B", "501100", true, kc("10"), kc("0"));
    row("C", "501100", true, kc("30"), kc("0"));
    data.mtSkupiny.first();
    radek("501100");
    prompts.onDialog = [&](QDialog&) {
        const QStringList r = rows();
        EXPECT_EQ(r.size(), 3);
        EXPECT_EQ(r[0], "1 C 30.0000");
        // A and B tie at 10 and take ranks 2 and 3 in either order; the test accepts both.
        EXPECT_TRUE(r[1].startsWith("2 ") && r[2].startsWith("3 "));
        EXPECT_TRUE(r[1].endsWith(" 10.0000") && r[2].endsWith(" 10.0000"));
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
}

TEST_F(Comparison, AHeadingCannotBeCompared) {
    pet();
    // Record 2 is Z1; its first report line is the "Náklady" heading.
    data.mtSkupiny.setRecNo(2);
    views::NaplnitSestavu(data, false);
    data.mtSestava.first(); // "Náklady"
    // A heading gives only an information message, with no dialog and no working message.
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_EQ(prompts.texts(app::MessageKind::Information),
              QStringList{"Označte nejprve kurzorem nějaký konkrétní účet."});
    EXPECT_TRUE(prompts.dialogsRun.isEmpty());
    EXPECT_TRUE(prompts.workingMessages.isEmpty());
}

TEST_F(Comparison, AnInterruptedComparisonShowsNoWindow) {
    pet();
    // Record 5 is Z4.
    data.mtSkupiny.setRecNo(5);
    radek("518300");
    const ui::RecId radekPred = data.mtSestava.currentId();
    // Calling interrupt from within event processing stops the comparison during its pass over the
    // groups.
    prompts.onProcessEvents = [&](int) {
        if (prompts.interrupt) {
            prompts.interrupt();
        }
    };
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_TRUE(prompts.dialogsRun.isEmpty());
    // The interrupted run sets Preruseno, clears the busy flag, hides the working message and
    // restores the group and line.
    EXPECT_TRUE(data.Preruseno);
    EXPECT_FALSE(data.Zaneprazdneno);
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_EQ(prompts.workingMessages.first(), "Porovnání účtů 1/5");
    EXPECT_EQ(data.mtSkupiny.value(u"Zkratka").toString(), "Z4");
    EXPECT_EQ(data.mtSestava.currentId(), radekPred);
    // The next comparison runs again.
    prompts.onProcessEvents = {};
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_EQ(prompts.dialogsRun, QStringList{"frmPorovnani"});
}

// A subtotal exists in a group only where that group's lines have it in the
// display mode: "bez součtů" shows no subtotals, so nothing is listed.
TEST_F(Comparison, TheDisplayModeDecidesWhichLinesExist) {
    pet();
    data.mtSkupiny.setRecNo(2);
    radek("518xxx");
    const auto r = *views::PorovnavanyRadek("518xxx", "", 1, views::RadekSynteticky);
    // Mode 1 shows no subtotals, so no group has the 518xxx line; the other three modes give 3
    // rows.
    for (const auto& [mode, expected] :
         {std::pair{0, 3}, std::pair{1, 0}, std::pair{2, 3}, std::pair{3, 3}}) {
        data.Volby.TypZobrazeni = mode;
        ASSERT_TRUE(views::NaplnitPorovnani(data, r, mode));
        EXPECT_EQ(data.mtPorovSkupiny.recordCount(), expected) << mode;
    }
    // 518400 is booked only in Z4: mode 2 lists no group for it, while mode 1 lists one.
    const auto ucet = *views::PorovnavanyRadek("518400", "", 1, views::RadekUcet);
    ASSERT_TRUE(views::NaplnitPorovnani(data, ucet, 2));
    EXPECT_EQ(data.mtPorovSkupiny.recordCount(), 0);
    ASSERT_TRUE(views::NaplnitPorovnani(data, ucet, 1));
    EXPECT_EQ(data.mtPorovSkupiny.recordCount(), 1);
}

// The comparison on a demo agenda (arvelo-host demo DIR): set
// ARVELO_DEMO_AGENDA to DIR/AGENDA.001 and ARVELO_SCREENSHOTS to a folder.
TEST(ComparisonDemo, WindowOnTheDemoAgenda) {
    // Skipped unless both variables are set; otherwise a full computation grouped by orders fills
    // the data first.
    const QString agenda = qEnvironmentVariable("ARVELO_DEMO_AGENDA");
    if (agenda.isEmpty() || qEnvironmentVariable("ARVELO_SCREENSHOTS").isEmpty()) {
        GTEST_SKIP() << "ARVELO_DEMO_AGENDA and ARVELO_SCREENSHOTS name no demo agenda";
    }
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    data.Kontext.AdresarAgendy = agenda + u'/';
    data.Kontext.AdresarRoku = agenda + QStringLiteral("/ROK.002/");
    compute::TNastaveniBehu settings;
    settings.Seskupit = true;
    settings.SeskupitDle = compute::Zakazky;
    compute::TPrubehVyzvy progress{prompts};
    compute::TVypocet vypocet(data, settings, progress);
    vypocet.setDotazNaChyby(false);
    ASSERT_TRUE(vypocet.Spustit());
    data.Volby.TypZobrazeni = 0;
    RecordedViews ostatni;
    views::TPohledyVysledovky pohledy(data, ostatni);
    pohledy.NastavitBeh(settings);
    data.mtSkupiny.setRecNo(2);
    views::NaplnitSestavu(data, false);
    data.mtSestava.setRecNo(2); // the first account
    // The dialog is sized and shown so the screenshot shows the laid-out window, and returning
    // false closes it.
    prompts.onDialog = [&](QDialog& d) {
        d.resize(820, 620);
        d.show();
        QApplication::processEvents();
        snimek(d, "demo_porovnani.png");
        return false;
    };
    pohledy.PorovnaniUctu("Porovnání");
    EXPECT_EQ(prompts.dialogsRun, QStringList{"frmPorovnani"});
    EXPECT_GT(data.mtPorovSkupiny.recordCount(), 0);
}
