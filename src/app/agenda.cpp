/*
 * Reads an agenda's years and settings from its folders and INI files. NacistRoky fills mtYear
 * with one row per Rok.* folder, and each year's bounds come from its ROK.INI through RozsahRoku
 * and HraniceRoku. OveritRok rejects missing or implausible bounds. OznacitRoky, which needs the
 * rows NacistRoky made, sets Zpracovano on every year that does not overlap the chosen period.
 * NacistAgendu and TMoneySazbyDPHAgendy read the company name and ID and whether the VAT period
 * table opens with its date index.
 */
#include "app/agenda.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/s3_ini_file.h"
#include "host/day_date.h"
#include "host/host_paths.h"

#include <QFileInfo>

namespace arvelo::app {

namespace {
// Section name shared by every ROK.INI and AGENDA.INI-free read in this file.
const QString kGlobal = QStringLiteral("Global");

QString rokIni(const QString& adresarRoku) {
    return host::paths::folder(adresarRoku) + QStringLiteral("ROK.INI");
}
} // namespace

// The stored integer is shifted by one before the day-date conversion; HraniceRoku(0) is what a
// missing key yields, and OveritRok tests against it.
QDate HraniceRoku(int ulozenaHodnota) {
    return daydate::toDate(static_cast<double>(ulozenaHodnota) + 1.0);
}

// Rebuilds mtYear from scratch; the number is the text after the last dot, at most 10 characters
// ("Rok.002" gives "002"), and the name falls back to "---".
bool NacistRoky(THlavniData& data, const QString& adresarAgendy) {
    ui::TMemTable& t = data.mtYear;
    t.emptyTable(false);
    const int name = t.fieldIndex(u"YearName");
    const int number = t.fieldIndex(u"YearNumber");
    const int done = t.fieldIndex(u"Zpracovano");
    const QString agenda = host::paths::folder(adresarAgendy);
    for (const QString& entry : host::paths::list(agenda, QStringLiteral("Rok.*"), true)) {
        TS3IniFile ini(rokIni(agenda + entry), data.Formaty());
        t.append();
        t.setValue(name,
                   ini.ReadString(kGlobal, QStringLiteral("Účetní rok"), QStringLiteral("---")));
        t.setValue(number, entry.mid(entry.lastIndexOf(u'.') + 1).left(10));
        t.setValue(done, false);
        t.post();
    }
    // No year folder at all is reported to the user and returns false; otherwise the cursor is
    // left on the first row.
    if (t.recordCount() == 0) {
        showError(data.Vyzvy(),
                  QStringLiteral("Chyba: vybraná agenda neobsahuje žádný účetní rok."));
        return false;
    }
    t.first();
    return true;
}

// Both keys default to 0, so a missing file or key gives HraniceRoku(0) for that bound.
TRozsah RozsahRoku(const QString& adresarRoku, const SystemFormats& formaty) {
    TS3IniFile ini(rokIni(adresarRoku), formaty);
    return {HraniceRoku(ini.ReadInteger(kGlobal, QStringLiteral("Hospodářský rok od"), 0)),
            HraniceRoku(ini.ReadInteger(kGlobal, QStringLiteral("Hospodářský rok do"), 0))};
}

std::optional<QString> OveritRok(const QString& adresarRoku, const SystemFormats& formaty) {
    const QString slozka = host::paths::folder(adresarRoku);
    if (!QFileInfo(host::paths::resolve(slozka)).isDir()) {
        return QStringLiteral("Složka účetního roku %1 neexistuje.").arg(slozka);
    }
    // A missing ROK.INI reads as day 0 for both bounds: a statement "od 31.12.1899"
    // would be empty without a word; years far outside any book are damage.
    const TRozsah r = RozsahRoku(slozka, formaty);
    // Dates are accepted only from year 1900 to 9999; an inverted range or a start equal to the
    // missing-key value also fails.
    const auto rozumny = [](const QDate& d) { return d.isValid() && d.year() >= 1900 && d.year() <= 9999; };
    if (!rozumny(r.od) || !rozumny(r.do_) || r.od > r.do_ || r.od == HraniceRoku(0)) {
        return QStringLiteral("Hranice hospodářského roku v souboru %1 nejsou platné (od %2 do %3).")
            .arg(rokIni(slozka), formaty.dateText(r.od), formaty.dateText(r.do_));
    }
    return std::nullopt;
}

// Inclusive overlap test: true when either end of one range lies inside the other, so containment
// in both directions counts; e.g. year 1.1.–31.12. and period 1.6.–30.6. match through obdobi.od.
bool RokVObdobi(const TRozsah& rok, const TRozsah& obdobi) {
    const auto uvnitr = [](const QDate& d, const TRozsah& r) { return d >= r.od && d <= r.do_; };
    return uvnitr(rok.od, obdobi) || uvnitr(rok.do_, obdobi) || uvnitr(obdobi.od, rok) ||
           uvnitr(obdobi.do_, rok);
}

void OznacitRoky(THlavniData& data, const TRozsah& obdobi) {
    ui::TMemTable& t = data.mtYear;
    const int number = t.fieldIndex(u"YearNumber");
    const int done = t.fieldIndex(u"Zpracovano");
    const QString agenda = host::paths::folder(data.Kontext.AdresarAgendy);
    for (const ui::RecId id : std::vector<ui::RecId>(t.viewIds())) {
        const QString slozka = agenda + QStringLiteral("Rok.") + t.textAt(id, number) + u'/';
        const bool vObdobi = RokVObdobi(RozsahRoku(slozka, data.Formaty()), obdobi);
        // Years outside the period are flagged as processed, so only overlapping years stay
        // unmarked.
        t.setValueAt(id, done, !vObdobi);
    }
}

// Without a chosen date range, the current year's own bounds form the period.
void OznacitRoky(THlavniData& data) {
    if (data.Volby.Datum) {
        OznacitRoky(data, {data.Volby.DatumOd.date(), data.Volby.DatumDo.date()});
    } else {
        OznacitRoky(data, RozsahRoku(data.Kontext.AdresarRoku, data.Formaty()));
    }
}

// A missing key counts as "Y", and the comparison ignores case.
bool JePodvojne(const QString& adresarRoku, const SystemFormats& formaty) {
    TS3IniFile ini(rokIni(adresarRoku), formaty);
    return ini.ReadString(kGlobal, QStringLiteral("Podvojné účetnictví"), QStringLiteral("Y"))
               .toUpper() == QStringLiteral("Y");
}

// Missing keys leave the name and IČO empty.
void NacistAgendu(THlavniData& data) {
    TS3IniFile ini(host::paths::folder(data.Kontext.AdresarAgendy) + QStringLiteral("AGENDA.INI"),
                   data.Formaty());
    const QString sekce = QStringLiteral("Údaje o firmě");
    data.NazevAgendy = ini.ReadString(sekce, QStringLiteral("Název-obchodní"), QString());
    data.ICOAgendy = ini.ReadString(sekce, QStringLiteral("IČO"), QString());
}

void TMoneySazbyDPHAgendy::Nacist(const QString& adresarAgendy) {
    // Reset first, so a failed open leaves the flag false; it becomes true only when the table
    // opens and the DatumOd index can be set.
    m_maObdobiDPH = false;
    auto table = host::TBFTable::create();
    host::OpenTable guard(*table);
    if (table->Open(host::paths::folder(adresarAgendy) + QStringLiteral("UCDPHOBD")) !=
        host::result::Ok) {
        return;
    }
    m_maObdobiDPH = table->SetIndex(QStringLiteral("DatumOd")) == host::result::Ok;
}

} // namespace arvelo::app
