/*
 * Wraps another views object so that the result window can print. Every call is forwarded
 * unchanged to the views given at construction, except TiskSestavy, which goes to the print entry.
 * Both are held by reference and not owned, so each must outlive this wrapper.
 */
#pragma once

#include "output/frm_tisk.h"
#include "views/other_views.h"

namespace arvelo::output {

// The views of the result window with printing connected: "Tisk" goes to the print entry,
// every other view to the views given.
class TPohledySTiskem final : public views::TDalsiPohledy {
public:
    TPohledySTiskem(views::TDalsiPohledy& ostatni, TTiskSestav& tisk)
        : m_ostatni(ostatni), m_tisk(tisk) {}
    void NacistPohyby(const QString& zkratka, const QString& ucet, const QString& nadpis,
                      int typUctu) override {
        m_ostatni.NacistPohyby(zkratka, ucet, nadpis, typUctu);
    }
    void PodilUctu() override { m_ostatni.PodilUctu(); }
    void PorovnaniUctu(const QString& titulek) override { m_ostatni.PorovnaniUctu(titulek); }
    void KartaUctu(const QString& ucet, const QString& adresarRoku) override {
        m_ostatni.KartaUctu(ucet, adresarRoku);
    }
    void DetailSkupiny(const views::TDetailSkupiny& detail) override {
        m_ostatni.DetailSkupiny(detail);
    }
    void TabulkaSkupin() override { m_ostatni.TabulkaSkupin(); }
    void Graf() override { m_ostatni.Graf(); }
    // This is the only override that does not reach m_ostatni; the job number is passed on as it
    // is.
    void TiskSestavy(int uloha) override { m_tisk.TiskSestavy(uloha); }
    void ExportSestavy(int uloha) override { m_ostatni.ExportSestavy(uloha); }
    void VyberSablonyExportu(int uloha, bool standardni) override {
        m_ostatni.VyberSablonyExportu(uloha, standardni);
    }

private:
    views::TDalsiPohledy& m_ostatni;
    TTiskSestav& m_tisk;
};

} // namespace arvelo::output
