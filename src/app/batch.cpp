/*
 * Runs the profit-and-loss report without windows, from the command line. NacistVolby turns the
 * arguments into a TDavka. Spustit then starts the module and applies the wizard's rights check
 * through TOvladaceNastaveni, which maps the wizard's filter control names onto the batch
 * settings. It validates dates and tax switches, runs the computation, and hands the results to
 * the comparison, movements, group-table, xlsx or print output, or to the streamed text, CSV and
 * JSON writers. Those writers share projitSestavu, which rebuilds mtSestava for each group of
 * mtSkupiny, and TProud, which passes text to the device in pieces. Output goes through
 * io::SafeFile and is committed only when every group's lines were built.
 */
#include "app/batch.h"

#include "app/batch_text.h"
#include "app/command_line.h"
#include "app/locale_format.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "app/startup.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "io/safe_file.h"
#include "rights/filter_controls.h"
#include "rights/pristup_prava.h"
#include "views/report_lines.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace arvelo::app::batch {

namespace {
// Grouping kind names, where the index is the kind number DruhZTextu returns, so the order is that
// numbering. The loop there reads compute::kPocetDruhu entries, so the array must hold at least
// that many.
const char* const kDruhy[] = {"zakazky",  "strediska", "cinnosti",  "mesice",     "ctvrtleti",
                              "pololeti", "roky",      "firmy-ico", "firmy-cislo"};

// Writes one message line to stderr as UTF-8, after passing it through withoutControlCharacters; a
// newline is added here.
void chybovyVystup(const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(withoutControlCharacters(text, true)));
}

// The four filter families: option name and the member it sets.
struct TRodina {
    // The option as typed; the same text with "-neg" appended is the option that sets the family's
    // negation.
    const char* volba;
    // Pointer to member, so one loop in NacistVolby can set whichever of the four TFiltr members
    // the option names.
    compute::TFiltr compute::TNastaveniBehu::*filtr;
};
// Searched only for options that none of the fixed branches of NacistVolby matched.
const TRodina kRodiny[] = {
    {"--cinnosti", &compute::TNastaveniBehu::Cinnosti},
    {"--strediska", &compute::TNastaveniBehu::Strediska},
    {"--zakazky", &compute::TNastaveniBehu::Zakazky},
    {"--ucty", &compute::TNastaveniBehu::Ucty},
};

// The wizard's filter controls, by their names, over the batch settings: a
// filter that the user's extended rights fix overrides the command line.
class TOvladaceNastaveni final : public rights::TOvladaceFiltru {
public:
    // Keeps a reference, so the settings must outlive this object; in Spustit both are locals of
    // the same scope.
    explicit TOvladaceNastaveni(compute::TNastaveniBehu& nastaveni) : m_n(nastaveni) {}

    // Every filter whose Check name matches is set, since the loop does not stop at the first
    // match. For the four list filters the check switches the filter on. For the others it sets
    // the bool that prepinac returns. A matching Neg name sets the list filter's negation.
    void NastavitZaskrtnuti(const QString& ovladac, bool zaskrtnuto) override {
        for (rights::TFiltr f : rights::VsechnyFiltry) {
            const rights::TNazvyOvladacu nazvy = rights::NazvyOvladacu(f);
            if (ovladac == nazvy.Check) {
                if (compute::TFiltr* vyber = vyberFiltru(f)) {
                    vyber->zapnuto = zaskrtnuto;
                } else {
                    *prepinac(f) = zaskrtnuto;
                }
            } else if (!nazvy.Neg.isEmpty() && ovladac == nazvy.Neg) {
                vyberFiltru(f)->negace = zaskrtnuto;
            }
        }
    }
    // Sets the list text of the list filter whose Text name matches, such as "C1;C2;" for
    // activities; filters without a Text name are skipped.
    void NastavitText(const QString& ovladac, const QString& text) override {
        for (rights::TFiltr f : rights::VsechnyFiltry) {
            const rights::TNazvyOvladacu nazvy = rights::NazvyOvladacu(f);
            if (!nazvy.Text.isEmpty() && ovladac == nazvy.Text) {
                vyberFiltru(f)->seznam = text;
            }
        }
    }
    // Without windows there is nothing to enable or disable.
    void Povolit(const QString&, bool) override {}

private:
    // Returns null for every filter that is not one of the four lists. NastavitZaskrtnuti relies
    // on this to tell list filters from plain switches.
    compute::TFiltr* vyberFiltru(rights::TFiltr f) {
        switch (f) {
        case rights::TFiltr::Cinnosti:
            return &m_n.Cinnosti;
        case rights::TFiltr::Strediska:
            return &m_n.Strediska;
        case rights::TFiltr::Zakazky:
            return &m_n.Zakazky;
        case rights::TFiltr::Ucty:
            return &m_n.Ucty;
        default:
            return nullptr;
        }
    }
    // Maps only the two tax switches explicitly; any other filter passed here lands on
    // IgnorovatPrevod.
    bool* prepinac(rights::TFiltr f) {
        switch (f) {
        case rights::TFiltr::UctyOvlDan:
            return &m_n.UctyOvlDan;
        case rights::TFiltr::UctyNEOvlDan:
            return &m_n.UctyNEOvlDan;
        default:
            return &m_n.IgnorovatPrevod;
        }
    }

