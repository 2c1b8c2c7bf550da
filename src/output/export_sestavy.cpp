/*
 * Exports the main form's report jobs to spreadsheet files through conversion templates.
 * TDatovyModulHlavni gives the template writer the main form's in-memory tables, plus tables
 * registered later by name, and its published properties. TExportSestav owns that module and the
 * writer. It reads the job's template name from the options INI file, asks for an output path,
 * checks that the template exists and that the target can be replaced, then runs the writer and
 * opens the result. VyberSablonyExportu stores a job's template under the same section and key
 * that NazevSablony reads.
 */
#include "output/export_sestavy.h"

#include "app/ini_file.h"
#include "app/main_data.h"
#include "app/options.h"
#include "app/prompts.h"
#include "ui/mem_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace arvelo::output {

namespace {

// The job number, the file name the save dialog offers, and the job's default template name; four
// entries, numbered 1 to 4.
const TUlohaExportu kUlohy[] = {
    {1, u"Výsledovka", u"_VYSLED"},
    {2, u"Pohyby", u"_POHYBY"},
    {3, u"Výsledovka - skupiny", u"_SKUPTAB"},
    {4, u"Porovnání", u"_POROV"},
};

// One section per agenda, so the same job can keep a different template in each agenda.
QString sekceExportu(const app::THlavniData& data) {
    return QStringLiteral("EXPORT") + data.Kontext.PriponaAgendy;
}

// Job 3 gives "FRMName3"; the same key is read by NazevSablony and written by VyberSablonyExportu.
QString klicSablony(int uloha) {
    return QStringLiteral("FRMName") + QString::number(uloha);
}

} // namespace

// A linear search over the static table, so the returned pointer stays valid for the program's
// lifetime; any other number gives nullptr, which every caller here treats as failure.
const TUlohaExportu* UlohaExportu(int uloha) {
    for (const TUlohaExportu& u : kUlohy) {
        if (u.uloha == uloha) {
            return &u;
        }
    }
    return nullptr;
}

// --- the data module ---------------------------------------------------------------

TDatovyModulHlavni::TDatovyModulHlavni(app::THlavniData& data) : m_data(data) {}

// Both passes compare without regard to case, and registered tables are searched first, so
// registering "mtDenik" overrides m_data.mtDenik; an unknown name gives nullptr.
ui::TMemTable* TDatovyModulHlavni::DatovaSada(const QString& nazev) const {
    // A table registered by name stands in for the main form's table of that name.
    for (const auto& [n, t] : m_dalsi) {
        // The map itself is keyed case-sensitively, so names that differ only in case are separate
        // entries; the first match in the map's order wins.
        if (nazev.compare(n, Qt::CaseInsensitive) == 0) {
            return t;
        }
    }
    // Rebuilt on each call, as pointers into the main data's members.
    const std::pair<const char16_t*, ui::TMemTable*> tabulky[] = {
        {u"mtSkupiny", &m_data.mtSkupiny},
        {u"mtSestava", &m_data.mtSestava},
        {u"mtDenik", &m_data.mtDenik},
        {u"mtObraty", &m_data.mtObraty},
        {u"mtYear", &m_data.mtYear},
        {u"mtDatumSkupiny", &m_data.mtDatumSkupiny},
        {u"mtParametry", &m_data.mtParametry},
        {u"mtTabulkaData", &m_data.mtTabulkaData},
        {u"mtPorovSkupiny", &m_data.mtPorovSkupiny},
    };
    for (const auto& [n, t] : tabulky) {
        if (nazev.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            return t;
        }
    }
    return nullptr;
}

std::optional<QString> TDatovyModulHlavni::Vlastnost(const QString& nazev) const {
    return m_data.PublikovanaVlastnost(nazev);
}

// Registering the same exact name again replaces the earlier table; only the pointer is stored, so
// the table must outlive its use by the writer.
void TDatovyModulHlavni::Registrovat(const QString& nazev, ui::TMemTable* tabulka) {
    m_dalsi[nazev] = tabulka;
}

// --- replacing the output ---------------------------------------------------------------

