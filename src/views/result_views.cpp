#include "views/result_views.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "compute/grouping.h"
#include "documents/document_window.h"
#include "views/account_card.h"
#include "views/account_share.h"
#include "views/group_detail.h"
#include "views/group_table.h"
#include "views/movements.h"
#include "views/movements_window.h"

namespace arvelo::views {

void TPohledyVysledovky::NacistPohyby(const QString& zkratka, const QString& ucet,
                                      const QString& nadpis, int typUctu) {
    m_data.Zaneprazdneno = true;
    TNacitaniPohybu nacitani(m_data, m_nastaveni);
    const bool ok = nacitani.Nacist(zkratka, ucet, typUctu);
    m_data.Zaneprazdneno = false;
    if (!ok) {
        return;
    }
    TfrmPohyby okno(m_data, *this);
    okno.NastavitNahledZdroje(
        [this, &okno](const QString& rokCislo, const QString& zdroj, qint64 zRadek) {
            documents::ZobrazZdrojDoklad(m_data, &okno, rokCislo, zdroj, int(zRadek));
        });
    okno.Pripravit(nadpis, nacitani.Soucty());
    okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    m_data.Vyzvy().runDialog(okno);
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

} // namespace arvelo::views