    compute::TNastaveniBehu& m_n;
};

// A field of an in-memory table as JSON: amounts as exact decimal text.
void pridatJsonHodnotu(QString& out, const ui::TMemTable& t, ui::RecId id, int pole) {
    // The field type decides the JSON form, not the kind of value stored, so an Amount field that
    // is null is the only case written as JSON null.
    const host::Variant& v = t.valueAt(id, pole);
    switch (t.fields()[std::size_t(pole)].type) {
    case host::FieldType::Amount:
        if (v.isNull()) {
            out += u"null";
        } else {
            // Written as a quoted string of toPlainString rather than as a JSON number, so the
            // exact decimal reaches the reader unchanged.
            pridatJsonText(out, v.toCurrency().toPlainString());
        }
        return;
    case host::FieldType::Integer:
        // Integers and booleans are written bare, without quotes.
        out += QString::number(v.toInt());
        return;
    case host::FieldType::Boolean:
        out += v.toBool() ? u"true" : u"false";
        return;
    default:
        // Text already stored as a QString is appended as it is. Any other stored value goes
        // through toString first.
        if (const QString* text = std::get_if<QString>(&v.storage())) {
            pridatJsonText(out, *text);
        } else {
            pridatJsonText(out, v.toString());
        }
    }
}

// Output handed to the device in pieces as it is made, so that the statement
// of thousands of groups never exists as one text in memory.
class TProud {
public:
    // The device is borrowed and must stay open until this object is destroyed, because the
    // destructor still writes to it.
    explicit TProud(QIODevice& device) : m_device(device) {}
    // Writes whatever is left in the buffer, so the closing part of the output reaches the device
    // when the stream goes out of scope.
    ~TProud() { flush(); }
    // Copying is disabled because two copies would each flush their own buffer into the same
    // device.
    TProud(const TProud&) = delete;
    TProud& operator=(const TProud&) = delete;

    // Appends the text and then lets hotovo decide whether the buffer is full enough to hand on.
    TProud& operator+=(QStringView text) {
        m_text += text;
        return hotovo();
    }
    TProud& operator+=(const QString& text) { return *this += QStringView(text); }
    TProud& operator+=(QChar c) {
        m_text += c;
        return hotovo();
    }
    // For writers that append to the text themselves (no temporary strings);
    // hotovo() after each whole piece hands a full buffer on.
    QString& text() { return m_text; }
    // Flushes the whole buffer once it reaches kKus UTF-16 units, so one piece can be larger than
    // kKus. Example: 65530 units held, 10 appended, 65540 ≥ 65536, so all 65540 are written and
    // the buffer empties.
    TProud& hotovo() {
        if (m_text.size() >= kKus) {
            flush();
        }
        return *this;
    }

    // Whole appended texts only, so a surrogate pair is never split.
    void flush() {
        // An empty buffer writes nothing, so repeated flushes cost nothing.
        if (!m_text.isEmpty()) {
            m_device.write(m_text.toUtf8());
            m_text.resize(0);
        }
    }

private:
    // 65536 UTF-16 units: the threshold at which hotovo hands the text to the device.
    static constexpr qsizetype kKus = 1 << 16;
    QIODevice& m_device;
    QString m_text;
};

// Walks the groups in mtSkupiny order with their report lines (display mode 0),
// building the lines of one group at a time. False when a group's lines could
// not be built (its message has been shown).
template <typename FnSkupina, typename FnRadek>
bool projitSestavu(THlavniData& data, FnSkupina skupina, FnRadek radek) {
    ui::TMemTable& skupiny = data.mtSkupiny;
    ui::TMemTable& sestava = data.mtSestava;
    bool uplne = true;
    // The loop stops only after a group whose lines failed. That group is still passed to both
    // callbacks with whatever mtSestava then holds.
    for (skupiny.first(); !skupiny.eof() && uplne; skupiny.next()) {
        uplne = views::NaplnitSestavu(data, false);
        skupina(skupiny.currentId());
        // Lines come in the table's view order, which is the order they appear in the output.
        for (const ui::RecId id : sestava.viewIds()) {
            radek(id);
        }
    }
    // Empties the lines of the last group once the walk is over.
    sestava.emptyTable(false);
    return uplne;
}