bool NelzePrepsat(const QString& soubor) {
    const QFileInfo info(soubor);
    const QString slozka = info.absolutePath();
    // LibreOffice keeps ".~lock.<name>#" beside an open document; for "report.xlsx" that is
    // ".~lock.report.xlsx#".
    if (QFileInfo::exists(slozka + QStringLiteral("/.~lock.") + info.fileName() + u'#')) {
        return true;
    }
    // The replacement is written beside the file and renamed over it: the
    // folder must take a new file.
    const QByteArray zkouska =
        QFile::encodeName(slozka + QStringLiteral("/.arvelo-zkouska-XXXXXX"));
    // mkstemp overwrites the XXXXXX in place, so it needs a writable copy of the pattern; the
    // probe file is closed and removed at once.
    QByteArray sablona = zkouska;
    const int fd = ::mkstemp(sablona.data());
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    ::unlink(sablona.constData());
    // The folder accepts a new file and nothing exists yet, so the target can simply be created.
    if (!info.exists()) {
        return false;
    }
    // An immutable or otherwise protected file refuses writing.
    const int f = ::open(QFile::encodeName(soubor).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    // Any failure to open for writing counts as not replaceable, including, because of O_NONBLOCK,
    // a FIFO with no reader. Without O_TRUNC the probe leaves the content untouched.
    if (f < 0) {
        return true;
    }
    ::close(f);
    return false;
}

// --- the export ----------------------------------------------------------------------------

TExportSestav::TExportSestav(app::THlavniData& data)
    : m_data(data), m_modul(data), m_zapisovac(m_modul) {}

// The stored value has its quotes removed and is trimmed; if it is missing or blank, the job's
// default is used. For an unknown job the default is empty, so the result is whatever is stored.
QString TExportSestav::NazevSablony(int uloha) const {
    const TUlohaExportu* u = UlohaExportu(uloha);
    const QString vychozi = u ? QString::fromUtf16(u->sablona) : QString();
    app::TIniFile ini(m_data.Kontext.SouborVoleb, app::TIniFile::Writes::OnUpdate,
                      m_data.Formaty());
    const QString nazev =
        app::OdstranitUvozovky(ini.ReadString(sekceExportu(m_data), klicSablony(uloha), vychozi))
            .trimmed();
    return nazev.isEmpty() ? vychozi : nazev;
}

QString TExportSestav::SouborSablony(int uloha) const {
    // The forms folder is joined without a separator, so it must end with one; the default for job
    // 1 resolves to that folder plus "_VYSLED.XL".
    return m_data.Kontext.AdresarFormularu + NazevSablony(uloha) + QStringLiteral(".XL");
}

// The writer is shared, so template and output are set again on every call. Only TChybaPrevodu is
// turned into false; any other exception reaches the caller.
bool TExportSestav::Zapsat(const QString& sablona, const QString& vystup, QString* chyba) {
    m_zapisovac.NastavitSablonu(sablona);
    m_zapisovac.NastavitVystup(vystup);
    try {
        m_zapisovac.Spustit();
    } catch (const ui::TChybaPrevodu& e) {
        if (chyba) {
            *chyba = e.zprava();
        }
        return false;
    }
    return true;
}

bool TExportSestav::ExportSestavy(int uloha) {
    const TUlohaExportu* u = UlohaExportu(uloha);
    if (!u) {
        return false;
    }
    app::Prompts& vyzvy = m_data.Vyzvy();
    app::FileRequest dotaz;
    dotaz.title = QStringLiteral("Exportovat do souboru");
    dotaz.filter = QStringLiteral("Sešit MS Excel (*.xlsx)|*.xlsx");
    dotaz.defaultExtension = QStringLiteral("XLSX");
    dotaz.fileName = QString::fromUtf16(u->vystup);
    dotaz.folder = m_data.Volby.ExportInitialDir;
    const std::optional<QString> zvoleny = vyzvy.saveFileName(dotaz);
    // A cancelled dialog or an empty name ends the export without a message.
    if (!zvoleny || zvoleny->isEmpty()) {
        return false;
    }
    const QString vystup = app::withDefaultExtension(*zvoleny, dotaz.defaultExtension);
    // The folder is remembered before the template and target checks, so it persists even when the
    // export then fails.
    m_data.Volby.ExportInitialDir = QFileInfo(vystup).absolutePath() + u'/';

    const QString sablona = SouborSablony(uloha);
    // isFile also rejects a directory that has the template's name.
    if (!QFileInfo(sablona).isFile()) {
        app::showError(vyzvy, QStringLiteral("Převodní šablona  ") + sablona + QStringLiteral(" ") +
                                  QStringLiteral("neexistuje. Zkontrolujte nastavení exportu."));
        return false;
    }
    // The old file is not deleted first: the new one replaces it only when
    // complete, so a failed export leaves it as it was.
    if (NelzePrepsat(vystup)) {
        app::showError(vyzvy, QStringLiteral("Nelze přepsat výstupní soubor  ") + vystup +
                                  QStringLiteral(" ") +
                                  QStringLiteral("Zkontrolujte, zda není používán jiným programem "
                                                 "(např. zda není otevřen v MS Excel, apod.)."));
        return false;
    }

    // The busy notice is hidden on both paths: before the error box on failure, and after the
    // viewer attempt on success.
    m_data.ZobrazitPracuji(QStringLiteral("Export dat - operace může trvat delší dobu, "
                                          "nepřerušujte ji\rčekejte prosím..."),
                           false);
    QString chyba;
    if (!Zapsat(sablona, vystup, &chyba)) {
        m_data.SkrytPracuji();
        app::showError(vyzvy,
                       QStringLiteral("Při převodu sestavy došlo k následující chybě: \"") + chyba);
        return false;
    }
    // Failing to open the result still counts as success, because the file is already written.
    if (!vyzvy.openDocument(vystup)) {
        // The list of viewers is ours to choose.
        app::showInfo(vyzvy,
                      QStringLiteral("Se souborem ") + vystup +
                          QStringLiteral(" není asociován žádný program - pravděpodobně nemáte "
                                         "nainstalovaný MS Excel, resp. program, který dokáže "
                                         "*.XLS soubory zobrazit (např. LibreOffice Calc, "
                                         "Gnumeric nebo OnlyOffice).") +
                          QStringLiteral("Chcete-li si výsledný soubor prohlédnout, musíte mít "
                                         "takový program nainstalovaný."));
    }
    m_data.SkrytPracuji();
    return true;
}

// The standardni flag takes the job's built-in name. Otherwise only the upper-cased base name of
// the chosen file is kept, because SouborSablony rebuilds the path from the forms folder:
// "/x/Moje.sablona.xl" becomes "MOJE.SABLONA".
bool TExportSestav::VyberSablonyExportu(int uloha, bool standardni) {
    const TUlohaExportu* u = UlohaExportu(uloha);
    if (!u) {
        return false;
    }
    QString nazev;
    if (standardni) {
        nazev = QString::fromUtf16(u->sablona);
    } else {
        app::FileRequest dotaz;
        dotaz.title = QStringLiteral("Vyberte šablonu");
        dotaz.folder = m_data.Kontext.AdresarFormularu;
        dotaz.filter = QStringLiteral("Převodní šabolny (*.xl)|*.xl");
        dotaz.defaultExtension = QStringLiteral("XL");
        if (const std::optional<QString> soubor = m_data.Vyzvy().openFileName(dotaz)) {
            nazev = QFileInfo(*soubor).completeBaseName().toUpper();
        }
    }
    // A cancelled dialog leaves the name empty and returns false without a message.
    if (nazev.isEmpty()) {
        return false;
    }
    // Writes in Immediate mode so a failed save is reported here. The quotes added around the name
    // are the ones NazevSablony strips.
    app::TIniFile ini(m_data.Kontext.SouborVoleb, app::TIniFile::Writes::Immediate,
                      m_data.Formaty());
    if (!ini.WriteString(sekceExportu(m_data), klicSablony(uloha),
                         QStringLiteral("\"") + nazev + QStringLiteral("\""))) {
        app::showError(m_data.Vyzvy(), QStringLiteral("Šablonu exportu se nepodařilo uložit do "
                                                      "souboru ") +
                                           m_data.Kontext.SouborVoleb + QStringLiteral(".\r") +
                                           ini.LastError());
        return false;
    }
    return true;
}

} // namespace arvelo::output
