/*
 * Loads the journal lines behind one report line into the in-memory journal mtDenik and totals
 * their debit and credit amounts. Nacist clears the interrupt flag and the totals, shows the
 * working notice, and turns host errors and currency overflow into a shown message. nacist then
 * fills a TBeh run state: it resolves a date-period group, opens the address book, and collects
 * the line's accounts from mtObraty. It then reads every year whose Zpracovano flag is clear. For
 * each year, rok keeps only the accounts that year's chart accepts, and strana walks each
 * account's debit and credit index, filtering with prijmout and appending with pridat.
 */
#include "views/movements.h"

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/prompts.h"
#include "compute/chart_rule.h"
#include "compute/grouping.h"
#include "compute/table_fields.h"
#include "host/day_date.h"
#include "host/host_paths.h"
#include "host/host_table.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace arvelo::views {

namespace {
// After every this many journal lines visited (the 200th, 400th, …), the working notice is
// refreshed and events are processed, so the interrupt button stays responsive.
constexpr int kKrokUdalosti = 200;

// Case-insensitive equality, used for group keys, the account mask and period abbreviations.
bool stejnyText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Converts a QDate to the whole-day number that journal dates are compared in.
long long den(const QDate& d) {
    return daydate::wholeDay(daydate::fromDate(d));
}

// An account of the line, and whether its lines are read in the year being read.
struct TVybranyUcet {
    // The account as written in mtObraty; this is the value sought in the journal's UcMD and UcD
    // indexes.
    QString ucet;
    QString slozeny; // case-folded
};
} // namespace

// The "xxxxxx" run is removed first, so a line made only of placeholders gives an empty mask,
// which later selects every account. The comparison ignores case, so "X" counts as a placeholder.
QString MaskaUctu(const QString& ucet) {
    QString maska = ucet;
    maska.remove(QStringLiteral("xxxxxx"), Qt::CaseInsensitive);
    // Longer runs are replaced first, so "5xxxxx" becomes "5*" rather than several asterisks. For
    // "518xxx" no run of five or four exists, and the run of three gives "518*".
    for (int n = 5; n >= 1; --n) {
        maska.replace(QString(n, u'x'), QStringLiteral("*"), Qt::CaseInsensitive);
    }
    return maska;
}

// One load: the group test, the fields of the open journal, the counters.
struct TNacitaniPohybu::TBeh {
    app::THlavniData& data;
    const compute::TNastaveniBehu& n;
    TSouctyPohybu& soucty;
    QString skupina;
    int druh = -1;
    QString poleSkupiny;
    bool obdobi = false; // the group is a date period
    // Inclusive whole-day bounds of a date-period group; the pair 1 and 0 makes a range no day can
    // fall in.
    long long obdobiOd = 0, obdobiDo = 0;
    // The run's own date range, applied only when DleDatumu is set.
    long long datumOd = 0, datumDo = 0;
    // Counts every journal line visited across all accounts and years, accepted or not, to pace
    // the working notice.
    long long pocitadlo = 0;

    // The year being read, written into each appended line and used in the year's folder name.
    QString rokCislo;
    QSet<long long> mtTempRecNo; // record numbers already listed from this year
    // Address number to trade name, including empty names for numbers not found, so each number is
    // sought at most once per load.
    QHash<long long, QString> adresy;
    // Points at the address book opened in nacist; it is valid only while nacist runs.
    host::TBFTable* adresar = nullptr;
    int aCislo = -1, aNazev = -1;

    // Column indexes in the open year's journal; rok resolves them again for each year because
    // each year's table is opened anew.
    int jCislo = -1, jDatum = -1, jZdroj = -1, jDoklad = -1, jPopis = -1, jUcMD = -1, jUcD = -1,
        jCastka = -1, jStred = -1, jZakazka = -1, jCinnost = -1, jParSym = -1, jParICO = -1,
        jZRadek = -1, jAdCislo = -1, jDel = -1, jFree = -1, jSkupina = -1;

