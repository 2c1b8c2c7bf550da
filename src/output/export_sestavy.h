#pragma once

#include "ui/workbook_writer.h"
#include "views/other_views.h"

#include <QString>
#include <map>

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TMemTable;
}

namespace arvelo::output {

// An export job: the name the save dialog offers and the program's template.
struct TUlohaExportu {
    int uloha;
    const char16_t* vystup;
    const char16_t* sablona;
};
// Jobs 1-4 (income statement, movements, group table, comparison); null otherwise.
const TUlohaExportu* UlohaExportu(int uloha);

// The main form as the data module of conversion templates: its in-memory
// tables by component name and its published texts.
class TDatovyModulHlavni final : public ui::TDatovyModul {
public:
    explicit TDatovyModulHlavni(app::THlavniData& data);
    ui::TMemTable* DatovaSada(const QString& nazev) const override;
    std::optional<QString> Vlastnost(const QString& nazev) const override;
    // The tables the views fill (mtDenik, mtTabulkaData, mtPorovSkupiny, ...).
    void Registrovat(const QString& nazev, ui::TMemTable* tabulka);

private:
    app::THlavniData& m_data;
    std::map<QString, ui::TMemTable*> m_dalsi;
};

// Spreadsheet export of the print jobs through conversion templates: the save
// dialog, the template check, the writer, the associated program; and the
// choice of a job's template. Created once with the main form and reused.
class TExportSestav {
public:
    explicit TExportSestav(app::THlavniData& data);

    TDatovyModulHlavni& Modul() { return m_modul; }

    // Success or failure; every failure has shown its message. For job 1 the
    // caller prepares the lines; for the others it keeps its cursor position.
    bool ExportSestavy(int uloha);
    // The choice of "Výběr šablony pro export" (or the program's template with
    // standardni): stored as the job's template.
    bool VyberSablonyExportu(int uloha, bool standardni);

    // The stored template's name (the job's own when none is stored) and its file.
    QString NazevSablony(int uloha) const;
    QString SouborSablony(int uloha) const;

    // Writes the job's data through a template into a file; false with the
    // writer's message. No dialog, no message box (the batch mode uses it).
    bool Zapsat(const QString& sablona, const QString& vystup, QString* chyba);

private:
    app::THlavniData& m_data;
    TDatovyModulHlavni m_modul;
    ui::TSablonovySesit m_zapisovac;
};

// True when a file cannot be replaced now: its folder refuses a new file, the
// file refuses writing, or a spreadsheet program holds it open (the lock file
// LibreOffice keeps beside an open document).
bool NelzePrepsat(const QString& soubor);

// The income statement window's other views with the export connected: every
// other call goes on to the views given.
class TPohledySExportem final : public views::TDalsiPohledy {
public:
    TPohledySExportem(views::TDalsiPohledy& dalsi, TExportSestav& vystup)
        : m_dalsi(dalsi), m_export(vystup) {}
    void NacistPohyby(const QString& z, const QString& u, const QString& n, int t) override {
        m_dalsi.NacistPohyby(z, u, n, t);
    }
    void PodilUctu() override { m_dalsi.PodilUctu(); }
    void PorovnaniUctu(const QString& t) override { m_dalsi.PorovnaniUctu(t); }
    void KartaUctu(const QString& u, const QString& r) override { m_dalsi.KartaUctu(u, r); }
    void DetailSkupiny(const views::TDetailSkupiny& d) override { m_dalsi.DetailSkupiny(d); }
    void TabulkaSkupin() override { m_dalsi.TabulkaSkupin(); }
    void Graf() override { m_dalsi.Graf(); }
    void TiskSestavy(int uloha) override { m_dalsi.TiskSestavy(uloha); }
    void ExportSestavy(int uloha) override { m_export.ExportSestavy(uloha); }
    void VyberSablonyExportu(int uloha, bool standardni) override {
        m_export.VyberSablonyExportu(uloha, standardni);
    }

private:
    views::TDalsiPohledy& m_dalsi;
    TExportSestav& m_export;
};

} // namespace arvelo::output
