/*
 * Builds a shared gtest fixture whose SetUp writes code lists and a journal into a TestAgenda,
 * attaches it to THlavniData, runs TVypocet grouped by Zakazky and then PripravitVysledky, so each
 * test starts with four computed rows in mtSkupiny. ZaznamPohledu stands in for TDalsiPohledy: it
 * appends a text line to volani for the calls the group views make and keeps full TDetailSkupiny
 * copies in detaily. zkratkyTabulky reads Zkratka through viewIds, so its result follows any sort
 * applied to mtTabulkaData.
 */
#pragma once

#include "../compute/agenda_fixture.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "views/other_views.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Placed inside Qt's namespace so gtest finds this PrintTo by argument-dependent lookup and shows
// QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace arvelo::test {

// The other views, recording what the group views ask of them.
class ZaznamPohledu final : public views::TDalsiPohledy {
public:
    QStringList volani;
    std::vector<views::TDetailSkupiny> detaily;
    void NacistPohyby(const QString&, const QString&, const QString&, int) override {}
    void PodilUctu() override { volani << QStringLiteral("PodilUctu"); }
    void PorovnaniUctu(const QString&) override {}
    void KartaUctu(const QString& ucet, const QString& rok) override {
        volani << QStringLiteral("KartaUctu ") + ucet + u' ' + rok;
    }
    void DetailSkupiny(const views::TDetailSkupiny& d) override {
        volani << QStringLiteral("DetailSkupiny ") + d.Zkratka;
        detaily.push_back(d);
    }
    void TabulkaSkupin() override {}
    void Graf() override {}
    void TiskSestavy(int u) override {
        volani << QStringLiteral("Tisk %1").arg(u);
        // The hook is optional; without one the call is only recorded.
        if (priTisku) {
            priTisku();
        }
    }
    void ExportSestavy(int u) override {
        volani << QStringLiteral("Export %1").arg(u);
        if (priTisku) {
            priTisku();
        }
    }
    void VyberSablonyExportu(int, bool) override {}
    std::function<void()> priTisku; // runs while the job runs
};

// Four groups by orders, computed:
//   [ostatní] costs  400, revenues    0, result  -400
//   A3 "Dub"  costs  500, revenues 2500, result  2000 (margin 400 %)
//   Z1 "Alfa" costs 1000, revenues 1500, result   500 (50 %)
//   Z2 "Čedič" costs 2000, revenues 1200, result  -800 (-40 %)
// Totals: costs 3900, revenues 5200, result 1300.
class SkupinyZakazek : public ::testing::Test {
protected:
    TestAgenda agenda;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, czechFormats()};
    compute::TNastaveniBehu settings;
    ZaznamPohledu pohledy;

    void SetUp() override {
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY", {{"Z1", "Alfa"}, {"Z2", "Čedič"}, {"A3", "Dub"}});
        agenda.journal("002", {{1, {2019, 1, 10}, "518300", "211000", "1000", "ID", "Z1"},
                               {2, {2019, 1, 11}, "211000", "602100", "1500", "ID", "Z1"},
                               {3, {2019, 2, 10}, "518300", "211000", "2000", "ID", "Z2"},
                               {4, {2019, 2, 11}, "211000", "602100", "1200", "ID", "Z2"},
                               {5, {2019, 3, 10}, "521000", "211000", "500", "ID", "A3"},
                               {6, {2019, 3, 11}, "211000", "604000", "2500", "ID", "A3"},
                               {7, {2019, 4, 10}, "518300", "211000", "400", "ID", ""}});
        agenda.attach(data, "002");
        settings.Seskupit = true;
        settings.SeskupitDle = compute::Zakazky;
        compute::TPrubehVyzvy progress{prompts};
        compute::TVypocet vypocet(data, settings, progress);
        vypocet.setDotazNaChyby(false);
        ASSERT_TRUE(vypocet.Spustit());
        compute::PripravitVysledky(data, settings);
        // A fatal ASSERT in SetUp makes gtest skip the test body, so no test runs on a failed
        // computation or on a grouping that yields other than four groups.
        ASSERT_EQ(data.mtSkupiny.recordCount(), 4);
    }

    QStringList zkratkyTabulky() const {
        const ui::TMemTable& t = data.mtTabulkaData;
        QStringList out;
        // The visible rows come in their current order, which is what the sort tests compare.
        for (const ui::RecId id : t.viewIds()) {
            out << t.textAt(id, t.fieldIndex(u"Zkratka"));
        }
        return out;
    }
};

} // namespace arvelo::test