// Writes one JSON object: the period text and the three totals, then "skupiny" holding every
// mtSkupiny field of each group and its lines under "radky". A group's closing brackets are
// written only when the next group starts or the walk ends, because their form depends on whether
// the group had any lines.
bool vystupJson(THlavniData& data, TProud& out) {
    ui::TMemTable& skupiny = data.mtSkupiny;
    ui::TMemTable& sestava = data.mtSestava;
    // The totals are quoted decimal strings, like amount fields.
    out += QStringLiteral("{\n  \"ObdobiText\": ") + jsonText(data.ObdobiText);
    out += QStringLiteral(",\n  \"SoucetNakladyOB\": ") +
           jsonText(data.SoucetNakladyOB.toPlainString());
    out +=
        QStringLiteral(",\n  \"SoucetVynosyOB\": ") + jsonText(data.SoucetVynosyOB.toPlainString());
    out +=
        QStringLiteral(",\n  \"SoucetHospVysl\": ") + jsonText(data.SoucetHospVysl.toPlainString());
    out += QStringLiteral(",\n  \"skupiny\": [");
    // Each line field with its name as JSON, looked up once.
    struct TPole {
        int pole;
        QString nazev; // "\"Ucet\": " and so on, ", " before all but the first
    };
    std::vector<TPole> poleRadku;
    for (const char* nazev : {"Ucet", "Nazev", "PS", "Obrat", "KS", "Typ", "TypUctu"}) {
        const QString n = QString::fromLatin1(nazev);
        // Only the first entry, "Ucet", gets no leading ", ".
        TPole p{sestava.fieldIndex(n), poleRadku.empty() ? QString() : QStringLiteral(", ")};
        pridatJsonText(p.nazev, n);
        p.nazev += QStringLiteral(": ");
        poleRadku.push_back(std::move(p));
    }
    bool prvniSkupina = true;
    bool prvniRadek = true;
    // Closes the previous group's "radky" array and object. A group without lines closes as `[]`
    // right after the bracket. Example: `"radky": []` followed by a newline and `}`.
    const auto uzavritSkupinu = [&] {
        if (!prvniSkupina) {
            out += prvniRadek ? QStringLiteral("]\n    }") : QStringLiteral("\n      ]\n    }");
        }
    };
    const bool uplne = projitSestavu(
        data,
        [&](ui::RecId g) {
            // Closes the group before this one first, so the groups never nest.
            uzavritSkupinu();
            out += prvniSkupina ? QStringLiteral("\n    {") : QStringLiteral(",\n    {");
            prvniSkupina = false;
            prvniRadek = true;
            QString& text = out.text();
            // Every group field ends with a comma, because "radky" always follows as the last key.
            for (int f = 0; f < skupiny.fieldCount(); ++f) {
                text += u"\n      ";
                pridatJsonText(text, skupiny.fields()[std::size_t(f)].name);
                text += u": ";
                pridatJsonHodnotu(text, skupiny, g, f);
                text += u',';
            }
            text += u"\n      \"radky\": [";
            // Hands the buffer on only after the whole group header, so the header never reaches
            // the device in parts.
            out.hotovo();
        },
        [&](ui::RecId r) {
            QString& text = out.text();
            // A group's first line opens without a comma; prvniRadek is reset for every new group.
            text += prvniRadek ? QStringView(u"\n        {") : QStringView(u",\n        {");
            prvniRadek = false;
            for (const TPole& p : poleRadku) {
                text += p.nazev;
                pridatJsonHodnotu(text, sestava, r, p.pole);
            }
            text += u'}';
            out.hotovo();
        });
    // Closes the last group, if there was any.
    uzavritSkupinu();
    // Without any group, the array closes on the line it opened, giving `"skupiny": []`.
    out += prvniSkupina ? QStringLiteral("]\n}\n") : QStringLiteral("\n  ]\n}\n");
    return uplne;
}

// One header row and then one row per report line, each prefixed with its group's Zkratka and
// Nazev. A group without lines leaves no row.
bool vystupCsv(THlavniData& data, TProud& out) {
    ui::TMemTable& skupiny = data.mtSkupiny;
    ui::TMemTable& sestava = data.mtSestava;
    const int gZkratka = skupiny.fieldIndex(u"Zkratka");
    const int gNazev = skupiny.fieldIndex(u"Nazev");
    const QStringList poleRadku = {"Poradi", "Typ", "TypUctu", "Ucet",
                                   "Nazev",  "PS",  "Obrat",   "KS"};
    out += QStringLiteral("Zkratka;NazevSkupiny;") + poleRadku.join(u';') + u'\n';
    std::vector<int> polozky; // the line fields, looked up once
    // Marks which line fields are amounts. Those skip csvPole and are written as plain decimals.
    std::vector<bool> castky;
    for (const QString& nazev : poleRadku) {
        polozky.push_back(sestava.fieldIndex(nazev));
        castky.push_back(sestava.fields()[std::size_t(polozky.back())].type ==
                         host::FieldType::Amount);
    }
    QString zacatek;
    return projitSestavu(
        data,
        [&](ui::RecId g) {
            // Built once per group and reused for each of its lines.
            zacatek = csvPole(skupiny.textAt(g, gZkratka)) + u';' +
                      csvPole(skupiny.textAt(g, gNazev)) + u';';
        },
        [&](ui::RecId r) {
            QString& text = out.text();
            text += zacatek;
            for (std::size_t i = 0; i < polozky.size(); ++i) {
                if (i > 0) {
                    text += u';';
                }
                const host::Variant& v = sestava.valueAt(r, polozky[i]);
                // Null amounts become empty fields; other fields go through csvPole.
                if (!castky[i]) {
                    text += csvPole(v.toString());
                } else if (!v.isNull()) {
                    text += v.toCurrency().toPlainString();
                }
            }
            text += u'\n';
            out.hotovo();
        });
}