    TBeh(app::THlavniData& d, const compute::TNastaveniBehu& nastaveni, TSouctyPohybu& s)
        : data(d), n(nastaveni), soucty(s) {}

    // Both error helpers show the message and return false, so callers can return their result
    // directly.
    bool chybaOtevreni(const QString& cesta) {
        app::showError(data.Vyzvy(),
                       QStringLiteral("Nastala chyba při otevírání databáze ") + cesta + ".DAT");
        return false;
    }
    bool chybaIndexu(const QString& cesta) {
        app::showError(data.Vyzvy(),
                       QStringLiteral("Nastala chyba při nastavení indexu v ") + cesta + ".DAT");
        return false;
    }
    bool pole(host::TBFTable& t, std::initializer_list<std::pair<int*, const char16_t*>> seznam) {
        return compute::NajitPole(data.Vyzvy(), t, seznam);
    }

    // The line passes what the computation required of a turnover of the group.
    bool prijmout(host::TBFTable& denik) const {
        // Records flagged Del or Free never count.
        if (denik.Value(jDel).toBool() || denik.Value(jFree).toBool()) {
            return false;
        }
        // Lines from source XZ are dropped only when IgnorovatPrevod is set.
        if (n.IgnorovatPrevod && denik.TextEquals(jZdroj, QStringLiteral("XZ"))) {
            return false;
        }
        // Each of the three dimension filters applies only when it is switched on.
        if ((n.Cinnosti.zapnuto && !n.Cinnosti.propousti(denik.Value(jCinnost).toString())) ||
            (n.Strediska.zapnuto && !n.Strediska.propousti(denik.Value(jStred).toString())) ||
            (n.Zakazky.zapnuto && !n.Zakazky.propousti(denik.Value(jZakazka).toString()))) {
            return false;
        }
        // Opening balances and lines without a date are no movements.
        if (denik.TextEquals(jZdroj, QStringLiteral("XP"))) {
            return false;
        }
        const double datum = denik.Value(jDatum).toDate();
        // A zero date value is a line without a date.
        if (datum == 0) {
            return false;
        }
        // Lines carry a time of day; the bounds are whole days.
        const long long denRadku = daydate::wholeDay(datum);
        if (n.DleDatumu && (denRadku < datumOd || denRadku > datumDo)) {
            return false;
        }
        // For a date-period group, the period replaces the key test: the line's day must lie
        // within the inclusive bounds.
        if (obdobi) {
            return denRadku >= obdobiOd && denRadku <= obdobiDo;
        }
        // When the grouping has no journal field, no key test is made, and every line that passed
        // the filters belongs to the group.
        if (jSkupina >= 0) {
            // The key formed as the grouping formed it (IČ without blanks,
            // address number 0 as none), compared without regard to case.
            return stejnyText(compute::KlicSkupiny(druh, denik.Value(jSkupina).toString()),
                              skupina);
        }
        return true;
    }

    // A blank, non-numeric or zero address number gives empty text without a lookup. Otherwise the
    // address book is sought through its Cislo index, which nacist sets.
    QString adresa(const QString& adCislo) {
        bool ok = false;
        const long long cislo = adCislo.trimmed().toLongLong(&ok);
        if (!ok || cislo == 0) {
            return QString();
        }
        const auto it = adresy.constFind(cislo);
        if (it != adresy.constEnd()) {
            return *it;
        }
        QString nazev;
        if (adresar->Seek(host::Variant(std::int64_t(cislo))) == host::result::Found) {
            nazev = adresar->Value(aNazev).toString();
        }
        adresy.insert(cislo, nazev);
        return nazev;
    }

    void pridat(host::TBFTable& denik) {
        // Record numbers identify a line only within one year's table, which is why rok clears the
        // set for each year.
        const long long recNo = denik.RecNo();
        if (mtTempRecNo.contains(recNo)) {
            return;
        }
        mtTempRecNo.insert(recNo);
        // The value list is positional and follows mtDenik's field layout; the year number and the
        // resolved company name take their places among the journal's own fields.
        data.mtDenik.appendRecord(
            {denik.Value(jCislo), denik.Value(jDatum), denik.Value(jZdroj), denik.Value(jDoklad),
             denik.Value(jPopis), denik.Value(jUcMD), denik.Value(jUcD), denik.Value(jCastka),
             denik.Value(jStred), denik.Value(jZakazka), denik.Value(jCinnost),
             denik.Value(jParSym), denik.Value(jParICO), host::Variant(rokCislo),
             denik.Value(jZRadek), host::Variant(adresa(denik.Value(jAdCislo).toString()))});
    }

