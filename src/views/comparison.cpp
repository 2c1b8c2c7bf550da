/*
 * Builds the comparison of one report line across all groups without building each group's report.
 * NaplnitPorovnani first turns the compared line into a TCil. It then walks the turnover rows
 * once, sends each row to its group, and keeps either a per-section total or only the rows whose
 * account could form the line. A second pass over the groups turns what was collected into at most
 * one mtPorovSkupiny row per group, using prvniVOddilu to pick the first matching line in report
 * order. TServis throttles the progress callback in both passes, and SpocitatStatistiku later
 * ranks the filled rows and derives the highest, lowest, sum and average.
 */
#include "views/comparison.h"

#include "app/main_data.h"
#include "views/report_lines.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <vector>

namespace arvelo::views {

namespace {

// Compares ignoring letter case, so "518XXX" and "518xxx" count as the same key.
bool stejne(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Which kinds of line the display mode shows (NastavitZobrazeni's filters).
bool viditelny(int typZobrazeni, int typ) {
    // Mode 1 shows accounts, headings and results; mode 2 shows everything but accounts; mode 3
    // shows synthetic lines, headings and results; any other mode shows every kind.
    switch (typZobrazeni) {
    case 1:
        return typ == RadekUcet || typ == RadekNadpis || typ == RadekVysledek;
    case 2:
        return typ != RadekUcet;
    case 3:
        return typ == RadekSynteticky || typ == RadekNadpis || typ == RadekVysledek;
    default:
        return true;
    }
}

// The levels n = 1..3 whose subtotal key of an account can equal the compared
// key; the key's own level is where its trailing "x" begin.
struct TCil {
    QString klic;
    bool jakoUcet = false;           // an account line may carry the key
    std::array<bool, 4> uroven = {}; // a subtotal line of level n may
    // A cheap filter run on every turnover row during the walk. It is true when the account
    // itself, or one of its subtotal keys at a flagged level, equals klic. A key starting with "x"
    // skips the first-character shortcut.
    bool zajima(const QString& ucet) const {
        // Most accounts differ in their first character already.
        if (!klic.isEmpty() && klic[0] != u'x' && klic[0] != u'X' &&
            (ucet.isEmpty() || !stejne(QStringView(ucet).left(1), QStringView(klic).left(1)))) {
            return false;
        }
        if (jakoUcet && stejne(ucet, klic)) {
            return true;
        }
        // Only levels flagged in uroven are tried, so for "518xxx" only the account's level-3 key
        // is computed.
        for (int n = 1; n <= 3; ++n) {
            if (uroven[std::size_t(n)] && stejne(KlicSouctu(ucet, n), klic)) {
                return true;
            }
        }
        return false;
    }
};

// One turnover row of a group that may take part in the compared line.
struct TKandidat {
    // ucet keeps the row's own letter case. obrat is already signed for its section.
    QString ucet;
    Currency obrat;
};

// The first line of one section, in the order NaplnitSestavu writes them,
// whose Ucet is the key (letter case ignored) and which the display mode
// shows. Only the accounts that can take part are given: every member of a
// subtotal that can match is among them, and members of one subtotal are
// neighbours in account order, so the subtotals come out as over all accounts.
std::optional<Currency> prvniVOddilu(std::vector<TKandidat>& radky, const TCil& cil,
                                     int typZobrazeni) {
    // Sorting puts the members of one subtotal next to each other. stable_sort keeps equal
    // accounts in walk order, the comparison is case-sensitive, and the caller's vector is
    // reordered in place.
    std::stable_sort(radky.begin(), radky.end(),
                     [](const TKandidat& a, const TKandidat& b) { return a.ucet < b.ucet; });
    // soucty[n] and klice[n] hold the running subtotal of level n and the key it belongs to; index
    // 0 is unused.
    std::array<Currency, 4> soucty = {};
    std::array<QString, 4> klice;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const TKandidat& r = radky[i];
        for (int n = 1; n <= 3; ++n) {
            const QString k = KlicSouctu(r.ucet, n);
            // When the level-n key changes, a new subtotal starts from zero before this row is
            // added.
            if (k != klice[std::size_t(n)]) {
                klice[std::size_t(n)] = k;
                soucty[std::size_t(n)] = Currency();
            }
            soucty[std::size_t(n)] += r.obrat;
        }
        // An account line comes before the subtotals it closes, so it is checked first; a match
        // returns the row's own turnover.
        if (viditelny(typZobrazeni, RadekUcet) && stejne(r.ucet, cil.klic)) {
            return r.obrat;
        }
        // Subtotals close innermost first (level 3, then 2, then 1), the order their lines follow
        // the last account. A level stays open while the next row shares its first n characters.
        // Example: with 518100 (10), 518200 (5), 521000 (7), nothing closes at 518100. At 518200
        // level 3 closes because "521" differs from "518", holding 10 + 5 = 15 when both accounts
        // share one level-3 key.
        for (int n = 3; n >= 1; --n) {
            if (i + 1 < radky.size() && radky[i + 1].ucet.left(n) == r.ucet.left(n)) {
                continue;
            }
            // Level 3 subtotals are synthetic lines and levels 1 and 2 are group lines, which
            // decides whether the mode shows them.
            const int typ = n == 3 ? RadekSynteticky : RadekSkupina;
            if (viditelny(typZobrazeni, typ) && stejne(KlicSouctu(r.ucet, n), cil.klic)) {
                return soucty[std::size_t(n)];
            }
        }
    }
    // None when no line that the mode shows in this section has the key; for example, mode 2 hides
    // a plain account line.
    return std::nullopt;
}

// What one group collects during the walk.
struct TSkupinaPorovnani {
    // Index 0 is the cost section and 1 the revenue section throughout.
    std::array<bool, 2> oddil = {};      // the section has rows
    std::array<Currency, 2> celkem = {}; // section totals
    // Filled only for account or subtotal keys; celkem is filled only for section totals.
    std::array<std::vector<TKandidat>, 2> kandidati;
    bool preteceni = false; // a total left the amount range: no lines, as in the builder
};

// Wraps the optional progress callback. It holds a reference, so the callback passed in must
// outlive it.
class TServis {
public:
    TServis(const TPrubehPorovnani& prubeh, int pocet) : m_prubeh(prubeh), m_pocet(pocet) {
        m_cas.start();
    }
    // True when the walk is to stop. The notice is redrawn at most ten times
    // a second: the walk itself is far quicker than the window.
    bool krok(int k, bool vzdy = false) {
        if (!m_prubeh) {
            return false;
        }
        if (!vzdy && m_cas.elapsed() < 100) {
            return false;
        }
        m_cas.restart();
        return m_prubeh(std::clamp(k, 1, std::max(1, m_pocet)), m_pocet);
    }

private:
    const TPrubehPorovnani& m_prubeh;
    int m_pocet;
    QElapsedTimer m_cas;
};

} // namespace

// Only the exact lower-case text "xxxxxx" marks a section total, whose word follows the cost or
// revenue type. Any other non-empty Ucet is compared by itself. An empty Ucet is comparable only
// on the result line. jenOddil stays 0.
std::optional<TPorovnavanyRadek> PorovnavanyRadek(const QString& ucet, const QString& nazev,
                                                  int typUctu, int typ) {
    TPorovnavanyRadek r;
    r.ucet = ucet;
    r.nazev = nazev;
    r.typUctu = typUctu;
    r.typ = typ;
    if (!ucet.isEmpty() && ucet != u"xxxxxx") {
        r.druh = DruhPorovnani::Ucet;
        r.slovo = ucet;
    } else if (ucet == u"xxxxxx") {
        r.druh = DruhPorovnani::Oddil;
        r.slovo = typUctu == UctyNakladove ? QStringLiteral("nákladů") : QStringLiteral("výnosů");
    } else if (typ == RadekVysledek) {
        r.druh = DruhPorovnani::Vysledek;
        r.slovo = QStringLiteral("zisku");
    } else {
        return std::nullopt;
    }
    return r;
}

// Table rows follow druhSkupiny 0..8 and columns follow tvar 1..3, hence tvar - 1. Example:
// TvarSkupiny(0, 3, true) gives "Zakázky".
QString TvarSkupiny(int druhSkupiny, int tvar, bool velke) {
    static const char16_t* const kTvary[9][3] = {
        {u"zakázek", u"zakázka", u"zakázky"},
        {u"středisek", u"středisko", u"střediska"},
        {u"činností", u"činnost", u"činnosti"},
        {u"měsíců", u"měsíc", u"měsíce"},
        {u"čtvrtletí", u"čtvrtletí", u"čtvrtletí"},
        {u"pololetí", u"pololetí", u"pololetí"},
        {u"roků", u"rok", u"roky"},
        {u"firem (dle IČ)", u"IČ", u"firmy (dle IČ)"},
        {u"firem (dle č. adresy)", u"firma (číslo)", u"firmy (dle čísla)"},
    };
    // Any out-of-range input, including a negative druhSkupiny for an unsplit report, gives an
    // empty string.
    if (druhSkupiny < 0 || druhSkupiny > 8 || tvar < 1 || tvar > 3) {
        return QString();
    }
    QString s = QString::fromUtf16(kTvary[druhSkupiny][tvar - 1]);
    if (velke && !s.isEmpty()) {
        s[0] = s[0].toUpper();
    }
    return s;
}

TTextyPorovnani TextyPorovnani(const QString& titulek, const TPorovnavanyRadek& radek,
                               int druhSkupiny) {
    TTextyPorovnani t;
    t.titulek = titulek;
    // The result line has an empty Ucet, so its caption stays bare even if it has a name.
    if (!radek.ucet.isEmpty() && !radek.nazev.isEmpty()) {
        t.titulek += QStringLiteral(" (") + radek.nazev + u')';
    }
    t.legenda = QStringLiteral("Tabulka zobrazuje obraty výše uvedeného účtu podle ") +
                TvarSkupiny(druhSkupiny, 1) + u'.';
    // Periods always have the line (a month without it still has its result);
    // code lists do not.
    if (druhSkupiny == 0 || druhSkupiny == 1 || druhSkupiny == 2 || druhSkupiny == 7 ||
        druhSkupiny == 8) {
        t.legenda += u' ' + TvarSkupiny(druhSkupiny, 3, true) +
                     QStringLiteral(" neobsahující zvolený účet nejsou zobrazovány.");
    }
    t.nejvyssi =
        TvarSkupiny(druhSkupiny, 2, true) + QStringLiteral(" s nejvyšším obratem ") + radek.slovo;
    t.nejnizsi =
        TvarSkupiny(druhSkupiny, 2, true) + QStringLiteral(" s nejnižším obratem ") + radek.slovo;
    t.prumer =
        QStringLiteral("Průměrná částka ze všech zobrazených ") + TvarSkupiny(druhSkupiny, 1);
    t.sloupec = QStringLiteral("Obrat ") + radek.slovo + u' ';
    return t;
}

QString ZkratkaPorovnani(const QString& zkratka) {
    return zkratka.isEmpty() ? QStringLiteral("[ostatní]") : zkratka;
}

bool NaplnitPorovnani(app::THlavniData& data, const TPorovnavanyRadek& radek, int typZobrazeni,
                      const TPrubehPorovnani& prubeh) {
    // The group list is taken once from mtSkupiny's view, and its size is the n reported to
    // progress. The first progress call is forced, so a stop there returns false with the table
    // empty.
    ui::TMemTable& porovnani = data.mtPorovSkupiny;
    ui::TMemTable& skupiny = data.mtSkupiny;
    ui::TMemTable& obraty = data.mtObraty;
    porovnani.emptyTable(false);

    const std::vector<ui::RecId> idSkupin = skupiny.viewIds();
    const int pocet = int(idSkupin.size());
    TServis servis(prubeh, pocet);
    if (servis.krok(1, true)) {
        return false;
    }

    // One pass over the turnover rows; each row goes to its group through the
    // hashed key, which ignores letter case as the builder's lookup does.
    std::vector<TSkupinaPorovnani> sber;
    // The result comes from each group's HospVysl field, so for it the turnover rows are not
    // walked.
    const bool potrebaRadku = radek.druh != DruhPorovnani::Vysledek;
    TCil cil;
    cil.klic = radek.ucet;
    if (radek.druh == DruhPorovnani::Ucet) {
        cil.jakoUcet = true;
        // uroven[n] is set when the key has six characters and every one from position n on is
        // "x". Example: "518xxx" flags level 3 only, "5xxxxx" flags levels 1 to 3, and "518100"
        // flags none, leaving only the exact match.
        for (int n = 1; n <= 3; ++n) {
            // A subtotal key of level n ends in 6 - n letters "x".
            const QStringView konec = QStringView(radek.ucet).mid(std::min<qsizetype>(n, 6));
            bool jenX = radek.ucet.size() == 6;
            for (const QChar c : konec) {
                jenX = jenX && (c == u'x' || c == u'X');
            }
            cil.uroven[std::size_t(n)] = jenX;
        }
    }
    if (potrebaRadku) {
        const int oZkratka = obraty.fieldIndex(u"Zkratka");
        const int oUcet = obraty.fieldIndex(u"Ucet");
        const int oObratMD = obraty.fieldIndex(u"ObratMD");
        const int oObratD = obraty.fieldIndex(u"ObratD");
        const int oNakladovy = obraty.fieldIndex(u"Nakladovy");
        const int indexSkupin = skupiny.indexNumber(u"Zkratka");
        // Caches the last lookup, so a run of rows with one Zkratka costs a single find.
        QString posledniKlic;
        ui::RecId posledniSkupina = ui::NoRecord;
        bool mamePosledni = false;
        const std::vector<ui::RecId>& ids = obraty.viewIds();
        const std::size_t celkem = ids.size();
        std::size_t i = 0;
        for (const ui::RecId r : ids) {
            // Progress is offered every 16384 rows, with the row count scaled to groups in 64 bits
            // so i * pocet cannot overflow. Example: with 100000 rows and 50 groups, i = 16384
            // reports k = 8.
            if ((++i & 0x3FFF) == 0 &&
                servis.krok(int(std::uint64_t(i) * std::uint64_t(pocet) / celkem))) {
                return false;
            }
            const QString& text = obraty.valueAt(r, oZkratka).toString();
            if (!mamePosledni || text != posledniKlic) {
                posledniKlic = text;
                posledniSkupina = skupiny.find(indexSkupin, {host::Variant(text)});
                mamePosledni = true;
            }
            // Rows whose code has no group in mtSkupiny are dropped.
            if (posledniSkupina == ui::NoRecord) {
                continue;
            }
            // sber is indexed by the group's record id and grows on demand. Groups without
            // turnover rows may lie beyond its end.
            if (sber.size() <= posledniSkupina) {
                sber.resize(std::size_t(posledniSkupina) + 1);
            }
            TSkupinaPorovnani& s = sber[posledniSkupina];
            const bool naklady = obraty.boolAt(r, oNakladovy);
            const std::size_t o = naklady ? 0 : 1;
            // The section is marked before the overflow check, so it still counts as having rows
            // after the group overflowed.
            s.oddil[o] = true;
            if (s.preteceni) {
                continue;
            }
            try {
                const Currency md = obraty.currencyAt(r, oObratMD);
                const Currency d = obraty.currencyAt(r, oObratD);
                // Costs count MD − D and revenues D − MD. For example, a cost row with MD 100 and
                // D 30 gives 70.
                const Currency obrat = naklady ? md - d : d - md;
                if (radek.druh == DruhPorovnani::Oddil) {
                    s.celkem[o] += obrat;
                } else {
                    const QString ucet = obraty.textAt(r, oUcet);
                    // Only accounts that can form the line are kept, which keeps each group's
                    // lists short.
                    if (cil.zajima(ucet)) {
                        s.kandidati[o].push_back({ucet, obrat});
                    }
                }
            } catch (const CurrencyOverflow&) {
                s.preteceni = true;
            }
        }
    }

    const int fZkratka = skupiny.fieldIndex(u"Zkratka");
    const int fNazev = skupiny.fieldIndex(u"Nazev");
    const int fHospVysl = skupiny.fieldIndex(u"HospVysl");
    // Picks the section whose total is compared: 0 for costs, 1 for revenues.
    const int typOddilu = radek.typUctu == UctyNakladove ? 0 : 1;
    ui::TControlsDisabled bezZobrazeni(porovnani);
    int k = 0;
    for (const ui::RecId g : idSkupin) {
        ++k;
        // Progress is offered every 512 groups in this pass.
        if ((k & 0x1FF) == 0 && servis.krok(k)) {
            return false;
        }
        std::optional<Currency> castka;
        // A null pointer means the group had no turnover rows at all.
        TSkupinaPorovnani* s = g < sber.size() ? &sber[g] : nullptr;
        if (s != nullptr && s->preteceni) {
            continue;
        }
        try {
            switch (radek.druh) {
            case DruhPorovnani::Vysledek:
                castka = skupiny.currencyAt(g, fHospVysl);
                break;
            case DruhPorovnani::Oddil:
                // A section total appears only if the group has rows in that section and the mode
                // shows synthetic lines, so mode 1 never lists it.
                if (s != nullptr && s->oddil[std::size_t(typOddilu)] &&
                    viditelny(typZobrazeni, RadekSynteticky)) {
                    castka = s->celkem[std::size_t(typOddilu)];
                }
                break;
            case DruhPorovnani::Ucet:
                if (s != nullptr) {
                    // The cost section comes first among the group's lines.
                    if (radek.jenOddil != UctyVynosove) {
                        // jenOddil limits the search to one section. With 0, the revenue section
                        // is searched only when the cost section has no visible match.
                        castka = prvniVOddilu(s->kandidati[0], cil, typZobrazeni);
                    }
                    if (!castka && radek.jenOddil != UctyNakladove) {
                        castka = prvniVOddilu(s->kandidati[1], cil, typZobrazeni);
                    }
                }
                break;
            }
        } catch (const CurrencyOverflow&) {
            // An overflow while reading or summing drops only this group's row.
            castka.reset();
        }
        if (castka) {
            // Poradi starts at 0 and is numbered later by SpocitatStatistiku.
            porovnani.appendRecord({host::Variant(ZkratkaPorovnani(skupiny.textAt(g, fZkratka))),
                                    host::Variant(skupiny.textAt(g, fNazev)),
                                    host::Variant(*castka), host::Variant(std::int64_t(0))});
        }
    }
    // The final forced report lets the callback stop even after every row is in.
    return !servis.krok(pocet, true);
}

// Only rows in the current view count, so an active filter narrows ranks and figures. After the
// descending sort, the first listed row is the highest and the last the lowest. Example: amounts
// 30, 20 and 10 get Poradi 1, 2, 3, a sum of 60 and an average of 20.
TStatistikaPorovnani SpocitatStatistiku(ui::TMemTable& porovnani) {
    TStatistikaPorovnani st;
    const ui::RecId aktualni = porovnani.currentId();
    {
        ui::TControlsDisabled bezZobrazeni(porovnani);
        porovnani.sortBy(QStringLiteral("Castka"), true);
        const int fZkratka = porovnani.fieldIndex(u"Zkratka");
        const int fCastka = porovnani.fieldIndex(u"Castka");
        const int fPoradi = porovnani.fieldIndex(u"Poradi");
        const std::vector<ui::RecId> ids = porovnani.viewIds();
        std::int64_t poradi = 0;
        for (const ui::RecId id : ids) {
            porovnani.setValueAt(id, fPoradi, host::Variant(++poradi));
            st.soucet += porovnani.currencyAt(id, fCastka);
        }
        st.pocet = int(ids.size());
        // With no rows the figures keep their defaults and mulDiv is never called with a zero
        // divisor.
        if (!ids.empty()) {
            st.nejvyssiZkratka = porovnani.textAt(ids.front(), fZkratka);
            st.nejvyssi = porovnani.currencyAt(ids.front(), fCastka);
            st.nejnizsiZkratka = porovnani.textAt(ids.back(), fZkratka);
            st.nejnizsi = porovnani.currencyAt(ids.back(), fCastka);
            st.prumer = st.soucet.mulDiv(1, st.pocet);
        }
    }
    // If the remembered row is no longer listed, the first row becomes current.
    if (aktualni == ui::NoRecord || !porovnani.gotoRecord(aktualni)) {
        porovnani.first();
    }
    return st;
}

} // namespace arvelo::views
