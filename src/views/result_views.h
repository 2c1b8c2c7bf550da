#pragma once

#include "compute/run_settings.h"
#include "views/other_views.h"

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::views {

// The views built so far (movements, account card, group table and detail,
// account share, comparison, chart); every other view and job goes to the views
// given as the rest.
class TPohledyVysledovky final : public TDalsiPohledy {
public:
    TPohledyVysledovky(app::THlavniData& data, TDalsiPohledy& ostatni)
        : m_data(data), m_ostatni(ostatni) {}

    // The settings of the run whose results are shown: the movements apply
    // its group and filters.
    void NastavitBeh(const compute::TNastaveniBehu& nastaveni) { m_nastaveni = nastaveni; }

    void NacistPohyby(const QString& zkratka, const QString& ucet, const QString& nadpis,
                      int typUctu) override;
    void KartaUctu(const QString& ucet, const QString& adresarRoku) override;

    void PodilUctu() override;
    void DetailSkupiny(const TDetailSkupiny& detail) override;
    void TabulkaSkupin() override;
    // The current report line across the groups (the comparison window).
    void PorovnaniUctu(const QString& titulek) override;
    void Graf() override;
    void TiskSestavy(int uloha) override { m_ostatni.TiskSestavy(uloha); }
    void ExportSestavy(int uloha) override { m_ostatni.ExportSestavy(uloha); }
    void VyberSablonyExportu(int uloha, bool standardni) override {
        m_ostatni.VyberSablonyExportu(uloha, standardni);
    }

private:
    app::THlavniData& m_data;
    TDalsiPohledy& m_ostatni;
    compute::TNastaveniBehu m_nastaveni;
};

} // namespace arvelo::views