    // One side of one account; false on an index failure. An interrupt
    // returns true with Preruseno set.
    bool strana(host::TBFTable& denik, const QString& cesta, const QString& ucet, bool md) {
        // The loop below stops once the side's field no longer equals the account, so the index
        // must be the one for the same side. An account with no entry adds nothing and is not an
        // error.
        if (denik.SetIndex(md ? QStringLiteral("UcMD") : QStringLiteral("UcD")) !=
            host::result::Ok) {
            return chybaIndexu(cesta);
        }
        if (denik.Seek(host::Variant(ucet)) != host::result::Found) {
            return true;
        }
        const int poleUctu = md ? jUcMD : jUcD;
        Currency& soucet = md ? soucty.md : soucty.d;
        while (denik.TextEquals(poleUctu, ucet)) {
            if (prijmout(denik)) {
                pridat(denik);
                // The amount is added even when pridat skipped the line as already listed. A line
                // reached once on the debit side and once on the credit side therefore counts in
                // both totals.
                soucet += denik.Value(jCastka).toCurrency();
            }
            if (++pocitadlo % kKrokUdalosti == 0) {
                data.ZobrazitPracuji(QStringLiteral("Načtení účetních pohybů ") + ucet, true);
                data.Vyzvy().processEvents();
            }
            // The end of the index, where Next fails, ends the walk just as an interrupt does.
            if (data.Preruseno || denik.Next() != host::result::Ok) {
                break;
            }
        }
        return true;
    }

    // The accounts the computation took from this year's chart (case-folded).
    bool uctyRoku(const QString& slozka, QSet<QString>* prijate) {
        std::unique_ptr<host::TBFTable> osnova = host::TBFTable::create();
        host::OpenTable zavrit(*osnova);
        const QString cesta = slozka + QStringLiteral("UCOSNOVA");
        if (osnova->Open(cesta) != host::result::Ok) {
            return chybaOtevreni(cesta);
        }
        int uUcet = -1, uDruh = -1, uTyp = -1, uPodTyp = -1;
        if (!pole(*osnova, {{&uUcet, u"Ucet"},
                            {&uDruh, u"DruhUctu"},
                            {&uTyp, u"UcetTyp"},
                            {&uPodTyp, u"UcetPodTyp"}})) {
            return false;
        }
        compute::TVyberUctu vyber(n);
        for (int r = osnova->First(); r == host::result::Ok; r = osnova->Next()) {
            const QString ucet = osnova->Value(uUcet).toString();
            if (vyber.posoudit(
                    ucet, int(osnova->Value(uDruh).toInt()), int(osnova->Value(uTyp).toInt()),
                    int(osnova->Value(uPodTyp).toInt())) == compute::TPrijetiUctu::Prijat) {
                prijate->insert(ucet.toCaseFolded());
            }
        }
        return true;
    }