// Writes a fixed-width plain-text statement: a heading, then each group with a column header and
// its lines, then the three totals. Amounts are shown with two decimals in the system locale.
bool vystupText(THlavniData& data, const compute::TNastaveniBehu& n, TProud& out) {
    ui::TMemTable& skupiny = data.mtSkupiny;
    ui::TMemTable& sestava = data.mtSestava;
    const QLocale& loc = data.Formaty().locale();
    // Right-justifies to 18 characters but does not cut longer text, so a very large amount widens
    // its line.
    const auto castka = [&](Currency c) { return c.format(2, loc).rightJustified(18); };
    out += QStringLiteral("Výsledovka");
    if (!data.NazevAgendy.isEmpty()) {
        out += QStringLiteral(" - ") + cisty(data.NazevAgendy);
    }
    out += u'\n' + QStringLiteral("Období: ") + cisty(data.ObdobiText) + u'\n';
    out += compute::NadpisDruhu(n.DruhSkupiny());
    // The count text is shown in brackets only when compute::TextPoctuZaznamu returns something.
    const QString pocet = compute::TextPoctuZaznamu(data, n);
    if (!pocet.isEmpty()) {
        out += QStringLiteral(" (") + pocet + u')';
    }
    out += u'\n';
    const int fUcet = sestava.fieldIndex(u"Ucet");
    const int fNazev = sestava.fieldIndex(u"Nazev");
    const int fPS = sestava.fieldIndex(u"PS");
    const int fObrat = sestava.fieldIndex(u"Obrat");
    const int fKS = sestava.fieldIndex(u"KS");
    const int fTyp = sestava.fieldIndex(u"Typ");
    const bool uplne = projitSestavu(
        data,
        [&](ui::RecId g) {
            out += u'\n';
            // A negative kind means no grouping, so the group's Zkratka and Nazev line is left out
            // and only the column header follows the blank line.
            if (n.DruhSkupiny() >= 0) {
                out += cisty(skupiny.textAt(g, skupiny.fieldIndex(u"Zkratka"))) +
                       QStringLiteral(" - ") +
                       cisty(skupiny.textAt(g, skupiny.fieldIndex(u"Nazev"))) + u'\n';
            }
            // A negative width left-aligns in QString::arg. Here that is 6 for the account and 40
            // for the name, followed by three right-aligned 18-wide amount columns.
            out += QStringLiteral("%1 %2 %3%4%5\n")
                       .arg(QStringLiteral("Účet"), -6)
                       .arg(QStringLiteral("Název"), -40)
                       .arg(QStringLiteral("PS"), 18)
                       .arg(QStringLiteral("Obrat"), 18)
                       .arg(QStringLiteral("KS"), 18);
        },
        [&](ui::RecId r) {
            const int typ = int(sestava.intAt(r, fTyp));
            // Heading lines print only their name, without account or amounts.
            if (typ == views::RadekNadpis) {
                out += cisty(sestava.textAt(r, fNazev)) + u'\n';
                return;
            }
            // The name is cut to 40 characters before padding, so a long name cannot push the
            // amounts to the right.
            out += QStringLiteral("%1 %2 ")
                       .arg(cisty(sestava.textAt(r, fUcet)), -6)
                       .arg(cisty(sestava.textAt(r, fNazev)).left(40), -40) +
                   castka(sestava.currencyAt(r, fPS)) + castka(sestava.currencyAt(r, fObrat)) +
                   castka(sestava.currencyAt(r, fKS)) + u'\n';
        });
    // Each total's label is padded to 47 characters before its amount.
    out += u'\n' + QStringLiteral("%1").arg(QStringLiteral("Náklady celkem (obrat)"), -47) +
           castka(data.SoucetNakladyOB) + u'\n';
    out += QStringLiteral("%1").arg(QStringLiteral("Výnosy celkem (obrat)"), -47) +
           castka(data.SoucetVynosyOB) + u'\n';
    out += QStringLiteral("%1").arg(QStringLiteral("Hospodářský výsledek (obrat)"), -47) +
           castka(data.SoucetHospVysl) + u'\n';
    return uplne;
}

} // namespace

