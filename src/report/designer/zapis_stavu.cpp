#include "report/designer/zapis_stavu.h"

#include "report/template/predloha_cteni.h"
#include "report/template/predloha_zapis.h"
#include "report/template/tokeny.h"

#include <QHash>
#include <QSet>
#include <limits>

namespace arvelo::report {

namespace {

bool CislaZa(const QString& token, int od) {
    if (token.size() <= od)
        return false;
    for (int i = od; i < token.size(); ++i)
        if (!token[i].isDigit())
            return false;
    return true;
}

// The class of a record as the reader sorts it; empty for a line the reader ignores.
QString Trida(const QString& line) {
    const QString t = PrvniToken(line);
    static const QSet<QString> kPevne = {
        QStringLiteral("I"), QStringLiteral("F"), QStringLiteral("Z"), QStringLiteral("H"),
        QStringLiteral("T"), QStringLiteral("K"), QStringLiteral("P")};
    if (kPevne.contains(t))
        return t;
    if ((t.startsWith(QLatin1Char('S')) || t.startsWith(QLatin1Char('U')) ||
         t.startsWith(QLatin1Char('D'))) &&
        CislaZa(t, 1))
        return t;
    return QString();
}

// The place of a class in the writer's order.
long long Poradi(const QString& trida) {
    static const QString kPoradi = QStringLiteral("IFZHTKP");
    if (trida.size() == 1 && kPoradi.contains(trida[0]))
        return kPoradi.indexOf(trida[0]);
    const long long n = trida.mid(1).toLongLong();
    if (trida.startsWith(QLatin1Char('S')))
        return 7 + 2 * n;
    if (trida.startsWith(QLatin1Char('U')))
        return 8 + 2 * n;
    return std::numeric_limits<int>::max() + n; // detail blocks last
}

// The key of a setting record: its number, for a fixed section also the section kind.
QString KlicNastaveni(const QString& line) {
    TCtecTokenu t(line);
    t.Text();
    const int cislo = t.Cislo(-1);
    if (cislo == 3)
        return QStringLiteral("3,%1").arg(t.Cislo(-1));
    return QString::number(cislo);
}

} // namespace

std::vector<TZakladPredlohy::TPolozka> TZakladPredlohy::Rozdel(const TPredloha& kanonicke) {
    std::vector<TPolozka> out;
    QHash<QString, std::size_t> bloky;
    for (const QString& line : kanonicke) {
        const QString trida = Trida(line);
        if (trida.startsWith(QLatin1Char('D'))) {
            auto it = bloky.find(trida);
            if (it == bloky.end()) {
                bloky.insert(trida, out.size());
                out.push_back({trida, line, {line}});
            } else {
                TPolozka& p = out[*it];
                p.kanon += QLatin1Char('\n') + line;
                p.text.append(line);
            }
            continue;
        }
        out.push_back({trida, line, {line}});
    }
    return out;
}

TZakladPredlohy::TZakladPredlohy(const TPredloha& radky, const TSestavaTyp& sestava)
    : radky_(radky), kanonZakladu_(ZapisPredlohu(sestava)) {
    // Records of an older format version mean something else (no paper size, renumbered
    // variables), so their text can only be replaced, never kept beside canonical records.
    const TVerze& v = sestava.Verze;
    if (v.major <= 0 || v.PredCelkovymPoctemStran())
        return;

    const TPredloha& kanon = kanonZakladu_;
    QHash<QString, QString> nastaveni; // key -> canonical I record
    QStringList funkce;
    QHash<QString, QStringList> prvky; // section letter -> canonical element records
    QHash<QString, QString> detaily;   // "D" + n -> canonical block
    int skupina = 0;
    for (const TPolozka& p : Rozdel(kanon)) {
        if (p.trida == QLatin1String("I")) {
            QString klic = KlicNastaveni(p.kanon);
            if (klic == QLatin1String("4"))
                klic = QStringLiteral("4,%1").arg(skupina++);
            nastaveni.insert(klic, p.kanon);
        } else if (p.trida == QLatin1String("F")) {
            funkce.append(p.kanon);
        } else if (p.trida.startsWith(QLatin1Char('D'))) {
            detaily.insert(p.trida, p.kanon);
        } else {
            prvky[p.trida].append(p.kanon);
        }
    }

    // A later setting record of the same key overrides an earlier one, which is dead.
    QHash<QString, int> posledni;
    for (int i = 0; i < radky.size(); ++i) {
        if (Trida(radky[i]) != QLatin1String("I"))
            continue;
        const QString klic = KlicNastaveni(radky[i]);
        if (klic != QLatin1String("4"))
            posledni.insert(klic, i);
    }

    QSet<QString> oddily;
    for (int i = 0; i < sestava.Oddily().Count(); ++i)
        oddily.insert(sestava.Oddily()[i].Letter());

    int skupinaStara = 0;
    int funkceStara = 0;
    QHash<QString, int> poradiPrvku;
    QHash<QString, std::size_t> bloky;
    for (int i = 0; i < radky.size(); ++i) {
        const QString& line = radky[i];
        const QString trida = Trida(line);
        if (trida.isEmpty())
            continue;
        if (trida == QLatin1String("I")) {
            QString klic = KlicNastaveni(line);
            if (klic == QLatin1String("4"))
                klic = QStringLiteral("4,%1").arg(skupinaStara++);
            else if (posledni.value(klic, -1) != i)
                continue;
            const auto it = nastaveni.find(klic);
            if (it != nastaveni.end())
                stare_.push_back({trida, *it, {line}});
        } else if (trida == QLatin1String("F")) {
            const int f = funkceStara++;
            if (f < funkce.size())
                stare_.push_back({trida, funkce[f], {line}});
        } else if (trida.startsWith(QLatin1Char('D'))) {
            const auto it = detaily.find(trida);
            if (it == detaily.end()) {
                // A detail the host has not registered now: its lines are kept as they are,
                // for the run that registers it.
                stare_.push_back({QString(), QString(), {line}});
                continue;
            }
            const auto b = bloky.find(trida);
            if (b == bloky.end()) {
                bloky.insert(trida, stare_.size());
                stare_.push_back({trida, *it, {line}});
            } else {
                stare_[*b].text.append(line);
            }
        } else if (oddily.contains(trida)) {
            const int j = poradiPrvku[trida]++;
            const QStringList& k = prvky[trida];
            if (j >= k.size())
                return; // more lines than elements: the shape is not understood
            stare_.push_back({trida, k[j], {line}});
        }
    }
    for (auto it = prvky.cbegin(); it != prvky.cend(); ++it)
        if (poradiPrvku.value(it.key()) != it.value().size())
            return;
    // A detail's block in its master's file carries only the settings it uses; one it leaves
    // out reads as its default, and while it stays so its canonical record is left out too, so
    // that a change in the detail's designer touches only the detail's changed records. (A
    // template of its own gets the missing records in the writer's place.)
    if (sestava.IsDetail()) {
        QSet<QString> precteneKlice;
        for (const QString& line : radky)
            if (Trida(line) == QLatin1String("I"))
                precteneKlice.insert(KlicNastaveni(line));
        for (auto it = nastaveni.cbegin(); it != nastaveni.cend(); ++it)
            if (!it.key().startsWith(QLatin1String("4,")) && !precteneKlice.contains(it.key()))
                vynechanaNastaveni_.insert(it.value());
    }
    // A registered detail without lines reads as an empty template; its canonical block says
    // nothing more and is left out while the detail stays as it is.
    for (auto it = detaily.cbegin(); it != detaily.cend(); ++it)
        if (!bloky.contains(it.key()))
            prazdneDetaily_.insert(it.key(), it.value());
    kanonicky_ = false;
}

TPredloha TZakladPredlohy::Zapis(const TSestavaTyp& sestava,
                                 const QHash<QString, QStringList>& textDetailu) const {
    const TPredloha kanon = ZapisPredlohu(sestava);
    if (kanon == kanonZakladu_)
        return radky_; // nothing changed: the lines as they were, byte for byte
    if (kanonicky_)
        return kanon;
    std::vector<TPolozka> nove = Rozdel(kanon);
    std::erase_if(nove, [this](const TPolozka& p) {
        return p.trida == QLatin1String("I") && vynechanaNastaveni_.contains(p.kanon);
    });
    for (TPolozka& p : nove) {
        const auto it = textDetailu.find(p.trida);
        if (it == textDetailu.end())
            continue;
        p.text.clear();
        for (const QString& line : *it)
            p.text.append(p.trida + QLatin1Char(',') + line);
    }

    const std::size_t n = stare_.size();
    std::vector<QStringList> pred(n), vlastni(n), po(n), kotva(n + 1);

    QStringList tridy;
    QSet<QString> videne;
    for (const TPolozka& p : nove)
        if (!videne.contains(p.trida)) {
            videne.insert(p.trida);
            tridy.append(p.trida);
        }
    for (std::size_t k = 0; k < n; ++k)
        if (stare_[k].trida.isEmpty())
            vlastni[k] = stare_[k].text;
    for (const TPolozka& p : stare_)
        if (!p.trida.isEmpty() && !videne.contains(p.trida)) {
            videne.insert(p.trida);
            tridy.append(p.trida);
        }

    for (const QString& trida : tridy) {
        std::vector<std::size_t> a, b;
        for (std::size_t i = 0; i < n; ++i)
            if (stare_[i].trida == trida)
                a.push_back(i);
        for (std::size_t j = 0; j < nove.size(); ++j)
            if (nove[j].trida == trida)
                b.push_back(j);
        if (a.empty() && b.size() == 1 && prazdneDetaily_.value(trida) == nove[b[0]].kanon)
            continue;
        if (a.empty()) {
            // A class the old lines lack goes before the first record that follows it in the
            // writer's order.
            std::size_t k = 0;
            while (k < n && Poradi(stare_[k].trida) <= Poradi(trida))
                ++k;
            for (std::size_t j : b)
                kotva[k] += nove[j].text;
            continue;
        }

        // Longest common subsequence of the canonical texts: those records stay as written.
        // A change touches a few records, so the equal runs at both ends are matched directly
        // and only the part between them goes through the quadratic table.
        const std::size_t na = a.size(), nb = b.size();
        const auto stejne = [&](std::size_t i, std::size_t j) {
            return stare_[a[i]].kanon == nove[b[j]].kanon;
        };
        std::size_t zac = 0;
        while (zac < na && zac < nb && stejne(zac, zac))
            ++zac;
        std::size_t kon = 0;
        while (kon < na - zac && kon < nb - zac && stejne(na - 1 - kon, nb - 1 - kon))
            ++kon;
        std::vector<std::pair<std::size_t, std::size_t>> shody;
        for (std::size_t i = 0; i < zac; ++i)
            shody.emplace_back(i, i);
        const std::size_t ma = na - zac - kon, mb = nb - zac - kon;
        std::vector<int> d((ma + 1) * (mb + 1), 0);
        const auto D = [&](std::size_t i, std::size_t j) -> int& { return d[i * (mb + 1) + j]; };
        for (std::size_t i = ma; i-- > 0;)
            for (std::size_t j = mb; j-- > 0;)
                D(i, j) = stejne(zac + i, zac + j) ? D(i + 1, j + 1) + 1
                                                   : std::max(D(i + 1, j), D(i, j + 1));
        for (std::size_t i = 0, j = 0; i < ma && j < mb;) {
            if (stejne(zac + i, zac + j)) {
                shody.emplace_back(zac + i++, zac + j++);
            } else if (D(i + 1, j) >= D(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
        for (std::size_t k = kon; k-- > 0;)
            shody.emplace_back(na - 1 - k, nb - 1 - k);
        shody.emplace_back(na, nb);

        std::size_t pi = 0, pj = 0; // first index after the previous match
        bool zacatek = true;
        for (const auto& [i, j] : shody) {
            QStringList vlozene;
            for (std::size_t jj = pj; jj < j; ++jj)
                vlozene += nove[b[jj]].text;
            if (i > pi) {
                // Changed records take the place of the old ones.
                vlastni[a[pi]] = vlozene;
            } else if (!vlozene.isEmpty()) {
                if (zacatek)
                    pred[a[0]] += vlozene;
                else
                    po[a[pi - 1]] += vlozene;
            }
            if (i < na)
                vlastni[a[i]] = stare_[a[i]].text;
            pi = i + 1;
            pj = j + 1;
            zacatek = false;
        }
    }

    TPredloha out;
    for (std::size_t k = 0; k < n; ++k) {
        out += kotva[k];
        out += pred[k];
        out += vlastni[k];
        out += po[k];
    }
    out += kotva[n];
    return out;
}

} // namespace arvelo::report