    bool rok(const QString& slozka, const std::vector<TVybranyUcet>& ucty) {
        QSet<QString> prijate;
        if (!uctyRoku(slozka, &prijate)) {
            return false;
        }
        std::unique_ptr<host::TBFTable> denik = host::TBFTable::create();
        host::OpenTable zavrit(*denik);
        const QString cesta = slozka + QStringLiteral("UCDENIK");
        if (denik->Open(cesta) != host::result::Ok) {
            return chybaOtevreni(cesta);
        }
        if (!pole(*denik, {{&jCislo, u"Cislo"},
                           {&jDatum, u"Datum"},
                           {&jZdroj, u"Zdroj"},
                           {&jDoklad, u"Doklad"},
                           {&jPopis, u"Popis"},
                           {&jUcMD, u"UcMD"},
                           {&jUcD, u"UcD"},
                           {&jCastka, u"Castka"},
                           {&jStred, u"Stred"},
                           {&jZakazka, u"Zakazka"},
                           {&jCinnost, u"Cinnost"},
                           {&jParSym, u"ParSym"},
                           {&jParICO, u"ParICO"},
                           {&jZRadek, u"ZRadek"},
                           {&jAdCislo, u"AdCislo"},
                           {&jDel, u"Del"},
                           {&jFree, u"Free"}})) {
            return false;
        }
        // Resolved against this year's journal. A year whose journal lacks the grouping field is
        // an error rather than a year in which every line would pass.
        jSkupina = -1;
        if (!poleSkupiny.isEmpty()) {
            jSkupina = denik->FieldIndex(poleSkupiny);
            if (jSkupina < 0) {
                app::showError(
                    data.Vyzvy(),
                    QStringLiteral("Tabulka %1.DAT nemá pole %2").arg(cesta, poleSkupiny));
                return false;
            }
        }
        mtTempRecNo.clear();
        for (const TVybranyUcet& u : ucty) {
            if (!prijate.contains(u.slozeny)) {
                continue; // this year's chart left it out of the statement
            }
            // The interrupt is checked after each side, so the read stops before the next side or
            // account. Nacist reports the interrupted load as false.
            if (!strana(*denik, cesta, u.ucet, true) || data.Preruseno ||
                !strana(*denik, cesta, u.ucet, false) || data.Preruseno) {
                return false;
            }
        }
        return true;
    }
};

TNacitaniPohybu::TNacitaniPohybu(app::THlavniData& data, compute::TNastaveniBehu nastaveni)
    : m_data(data), m_n(std::move(nastaveni)) {}

bool TNacitaniPohybu::Nacist(const QString& skupina, const QString& ucet, int typUctu) {
    // Cleared so that an interrupt from an earlier load does not end this one.
    m_data.Preruseno = false;
    // Zeroed because strana only adds to the totals.
    m_soucty = {};
    m_data.ZobrazitPracuji(QStringLiteral("Načtení účetních pohybů"), true);
    bool ok = false;
    // A journal that cannot be read to its end, or totals beyond the amount
    // range, must not look like a complete list.
    try {
        ok = nacist(skupina, ucet, typUctu);
    } catch (const host::HostError& e) {
        app::showError(m_data.Vyzvy(), QString::fromUtf8(e.what()));
    } catch (const CurrencyOverflow& e) {
        app::showError(m_data.Vyzvy(), QString::fromUtf8(e.what()));
    }
    // Reached on every path, including after a caught exception, so the notice never stays up.
    m_data.SkrytPracuji();
    return ok && !m_data.Preruseno;
}