// A number is accepted only in 0 to kPocetDruhu−1, and an out-of-range number does not fall back
// to the names. Example: "3" → 3, "Mesice" → 3 (case ignored), "9" → −1, "abc" → −1.
int DruhZTextu(const QString& text) {
    bool ok = false;
    const int cislo = text.toInt(&ok);
    if (ok) {
        return cislo >= 0 && cislo < compute::kPocetDruhu ? cislo : -1;
    }
    for (int i = 0; i < compute::kPocetDruhu; ++i) {
        if (text.compare(QLatin1String(kDruhy[i]), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QDate CistDatum(const QString& text, const SystemFormats& formaty) {
    // ISO form is tried first, on the trimmed text; otherwise the untrimmed text goes to the
    // locale's date parsing. Whatever is not valid in either form comes back invalid, and Spustit
    // rejects it.
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    return iso.isValid() ? iso : formaty.parseDate(text);
}

// Options may come in any order, and a later value replaces an earlier one. Conflicting
// combinations are checked only after all arguments are read. On any error the message goes into
// *chyba and nothing is returned, so chyba must not be null.
std::optional<TDavka> NacistVolby(const QStringList& argumenty, QString* chyba) {
    TDavka d;
    // As the wizard starts: tax switches on, transfers ignored, no filter,
    // no grouping, no date filter.
    d.nastaveni.Seskupit = false;
    for (int i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        // Arguments without "--" belong to the host start-up. JeNeznamaVolba judges each one
        // against those already collected, and the rest are kept in order for SpustitModul.
        if (!a.startsWith(QStringLiteral("--"))) {
            if (JeNeznamaVolba(a, d.hostArgumenty)) {
                *chyba = QStringLiteral("Neznámá volba: %1").arg(a);
                return std::nullopt;
            }
            d.hostArgumenty << a;
            continue;
        }
        // Takes the following argument as the value even when it starts with "--". Example: "--od
        // --do" makes "--do" the start date.
        const auto hodnota = [&]() -> std::optional<QString> {
            if (i + 1 >= argumenty.size()) {
                *chyba = QStringLiteral("Volba %1 vyžaduje hodnotu.").arg(a);
                return std::nullopt;
            }
            return argumenty[++i];
        };
        bool znama = true;
        // The dates stay as raw text here; Spustit parses them with the system formats.
        if (a == u"--od" || a == u"--do") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            (a == u"--od" ? d.od : d.do_) = *v;
        } else if (a == u"--seskupit") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            const int druh = DruhZTextu(*v);
            if (druh < 0) {
                *chyba = QStringLiteral("Neznámý druh seskupení: %1").arg(*v);
                return std::nullopt;
            }
            d.nastaveni.Seskupit = true;
            d.nastaveni.SeskupitDle = druh;
        } else if (a == u"--bez-ovlivnujicich") {
            d.nastaveni.UctyOvlDan = false;
        } else if (a == u"--bez-neovlivnujicich") {
            d.nastaveni.UctyNEOvlDan = false;
        } else if (a == u"--vcetne-prevodu") {
            d.nastaveni.IgnorovatPrevod = false;
        } else if (a == u"--format") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            if (*v == u"text") {
                d.format = Format::Text;
            } else if (*v == u"csv") {
                d.format = Format::Csv;
            } else if (*v == u"json") {
                d.format = Format::Json;
            } else if (JeFormatTisku(*v)) {
                d.format = Format::Tisk;
                d.tisk.format = *v;
            } else if (*v == u"xlsx") {
                d.format = Format::Xlsx;
            } else {
                *chyba = QStringLiteral("Neznámý formát výstupu: %1").arg(*v);
                return std::nullopt;
            }
        } else if (a == u"--pohyby" || a == u"--skupina" || a == u"--typ") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            // Any of the three options creates the movement request, so "--skupina" or "--typ"
            // alone also creates one; the later checks sort this out.
            if (!d.pohyby) {
                d.pohyby = TPohybyDavky();
            }
            if (a == u"--pohyby") {
                d.pohyby->ucet = *v;
            } else if (a == u"--skupina") {
                d.pohyby->skupina = *v;
            } else if ((d.pohyby->typUctu = TypZTextu(*v)) == 0) {
                *chyba = QStringLiteral("Neznámý typ účtů: %1").arg(*v);
                return std::nullopt;
            }
        } else if (a == u"--tabulka") {
            // value_or keeps a sort order that an earlier "--tridit" already set.
            d.tabulka = d.tabulka.value_or(TTabulkaDavky());
        } else if (a == u"--tridit") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            // "--tridit" creates the table request too, so "--tridit" without "--tabulka" has to
            // be caught later by searching the raw arguments.
            d.tabulka = d.tabulka.value_or(TTabulkaDavky());
            if ((d.tabulka->trideni = TrideniZTextu(*v)) < 0) {
                *chyba = QStringLiteral("Neznámé třídění tabulky: %1").arg(*v);
                return std::nullopt;
            }
        } else if (a == u"--porovnani") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            // The comparison's account type starts at 0 and is filled only by a "--typ" moved over
            // later.
            d.porovnani = TPorovnaniDavky{*v, 0};
        } else if (a == u"--sablona") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            d.sablona = *v;
        } else if (a == u"--vystup") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            d.vystup = *v;
        } else if (a == u"--tiskarna") {
            const auto v = hodnota();
            if (!v) {
                return std::nullopt;
            }
            d.tisk.tiskarna = *v;
        } else {
            // A list option switches its filter on and sets the list. The "-neg" form sets only
            // the negation and leaves the filter's on/off state as it is.
            znama = false;
            for (const TRodina& r : kRodiny) {
                const QString volba = QLatin1String(r.volba);
                if (a == volba) {
                    const auto v = hodnota();
                    if (!v) {
                        return std::nullopt;
                    }
                    (d.nastaveni.*r.filtr).zapnuto = true;
                    (d.nastaveni.*r.filtr).seznam = *v;
                    znama = true;
                } else if (a == volba + QStringLiteral("-neg")) {
                    (d.nastaveni.*r.filtr).negace = true;
                    znama = true;
                }
            }
        }
        if (!znama) {
            *chyba = QStringLiteral("Neznámá volba: %1").arg(a);
            return std::nullopt;
        }
    }
    // With "--porovnani", a "--typ" given without "--pohyby" or "--skupina" moves to the
    // comparison, and the movement request is dropped.
    if (d.porovnani && d.pohyby && d.pohyby->ucet.isEmpty() && !d.pohyby->skupina) {
        // "--typ" belongs to the comparison's line here.
        d.porovnani->typUctu = d.pohyby->typUctu;
        d.pohyby.reset();
    }
    // Whatever movement request is left at this point conflicts with the comparison.
    if (d.porovnani && d.pohyby) {
        *chyba = QStringLiteral("Volby --pohyby a --porovnani nelze použít současně.");
        return std::nullopt;
    }
    // Example: "--typ naklady" alone leaves a movement request with no account and ends here.
    if (d.pohyby && d.pohyby->ucet.isEmpty()) {
        *chyba = QStringLiteral("Volby --skupina a --typ patří k volbě --pohyby.");
        return std::nullopt;
    }
    if (d.tabulka && !argumenty.contains(QStringLiteral("--tabulka"))) {
        *chyba = QStringLiteral("Volba --tridit patří k volbě --tabulka.");
        return std::nullopt;
    }
    if (d.tabulka && d.pohyby) {
        *chyba = QStringLiteral("Volby --tabulka a --pohyby nelze použít zároveň.");
        return std::nullopt;
    }
    if (d.tabulka && d.porovnani) {
        *chyba = QStringLiteral("Volby --tabulka a --porovnani nelze použít zároveň.");
        return std::nullopt;
    }
    // Movements have only text, CSV and JSON writers.
    if (d.pohyby && (d.format == Format::Xlsx || d.format == Format::Tisk)) {
        *chyba =
            QStringLiteral("Pohyby se v dávkovém režimu vypisují jen jako text, CSV nebo JSON.");
        return std::nullopt;
    }
    return d;
}

