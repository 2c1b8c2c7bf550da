/*
 * Implements the result window's views over the shared main data. The movements view loads lines
 * through TNacitaniPohybu, then runs TfrmPohyby modally and saves its layout afterwards. The
 * comparison view fills the comparison tables in one pass with a progress callback before opening
 * its window. Zaneprazdneno is set around each long load and cleared before the outcome is
 * checked.
 */
#include "views/result_views.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "compute/grouping.h"
#include "documents/document_window.h"
#include "views/account_card.h"
#include "views/account_share.h"
#include "views/chart_window.h"
#include "views/comparison_window.h"
#include "views/group_detail.h"
#include "views/group_table.h"
#include "views/movements.h"
#include "views/movements_window.h"

namespace arvelo::views {

void TPohledyVysledovky::NacistPohyby(const QString& zkratka, const QString& ucet,
                                      const QString& nadpis, int typUctu) {
    // Cleared before the result is checked, so a failed load still leaves the flag off.
    m_data.Zaneprazdneno = true;
    TNacitaniPohybu nacitani(m_data, m_nastaveni);
    const bool ok = nacitani.Nacist(zkratka, ucet, typUctu);
    m_data.Zaneprazdneno = false;
    if (!ok) {
        return;
    }
    TfrmPohyby okno(m_data, *this);
    // The callback captures the window by reference, which stays valid only while this method
    // runs.
    okno.NastavitNahledZdroje(
        [this, &okno](const QString& rokCislo, const QString& zdroj, qint64 zRadek) {
            documents::ZobrazZdrojDoklad(m_data, &okno, rokCislo, zdroj, int(zRadek));
        });
    okno.Pripravit(nadpis, nacitani.Soucty());
    okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    m_data.Vyzvy().runDialog(okno);
    // Runs after the modal dialog returns, however it was closed.
    okno.UlozitRozlozeni();
}

void TPohledyVysledovky::KartaUctu(const QString& ucet, const QString& adresarRoku) {
    TUcetniUcet karta(ucet, adresarRoku);
    karta.Zobraz(m_data.Vyzvy());
}

void TPohledyVysledovky::PodilUctu() {
    TfrmDetailUctu okno(m_data, *this, VstupPodiluUctu(m_data, m_nastaveni.DruhSkupiny()));
    m_data.Vyzvy().runDialog(okno);
}

void TPohledyVysledovky::DetailSkupiny(const TDetailSkupiny& detail) {
    ZobrazitDetailSkupiny(m_data, detail, m_nastaveni.DruhSkupiny());
}

void TPohledyVysledovky::TabulkaSkupin() {
    const int druh = m_nastaveni.DruhSkupiny();
    OtevritTabulkuSkupin(m_data, *this, druh >= 0, compute::NadpisDruhu(druh));
}

void TPohledyVysledovky::PorovnaniUctu(const QString& titulek) {
    ui::TMemTable& sestava = m_data.mtSestava;
    std::optional<TPorovnavanyRadek> radek;
    // With no current report line, or a line PorovnavanyRadek rejects, the user is asked to pick
    // an account instead.
    if (sestava.currentId() != ui::NoRecord) {
        radek = PorovnavanyRadek(
            sestava.value(u"Ucet").toString(), sestava.value(u"Nazev").toString(),
            int(sestava.value(u"TypUctu").toInt()), int(sestava.value(u"Typ").toInt()));
    }
    if (!radek) {
        app::showInfo(m_data.Vyzvy(),
                      QStringLiteral("Označte nejprve kurzorem nějaký konkrétní účet."));
        return;
    }
    const int druh = m_nastaveni.DruhSkupiny();
    const TTextyPorovnani texty = TextyPorovnani(titulek, *radek, druh);
    const QString celkem = QString::number(m_data.mtSkupiny.recordCount());
    // Called with progress k of n: it updates the working notice, processes pending events so an
    // interruption can be registered, and hands Preruseno back to the fill.
    const auto oznameni = [this](int k, int n) {
        m_data.ZobrazitPracuji(QStringLiteral("Porovnání účtů ") + QString::number(k) + u'/' +
                                   QString::number(n),
                               true);
        m_data.Vyzvy().processEvents();
        return m_data.Preruseno;
    };

    // Reset first, so an interruption from an earlier run does not stop this one.
    m_data.Preruseno = false;
    m_data.Zaneprazdneno = true;
    m_data.ZobrazitPracuji(QStringLiteral("Porovnání účtů 1/") + celkem, true);
    m_data.PorovnaniText = texty.titulek;
    // One walk over the turnovers instead of rebuilding every group's lines:
    // the result window's group and lines are never moved, so they stand as
    // they were also after an interruption.
    const bool uplne =
        NaplnitPorovnani(m_data, *radek, m_data.Volby.TypZobrazeni, oznameni) && !m_data.Preruseno;
    m_data.Zaneprazdneno = false;
    m_data.SkrytPracuji();
    if (!uplne) {
        return;
    }

    TfrmPorovnani okno(m_data, *this, *radek, texty);
    okno.Statistika();
    const ui::TMemTable& skupiny = m_data.mtSkupiny;
    // Selects the comparison group matching the result window's current group, falling back to the
    // first group.
    if (skupiny.currentId() == ui::NoRecord ||
        !okno.NastavitSkupinu(skupiny.value(u"Zkratka").toString())) {
        m_data.mtPorovSkupiny.first();
    }
    m_data.Vyzvy().runDialog(okno);
}

void TPohledyVysledovky::Graf() {
    ZobrazitGraf(m_data);
}

} // namespace arvelo::views