bool TNacitaniPohybu::nacist(const QString& skupina, const QString& ucet, int typUctu) {
    app::THlavniData& data = m_data;
    const QString agenda = host::paths::folder(data.Kontext.AdresarAgendy);
    if (!app::NacistRoky(data, agenda)) {
        return false;
    }
    // The year loop below reads only years whose Zpracovano flag is clear after this marking.
    app::OznacitRoky(data, compute::RozsahBehu(data, m_n));

    TBeh beh(data, m_n, m_soucty);
    beh.skupina = skupina;
    beh.druh = m_n.DruhSkupiny();
    beh.poleSkupiny = compute::PoleSkupiny(beh.druh);
    beh.datumOd = den(m_n.DatumOd);
    beh.datumDo = den(m_n.DatumDo);
    // A date-period group's key is looked up among mtDatumSkupiny's Zkratka values to get its
    // DatumOd and DatumDo.
    if (compute::JeDatumovy(beh.druh)) {
        beh.obdobi = true;
        const ui::TMemTable& t = data.mtDatumSkupiny;
        const int z = t.fieldIndex(u"Zkratka");
        bool nalezeno = false;
        for (const ui::RecId id : t.viewIds()) {
            if (stejnyText(t.textAt(id, z), skupina)) {
                beh.obdobiOd = daydate::wholeDay(t.valueAt(id, t.fieldIndex(u"DatumOd")).toDate());
                beh.obdobiDo = daydate::wholeDay(t.valueAt(id, t.fieldIndex(u"DatumDo")).toDate());
                nalezeno = true;
                break;
            }
        }
        if (!nalezeno) {
            beh.obdobiOd = 1; // no such period: nothing passes
            beh.obdobiDo = 0;
        }
    }

    // Opened once for the whole load and closed by OpenTable on return. The Cislo index lets
    // adresa seek by address number.
    std::unique_ptr<host::TBFTable> adresar = host::TBFTable::create();
    host::OpenTable zavritAdresar(*adresar);
    const QString cestaAdresare = agenda + QStringLiteral("ADRESARF");
    if (adresar->Open(cestaAdresare) != host::result::Ok) {
        return beh.chybaOtevreni(cestaAdresare);
    }
    if (adresar->SetIndex(QStringLiteral("Cislo")) != host::result::Ok) {
        return beh.chybaIndexu(cestaAdresare);
    }
    if (!beh.pole(*adresar, {{&beh.aCislo, u"Cislo"}, {&beh.aNazev, u"ObchNazev"}})) {
        return false;
    }
    beh.adresar = adresar.get();

    ui::TMemTable& denik = data.mtDenik;
    // The in-memory journal is made unfiltered, unsorted and empty before appending, so it holds
    // only this load's lines.
    denik.setFiltered(false);
    denik.setSort({});
    denik.emptyTable(true);

    // The accounts of the line: the group's turnover rows (its key without
    // regard to case) under the mask, of the line's section only.
    const QString maska = MaskaUctu(ucet);
    // For "518*" the prefix is "518", and any account starting with it passes. A mask without an
    // asterisk, such as a full account, must match exactly. An empty mask skips the test.
    const QString zacatek = maska.endsWith(u'*') ? maska.chopped(1) : maska;
    const ui::TMemTable& obraty = data.mtObraty;
    const int fUcet = obraty.fieldIndex(u"Ucet");
    const int fNakladovy = obraty.fieldIndex(u"Nakladovy");
    std::vector<TVybranyUcet> ucty;
    QSet<QString> vybrane;
    for (const ui::RecId id :
         obraty.findAll(obraty.indexNumber(u"Zkratka"), std::vector<host::Variant>{skupina})) {
        const QString u = obraty.textAt(id, fUcet);
        if (!maska.isEmpty() && (maska.endsWith(u'*') ? !u.startsWith(zacatek, Qt::CaseInsensitive)
                                                      : !stejnyText(u, maska))) {
            continue;
        }
        const bool nakladovy = obraty.boolAt(id, fNakladovy);
        // typUctu 1 keeps cost accounts only, 2 keeps revenue accounts only, and 3 keeps both.
        if ((typUctu == 1 && !nakladovy) || (typUctu == 2 && nakladovy)) {
            continue;
        }
        const QString slozeny = u.toCaseFolded();
        // Several turnover rows can carry the same account, so accounts are de-duplicated without
        // regard to case; each is then read only once per side.
        if (!vybrane.contains(slozeny)) {
            vybrane.insert(slozeny);
            ucty.push_back({u, slozeny});
        }
    }

    ui::TControlsDisabled bezZobrazeni(denik);
    const ui::TMemTable& roky = data.mtYear;
    const int yNumber = roky.fieldIndex(u"YearNumber");
    const int yDone = roky.fieldIndex(u"Zpracovano");
    for (const ui::RecId id : std::vector<ui::RecId>(roky.viewIds())) {
        if (roky.boolAt(id, yDone)) {
            continue;
        }
        beh.rokCislo = roky.textAt(id, yNumber);
        // Each year's tables lie in the agenda folder under "ROK." followed by the year number.
        if (!beh.rok(agenda + QStringLiteral("ROK.") + beh.rokCislo + u'/', ucty)) {
            return false;
        }
    }
    return true;
}

} // namespace arvelo::views