// The help text: the host usage first, then the batch options, the output formats and the exit
// codes. Spustit prints it to stdout for "--help".
QString Napoveda() {
    return Pouziti() +
           QStringLiteral(
               "\n"
               "Volby dávkového režimu (bez nich: aktuální účetní rok, sestava nerozdělená,\n"
               "bez filtrů, oba daňové přepínače zapnuté, převod na účet zisků a ztrát "
               "ignorován):\n"
               "  --od DATUM --do DATUM   filtr dle data (RRRR-MM-DD nebo krátký formát data)\n"
               "  --seskupit DRUH         rozdělit sestavu: 0-8 nebo zakazky, strediska, "
               "cinnosti,\n"
               "                          mesice, ctvrtleti, pololeti, roky, firmy-ico, "
               "firmy-cislo\n"
               "  --cinnosti SEZNAM       jen činnosti ze seznamu (\"C1;C2;\"), --cinnosti-neg: "
               "kromě\n"
               "  --strediska SEZNAM      jen střediska, --strediska-neg: kromě\n"
               "  --zakazky SEZNAM        jen zakázky, --zakazky-neg: kromě\n"
               "  --ucty SEZNAM           jen účty (\"501100;518;\"), --ucty-neg: kromě\n"
               "  --bez-ovlivnujicich     bez účtů ovlivňujících daň z příjmů\n"
               "  --bez-neovlivnujicich   bez účtů neovlivňujících daň z příjmů\n"
               "  --vcetne-prevodu        započítat i řádky převodu na účet zisků a ztrát (XZ)\n"
               "  --format text|csv|json|xlsx  formát výstupu (výchozí text); xlsx: sešit Excelu\n"
               "                          podle převodní šablony výsledovky\n"
               "  --sablona NAZEV         převodní šablona pro xlsx: název ve složce formulářů\n"
               "                          (bez přípony .XL) nebo cesta k souboru; výchozí uložená\n"
               "                          šablona úlohy, jinak _VYSLED\n"
               "  --vystup SOUBOR         zapsat do souboru místo na standardní výstup\n"
               "  --pohyby UCET           místo sestavy účetní pohyby za řádek UCET (účet, součet\n"
               "                          jako 518xxx, xxxxxx nebo vysledek) se součty MD a D\n"
               "  --skupina KLIC          skupina řádku (u rozdělené sestavy)\n"
               "  --typ naklady|vynosy    oddíl řádku, když klíč platí pro oba\n"
               "  --tabulka               místo sestavy tabulka skupin (Zkratka, Název, Náklady,\n"
               "                          Výnosy, Hosp. výsl., Marže v %) s celkovými součty;\n"
               "                          pdf a další tiskové formáty přes formulář _SKUPTAB,\n"
               "                          xlsx přes převodní šablonu _SKUPTAB\n"
               "  --tridit 0-6            třídění tabulky (vždy sestupně): 0 nesetříděno (dle\n"
               "                          zkratky vzestupně, výchozí), 1 Zkratka, 2 Název,\n"
               "                          3 Náklady, 4 Výnosy, 5 Hosp. výsl., 6 Marže v %\n"
               "  --porovnani RADEK       místo sestavy porovnání řádku RADEK (účet, součet jako\n"
               "                          518xxx, xxxxxx s --typ nebo vysledek) napříč skupinami:\n"
               "                          obrat v každé skupině s pořadím, nejvyšší, nejnižší,\n"
               "                          součet a průměr (text, csv, json; pdf aj. a xlsx přes\n"
               "                          formulář a šablonu _POROV)\n"
               "  --format pdf|html|rtf|txt|svg|emf|wmf  tisková sestava přes tiskový formulář\n"
               "                          (txt: znaková sestava); html, svg, emf a wmf zapisují\n"
               "                          soubor na stránku (z sestava.svg vzniknou sestava1.svg,\n"
               "                          sestava2.svg, ...) a potřebují --vystup; --sablona je\n"
               "                          pak tiskový formulář (bez přípony), výchozí uložený\n"
               "                          formulář úlohy, jinak _VYSLED\n"
               "  --tiskarna NÁZEV        vytisknout sestavu na tiskárnu (frontu CUPS) daného\n"
               "                          názvu; s --vystup jde tisk do souboru\n"
               "\n"
               "Výstup: částky v CSV a JSON jako přesná desetinná čísla se čtyřmi desetinnými\n"
               "místy (\"-1234.5000\"). CSV: oddělovač \";\", jeden řádek na řádek sestavy\n"
               "(Zkratka;NazevSkupiny;Poradi;Typ;TypUctu;Ucet;Nazev;PS;Obrat;KS). JSON: "
               "ObdobiText,\n"
               "SoucetNakladyOB, SoucetVynosyOB, SoucetHospVysl a skupiny se všemi poli a řádky\n"
               "sestavy (detailní zobrazení). Chybové stavy zpracování jdou na standardní chybový\n"
               "výstup.\n"
               "\n"
               "Návratový kód: 0 úspěch, 1 chyba spuštění nebo zpracování, 2 chybná volba,\n"
               "3 výstup nelze zapsat.\n");
}

