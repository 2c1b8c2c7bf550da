#include "views/result_views.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "documents/document_window.h"
#include "views/account_card.h"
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

} // namespace arvelo::views
