#pragma once

#include "output/mem_table_bridge.h"
#include "report/model/dialogy.h"
#include "report/run/beh.h"
#include "report/template/sestava.h"

#include <memory>

namespace arvelo::app {
class Prompts;
class THlavniData;
} // namespace arvelo::app

namespace arvelo::output {

// Print jobs, shared by the views: 1 income statement, 2 journal movements, 3 group table,
// 4 comparison.
inline constexpr int kPocetUloh = 4;

// The job's own template ("_VYSLED", "_POHYBY", "_SKUPTAB", "_POROV"); empty for another job.
QString VychoziPredloha(int uloha);

// What a job prints: the master table, the detail table (job 1 only) and the job's extra text.
struct TDataUlohy {
    ui::TMemTable* master = nullptr;
    ui::TMemTable* detail = nullptr;
    QString text;
};

// The data of a job as the main form holds it; jobs whose views keep their own tables give
// an empty master.
TDataUlohy DataUlohy(app::THlavniData& data, int uloha);

// The report components of a print job: the top-level report over the master table and, for
// job 1, the detail "Ucty" over the report lines, with the job's parameters.
class TKomponentyTisku {
public:
    TKomponentyTisku(app::THlavniData& data, int uloha, const TDataUlohy& d);
    ~TKomponentyTisku();
    TKomponentyTisku(const TKomponentyTisku&) = delete;
    TKomponentyTisku& operator=(const TKomponentyTisku&) = delete;

    report::TSestava Sestava;
    report::TSestDetail Detail;

private:
    std::unique_ptr<TMemTableBridge> m_master;
    std::unique_ptr<TMemTableBridge> m_detail;
};

// The engine's messages, questions and save dialogs through the program's prompt seam.
class TDialogyVyzev final : public report::TSestDialogy {
public:
    explicit TDialogyVyzev(app::Prompts& prompts) : m_prompts(prompts) {}
    void Zprava(TDruh druh, const QString& caption, const QString& text) override;
    TOdpoved Otazka(const QString& caption, const QString& text, bool nabidnoutZrusit) override;
    QString UlozitJako(const QString& title, const QString& filter,
                       const QString& startFile) override;
    std::optional<QString> Vstup(const QString& caption, const QString& prompt,
                                 const QString& value) override;

private:
    app::Prompts& m_prompts;
};

// The engine's information window ("Přerušit") as the program's working notice.
class TInformaceVyzev final : public report::TInformace {
public:
    explicit TInformaceVyzev(app::Prompts& prompts) : m_prompts(prompts) {}
    void Otevri(const QString& caption, const QString& text, const QString& tlacitko,
                bool tlacitkoPovoleno) override;
    void Text(const QString& text) override;
    void Zavri() override;
    bool ZpracujZpravy() override;

private:
    app::Prompts& m_prompts;
    bool m_preruseno = false;
    bool m_preruseniNabidnuto = false;
    int m_krok = 0;
};

} // namespace arvelo::output