int Spustit(const QStringList& argumenty, const QString& adresarProgramu) {
    // "--help" anywhere wins before any other option is parsed, and it returns success.
    if (argumenty.contains(QStringLiteral("--help"))) {
        std::fputs(qUtf8Printable(Napoveda()), stdout);
        return kUspech;
    }
    QString chyba;
    const std::optional<TDavka> davka = NacistVolby(argumenty, &chyba);
    // A parse error prints the message, the usage and a hint to stderr, then returns kChybnaVolba
    // without starting the module.
    if (!davka) {
        chybovyVystup(chyba);
        std::fputs(qUtf8Printable(Pouziti()), stderr);
        chybovyVystup(QStringLiteral("Nápovědu vypíše: arvelo --help"));
        return kChybnaVolba;
    }
    ConsolePrompts vyzvy;
    const SystemFormats formaty{QLocale()};
    // The data object keeps the console prompts and formats, so both must live as long as it does.
    THlavniData data(vyzvy, formaty);
    // Starts the module with the host arguments; a failure here ends the run with kSelhani.
    if (!SpustitModul(data, davka->hostArgumenty, adresarProgramu)) {
        return kSelhani;
    }

    // A copy, so the rights check may overwrite what the command line set.
    compute::TNastaveniBehu nastaveni = davka->nastaveni;
    // The same rights check as the wizard's "Další": a user who may not run
    // the module is refused, and fixed filters replace the command line's.
    TOvladaceNastaveni ovladace(nastaveni);
    // A refusal returns kSelhani. After this call the settings hold any filters fixed by the
    // user's rights.
    if (!data.PristupPrava()->OveritProPruvodce(data.Kontext.HesloUzivatele, ovladace)) {
        return kSelhani;
    }
    // The date filter applies when either bound is given, and then both must parse. Equal bounds
    // are allowed and select a single day.
    if (!davka->od.isEmpty() || !davka->do_.isEmpty()) {
        nastaveni.DleDatumu = true;
        nastaveni.DatumOd = CistDatum(davka->od, formaty);
        nastaveni.DatumDo = CistDatum(davka->do_, formaty);
        if (!nastaveni.DatumOd.isValid()) {
            showWarning(vyzvy, QStringLiteral("Datum OD nebyl zadán nebo má chybný formát."));
            return kChybnaVolba;
        }
        if (!nastaveni.DatumDo.isValid()) {
            showWarning(vyzvy, QStringLiteral("Datum DO nebyl zadán nebo má chybný formát."));
            return kChybnaVolba;
        }
        if (nastaveni.DatumOd > nastaveni.DatumDo) {
            showWarning(vyzvy, QStringLiteral("Datum DO nesmí být nižší než datum OD."));
            return kChybnaVolba;
        }
    }
    // The check runs after the rights step, so it also catches both switches being turned off by
    // fixed rights.
    if (!nastaveni.UctyOvlDan && !nastaveni.UctyNEOvlDan) {
        showWarning(vyzvy, QStringLiteral("Alespoň jeden přepínač \"jen pohyby na účtech "
                                          "Ovlivňujících nebo Neovlivňujících daň z příjmů\" "
                                          "musí zůstat aktivní."));
        return kChybnaVolba;
    }

    compute::TPrubehVyzvy prubeh(vyzvy);
    compute::TVypocet vypocet(data, nastaveni, prubeh);
    vypocet.setDotazNaChyby(false);
    // Both failure and interruption end with kSelhani before anything is written.
    if (!vypocet.Spustit()) {
        chybovyVystup(QStringLiteral(
            "Při zpracování sestavy došlo k chybě nebo byla operace přerušena uživatelem."));
        return kSelhani;
    }
    // Collected error lines go to stderr, but the report is still produced.
    if (data.ChybovyStav) {
        for (const QString& radek : data.Informace) {
            chybovyVystup(radek);
        }
    }
    // The results are prepared once here, before any of the outputs below reads them.
    compute::PripravitVysledky(data, nastaveni);
    // The outputs are mutually exclusive. Comparison, movements and the group table each return
    // their own exit code, and NacistVolby has already refused combinations of them.
    if (davka->porovnani) {
        return VystupPorovnani(data, nastaveni, *davka);
    }
    if (davka->pohyby) {
        const FormatPohybu format = davka->format == Format::Json  ? FormatPohybu::Json
                                    : davka->format == Format::Csv ? FormatPohybu::Csv
                                                                   : FormatPohybu::Text;
        const std::optional<QString> pohyby =
            VypisPohybu(data, nastaveni, *davka->pohyby, format, &chyba);
        if (!pohyby) {
            chybovyVystup(chyba);
            return kSelhani;
        }
        // "-" stands for standard output when "--vystup" is absent.
        io::SafeFile soubor(davka->vystup.isEmpty() ? QStringLiteral("-") : davka->vystup);
        QString chybaZapisu;
        const QByteArray obsah = pohyby->toUtf8();
        // A short write counts as a failure, the same as an open or commit error.
        if (!soubor.open(&chybaZapisu) || soubor.device()->write(obsah) != obsah.size() ||
            !soubor.commit(&chybaZapisu)) {
            chybovyVystup(QStringLiteral("Výstup nelze zapsat: %1").arg(davka->vystup));
            chybovyVystup(chybaZapisu);
            return kChybaVystupu;
        }
        return kUspech;
    }
    if (davka->tabulka) {
        return VystupTabulky(data, *davka, nastaveni);
    }
    // Display mode 0 and "print all" set the lines that projitSestavu and the print exports build.
    data.Volby.TypZobrazeni = 0;
    data.Volby.TisknoutVse = true;

    if (davka->format == Format::Xlsx) {
        // The workbook's template walks the groups and their lines as master and detail.
        if (!views::PripravitTiskExport(
                data, nastaveni.DruhSkupiny() >= 0,
                [](const QString&, bool) { return std::optional<bool>(true); })) {
            return kSelhani;
        }
        return VystupXlsx(data, *davka);
    }
    // "--tiskarna" forces printing even when a text, CSV or JSON format was chosen.
    if (davka->format == Format::Tisk || !davka->tisk.tiskarna.isEmpty()) {
        // The print template walks the groups and their lines as master and detail.
        if (!views::PripravitTiskExport(
                data, nastaveni.DruhSkupiny() >= 0,
                [](const QString&, bool) { return std::optional<bool>(true); })) {
            return kSelhani;
        }
        TTiskDavky tisk = davka->tisk;
        tisk.sablona = davka->sablona;
        tisk.vystup = davka->vystup;
        return TisknoutSestavu(data, tisk);
    }

    // A file replaces the old one only when written whole; a FIFO, a device or
    // "-" (and no --vystup at all) is written directly; a folder is refused.
    const QString cil = davka->vystup.isEmpty() ? QStringLiteral("-") : davka->vystup;
    // Names standard output in the message when no "--vystup" was given, and returns
    // kChybaVystupu.
    const auto selhaniZapisu = [&](const QString& chybaZapisu) {
        chybovyVystup(QStringLiteral("Výstup nelze zapsat: %1")
                          .arg(davka->vystup.isEmpty() ? QStringLiteral("standardní výstup")
                                                       : davka->vystup));
        chybovyVystup(chybaZapisu);
        return kChybaVystupu;
    };
    io::SafeFile soubor(cil);
    QString chybaZapisu;
    if (!soubor.open(&chybaZapisu)) {
        return selhaniZapisu(chybaZapisu);
    }
    bool uplne = false;
    {
        TProud proud(*soubor.device());
        switch (davka->format) {
        // Xlsx and Tisk have returned above; they are listed only to cover the enum, and uplne
        // stays false for them.
        case Format::Xlsx:
        case Format::Tisk:
            break;
        case Format::Json:
            uplne = vystupJson(data, proud);
            break;
        case Format::Csv:
            uplne = vystupCsv(data, proud);
            break;
        case Format::Text:
            uplne = vystupText(data, nastaveni, proud);
            break;
        }
    }
    // Returns kSelhani even though the open succeeded, and nothing is committed.
    if (!uplne) {
        return kSelhani; // not committed: a file keeps its old content
    }
    // Only here does a complete report replace the target; a failing commit returns kChybaVystupu.
    if (!soubor.commit(&chybaZapisu)) {
        return selhaniZapisu(chybaZapisu);
    }
    return kUspech;
}

} // namespace arvelo::app::batch
